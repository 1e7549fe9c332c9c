#pragma once
// The PDF dialog: one "pdf" file for each area picked in the current drawing.
#include "plugins/cadtools/cut/UtilDwgCut.h"

class CDWGToPDFDialog : public UtilDwgCut {
 public:
  enum : UINT { IDD = 15000 };
  explicit CDWGToPDFDialog(CWnd* parent = nullptr) : UtilDwgCut(IDD, parent) {}
  BOOL OnInitDialog() override;
};

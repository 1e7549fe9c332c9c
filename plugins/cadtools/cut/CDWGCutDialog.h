#pragma once
// The drawing-cut dialog: one "dwg" file for each area picked in the current drawing.
#include "plugins/cadtools/cut/UtilDwgCut.h"

class CDWGCutDialog : public UtilDwgCut {
 public:
  enum : UINT { IDD = 15007 };
  explicit CDWGCutDialog(CWnd* parent = nullptr) : UtilDwgCut(IDD, parent) {}
  BOOL OnInitDialog() override;
};

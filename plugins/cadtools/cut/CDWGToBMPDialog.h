#pragma once
// The picture dialog: one "bmp" file for each area picked in the current drawing.
#include "plugins/cadtools/cut/UtilDwgCut.h"

class CDWGToBMPDialog : public UtilDwgCut {
 public:
  enum : UINT { IDD = 15006 };
  explicit CDWGToBMPDialog(CWnd* parent = nullptr) : UtilDwgCut(IDD, parent) {}
  BOOL OnInitDialog() override;
};

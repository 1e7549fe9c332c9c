#pragma once
// The property sheet of the drafting settings dialog, a child of the dialog holding its three
// pages: object snap, polar tracking, grid and snap.
#include "platform/ui/CPropertySheet.h"

class CDrawSetSheet : public CPropertySheet {
 public:
  explicit CDrawSetSheet(CWnd* parent = nullptr);
};

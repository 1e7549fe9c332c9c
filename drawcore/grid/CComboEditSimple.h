#pragma once
// The edit part of the simple in-place combo: the rules of CCheckComboEdit, ending a
// CInPlaceListSimple.
#include "drawcore/grid/CCheckComboEdit.h"

class CComboEditSimple : public CCheckComboEdit {
 protected:
  void EndOwnerEdit() override;
};

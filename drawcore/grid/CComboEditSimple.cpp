/*
 * Ends the edit of a CInPlaceListSimple parent and ignores other parents.
 */
#include "drawcore/grid/CComboEditSimple.h"

#include "drawcore/grid/CInPlaceListSimple.h"

void CComboEditSimple::EndOwnerEdit() {
  if (auto* list = dynamic_cast<CInPlaceListSimple*>(GetParent())) list->EndEdit();
}

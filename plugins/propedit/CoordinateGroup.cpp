/*
 * Puts a picked point into the coordinate entries, then raises a single grid change for all of
 * them. The pointSet flag is up only during that call, which is how WriteCoordinate tells a picked
 * point from a typed coordinate.
 */
#include "plugins/propedit/CoordinateGroup.h"

#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/core/ML.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "plugins/propedit/CKvGridCoordProperty.h"

namespace KvPropEdit {

void CoordinateGroup::ShowPoint(const QyGePoint3d& shown) {
  const CString varies = ML::GetLanguageString("ID_ARXOPE_MUILTTYPE", L"*多种*");
  CKvGridCoordProperty* changed = nullptr;
  const struct {
    CKvGridCoordProperty* entry;
    double value;
  } axes[] = {{x, shown.x}, {y, shown.y}, {z, shown.z}};
  for (const auto& axis : axes) {
    if (axis.entry == nullptr) continue;
    const CString text = Kv::qydbRToS(axis.value, -1, -1, false);
    const CString current = axis.entry->FormatProperty();
    // The comparison uses the displayed text, so a point that differs only beyond the shown
    // decimals changes no entry and is not reported.
    if (current != varies && current == text) continue;
    axis.entry->SetValue(COleVariant(text));
    changed = axis.entry;
  }
  if (changed == nullptr) return;
  point = shown;
  pointSet = true;
  if (changed->GetGrid() != nullptr) changed->GetGrid()->OnPropertyChanged(changed);
  pointSet = false;
}

}  // namespace KvPropEdit

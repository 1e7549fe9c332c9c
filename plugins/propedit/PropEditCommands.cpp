/*
 * Carries out the property editor's commands on the drawing control that is current when they run.
 * The window commands do nothing while the property window is disabled. The grid commands get
 * plain numbers as arguments and look the grid property and its row up in KvPaletteEntries, giving
 * up silently when the lookup fails. A picked point is only left on the coordinate editor, for the
 * palette to collect.
 */
#include "plugins/propedit/PropEditCommands.h"

#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CommandArguments.h"
#include "plugins/propedit/PropEditGlobals.h"
#include "cadapi/editor/QyApDocManager.h"
#include "plugins/propedit/CKvGridCoordProperty.h"
#include "plugins/propedit/CKvGridVertexCoordProperty.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/GridEditWriter.h"
#include "plugins/propedit/PropertyMap.h"
#include "plugins/propedit/KvPaletteEntries.h"

namespace KvPropEdit {

void PropertiesCommand() {
  if (!KvDraw::IsEnablePropertyEditWindow()) return;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  // Toggles: a state of 0 asks for 1, any other state asks for 0.
  KvDraw::ShowPropertyEditWindow(control, KvDraw::IsShowPropertyEditWindow(control) == 0 ? 1 : 0);
}

void ShowPropertiesCommand() {
  if (!KvDraw::IsEnablePropertyEditWindow()) return;
  KvDraw::ShowPropertyEditWindow(KvDraw::GetCurOcxHandle(), 1);
}

void EditEntityCommand() {
  if (!KvDraw::IsEnablePropertyEditWindow()) return;
  const QyDbObjectId id = ArgumentEntity(Kv::qyedGetArgs());
  // Checked before the window is shown, so a call without a usable entity leaves the window as it
  // was.
  if (id.isNull()) return;
  KvDraw::ShowPropertyEditWindow(KvDraw::GetCurOcxHandle(), 1);
  CObjectPropertyDialog* palette = PaletteOf(Kv::qyDocManager()->curDocument());
  // The document may have no palette, or one whose window does not exist yet; a selection is set
  // only on a palette with a window.
  if (palette == nullptr || palette->GetSafeHwnd() == nullptr) return;
  QyArray<QyDbObjectId> ids;
  ids.append(id);
  palette->SetSelection(ids);
}

void MPropertiesCommand() {
  const resbuf* list = Kv::qyedGetArgs();
  int64_t propertyNumber = 0;
  int64_t rowNumber = 0;
  // Argument 0 is the property's number and argument 1 the row's; both must be there before
  // anything is looked up.
  if (!ArgumentNumber(list, 0, propertyNumber) || !ArgumentNumber(list, 1, rowNumber)) return;
  CMFCPropertyGridProperty* property = nullptr;
  CObjectPropertyData* row = nullptr;
  if (!KvPaletteEntries::Find(propertyNumber, rowNumber, property, row)) return;
  WriteGridEdit(*property, *row);
}

void CoordPropertiesCommand() {
  int64_t propertyNumber = 0;
  if (!ArgumentNumber(Kv::qyedGetArgs(), 0, propertyNumber)) return;
  CMFCPropertyGridProperty* property = nullptr;
  CObjectPropertyData* row = nullptr;
  if (!KvPaletteEntries::FindEntry(propertyNumber, property, row)) return;
  auto* coordinate = dynamic_cast<CKvGridCoordProperty*>(property);
  if (coordinate == nullptr) return;
  QyGePoint3d start;
  if (row->GetKind() == kKindVertices) {
    auto* vertexCoordinate = dynamic_cast<CKvGridVertexCoordProperty*>(coordinate);
    int vertex = 0;
    if (vertexCoordinate == nullptr ||
        !ChosenVertex(vertexCoordinate->vertexProperty, *row, vertex))
      return;
    // The vertex index is combined with 0x1000, so vertex 3 is asked for as 0x1003; a plain point
    // row passes -1 instead.
    start = row->GetPoint(0x1000 | vertex);
  } else if (row->GetKind() == kKindPoint) {
    start = row->GetPoint(-1);
  } else {
    return;
  }
  QyDbDatabase* database = Kv::qydbHostApplicationServices()->workingDatabase();
  // The row's point is in world coordinates while the prompt works in the user's system, so the
  // start is converted on the way in and the answer converted back below.
  KplDbgUiPrPoint prompt(_T("在图形中拾取点"), nullptr, KplDbgUtils::wcsToUcs(start, database));
  // Any other result leaves the editor's picked flag and point untouched.
  if (prompt.go() != 1) return;
  // The palette applies the picked point once the command has returned.
  coordinate->pickedPoint = KplDbgUtils::ucsToWcs(prompt.value(), database);
  coordinate->picked = true;
}

}  // namespace KvPropEdit

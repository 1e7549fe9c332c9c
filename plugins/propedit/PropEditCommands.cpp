#include "plugins/propedit/PropEditCommands.h"

#include "cadapi/global/KvGlobalCommand.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CommandArguments.h"
#include "plugins/propedit/GridEditWriter.h"
#include "plugins/propedit/KvPaletteEntries.h"

namespace KvPropEdit {

void PropertiesCommand() {
  if (!KvDraw::IsEnablePropertyEditWindow()) return;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  KvDraw::ShowPropertyEditWindow(control, KvDraw::IsShowPropertyEditWindow(control) == 0 ? 1 : 0);
}

void ShowPropertiesCommand() {
  if (!KvDraw::IsEnablePropertyEditWindow()) return;
  KvDraw::ShowPropertyEditWindow(KvDraw::GetCurOcxHandle(), 1);
}

void EditEntityCommand() {
  if (!KvDraw::IsEnablePropertyEditWindow()) return;
  const QyDbObjectId id = ArgumentEntity(Kv::qyedGetArgs());
  if (id.isNull()) return;
  KvDraw::ShowPropertyEditWindow(KvDraw::GetCurOcxHandle(), 1);
}

void MPropertiesCommand() {
  const resbuf* list = Kv::qyedGetArgs();
  int64_t propertyNumber = 0;
  int64_t rowNumber = 0;
  if (!ArgumentNumber(list, 0, propertyNumber) || !ArgumentNumber(list, 1, rowNumber)) return;
  CMFCPropertyGridProperty* property = nullptr;
  CObjectPropertyData* row = nullptr;
  if (!KvPaletteEntries::Find(propertyNumber, rowNumber, property, row)) return;
  WriteGridEdit(*property, *row);
}

void CoordPropertiesCommand() {}

}  // namespace KvPropEdit

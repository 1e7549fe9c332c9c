// The commands and the function that edit texts through the text dialogs: placing a new
// multi-line text, editing a named or selected text, and the editor function the control calls.
#include <cstdio>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvHandedMText.h"
#include "drawcore/core/ML.h"
#include "platform/win/Crt.h"
#include "platform/win/Profile.h"
#include "plugins/propedit/CMTextEditDialog.h"
#include "plugins/propedit/CQyExtensionModule.h"
#include "plugins/propedit/CommandArguments.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/ShowMTextDialogFunction.h"
#include "plugins/propedit/TextEditOperations.h"

namespace KvPropEdit {

namespace {

// Profile section and key under which the height of the last placed text is kept for the next one.
const wchar_t* const kDrawMTextSection = L"KvPE_DrawMText";
const wchar_t* const kDrawMTextHeight = L"KvPE_DrawMText_CurTextHeight";

// The entity the text editors work on: the one the argument names, else the first of the
// implied selection.
QyDbObjectId TextToEdit() {
  const resbuf* list = Kv::qyedGetArgs();
  int64_t number = 0;
  // The number only tells whether an argument was given; ArgumentEntity reads the list again for
  // the entity. Once there is one, the selection is not consulted, even if the argument leads to a
  // null id.
  if (ArgumentNumber(list, 0, number)) return ArgumentEntity(list);
  KplDbgSelSet selection;
  if (selection.impliedSelect() != KplDbgSelSet::kSelected) return QyDbObjectId();
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids.isEmpty() ? QyDbObjectId() : ids[0];
}

INT_PTR RunEditor(bool setWidthOnOk, QyDbDatabase* database, QyDbMText* text, bool singleHeight) {
  // Declared before the dialog and therefore destroyed after it, so the resource scope covers the
  // dialog's whole life.
  const KvModuleResourceScope resources;
  CMTextEditDialog dialog(setWidthOnOk, database, text, KvDraw::GetKvDrawWnd(nullptr), false,
                          singleHeight);
  return dialog.DoModal();
}

}  // namespace

void EditTextCommand() {
  const QyDbObjectId id = TextToEdit();
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return;
  // The type is tested while the entity is open for read only, so an entity that is neither kind
  // of text is not opened for write.
  const bool single = QyDbText::cast(entity.object()) != nullptr;
  if (!single && QyDbMText::cast(entity.object()) == nullptr) return;
  if (entity->upgradeOpen() != Qycore::eOk) return;
  if (single)
    (void)EditTextString(QyDbText::cast(entity.object()));
  else
    (void)EditMText(QyDbMText::cast(entity.object()));
}

void DrawMTextCommand() {
  double picked[3] = {0, 0, 0};
  const CString prompt = ML::GetLanguageString("ID_INSERTBLK_TIP1", L"\n 点取文字插入点：");
  // Any other status ends the command before a text is allocated, so there is nothing to release.
  if (Kv::qyedGetPoint(nullptr, prompt.GetString(), picked) != 5100) return;
  QyDbDatabase* database = Kv::qydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  // This function owns the text until it has been added to the drawing; each way out before that
  // has to delete it.
  auto* text = new QyDbMText;
  (void)text->setLocation(
      KplDbgUtils::ucsToWcs(QyGePoint3d(picked[0], picked[1], picked[2]), database));
  (void)text->setRotation(0);
  (void)text->setWidth(1000);
  (void)text->setAttachment(QyDbMText::kBottomLeft);
  (void)text->setTextStyle(database->textstyle());
  (void)text->setColor(database->cecolor());
  (void)text->setLayer(database->clayer());
  (void)text->setTextHeight(
      _wtof(WinGetProfileString(kDrawMTextSection, kDrawMTextHeight, L"3").c_str()));
  // The editor works directly on the new text, so on OK the confirmed values are already in it.
  if (RunEditor(true, database, text, false) != IDOK) {
    delete text;  // never added
    return;
  }
  // Read before the text is added: that call also closes it, after which it should not be used
  // through this pointer.
  const double height = text->textHeight();
  if (KplDbgUtils::addToCurrentSpaceAndClose(text, database) != Qycore::eOk) {
    delete text;
    return;
  }
  wchar_t stored[64];
  // A height of 3.5 is stored as "3.500000", which _wtof turns back into 3.5 at the next
  // placement.
  std::swprintf(stored, 64, L"%lf", height);
  (void)WinWriteProfileString(kDrawMTextSection, kDrawMTextHeight, stored);
}

// The type of the first item chooses the form of the call. An object id means a text edited in
// place, with nothing written to `output`; anything else is read as a list of values for a
// temporary text.
bool ShowMTextDialogFunction(const KvResbuf* input, KvResbuf* output) {
  if (input == nullptr || input->GetCount() == 0) return false;
  if (input->ItemDataType(0) == KvRb::kObjectId) {
    int64_t address = 0;
    // Only the control's own text, while its call lasts: any other number is refused unread.
    QyDbMText* handed = input->AtObjectId(0, address) ? KvHandedMText::Find(address) : nullptr;
    if (handed == nullptr) return false;
    return RunEditor(false, Kv::qydbCurDwg(), handed, false) == IDOK;
  }
  QyDbMText listed;  // in no database; gone when the call ends
  bool dialogFlag = false;
  ReadMTextDialogInput(*input, listed, dialogFlag);
  if (RunEditor(false, Kv::qydbCurDwg(), &listed, dialogFlag) != IDOK) return false;
  // A null `output` is allowed: the caller still learns from the result that the editor was
  // confirmed. After a cancel the list is left as it was.
  if (output != nullptr) WriteMTextDialogReply(listed, *output);
  return true;
}

}  // namespace KvPropEdit

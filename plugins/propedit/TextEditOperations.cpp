/*
 * Puts three kinds of text through two modal dialogs: a single-line text gets a plain string
 * dialog, while a multi-line text and a comment share the multi-line editor. A multi-line text is
 * handed to the editor itself, but a comment is edited through a temporary text whose properties
 * are copied back only after OK.
 */
#include "plugins/propedit/TextEditOperations.h"

#include <memory>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CMTextEditDialog.h"
#include "plugins/propedit/CTextPropertyDilaog.h"
#include "plugins/propedit/PropEditDialogTemplates.h"

namespace KvPropEdit {
namespace {

// This module's resources stay current while the dialog runs, and the previous ones come
// back however it ends.
class ModuleResources {
 public:
  ModuleResources() {
    Kv::qyDocManager()->pushResourceHandle(PropEditDialogTemplates::Resources());
  }
  ~ModuleResources() { Kv::qyDocManager()->popResourceHandle(); }
  // A copy would pop the resource handle a second time for a single push.
  ModuleResources(const ModuleResources&) = delete;
  ModuleResources& operator=(const ModuleResources&) = delete;
};

CWnd* DrawingWindow() { return KvDraw::GetKvDrawWnd(nullptr); }

INT_PTR RunMTextDialog(QyDbDatabase* database, QyDbMText* text, bool colorToEntity) {
  // Has to stand before the dialog: locals are destroyed in reverse order, so the handle is popped
  // only once the dialog is gone.
  ModuleResources resources;
  CMTextEditDialog dialog(false, database, text, DrawingWindow(), colorToEntity, false);
  return dialog.DoModal();
}

}  // namespace

bool EditTextString(QyDbText* text) {
  if (text == nullptr) return false;
  const TCHAR* current = text->textStringConst();
  if (current == nullptr || current[0] == 0) return false;
  ModuleResources resources;
  CTextPropertyDilaog dialog(DrawingWindow());
  dialog.text = current;
  // Cancel gives true as well, so the result does not tell whether the string changed.
  if (dialog.DoModal() != IDOK) return true;
  if (dialog.text.IsEmpty()) {
    KvDraw::KvMessageBox(_T("字符串内容不能为空"), MB_OK, nullptr);
    return true;
  }
  text->setTextString(dialog.text.GetString());
  text->close();
  return true;
}

bool EditMText(QyDbMText* text) {
  if (text == nullptr || text->database() == nullptr) return false;
  return RunMTextDialog(text->database(), text, false) == IDOK;
}

bool EditComment(QyDbComment* comment) {
  if (comment == nullptr || comment->database() == nullptr) return false;
  // The temporary text is in no database: it is deleted however the dialog ends.
  std::unique_ptr<QyDbMText> text(comment->createDimText());
  if (text == nullptr) return false;
  if (RunMTextDialog(comment->database(), text.get(), true) != IDOK) return false;
  comment->copyPropFromMText(text.get());
  return true;
}

}  // namespace KvPropEdit

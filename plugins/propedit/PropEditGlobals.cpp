#include "plugins/propedit/PropEditGlobals.h"

#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CEditorReactor.h"
#include "plugins/propedit/CKvObjectProperty.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CObjectPropertyDialogContainer.h"
#include "plugins/propedit/CPESystemEventReactor.h"
#include "plugins/propedit/CWinMsgContainer.h"
#include "plugins/propedit/RegisterPropertyProviders.h"

namespace KvPropEdit {

namespace {

bool g_editorReactorAdded = false;

CKvObjectProperty& Hook() {
  static CKvObjectProperty hook;  // registers itself with the control
  return hook;
}

// The objects that other subsystems hold are never destroyed: at the end of the process those
// subsystems may be gone before them, and a destructor would reach into a destroyed registry.
CPESystemEventReactor& SystemEvents() {
  static auto* reactor = new CPESystemEventReactor(TextFilters());
  return *reactor;
}

}  // namespace

CEditorReactor& EditorReactor() {
  static auto* reactor = new CEditorReactor;
  return *reactor;
}

CObjectPropertyDialogContainer& Palettes() {
  static auto* palettes = new CObjectPropertyDialogContainer;  // hears the document manager
  return *palettes;
}

CWinMsgContainer& TextFilters() {
  static auto* filters = new CWinMsgContainer;  // hears the document manager
  return *filters;
}

void StartGlobals() {
  static const bool started = [] {
    (void)EditorReactor();
    (void)Hook();
    (void)Palettes();
    (void)TextFilters();
    KvDraw::RegistSystemEventReactor(&SystemEvents());
    return true;
  }();
  (void)started;
}

CObjectPropertyDialog* PaletteOf(QyApDocument* document) {
  // A null document would be kept under the null key for the rest of the process.
  if (document == nullptr) return nullptr;
  CObjectPropertyDialog*& palette = Palettes().docData(document);
  // A document is announced before its control takes its drawing, so a palette that could not
  // be made then is made once a control shows the drawing.
  if (palette == nullptr) {
    if (COcxDlg* control = KvDraw::GetOcxHandleFormDatabase(document->database()))
      palette = new CObjectPropertyDialog(control);
  }
  return palette;
}

void HearSelectionsOnce() {
  if (KvDraw::IsEnablePropertyEditWindow() && !g_editorReactorAdded) {
    if (QyEditor* editor = Kv::qyedEditor()) {
      editor->addReactor(&EditorReactor());
      g_editorReactorAdded = true;
    }
  }
  RegisterPropertyProviders();
}

}  // namespace KvPropEdit

#include "drawcore/commands/KvDocumentControl.h"

namespace {
KvDocumentControl::ControlOfDocument s_controlOf = nullptr;
KvDocumentControl::DocumentOfControl s_documentOf = nullptr;
}  // namespace

namespace KvDocumentControl {

void Install(ControlOfDocument controlOf, DocumentOfControl documentOf) {
  s_controlOf = controlOf;
  s_documentOf = documentOf;
}

COcxDlg* ControlOf(KvDocBase* document) {
  return document != nullptr && s_controlOf != nullptr ? s_controlOf(document) : nullptr;
}

KvDocBase* DocumentOf(COcxDlg* control) {
  return control != nullptr && s_documentOf != nullptr ? s_documentOf(control) : nullptr;
}

}  // namespace KvDocumentControl

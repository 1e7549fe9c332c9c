#pragma once
// Which control window a document belongs to, and the other way round, for the handlers of
// this folder that must name a control: the control library installs the answers at start-up;
// before that, and for a document of no control, both are null.
class COcxDlg;
class KvDocBase;

namespace KvDocumentControl {
using ControlOfDocument = COcxDlg* (*)(KvDocBase* document);
using DocumentOfControl = KvDocBase* (*)(COcxDlg* control);
void Install(ControlOfDocument controlOf, DocumentOfControl documentOf);
COcxDlg* ControlOf(KvDocBase* document);
KvDocBase* DocumentOf(COcxDlg* control);
}  // namespace KvDocumentControl

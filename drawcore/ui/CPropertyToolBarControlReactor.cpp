#include "drawcore/ui/CPropertyToolBarControlReactor.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

// The one reactor of the process.
CPropertyToolBarControlReactor g_reactor;

// The toolbar control of a document shown by a control window; null for any other.
CPropertyToolBarControl* ToolBarOf(KvDocBase* document) {
  if (document == nullptr || KvDocumentControl::ControlOf(document) == nullptr) return nullptr;
  return CPropertyToolBarControl::OfDocument(document);
}

}  // namespace

CPropertyToolBarControlReactor& CPropertyToolBarControlReactor::Get() { return g_reactor; }

CPropertyToolBarControlReactor::CPropertyToolBarControlReactor() {
  Kv::SystemEventManager().RegisterReactor(this);
}

CPropertyToolBarControlReactor::~CPropertyToolBarControlReactor() {
  Kv::SystemEventManager().RemoveReactor(this);
}

void CPropertyToolBarControlReactor::OcxDlgCreateComplete(KvDocBase* doc) {
  if (CPropertyToolBarControl* toolbar = ToolBarOf(doc)) toolbar->RefreshAll();
}

void CPropertyToolBarControlReactor::OcxOpenDwgFile(KvDocBase* doc) {
  if (CPropertyToolBarControl* toolbar = ToolBarOf(doc)) toolbar->RefreshAll();
}

// The first list is the selection after the change; which entities changed does not matter.
void CPropertyToolBarControlReactor::selectModified(QyDbDatabase* database,
                                                    const QyArray<QyDbObjectId>& selection,
                                                    const QyArray<QyDbObjectId>&, bool,
                                                    const QyGePoint3d*, const QyGePoint3d*) {
  ShowSelectionProperties(database, selection);
}

void CPropertyToolBarControlReactor::commandWillStart(const TCHAR*) { ClearMixedState(); }

void CPropertyToolBarControlReactor::ShowSelectionProperties(
    QyDbDatabase* database, const QyArray<QyDbObjectId>& selection) {
  QyApDocument* document = database != nullptr ? database->imp()->GetDocument() : nullptr;
  KvDocArx* kernelDocument = document != nullptr ? document->Doc() : nullptr;
  if (CPropertyToolBarControl* toolbar = ToolBarOf(kernelDocument))
    toolbar->ShowSelectionProperties(selection);
}

void CPropertyToolBarControlReactor::ClearMixedState() {
  if (CPropertyToolBarControl* toolbar = ToolBarOf(Kv::ActiveDoc())) toolbar->ClearMixedState();
}

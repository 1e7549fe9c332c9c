// The control's pan mode, mouse-move view and extended-grip switches, and the editor's previous
// input point.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliPanTool.h"
#include "drawcore/commands/IntelliPanToolForLB.h"
#include "drawcore/commands/IntelliRealTimeZoom.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvCursorDrawManager.h"

namespace {
// Null stands for a missing control, document or data entry, so callers need a single test. The
// container is asked whether it has an entry before the entry is fetched.
IntelliCmdDocData* DataOf(COcxDlg* control) {
  KvDocArx* doc = control != nullptr ? control->GetDocument() : nullptr;
  QyApDocument* apDocument = doc != nullptr ? doc->QyApDoc() : nullptr;
  IntelliCmdDocDataContainer& container = IntelliCmdDocDataContainer::Get();
  if (apDocument == nullptr || !container.hasData(apDocument)) return nullptr;
  return container.docData(apDocument);
}

// Unlike DataOf, a null control here means the current one. The pointer leads into the database's
// own variables, so it must not be deleted or kept beyond the database.
KvDabebaseSystemVariable* VariablesOf(COcxDlg* control) {
  if (control == nullptr) control = KvDraw::GetCurOcxHandle();
  QyDbDatabase* database = control != nullptr ? control->GetDocument()->GetDatabase() : nullptr;
  return database != nullptr ? &database->imp()->SysVar() : nullptr;
}

// Bit 0 of the input status: the editor has no previous point.
constexpr int kNoPreviousPoint = 1;
constexpr const TCHAR* kInputStatus = _T("GETPOINTESTATUS");
}  // namespace

// Reads the switch that SetFirstRunPan sets; a control without the data or the tool counts as off.
bool KvDraw::IsFirstRunPanStaus(COcxDlg* control) {
  IntelliCmdDocData* data = DataOf(control);
  return data != nullptr && data->PanToolForLB() != nullptr && data->PanToolForLB()->IsEnabled();
}

// With onlyWhenIdle set, a running command keeps its cursor and pan state, and the call changes
// nothing.
void KvDraw::SetFirstRunPan(COcxDlg* control, bool on, bool onlyWhenIdle) {
  if (control == nullptr) return;
  COcxDoc* document = control->GetDocument();
  if (onlyWhenIdle && document->IsRunningCommand()) return;
  // In pan mode the view shows the pan hand instead of the drawn cross; out of it the cursors
  // are cleared and the cross comes back.
  const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  const HCURSOR hand =
      on && resources != nullptr ? resources->GetResource(kPanHandCursor) : nullptr;
  document->Cursors().SetDefaultCursor(hand);
  COcxDoc::SetCursorOf(document, hand);
  if (void* display = document->DisplayHandle())
    KvCursorDrawManager::SetCursorType(
        display, on ? KvCursorDrawManager::kIconCursor : KvCursorDrawManager::kCrossCursor);
  // The tool is switched last and on its own: without document data the cursors have still
  // changed, but IsFirstRunPanStaus goes on answering false.
  IntelliCmdDocData* data = DataOf(control);
  if (data != nullptr && data->PanToolForLB() != nullptr) data->PanToolForLB()->SetEnabled(on);
}

// Answers the state before the call, so a caller can put it back later. A null control reads and
// changes the shared setting instead of a document's tools. 0 also comes back when the control has
// no zoom tool, so it does not prove that the view was switched off.
int KvDraw::EnableMouseMoveView(COcxDlg* control, int on) {
  if (control == nullptr) {
    const bool previous = KvDrawData::Get().mouseMoveView;
    KvDrawData::Get().mouseMoveView = on != 0;
    return previous ? 1 : 0;
  }
  IntelliCmdDocData* data = DataOf(control);
  if (data == nullptr || data->RealTimeZoom() == nullptr) return 0;
  const bool previous = data->RealTimeZoom()->IsEnabled();
  data->RealTimeZoom()->SetEnabled(on != 0);
  // The pan tool follows the zoom tool, whose state alone gives the answer.
  if (data->PanTool() != nullptr) data->PanTool()->SetEnabled(on != 0);
  return previous ? 1 : 0;
}

// Kinds add up over the calls, and nothing in this method takes one out again.
void KvDraw::EnableExGrip(int kind) { KvDrawData::Get().exGripKinds.insert(kind); }

void KvDraw::RButtonDownZoomWindow(int on) { KvDrawData::Get().rButtonDownZoomWindow = on != 0; }

// The point is written before the status bit is cleared, so the status never announces a point
// that is not there yet.
void KvDraw::SetPreviousInputPoint(COcxDlg* control, const QyGePoint3d& point) {
  KvDabebaseSystemVariable* variables = VariablesOf(control);
  if (variables == nullptr) return;
  variables->SetSysVar(_T("LASTPOINT"), point, true);
  int status = 0;
  variables->GetSysVar(kInputStatus, status);
  // Only bit 0 is cleared and the other bits stay: a status of 5 becomes 4.
  variables->SetSysVar(kInputStatus, status & ~kNoPreviousPoint, true);
}

// Only sets the bit again, so 4 becomes 5. LASTPOINT keeps its value, and the status alone tells
// whether it counts.
void KvDraw::ClearPreviousInputPoint(COcxDlg* control) {
  KvDabebaseSystemVariable* variables = VariablesOf(control);
  if (variables == nullptr) return;
  int status = 0;
  variables->GetSysVar(kInputStatus, status);
  variables->SetSysVar(kInputStatus, status | kNoPreviousPoint, true);
}

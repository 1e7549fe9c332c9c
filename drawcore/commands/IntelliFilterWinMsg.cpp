/*
 * Offers a document's messages to its registered filters until one answers non-zero. Raw view
 * messages go to the base class, then to the plain functions, then to the filter objects;
 * command-line messages skip the functions. The typed mouse handlers go through AskObjects, which
 * prepares each filter's current control before the call. The two Fire methods only notify, so no
 * filter can keep the news from the next.
 */
#include "drawcore/commands/IntelliFilterWinMsg.h"

#include <vector>

#include "drawcore/commands/CSetCKvDrawFilterWinMsgObjectOcxVar.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/display/KvDocBase.h"

namespace {

// Only widens the pixel coordinates to doubles; the point stays in view coordinates.
QyGePoint2d ViewPoint(POINT p) { return QyGePoint2d(p.x, p.y); }

// A null document counts as not exiting, so a control without a document does not block the update
// of m_curOcx.
bool FastExit(KvDocBase* document) { return document != nullptr && document->IsFastExit(); }

}  // namespace

template <class Ask>
BOOL IntelliFilterWinMsg::AskObjects(Ask ask) {
  KvDocBase* document = GetDocument();
  // The copy keeps the loop independent of the live list, but it holds only pointers, so each
  // filter must stay alive until the loop ends.
  const std::vector<CKvDrawFilterWinMsgObject*> order(Begin(), End());
  for (CKvDrawFilterWinMsgObject* filter : order) {
    // One guard per filter, declared in the loop body so that it still covers the ask call below.
    CSetCKvDrawFilterWinMsgObjectOcxVar guard(filter);
    COcxDlg* saved = guard.Saved();
    // While it is asked, the filter names the control whose view got the message, unless a
    // control or the process is going away.
    if (saved != nullptr) {
      // When either document is in fast exit, m_curOcx is left as it stands, yet the filter is
      // still asked.
      if (!FastExit(KvDocumentControl::DocumentOf(saved)) && !FastExit(document))
        filter->m_curOcx = KvDocumentControl::ControlOf(document);
    } else if (!KvSystemEventManager::IsSuddenExitApping() &&
               !KvSystemEventManager::IsSystemDestroying() && !FastExit(document)) {
      filter->m_curOcx = KvDocumentControl::ControlOf(document);
    }
    if (ask(*filter) != 0) return TRUE;
  }
  return FALSE;
}

void IntelliFilterWinMsg::FireUpdateDisplay(bool first, bool second) {
  const std::vector<CKvDrawFilterWinMsgObject*> order(Begin(), End());
  for (CKvDrawFilterWinMsgObject* filter : order) filter->OnUpdateDisplay(first, second);
}

void IntelliFilterWinMsg::FireViewModify(const QyGePoint2d& centre, double width, double height) {
  const std::vector<CKvDrawFilterWinMsgObject*> order(Begin(), End());
  for (CKvDrawFilterWinMsgObject* filter : order) filter->OnViewModify(centre, width, height);
}

BOOL IntelliFilterWinMsg::OnViewMsg(const MSG& msg) {
  if (const BOOL taken = IIntelliCmd::OnViewMsg(msg)) return taken;
  // All filters share this one copy: a change made by one is seen by those after it, but never
  // reaches the caller's message.
  MSG copy = msg;
  const std::vector<FilterFunction> functions(m_functions.begin(), m_functions.end());
  for (FilterFunction f : functions)
    if (f(&copy) != 0) return TRUE;
  const std::vector<CKvDrawFilterWinMsgObject*> order(Begin(), End());
  for (CKvDrawFilterWinMsgObject* filter : order)
    if (const int64_t taken = filter->OnViewMsg(&copy)) return static_cast<BOOL>(taken);
  return FALSE;
}

BOOL IntelliFilterWinMsg::OnCmdEditMsg(const MSG& msg) {
  if (const BOOL taken = IIntelliCmd::OnCmdEditMsg(msg)) return taken;
  MSG copy = msg;
  const std::vector<CKvDrawFilterWinMsgObject*> order(Begin(), End());
  for (CKvDrawFilterWinMsgObject* filter : order)
    if (const int64_t taken = filter->OnCmdEditMsg(&copy)) return static_cast<BOOL>(taken);
  return FALSE;
}

// Like the other typed handlers, this returns plain TRUE or FALSE, whatever non-zero value the
// filter gave.
BOOL IntelliFilterWinMsg::OnViewLButtonDown(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewLButtonDown(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewLButtonUp(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewLButtonUp(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewMouseMove(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewMouseMove(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewMButtonDown(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewMButtonDown(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewMButtonUp(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewMButtonUp(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewMouseWheel(UINT flags, short delta, POINT p) {
  // The filters get the wheel's point as the window system gives it: on the screen.
  CPoint screen(p);
  // With the client area's corner at screen (100, 50), point (10, 20) becomes (110, 70). Without a
  // view window the point is passed on unconverted.
  if (HWND view = Kv::GetDocViewWindow(GetDocument())) ClientToScreen(view, &screen);
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewMouseWheel(flags, delta, screen); });
}

BOOL IntelliFilterWinMsg::OnViewMButtonDblClk(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewMButtonDblClk(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewLButtonDblClk(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewLButtonDblClk(flags, ViewPoint(p)); });
}

BOOL IntelliFilterWinMsg::OnViewRButtonDown(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewRButtonDown(flags, ViewPoint(p)); });
}

// Nothing links a press to its release: a filter that took the press gets the release only if no
// earlier filter takes it.
BOOL IntelliFilterWinMsg::OnViewRButtonUp(UINT flags, POINT p) {
  return AskObjects(
      [&](CKvDrawFilterWinMsgObject& f) { return f.OnViewRButtonUp(flags, ViewPoint(p)); });
}

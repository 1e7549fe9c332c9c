// Loading a drawing into a control on the threaded road, and the view timers the load watches.
#include "cadapi/editor/KvViewArx.h"
#include "drawcore/commands/KvDrawLoadDwg.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"

namespace {

COcxDlg* OrCurrent(COcxDlg* control) {
  return control != nullptr ? control : KvDraw::GetCurOcxHandle();
}

// A period this short would keep the view busy: such calls run once a second.
constexpr unsigned kLeastPeriod = 10;
constexpr unsigned kDefaultPeriod = 1000;

}  // namespace

bool KvDraw::AsynRead(CWnd* parent, COcxDlg* control, const wchar_t* fileName, int readOption) {
  control = OrCurrent(control);
  if (control == nullptr || control->GetDocument() == nullptr) return false;
  COcxDoc* document = control->GetDocument();
  auto* load = new KvDrawLoadDwg(document);
  // The fast read's content flags; 0 keeps what a read converts unless told otherwise.
  if (readOption != 0) load->setRC(static_cast<uint32_t>(readOption));
  load->setFileName(CString(fileName != nullptr ? fileName : L""));
  load->setStatusParent(parent);
  KvLoadDwgDirector::Of(document).startLoad(load);
  return true;
}

void KvDraw::StopRead(COcxDlg* control) {
  control = OrCurrent(control);
  if (control == nullptr || control->GetDocument() == nullptr) return;
  KvLoadDwgDirector::Of(control->GetDocument()).waitStopReead();
}

void KvDraw::StopAllRead() {
  for (COcxDlg* control : COcxDlgObjectAlloc::Get().Controls()) StopRead(control);
}

long KvDraw::StartTimeCall(COcxDlg* control, const std::function<void()>& callback, int kind,
                           unsigned period) {
  control = OrCurrent(control);
  KvViewArx* view = control != nullptr ? control->GetDocument()->GetViewArx() : nullptr;
  if (view == nullptr) return 0;
  if (period < kLeastPeriod) period = kDefaultPeriod;
  return view->StartTimeCall(callback, kind, period);
}

void KvDraw::StopTimCall(COcxDlg* control, long timer) {
  control = OrCurrent(control);
  KvViewArx* view = control != nullptr ? control->GetDocument()->GetViewArx() : nullptr;
  if (view != nullptr) view->StopTimCall(static_cast<int32_t>(timer));
}

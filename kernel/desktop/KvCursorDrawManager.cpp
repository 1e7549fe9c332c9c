#include "kernel/desktop/KvCursorDrawManager.h"

#include <map>

#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// The cursor positions of the displays, in view pixels; the displays live on the thread of
// their views.
std::map<void*, QyGePoint2d>& Positions() {
  // Never destroyed: a display may be released while the process ends.
  static auto* positions = new std::map<void*, QyGePoint2d>;
  return *positions;
}

// A released display takes its position with it, so that a later display at the same address
// starts without one.
class CursorReleaseReactor : public KvSystemEventReactor {
 public:
  static void Register() {
    // Never destroyed, as the displays it hears of may go while the process ends.
    static CursorReleaseReactor* const reactor = new CursorReleaseReactor;
    static const bool registered = (Kv::SystemEventManager().RegisterReactor(reactor), true);
    (void)registered;
  }

 private:
  void BeginDestoryDispalyHandle(void* displayHandle) override { Positions().erase(displayHandle); }
};

}  // namespace

void KvCursorDrawManager::DrawCursor(void* display, const QyGePoint2d& pixel, CDC* dc) {
  if (display == nullptr) return;
  CursorReleaseReactor::Register();
  Positions()[display] = pixel;
  KvViewData* view = KvDisplay::ViewData(display);
  if (dc == nullptr) {
    KvViewBase* owner = KvDisplay::TraitsView(display);
    KvDocBase* doc = owner != nullptr ? owner->GetDoc() : nullptr;
    dc = doc != nullptr ? doc->GetViewDC() : nullptr;
  }
  if (dc == nullptr || view == nullptr) return;
  const int width = static_cast<int>(view->GetVxlong());
  const int height = static_cast<int>(view->GetVylong());
  const int x = static_cast<int>(pixel.x);
  const int y = static_cast<int>(pixel.y);
  CPen pen(PS_SOLID, 1, static_cast<COLORREF>(~view->GetBkColor() & 0x00FFFFFF));
  CPen* previous = dc->SelectObject(&pen);
  dc->MoveTo(0, y);
  dc->LineTo(width, y);
  dc->MoveTo(x, 0);
  dc->LineTo(x, height);
  dc->SelectObject(previous);
}

bool KvCursorDrawManager::GetBakCursorPos(void* display, QyGePoint2d& pixel) {
  auto found = Positions().find(display);
  if (found == Positions().end()) return false;
  pixel = found->second;
  return true;
}

bool KvCursorDrawManager::GetCursorPosDocCoord(void* display, QyGePoint3d& point) {
  QyGePoint2d pixel;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr || !GetBakCursorPos(display, pixel)) return false;
  // Pixels run down from the view's top; view coordinates run up from its bottom.
  const QyGePoint3d document = view->VToD(QyGePoint3d(pixel.x, view->GetVylong() - pixel.y, 0.0));
  point = QyGePoint3d(document.x, document.y, 0.0);
  return true;
}

void KvCursorDrawManager::ForgetCursorPos(void* display) { Positions().erase(display); }

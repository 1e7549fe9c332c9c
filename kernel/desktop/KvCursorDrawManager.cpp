#include "kernel/desktop/KvCursorDrawManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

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

// What a display draws and the sizes set for it; a size never set follows the document.
struct Settings {
  KvCursorDrawManager::CursorType type = KvCursorDrawManager::kCrossCursor;
  std::optional<int> rectWidth;
  std::optional<int> crossLong;
};

std::map<void*, Settings>& AllSettings() {
  // Never destroyed, as the positions.
  static auto* settings = new std::map<void*, Settings>;
  return *settings;
}

KvDocBase* DocumentOf(void* display) {
  KvViewBase* owner = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  return owner != nullptr ? owner->GetDoc() : nullptr;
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
  void BeginDestoryDispalyHandle(void* displayHandle) override {
    Positions().erase(displayHandle);
    AllSettings().erase(displayHandle);
  }
};

}  // namespace

void KvCursorDrawManager::DrawCursor(void* display, const QyGePoint2d& pixel, CDC* dc) {
  if (display == nullptr) return;
  CursorReleaseReactor::Register();
  Positions()[display] = pixel;
  KvViewData* view = KvDisplay::ViewData(display);
  // An icon cursor is the window's: nothing of the kernel's shows with it.
  if (GetCursorType(display) == kIconCursor) return;
  if (dc == nullptr) {
    KvDocBase* doc = DocumentOf(display);
    dc = doc != nullptr ? doc->GetViewDC() : nullptr;
  }
  if (dc == nullptr || view == nullptr) return;
  const int width = static_cast<int>(view->GetVxlong());
  const int height = static_cast<int>(view->GetVylong());
  const int x = static_cast<int>(pixel.x);
  const int y = static_cast<int>(pixel.y);
  // A length of 0, or one longer than the view, reaches across the whole view; the half is kept
  // in 64 bits so that the largest length does not overflow at the view's edges.
  const int64_t length = GetCursorCrossLong(display);
  const int64_t half = length > 0 ? length / 2 : INT64_MAX / 4;
  auto clampTo = [](int64_t value, int limit) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, limit));
  };
  CPen pen(PS_SOLID, 1, static_cast<COLORREF>(~view->GetBkColor() & 0x00FFFFFF));
  CPen* previous = dc->SelectObject(&pen);
  dc->MoveTo(clampTo(x - half, width), y);
  dc->LineTo(clampTo(x + half, width), y);
  dc->MoveTo(x, clampTo(y - half, height));
  dc->LineTo(x, clampTo(y + half, height));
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

KvCursorDrawManager::CursorType KvCursorDrawManager::GetCursorType(void* display) {
  auto found = AllSettings().find(display);
  return found != AllSettings().end() ? found->second.type : kCrossCursor;
}

bool KvCursorDrawManager::SetCursorType(void* display, int type) {
  if (display == nullptr || (type != kCrossCursor && type != kIconCursor)) return false;
  CursorReleaseReactor::Register();
  AllSettings()[display].type = static_cast<CursorType>(type);
  return true;
}

int KvCursorDrawManager::GetCursorRectWidth(void* display) {
  auto found = AllSettings().find(display);
  if (found != AllSettings().end() && found->second.rectWidth) return *found->second.rectWidth;
  if (KvDocBase* doc = DocumentOf(display)) {
    const long width = std::lround(doc->CursorRectWidth());
    return static_cast<int>(std::clamp<long>(width, INT_MIN, INT_MAX));
  }
  return Kv::CursorRectWidth();
}

void KvCursorDrawManager::SetCursorRectWidth(void* display, int width) {
  if (display == nullptr) return;
  CursorReleaseReactor::Register();
  AllSettings()[display].rectWidth = width;
}

int KvCursorDrawManager::GetCursorCrossLong(void* display) {
  auto found = AllSettings().find(display);
  if (found != AllSettings().end() && found->second.crossLong) return *found->second.crossLong;
  if (KvDocBase* doc = DocumentOf(display)) return doc->CursorCrossLong();
  return Kv::CursorCrossLong();
}

void KvCursorDrawManager::SetCursorCrossLong(void* display, int length) {
  if (display == nullptr) return;
  CursorReleaseReactor::Register();
  AllSettings()[display].crossLong = length;
}

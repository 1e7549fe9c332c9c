#include "kernel/desktop/KvDisplayCursor.h"

#include <map>
#include <vector>

#include "platform/ui/WinMessage.h"

namespace {

// What each display that ever showed a special cursor shows: the living cursors, newest last,
// and the kind left behind when none lives (0, or that of a cursor that went without
// restoring). Displays are few, so an entry of a display that went is left behind.
struct Shown {
  std::vector<const KvSpecialCursor*> living;
  int left = 0;
};

std::map<void*, Shown>& Displays() {
  static std::map<void*, Shown> displays;
  return displays;
}

}  // namespace

KvSpecialCursor::KvSpecialCursor(void* display, int kind) : m_display(display), m_kind(kind) {
  Displays()[display].living.push_back(this);
}

KvSpecialCursor::~KvSpecialCursor() {
  Shown& shown = Displays()[m_display];
  // Cursors may go in any order: the newest living one is what shows.
  const bool newest = !shown.living.empty() && shown.living.back() == this;
  std::erase(shown.living, this);
  if (!m_restore && newest) shown.left = m_kind;
  if (shown.living.empty() && shown.left == 0) Displays().erase(m_display);
}

int KvSpecialCursor::GetKind(void* display) {
  auto found = Displays().find(display);
  if (found == Displays().end()) return 0;
  const Shown& shown = found->second;
  return shown.living.empty() ? shown.left : shown.living.back()->m_kind;
}

namespace KvT {

HCURSOR LoadKernelCursor(int kind) {
  switch (kind) {
    case 0:
      return LoadCursor(nullptr, IDC_ARROW);
    case 6:
      return LoadCursor(nullptr, IDC_HAND);
    default:
      return nullptr;
  }
}

int KernelCursorKind(HCURSOR cursor) {
  if (cursor == nullptr || cursor == LoadKernelCursor(0)) return 0;
  if (cursor == LoadKernelCursor(6)) return 6;
  return -1;
}

}  // namespace KvT

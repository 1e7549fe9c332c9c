#include "platform/ui/CWaitCursor.h"

#include <atomic>

namespace {

thread_local int tlsDepth = 0;
thread_local HCURSOR tlsRestore = nullptr;
std::atomic<int> g_living{0};

HCURSOR WaitShape() { return LoadCursor(nullptr, IDC_WAIT); }

}  // namespace

CWaitCursor::CWaitCursor() {
  const HCURSOR previous = SetCursor(WaitShape());
  if (tlsDepth++ == 0) tlsRestore = previous;
  ++g_living;
}

CWaitCursor::~CWaitCursor() {
  --g_living;
  if (tlsDepth > 0 && --tlsDepth == 0) {
    SetCursor(tlsRestore);
    tlsRestore = nullptr;
    return;
  }
  SetCursor(WaitShape());
}

int UiWaitCursorsLiving() { return g_living.load(); }

#include "drawcore/network/KvNetSettings.h"

#include <atomic>

namespace {
std::atomic<bool> g_useCurl{true};
}

bool KvNetUseCurl() { return g_useCurl.load(); }
void KvNetSetUseCurl(bool on) { g_useCurl.store(on); }

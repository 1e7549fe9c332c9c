#include "cadapi/runtime/ArxData.h"

#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "platform/ui/CMenu.h"

IKvArx::~IKvArx() = default;

int IKvArx::TrackPopupMenu(KvDocBase*, int, int, const uint32_t[3], CMenu*& menu) {
  // The menu is taken over even when there is nothing to track it in.
  delete menu;
  menu = nullptr;
  return 0;
}

ArxData::ArxData() : classHierarchy(new ArxClassHierarchy()) {}

ArxData::~ArxData() {
  delete sysRegistry;
  sysRegistry = nullptr;
  // The host's object goes through its own destructor.
  delete arxCallback;
  arxCallback = nullptr;
  delete classHierarchy;
  classHierarchy = nullptr;
}

ArxData& ArxData::Get() {
  static ArxData data;
  return data;
}

namespace {
// Read on every object check: constant-initialised (no construction guard) and in the static
// thread storage the library's load sets up, so a read is one load off the thread pointer
// rather than a call into the dynamic linker.
__attribute__((tls_model("initial-exec"))) thread_local ArxThreadSwitches t_switches;
}  // namespace

ArxThreadSwitches& ArxThreadSwitches::Get() { return t_switches; }

namespace {
// Makes the record, and with it the class tree and its root, when the library is loaded.
const ArxData& g_arxDataAtLoad = ArxData::Get();
}  // namespace

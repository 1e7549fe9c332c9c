#pragma once
// The control's built-in commands. One reactor per process, registered with the kernel's system
// events when the library loads, enters the table into the command stack, group "SysCmd", each
// time the kernel says the system is initialised; a second time replaces each row in place, so
// every name stays there once. Global and local names are the same.
#include <cstdint>
#include <vector>

#include "drawcore/commands/KvDrawCommandTable.h"
#include "kernel/core/KvSystemEventReactor.h"

class CKvDrawCommandManager : public KvSystemEventReactor {
 public:
  static constexpr const wchar_t* kGroup = L"SysCmd";
  // The exception handler's test entry raises exceptions on request, and any menu or toolbar
  // file may name a command: only a debug build has it.
#ifdef NDEBUG
  static constexpr bool kWithTestEntries = false;
#else
  static constexpr bool kWithTestEntries = true;
#endif

  // Registers itself with the kernel's system events.
  CKvDrawCommandManager();
  // Leaves the kernel's list with the library.
  ~CKvDrawCommandManager();
  CKvDrawCommandManager(const CKvDrawCommandManager&) = delete;
  CKvDrawCommandManager& operator=(const CKvDrawCommandManager&) = delete;

  // The rows in the order they are registered; the test entry only with `withTestEntries`.
  static std::vector<KvDrawCommandRow> Table(bool withTestEntries);

 protected:
  void SystemInited() override;
};

#pragma once
// The control's drawing and editing commands. One reactor per process, registered with the
// kernel's system events when the library loads, enters them into the command stack, group
// "SysCmd", each time the kernel says the system is initialised; a second time replaces each
// row in place. Global and local names are the same. A row whose command is not built here yet
// answers as cancelled on the command line.
#include <vector>

#include "drawcore/commands/CKvDrawCommandManager.h"
#include "kernel/core/KvSystemEventReactor.h"

class CDrawCommand : public KvSystemEventReactor {
 public:
  static constexpr const wchar_t* kGroup = L"SysCmd";
  // "Kv_TestException" raises an exception on request and any menu or toolbar file may name a
  // command: only a debug build has it, as the control's own test entry.
  static constexpr bool kWithTestEntries = CKvDrawCommandManager::kWithTestEntries;

  CDrawCommand();
  ~CDrawCommand();
  CDrawCommand(const CDrawCommand&) = delete;
  CDrawCommand& operator=(const CDrawCommand&) = delete;

  // The rows in the order they are registered; the test entry only with `withTestEntries`.
  static std::vector<KvDrawCommandRow> Table(bool withTestEntries);

  // "Kv_TestException": hands a test exception to the exception handler, then shows "100".
  static void TestException();
  // "Kv_LoadTzEntity": asks the active document's control to load the converted TArch entities
  // of its drawing, which it does once the document is idle.
  static void LoadTzEntity();

 protected:
  void SystemInited() override;
};

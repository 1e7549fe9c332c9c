#pragma once
// The drawing library's process-wide state: one instance, made when the library is loaded.
// Unsynchronised: the host calls the library from one thread at a time.
#include <cstdint>

class KvDrawServer;
class KvFileImp;
class KvOcxObjectObjectAlloc;
struct KvDrawPatternStore;

struct KvDrawData {
  // Every control object, in creation order; null before start-up and after shut-down.
  KvOcxObjectObjectAlloc* ocxList = nullptr;
  bool started = false;
  // The CAD API's file module; made at load and again by a start that finds none.
  KvFileImp* fileModule = nullptr;
  // Byte 0 red, 1 green, 2 blue; byte 3 is never changed.
  uint32_t viewColor = 0xFF000000u;
  KvDrawServer* server = nullptr;
  // The named hatch patterns; made on first use, released at shut-down.
  KvDrawPatternStore* patterns = nullptr;

  KvDrawData();
  // Unloading the library while the system is still started cannot end well (the kernel and
  // the CAD API hold objects of this library): the process ends at once with a failure code
  // and a line on the standard error.
  ~KvDrawData();
  KvDrawData(const KvDrawData&) = delete;
  KvDrawData& operator=(const KvDrawData&) = delete;

  static KvDrawData& Get();
};

namespace Kv {
// Releases the hatch pattern store with every pattern in it; nothing when there is none.
void FreePatternStore(KvDrawData& data);
// The exit code of an unload while started.
constexpr int kUnloadedWhileStartedExitCode = 3;
}  // namespace Kv

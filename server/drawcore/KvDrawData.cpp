#include "server/drawcore/KvDrawData.h"

#include <unistd.h>

#include <cstdio>

#include "server/drawcore/KvDrawCallbacks.h"

namespace {
// Made by the library's static initialisation and destroyed when it is unloaded.
KvDrawData g_data;
}  // namespace

KvDrawData::KvDrawData() : fileModule(new KvFileImp()) {}

KvDrawData::~KvDrawData() {
  if (started) {
    std::fputs("drawcore: unloaded while the drawing system is started; ending the process\n",
               stderr);
    std::fflush(stderr);
    ::_exit(Kv::kUnloadedWhileStartedExitCode);
  }
  delete fileModule;
  fileModule = nullptr;
  Kv::FreePatternStore(*this);
}

KvDrawData& KvDrawData::Get() { return g_data; }

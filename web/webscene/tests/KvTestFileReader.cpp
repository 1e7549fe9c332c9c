// A reader module for the reader manager's tests: while it loads it registers one reader of
// the extension "tst", which says on the debugger output what it was asked; a file whose name
// holds "bad" fails to read. Its unload entry says so too.
#include <string>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/Debug.h"
#include "web/webscene/KvWebFileReader.h"

#define KV_READER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class TestReader : public KvWebFileReaderBase {
 public:
  TestReader() { m_extensions.insert("tst"); }
  ~TestReader() override { OutputDebugStringA("test reader destroyed"); }

 protected:
  Qycore::ErrorStatus OnOpen(const KvStringA& path) override {
    OutputDebugStringA(("test reader open " + path).c_str());
    return path.find("bad") != std::string::npos ? Qycore::eInvalidInput : Qycore::eOk;
  }
  void OnClose() override { OutputDebugStringA("test reader close"); }
};

}  // namespace

KV_READER_EXPORT int qyrxEntryPoint(int message, QyRxModuleRecord* packet) {
  if (message == QyRxDynamicLinker::kLoadMessage) {
    if (QyRxDynamicLinker* linker = Kv::qyedDynamicLinker()) linker->unlockModule(packet);
    KvWebFileReaderManager::getInstance()->AddFileReader(new TestReader());
  }
  return 0;
}

KV_READER_EXPORT void KvWebFileReaderUnLoad(int argument) {
  OutputDebugStringA(("test reader unload " + std::to_string(argument)).c_str());
}

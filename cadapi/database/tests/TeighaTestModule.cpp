// Stand-ins of the server's DWG module for the loader's tests: one whose "Init" hands over an
// interface, one whose "Init" hands over nothing, one without "Init". Each counts its "Init" and
// "Uninit" calls in the environment, which outlives the library.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cadapi/database/ITeigha.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Count(const char* name) {
  const char* value = std::getenv(name);
  const int count = value != nullptr ? std::atoi(value) + 1 : 1;
  ::setenv(name, std::to_string(count).c_str(), 1);
}

class TestTeigha : public ITeigha {
 public:
  Qycore::ErrorStatus readDwgFile(QyDbDatabase*, const char*, int, bool, const char*,
                                  Qycore::ReadContent,
                                  std::function<KvStringA(const KvStringA&)>) override {
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const char*, const void*, const char*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eOk;
  }
  bool ImportDWF(QyDbDatabase*, const char*, unsigned long*) override { return true; }
  bool ExportPdf(QyDbDatabase*, const char*, const char*, const char*, const char*, const char*,
                 const char*, double, double, bool) override {
    return true;
  }
  void initKvbin() override { Count("KV_TEST_TEIGHA_KVBIN"); }
};

}  // namespace

#ifndef KV_TEST_TEIGHA_NO_INIT
KV_MODULE_EXPORT ITeigha* Init() {
  Count("KV_TEST_TEIGHA_INIT");
#ifdef KV_TEST_TEIGHA_INIT_NULL
  return nullptr;
#else
  static TestTeigha module;
  return &module;
#endif
}
#endif

KV_MODULE_EXPORT void Uninit() { Count("KV_TEST_TEIGHA_UNINIT"); }

#include "dwgbridge/tests/BridgeTestSupport.h"

#include <cstdio>

#include "cadapi/global/KvInitArx.h"
#include "dwgbridge/sdk/OdStreamBuf.h"

namespace bridgetest {

OdDbHostAppServices& Services() {
  static ExHostAppServices services;
  return services;
}

OdDbDatabasePtr ReadDxf(const std::string& text) {
  OdDbDatabasePtr db = Services().createDatabase(false);
  db->readDxf(text.data(), text.size());
  return db;
}

std::string RunPython(const std::string& script) {
  std::string command = "/usr/bin/python3 -c '" + script + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : std::string();
}

bool HaveEzdxf() {
  static const bool have = RunPython("import ezdxf; print(1)").find('1') != std::string::npos;
  return have;
}

void BridgeTest::SetUp() {
  Kv::InitArx(0, nullptr);
  qyDb = std::make_unique<QyDbDatabase>();
  odDb = Services().createDatabase(true);
}

void BridgeTest::TearDown() {
  odDb.reset();
  qyDb.reset();
}

}  // namespace bridgetest

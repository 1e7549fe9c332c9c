#include "server/fileio/KvFileOpt.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileStream.h"

namespace {

bool Exists(const std::string& name) {
  struct stat info;
  return ::lstat(WinNativePath(name.c_str()).c_str(), &info) == 0;
}

std::string TmpBaseName() {
  char folder[MAX_PATH + 1] = {0};
  const DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length > MAX_PATH) return std::string();
  std::string base = folder;
  if (base.back() != '\\' && base.back() != '/') base += '\\';
  int year = 0, month = 0, day = 0, minute = -1, second = -1;
  const std::time_t now = std::time(nullptr);
  std::tm local;
  if (localtime_r(&now, &local) != nullptr) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    minute = local.tm_min;
    second = local.tm_sec;
  }
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%d%d%d%d%d", year, month, day, minute, second);
  return base + stamp;
}

}  // namespace

KvStringA KvFileOpt::GetVersionString() { return KvFileFormat::ProgramVersion(); }

std::string KvFileOpt::GetTmpFileName() {
  const std::string base = TmpBaseName();
  if (base.empty()) return base;
  for (int n = 1; n < 100000; ++n) {
    const std::string name = base + "-" + std::to_string(n);
    if (!Exists(name)) return name;
  }
  return std::string();
}

bool KvFileOpt::CreateTmpFile(KvFileWriteStream& stream, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = GetTmpFileName();
    if (name.empty()) return false;
    if (stream.openExclusive(name)) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

bool KvFileOpt::CreateSiblingFile(KvFileWriteStream& stream, const std::string& target,
                                  std::string& name) {
  std::random_device rd;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".kvtmp";
    for (int i = 0; i < 8; ++i) name += kDigits[rd() % 36];
    if (stream.openExclusive(name)) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

/*
 * Saves a database into a container file and names the temporary files this takes. saveAs either
 * writes the object stream straight into a new file beside the target, or writes it to a file in
 * the temporary folder and then compresses that into the file beside the target. In both cases the
 * target is replaced by a rename at the very end, so the order of write, close and rename must
 * stay. The compression may be handed to KvFileCompressAhead, in which case saveAs returns before
 * the target exists in its new form.
 */
#include "server/fileio/KvFileOpt.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

#include <unistd.h>

#include "base/core/KvLzma.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"
#include "server/fileio/KvFileCompressAhead.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileRead.h"
#include "server/fileio/KvFileStream.h"
#include "server/fileio/KvFileWrite.h"
#include "platform/server/KvPlatformData.h"
#include "platform/server/KvTimeObject.h"

namespace {

// lstat looks at the name itself and does not follow a link, so a link that points nowhere still
// counts as taken. The answer may be outdated at once; the exclusive creation in CreateTmpFile
// decides.
bool Exists(const std::string& name) {
  struct stat info;
  return ::lstat(WinNativePath(name.c_str()).c_str(), &info) == 0;
}

// Gives the folder and a time stamp without padding: 5 March 2024 with minute 7 and second 9 ends
// in 20243579. Different times can give the same text, so the stamp alone is not unique and
// GetTmpFileName adds a number. Without a local time the fields keep their start values.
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

void Remove(const std::string& name) {
  if (!name.empty()) ::unlink(WinNativePath(name.c_str()).c_str());
}

bool Rename(const std::string& from, const std::string& to) {
  return std::rename(WinNativePath(from.c_str()).c_str(), WinNativePath(to.c_str()).c_str()) == 0;
}

// Writes the inner stream through `stream`, timing it; the stream is closed on every path, and
// a close that fails is the save's failure.
Qycore::ErrorStatus WriteInner(KvFileWriteStream& stream, QyDbDatabase* database,
                               int32_t contentHash, const QyDbExtents* extents, bool displayData,
                               KvFileArxContentOption* contentOption) {
  KvFileWrite writer(&stream, database);
  KvPlatformData::Timer()->ReSetTimer();
  Qycore::ErrorStatus status = writer.Write(contentHash, extents, displayData, contentOption);
  KvPlatformData::Timer()->OutLasetTimer("Save wvz");
  const Qycore::ErrorStatus closed = stream.close();
  if (status == Qycore::eOk) status = closed;
  return status;
}

}  // namespace

// The order of the tests matters: 3232 is also 3201 + 31, an encoder result, and would get the
// general compression text if the range from 3202 to 3249 were tested first. A code that no test
// takes is shown as its number.
std::string KvFileOpt::SaveStatusText(Qycore::ErrorStatus status) {
  const int code = static_cast<int>(status);
  if (status == Qycore::eOk) return {};
  if (status == KvFileFormat::kCountTooLarge)
    return "the drawing holds more than the container file can count (more than 65535 records "
           "in one table or entries in one list, or a stream past 4 GiB)";
  if (status == KvFileFormat::kWriteFailed)
    return "writing the container file failed (the disk may be full)";
  if (status == KvFileReadStatus::kNoTempName)
    return "no temporary file can be made for the container file";
  if (code == 3259 || code == 3232)
    return "the container file's folder takes no new file, or the file cannot be replaced";
  if (status >= KvFileReadStatus::kTextStyleTable && status <= KvFileReadStatus::kBlockTable)
    return "a table of the drawing cannot be had";
  if (status == KvFileReadStatus::kNamedDictionary)
    return "the drawing has no named objects dictionary";
  if (code > 3201 && code < 3250) return "the compression of the container file failed";
  return "the container file cannot be written (status " + std::to_string(code) + ")";
}

Qycore::ErrorStatus KvFileOpt::saveAs(QyDbDatabase* database, const char* path,
                                      const char* secondText, int compressionMode, bool flatPoints,
                                      int32_t contentHash, const QyDbExtents* extents,
                                      bool displayData, KvFileArxContentOption* contentOption) {
  const std::string target = path != nullptr ? path : "";
  // Two writers of one file would race to rename over it.
  KvFileCompressAhead::WaitFor(target);
  const bool hasSecondText = secondText != nullptr && secondText[0] != '\0';
  if (hasSecondText && compressionMode == 0) compressionMode = 1;

  if (compressionMode == 0) {
    KvFileWriteStream stream(true, false, flatPoints);
    std::string sibling;
    // The empty target is tested first, because the sibling name is built by appending to it and
    // would otherwise land in the current folder.
    if (target.empty() || !CreateSiblingFile(stream, target, sibling))
      return static_cast<Qycore::ErrorStatus>(3259);
    const Qycore::ErrorStatus status =
        WriteInner(stream, database, contentHash, extents, displayData, contentOption);
    if (status != Qycore::eOk) {
      Remove(sibling);
      return status;
    }
    if (!Rename(sibling, target)) {
      Remove(sibling);
      return static_cast<Qycore::ErrorStatus>(3259);
    }
    return Qycore::eOk;
  }

  KvFileWriteStream stream(true, false, flatPoints);
  std::string inner;
  if (!CreateTmpFile(stream, inner)) return static_cast<Qycore::ErrorStatus>(3250);
  // Taken from the inner stream so that the outer file, opened separately below, can be given the
  // same flags before its payload is written.
  const uint8_t innerFlags = stream.flagBits();
  const Qycore::ErrorStatus status =
      WriteInner(stream, database, contentHash, extents, displayData, contentOption);
  if (status != Qycore::eOk) {
    Remove(inner);
    return status;
  }

  KvFileHead head;
  head.level = KvFileFormat::kLevel;
  head.secondLevel = 1;
  head.mode = KvFileFormat::kModeCompressed;
  head.protection = false;
  head.version = GetVersionString();
  head.contentHash = contentHash;

  // Shared rather than local, because the job below may run after saveAs has returned. For the
  // same reason the job captures the names and the head by value, and it does not touch the
  // database, whose contents are already in the inner file.
  auto out = std::make_shared<KvFileWriteStream>(true, false, flatPoints);
  std::string sibling;
  if (target.empty() || !CreateSiblingFile(*out, target, sibling)) {
    Remove(inner);
    return static_cast<Qycore::ErrorStatus>(KvLzma::SaveStatus(31));
  }
  out->setFlags(innerFlags);
  // The payload, the rename over the target, and no temporary file left on any road.
  auto compress = [out, inner, sibling, target, head, compressionMode] {
    int result = KvFile7Z::Compress(inner, *out, head, compressionMode);
    if (result == 0 && !Rename(sibling, target)) result = 31;
    Remove(inner);
    if (result != 0) Remove(sibling);
    return result;
  };
  // Once the job is handed over, eOk means only that the inner stream was written and the sibling
  // file created. A failure of the compression or of the rename is then a result of the job and
  // not of this call.
  if (KvFileCompressAhead* ahead = KvFileCompressAhead::Current()) {
    ahead->hand(target, compress);
    return Qycore::eOk;
  }
  return static_cast<Qycore::ErrorStatus>(KvLzma::SaveStatus(compress()));
}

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

// GetTmpFileName only looks for a free name, so another process can take it before the file is
// opened. EEXIST means just that and a new name is tried, up to 100 times; another error would
// come back for the next name too and ends the loop.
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
    // Eight characters out of 36 give about 2.8 million million names, so saves to one target
    // hardly ever meet; a name that is taken is drawn again.
    for (int i = 0; i < 8; ++i) name += kDigits[rd() % 36];
    if (stream.openExclusive(name)) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

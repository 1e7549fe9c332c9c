#include "kernel/core/KvLog.h"

#include "kernel/core/KvKernelPlatform.h"
#include "platform/win/FileApi.h"
#include "platform/win/LineEnds.h"

namespace {
// Open flags of the base library's file: append to a binary file (made when missing), create a
// binary file.
constexpr unsigned int kAppendBinary = 0x0001 | 0x8000;
constexpr unsigned int kCreateBinary = 0x1000 | 0x8000;

// The folder of the log without its last "/": the work folder when one is set, else a folder
// of the user's own.
std::string LogFolder(const std::string& workDir) {
  if (!workDir.empty()) return workDir;
  std::string folder = WinStateFolder();
  if (folder.empty()) folder = WinTempFolder();
  if (!folder.empty()) folder.pop_back();
  return folder;
}

}  // namespace

KvLog::KvLog() : KvLog(kDefaultLimit) {}
KvLog::KvLog(uint32_t limit) : m_limit(limit > 0 ? limit : 1) {}
KvLog::~KvLog() = default;

void KvLog::Write(const std::string& text, const std::string& workDir) {
  if (text.empty()) return;
  if (m_fileName.empty()) {
    const std::string folder = LogFolder(workDir);
    if (folder.empty()) return;
    KvStringA name;
    name.Format("%s/KvLog.txt", folder.c_str());
    m_fileName = name;
  }
  std::string bytes = WinToCrLf(text);
  if (bytes.size() > m_limit) bytes.erase(0, bytes.size() - m_limit);
  KvFile file;
  if (!file.Open(m_fileName.c_str(), kAppendBinary)) return;
  const uint64_t size = file.GetLength();
  if (size > 0 && size + bytes.size() > m_limit) {
    file.Close();
    const std::string previous = m_fileName + ".1";
    MoveFileExA(m_fileName.c_str(), previous.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!file.Open(m_fileName.c_str(), kCreateBinary)) return;
  }
  file.Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
  file.Close();
}

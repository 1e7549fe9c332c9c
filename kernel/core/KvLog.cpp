#include "kernel/core/KvLog.h"

#include "kernel/core/KvFileSearch.h"
#include "kernel/core/KvKernelPlatform.h"

namespace {
// Open flags of the base library's file: append to an existing text file, create a text file.
constexpr unsigned int kAppendText = 0x0001;
constexpr unsigned int kCreateText = 0x1000;
}  // namespace

KvLog::KvLog() = default;
KvLog::~KvLog() = default;

void KvLog::Write(const std::string& text, const std::string& workDir) {
  if (text.empty()) return;
  if (m_fileName.empty()) {
    KvStringA name;
    name.Format("%s/KvLog.txt", workDir.c_str());
    m_fileName = name;
  }
  KvFile file;
  const bool exists = KvT::isFileExist(m_fileName.c_str());
  if (!file.Open(m_fileName.c_str(), exists ? kAppendText : kCreateText)) return;
  if (exists) file.Seek(0, 2);
  file.Write(text.data(), static_cast<unsigned int>(text.size()));
  file.Close();
}

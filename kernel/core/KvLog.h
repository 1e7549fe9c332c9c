#pragma once
// Writer of the kernel log file. The file's path is fixed by the first write and kept for the
// life of the process.
#include <string>

class KvLog {
 public:
  KvLog();
  virtual ~KvLog();
  KvLog(const KvLog&) = delete;
  KvLog& operator=(const KvLog&) = delete;

  // Appends `text` as given (no line end added) to "<workDir>/KvLog.txt", the work folder
  // being the one of the first write. An empty text writes nothing; a file that cannot be
  // opened drops the text silently.
  void Write(const std::string& text, const std::string& workDir);
  // Empty until the first write.
  const std::string& FileName() const { return m_fileName; }

 private:
  std::string m_fileName;
};

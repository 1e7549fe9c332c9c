#pragma once
// Writer of the kernel log file. The file's path is fixed by the first write and kept for the
// life of the process. The file stays within a size: it grows with every failed read a viewer
// asks for, so once a text would carry it past its limit it is moved aside to "<name>.1"
// (replacing the one there) and a new file begun, keeping the newest texts.
#include <cstdint>
#include <string>

class KvLog {
 public:
  static constexpr uint32_t kDefaultLimit = 1u << 20;

  KvLog();
  // A log whose files stay within `limit` bytes each (at least 1).
  explicit KvLog(uint32_t limit);
  virtual ~KvLog();
  KvLog(const KvLog&) = delete;
  KvLog& operator=(const KvLog&) = delete;

  // Appends `text` as given (no line end added; its line ends written as CR LF) to
  // "<folder>/KvLog.txt". The folder is the work folder of the first write or, when the work
  // folder is empty, the user's state folder (WinStateFolder), else the user's temporary
  // folder: never the file system's root. A text longer than the limit keeps its end. An empty
  // text writes nothing; a file that cannot be opened, or no folder to put it in, drops the
  // text silently.
  void Write(const std::string& text, const std::string& workDir);
  // Empty until the first write.
  const std::string& FileName() const { return m_fileName; }

 private:
  std::string m_fileName;
  uint32_t m_limit;
};

#pragma once
// An append-only log file in the per-user temporary folder, one line per write, named
// "<temp>KvLog<year>_<month>_<day>_<hour>-<n>.log". The file is created exclusively on the
// first free name, private to its user, opened anew for every line and never through a
// symbolic link.
#include "platform/win/CString.h"

class KvLOGFile {
 public:
  KvLOGFile();
  KvLOGFile(const KvLOGFile& other) = default;
  KvLOGFile& operator=(const KvLOGFile& other) = default;
  virtual ~KvLOGFile();  // keeps the file

  // Chooses a new name, creates the file and writes "KvLogFile Begin,<kind>".
  bool Create();
  // Appends the narrow text (ANSI code page) and a line end (CR LF).
  bool Write(const char* text);
  // Formats (printf style) and appends; a text longer than 2047 bytes is cut there.
  bool WriteEx(const char* format, ...);
  // Deletes the file; the name is kept, so a later write creates it again.
  void Erase();

 protected:
  // The next free log file name; kind is 0 when a separator had to be added to the folder,
  // 2 when the folder ends in "/", 1 when it ends in "\".
  CString GetTmpFileName(int& kind);

 private:
  // "<temp>KvLog<year>_<month>_<day>_<hour>" and the kind of GetTmpFileName.
  CString LogStem(int& kind);
  static CString NumberedName(const CString& stem, int n);

  CStringA m_path;  // the file system's UTF-8 bytes; empty while no file was created
};

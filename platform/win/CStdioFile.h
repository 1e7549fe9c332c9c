#pragma once
// MFC's CStdioFile: line-oriented text over CFile. In text mode WriteString turns every line
// feed into CR LF, and ReadString accepts CR LF and LF; the file holds bytes of the ANSI code
// page, so wide text is converted on the way (a character the code page lacks makes
// WriteString throw, as the run-time library's conversion fails). In binary mode wide text is
// stored as UTF-16LE, the Windows form of a wide file, and narrow text as it is.
#include "platform/win/CFile.h"

#include <string>

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR fileName, UINT openFlags);  // throws CFileException* on failure

  BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;

  // The next line without its line end; FALSE at the end of the file when nothing was read.
  virtual BOOL ReadString(CString& line);
  // At most maxChars - 1 characters, up to and including the line feed (CR LF reads as LF);
  // null at the end of the file when nothing was read.
  virtual LPTSTR ReadString(LPTSTR buffer, UINT maxChars);
  virtual void WriteString(LPCTSTR text);

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  void Close() override;
  void Abort() override;

 private:
  bool Fill();     // reads more bytes into the buffer; false at the end of the file
  int NextByte();  // -1 at the end of the file
  int PeekByte();
  bool Ensure(size_t count);  // at least `count` unread bytes buffered; false at the end
  bool NextChar(TCHAR& ch);   // one character of the file's text form
  void DropBuffer();          // moves the file position back to the logical one

  std::string m_buffer;
  size_t m_pos = 0;
  bool m_text = true;
};

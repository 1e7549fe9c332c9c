#pragma once
// The registration of the control's own drawing files (".kvg") as a file type: its description,
// icon, open, print and print-to commands and the New menu's empty file, kept in the user's
// registry file. An extension that another program already owns keeps its owner.
#include "platform/win/CString.h"

class CRegisterShellFileType {
 public:
  // The program that opens and prints the files; empty: "edit.exe" beside the library.
  explicit CRegisterShellFileType(const CString& program) : m_program(program) {}
  virtual ~CRegisterShellFileType() = default;

  // True when the registration is complete, also when the extension is left to another
  // program; false at the first value that cannot be written, or when the program file is not
  // there (then nothing is written).
  bool Register();

  static constexpr const wchar_t* kExtension = L".kvg";
  static constexpr const wchar_t* kProgramId = L"drawcore.Document";
  static constexpr const wchar_t* kDescription = L"drawcore.柯维控件CAD图形文件";

 private:
  CString m_program;
};

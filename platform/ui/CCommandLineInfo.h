#pragma once
// What the program's command line asks for: a file to open (else a new document) and the
// switches. Switches start with "-" or "--"; a path starting with "/" is a file here.
#include "platform/win/CString.h"

class CCommandLineInfo {
 public:
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1
  };

  virtual ~CCommandLineInfo() = default;
  // One argument: flag says it was a switch (its leading dashes removed), last that it is the
  // final one. The first plain argument is the file; "p" prints it, "nologo" hides the splash.
  virtual void ParseParam(LPCTSTR param, BOOL flag, BOOL last);

  int m_nShellCommand = FileNew;
  CString m_strFileName;
  BOOL m_bShowSplash = TRUE;
};

#pragma once
// File and trace helpers of the public plug-in.
#include "platform/win/CString.h"

class KvCADFun {
 public:
  // The folder for log files, made when missing, ending with "/": "log" beside the user's
  // profile file. UTF-8, as narrow paths are.
  static CStringA GetLogPath();
  // One trace line on the debugger output: "[tag] text", or the text alone without a tag.
  static void Bug(const char* text, const char* tag);
  static void Bug(const wchar_t* text, const wchar_t* tag);
  // Non-zero when the file was there and is gone.
  static int DeleteFileW(const CString& path);
};

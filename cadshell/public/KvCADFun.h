#pragma once
// File and trace helpers of the public plug-in, and the annotation settings it hands the
// plug-ins that draw annotations.
#include "platform/win/CString.h"

class IKvKvCADSet;

class KvCADFun {
 public:
  // The settings object the annotation decimal places and text height come from; a later one
  // replaces an earlier one, null forgets it. It must live as long as the process.
  static void RegistKvCADSet(IKvKvCADSet* settings);
  // The annotation text height in view pixels: 12 while no settings object is registered.
  static double GetPzTextH();
  // The decimal places of annotation numbers: 2 while no settings object is registered; a
  // negative count is taken as 0.
  static int GetPzXsW();
  // The prefix (null: none) followed by the value with GetPzXsW decimal places, a whole number
  // for 0: GetPzString(12.5, "面积") is "面积12.50" with two places.
  static CString GetPzString(double value, const wchar_t* prefix);

  // The folder for log files, made when missing, ending with "/": "log" beside the user's
  // profile file. UTF-8, as narrow paths are.
  static CStringA GetLogPath();
  // One trace line on the debugger output: "[tag] text", or the text alone without a tag.
  static void Bug(const char* text, const char* tag);
  static void Bug(const wchar_t* text, const wchar_t* tag);
  // Non-zero when the file was there and is gone.
  static int DeleteFileW(const CString& path);
};

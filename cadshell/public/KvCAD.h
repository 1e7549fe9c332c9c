#pragma once
// Text, identity and folder helpers of the public plug-in, and the drawing in front.
#include <vector>

#include "platform/win/CString.h"

class COcxDlg;

class KvCAD {
 public:
  // The control of the drawing in front, as the program says; null without a program.
  static COcxDlg* getCurrentKvDraw();
  // Appends every live drawing control, as the program says; nothing without a program.
  static void GetAllKvDraw(std::vector<COcxDlg*>& controls);
  static CStringA CStringToUtf8(const CString& text);
  // In the application code page.
  static CStringA CStringToAnsi(const CString& text);
  // A new random GUID: "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
  static CStringA CreateGUID();
  // The user's temporary folder, ending with "/" (UTF-8).
  static CStringA GetTempPathW();
};

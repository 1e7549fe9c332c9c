#pragma once
// The commands that do their work inside the plug-in: the about dialog, the total length of
// chosen curves, saving as DWG of a chosen version, the view as a JPEG picture, and the
// brightness of every layer switched between full and none.
#include "platform/win/CString.h"

namespace cadtools {

// Where the about dialog finds its texts: the web site is the help command's address; none has
// a default address, the installation sets them.
inline constexpr const wchar_t* kHistoryAddressKey = L"HistoryAddress";
inline constexpr const wchar_t* kProductNameKey = L"ProductName";

void ShowAbout();
void CalculateCurveLength();
void SaveDwgOfVersion();
void ExportJpg();
void ChangeAllColor();

// The file a chosen save path writes and its DWG version: the path's extension names the
// version ("AutoCAD 2010版本": 29), a name that is none gives 0; the written file ends in
// ".dwg" in place of that extension.
struct DwgTarget {
  CString path;
  int version = 0;
};
DwgTarget DwgTargetOf(const CString& chosen);

}  // namespace cadtools

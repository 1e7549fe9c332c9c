#pragma once
// Small helpers that several of the plug-in's commands share: choosers of folders and drawing
// files, a solid hatch from polyline loops, the text styles and DWG versions offered, the
// decimal numbers typed into edit boxes, and text between wide and the ANSI code page.
#include <map>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class CWnd;
class QyDbHatch;

namespace cadtools {

// One vertex of a polyline: only x, y and the bulge are read.
struct KvPolyVertex {
  double x = 0.0;
  double y = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
  double bulge = 0.0;
};

// A loop inside the outer one; set flag marks it outermost.
struct KvInnerLoop {
  unsigned char flag = 0;
  const std::vector<KvPolyVertex>* vertices = nullptr;
};

// The chosen folder, or an empty text when cancelled or the choice has no path.
CString BrowseForFolder();
// The chosen drawings' full paths; empty when cancelled.
std::vector<CString> ChooseDrawingFiles(const std::vector<CString>& extensions,
                                        const CString& title);
// A new solid hatch of no database (the caller owns it), or null with fewer than three outer
// vertices and no inner loop. Any pattern name but SOLID becomes SOLID.
QyDbHatch* BuildSolidHatch(const CString& patternName, const std::vector<KvPolyVertex>& outer,
                           const std::vector<KvInnerLoop>& inner);
// The working database's text styles by name; empty without a database.
std::map<CString, QyDbObjectId> GetTextStyleMap();
// The DWG versions offered for saving, by their display texts.
std::map<CString, int> GetDwgVersionList();
// The window's text read as a decimal number; false (value 0) for anything but an optional
// minus, digits and one point not first; an empty text gives false and leaves the value.
bool ParseDecimalText(const CWnd* window, double& value);
// The same over a text, for callers that hold it already.
bool ParseDecimalText(const CString& text, double& value);
// Between wide text and the ANSI code page; trailing blanks are dropped.
std::string WideToAnsi(std::wstring text);
std::wstring AnsiToWide(std::string text);
CString AppendBackslash(const CString& path);

}  // namespace cadtools

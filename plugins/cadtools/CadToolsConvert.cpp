/*
 * Turns what the user picks or types into forms the commands can use: folders and files from the
 * system's choosers, vertex loops into a hatch, text into numbers or another encoding. The
 * functions keep no changing state between calls. The window form of ParseDecimalText reads the
 * text and hands it to the text form, and BuildSolidHatch splits its vertex lists through
 * LoopPoints. A cancelled chooser or a missing database gives an empty result, not an error.
 */
#include "plugins/cadtools/CadToolsConvert.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KvIdList.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/CodePage.h"

namespace cadtools {
namespace {

// Multiple selection, file must exist, hide read-only.
constexpr DWORD kChooseDrawingFlags = 0x1204;

// Only the space character counts as a blank; tabs and line ends stay. In "ab  " the last other
// character is at 1, so everything from 2 on is erased; a text of spaces alone becomes empty.
void TrimTrailingBlanks(std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

void TrimTrailingBlanks(std::wstring& text) {
  const size_t end = text.find_last_not_of(L' ');
  text.erase(end == std::wstring::npos ? 0 : end + 1);
}

// The two arrays run in step: bulge n belongs to point n. Bulges are appended to what the caller
// passes, so each loop needs a fresh array, or its bulges would follow those of the loop before.
QyArray<QyGePoint2d> LoopPoints(const std::vector<KvPolyVertex>& vertices,
                                QyArray<double>& bulges) {
  QyArray<QyGePoint2d> points;
  for (const KvPolyVertex& vertex : vertices) {
    points.append(QyGePoint2d(vertex.x, vertex.y));
    bulges.append(vertex.bulge);
  }
  return points;
}

// Ten to the power in single precision, as the edit boxes' numbers have always been read.
float PowerOfTen(int exponent) {
  if (exponent == 2) return 100.0f;
  return std::pow(10.0f, static_cast<float>(exponent));
}

}  // namespace

CString BrowseForFolder() {
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.pszDisplayName = display;
  info.lpszTitle = L"请选择一个文件夹以存储PDF图片：";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_EDITBOX;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (chosen == nullptr) return CString();
  wchar_t path[MAX_PATH] = {};
  // The path has to be read before the item list is freed. The caller of the shell's chooser owns
  // that list, so it is released whether or not a path was found.
  const BOOL hasPath = SHGetPathFromIDListW(chosen, path);
  CoTaskMemFree(chosen);
  return hasPath ? CString(path) : CString();
}

std::vector<CString> ChooseDrawingFiles(const std::vector<CString>& extensions,
                                        const CString& title) {
  CString filter = _T("Image Files|");
  // The extensions come without a dot: dwg and dxf make "Image Files|*.dwg;*.dxf;|".
  for (const CString& extension : extensions)
    filter.AppendFormat(_T("*.%s;"), extension.GetString());
  filter += _T("|");
  CFileDialog dialog(TRUE, nullptr, nullptr, kChooseDrawingFlags, filter.GetString(), nullptr);
  dialog.m_ofn.lpstrTitle = title.GetString();
  if (dialog.DoModal() != IDOK) return {};
  return dialog.GetPathNames();
}

QyDbHatch* BuildSolidHatch(const CString& patternName, const std::vector<KvPolyVertex>& outer,
                           const std::vector<KvInnerLoop>& inner) {
  // A short outer loop is accepted when there are inner ones: two outer vertices and one inner
  // loop give a hatch with the inner loop alone.
  if (outer.size() < 3 && inner.empty()) return nullptr;
  const CString name = patternName.CompareNoCase(_T("SOLID")) == 0 ? patternName : _T("SOLID");
  auto* hatch = new QyDbHatch();
  hatch->setHatchStyle(QyDbHatch::kNormal);
  hatch->setHatchObjectType(QyDbHatch::kHatchObject);
  hatch->setPatternScale(1.0);
  hatch->setPattern(QyDbHatch::kPreDefined, name.GetString());
  if (outer.size() > 2) {
    QyArray<double> bulges;
    const QyArray<QyGePoint2d> points = LoopPoints(outer, bulges);
    hatch->appendLoop(KvHatchLoop::kPolyline, points, bulges);
  }
  for (const KvInnerLoop& loop : inner) {
    QyArray<double> bulges;
    const QyArray<QyGePoint2d> points =
        loop.vertices != nullptr ? LoopPoints(*loop.vertices, bulges) : QyArray<QyGePoint2d>();
    // The flag adds the outermost bit to the polyline bit, so the loop is a polyline either way.
    const int32_t type = loop.flag != 0 ? (KvHatchLoop::kPolyline | KvHatchLoop::kOutermost)
                                        : KvHatchLoop::kPolyline;
    hatch->appendLoop(type, points, bulges);
  }
  return hatch;
}

std::map<CString, QyDbObjectId> GetTextStyleMap() {
  std::map<CString, QyDbObjectId> styles;
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return styles;
  QyDbSymbolTable* base = nullptr;
  if (database->getTextStyleTable(base, QyDb::kForRead) != Qycore::eOk || base == nullptr)
    return styles;
  // The base pointer is kept beside the cast one because it is what gets closed at the end, even
  // when the cast gives null and no style is read.
  QyDbTextStyleTable* table = QyDbTextStyleTable::cast(base);
  QyDbTextStyleTableIterator* walk = nullptr;
  if (table != nullptr && table->newIterator(walk, true, true) == Qycore::eOk && walk != nullptr) {
    for (; !walk->done(); walk->step(true, true)) {
      QyDbTextStyleTableRecord* record = nullptr;
      if (walk->getRecord(record, QyDb::kForRead) != Qycore::eOk || record == nullptr) continue;
      const TCHAR* name = nullptr;
      // If a name comes twice, emplace keeps the first id. The map holds its own copy of name and
      // id, so neither depends on the record that is closed next.
      if (record->getName(name) == Qycore::eOk && name != nullptr)
        styles.emplace(CString(name), record->objectId());
      record->close();
    }
    delete walk;
  }
  base->close();
  return styles;
}

std::map<CString, int> GetDwgVersionList() {
  // 2000 and 2002 share the number 23, so a number cannot always be turned back into one display
  // text.
  static const std::map<CString, int> versions = {
      {_T("AutoCAD 2000版本"), 23}, {_T("AutoCAD 2002版本"), 23}, {_T("AutoCAD 2004版本"), 25},
      {_T("AutoCAD 2007版本"), 27}, {_T("AutoCAD 2010版本"), 29}, {_T("AutoCAD 2013版本"), 31}};
  return versions;
}

bool ParseDecimalText(const CWnd* window, double& value) {
  if (window == nullptr) return false;
  CString text;
  window->GetWindowText(text);
  return ParseDecimalText(text, value);
}

bool ParseDecimalText(const CString& text, double& value) {
  const int length = text.GetLength();
  if (length == 0) return false;
  value = 0.0;
  int first = 0;
  double sign = 1.0;
  // The minus moves the first digit to index 1, and only a point at index 0 is refused: "-.5" is
  // read as -0.5, while ".5" fails.
  if (text[0] == _T('-')) {
    sign = -1.0;
    first = 1;
  }
  std::vector<int> digits;
  int pointSlot = -1;
  for (int i = first; i < length; ++i) {
    const TCHAR c = text[i];
    if (c >= _T('0') && c <= _T('9')) {
      digits.push_back(c - _T('0'));
    } else if (c == _T('.') && pointSlot < 0 && i != 0) {
      pointSlot = static_cast<int>(digits.size());
      // The point takes a slot of its own, filled with a zero that the sum below skips.
      digits.push_back(0);
    } else {
      return false;
    }
  }
  const int slots = static_cast<int>(digits.size());
  // Each digit is weighted by its distance from the point's slot. "12.5" fills the slots 1, 2, 0,
  // 5 with the point at 2: 5 / 10 gives 0.5, 2 * 10 / 10 gives 2 and 1 * 100 / 10 gives 10. The
  // extra division by ten makes up for the whole digits' distance being counted from the point and
  // not from the units.
  for (int slot = slots - 1; slot >= 0; --slot) {
    const float digit = static_cast<float>(digits[slot]);
    float term = 0.0f;
    // A zero adds nothing: past 38 places the single-precision power is infinite, and zero
    // times it would make the whole number not a number.
    if (digits[slot] == 0)
      continue;
    else if (pointSlot < 0)
      term = digit * PowerOfTen(slots - 1 - slot);
    else if (slot > pointSlot)
      term = digit / PowerOfTen(slot - pointSlot);
    else if (slot < pointSlot)
      term = digit * PowerOfTen(pointSlot - slot) / 10.0f;
    // The terms are single precision and only the sum is double, so "0.1" gives about
    // 0.1000000015, not the double nearest to 0.1.
    value += term;
  }
  value *= sign;
  return true;
}

std::string WideToAnsi(std::wstring text) {
  const int srcLength = static_cast<int>(std::wcslen(text.c_str()));
  // The length -1 makes the count include the terminating null, while the conversion below leaves
  // the null out. "AB" needs 3 bytes, 2 are written, and the third is still a blank that the
  // trimming removes.
  const int needed = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string result(needed > 0 ? static_cast<size_t>(needed) : 0, ' ');
  if (srcLength > 0 && needed > 0)
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), srcLength, result.data(), needed, nullptr,
                        nullptr);
  TrimTrailingBlanks(result);
  return result;
}

std::wstring AnsiToWide(std::string text) {
  const int bytes = static_cast<int>(std::strlen(text.c_str()));
  // One wide character per byte is the upper limit. Where the code page uses two bytes for a
  // character, fewer are written and the unused blanks at the end are trimmed.
  std::wstring result(static_cast<size_t>(bytes), L' ');
  if (bytes > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), bytes, result.data(), bytes);
  TrimTrailingBlanks(result);
  return result;
}

// The backslash is added without a look at the end of the path, so the path should come without
// one: "C:\out" gives "C:\out\".
CString AppendBackslash(const CString& path) { return path + _T("\\"); }

}  // namespace cadtools

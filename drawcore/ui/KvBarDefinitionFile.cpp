/*
 * Turns the bytes of a definition file into trimmed rows and a parsed header. Open and OpenBytes
 * both end in Split, which takes over the bytes, cuts them into views and tests the magic in row
 * 0. Row and Columns convert a row to wide text only when asked. Row 0 is the header, so the rows
 * with content of their own start at 1.
 */
#include "drawcore/ui/KvBarDefinitionFile.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <string_view>

#include "base/core/KvError.h"
#include "base/core/KvNumberText.h"
#include "platform/win/CFile.h"
#include "platform/win/CodePage.h"

namespace {

// A line holds at most this many bytes; the rest of a longer line is not read.
constexpr size_t kMaxLine = 4094;
constexpr int kNoNumber = -999999999;

// A line of blanks only is caught first, since no length could be worked out from npos.
std::string_view TrimLine(std::string_view line) {
  const char* blanks = "\r\n\t ";
  const size_t first = line.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::string_view();
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

int DockSide(CString word) {
  word.MakeLower();
  if (word == L"bottom") return 1;
  if (word == L"left") return 2;
  if (word == L"right") return 3;
  return 0;
}

// Room for the file's bytes in one allocation; a length that cannot be read only costs the
// growing, and a file that grows while it is read still reads whole.
void ReserveLength(CFile& file, std::string& bytes) {
  // Above 64 MB nothing is reserved ahead; the read loop still takes the whole file and lets the
  // string grow.
  constexpr ULONGLONG kMaxReserve = 64u << 20;
  try {
    const ULONGLONG length = file.GetLength();
    if (length > 0 && length <= kMaxReserve) bytes.reserve(static_cast<size_t>(length));
  } catch (CFileException* e) {
    e->Delete();
  }
}

BYTE LowByte(int value) { return static_cast<BYTE>(static_cast<unsigned int>(value) & 0xFFu); }

}  // namespace

bool KvBarDefinitionFile::Open(const CString& path, const wchar_t* magic) {
  m_rows.clear();
  if (path.IsEmpty()) {
    Kv::ErrObj().Set2(L"文件名为空!");
    return false;
  }
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    Kv::ErrObj().Set1(L"打开文件:%s失败!", path.GetString());
    return false;
  }
  std::string bytes;
  ReserveLength(file, bytes);
  try {
    char buffer[65536];
    for (;;) {
      const UINT n = file.Read(buffer, sizeof buffer);
      if (n == 0) break;
      bytes.append(buffer, n);
    }
  } catch (CFileException* e) {
    // A read that fails midway does not end in a refusal by itself: the bytes read so far go on to
    // Split, whose magic test decides.
    e->Delete();
  }
  // Abort closes without throwing, which Close may do.
  file.Abort();
  return Split(std::move(bytes), magic);
}

bool KvBarDefinitionFile::OpenBytes(const char* data, size_t size, const wchar_t* magic) {
  return Split(std::string(data, size), magic);
}

bool KvBarDefinitionFile::Split(std::string bytes, const wchar_t* magic) {
  m_rows.clear();
  m_header = KvBarFileHeader();
  // The rows are views into m_bytes, so it is filled before the first view is taken and must not
  // change while rows are in use.
  m_bytes = std::move(bytes);
  const std::string_view all(m_bytes);
  m_rows.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    // The cut comes before trimming, while the position still moves past the whole line, so the
    // rest of a long line does not become a row of its own.
    const size_t length = end - at < kMaxLine ? end - at : kMaxLine;
    const std::string_view line = TrimLine(all.substr(at, length));
    at = end + 1;
    if (line.empty() || line.substr(0, 2) == "//" || line[0] == ';') continue;
    m_rows.push_back(line);
  }
  CStrList header = Row(0);
  if (m_rows.empty() || header.GetStrAt(0) != magic) {
    m_rows.clear();
    return false;
  }
  m_header.module = header.GetStrAt(1);
  m_header.mask = ParseMask(header.GetStrAt(2));
  m_header.dockSide = DockSide(header.GetStrAt(3));
  m_header.titleAsWritten = header.GetStrAt(4);
  m_header.title = m_header.titleAsWritten;
  m_header.title.MakeUpper();
  m_header.floating = header.GetStrAt(5) == L"Y";
  m_header.dockBeside = header.GetStrAt(6);
  m_header.dockBeside.MakeUpper();
  const int barId = IntColumn(header, 7);
  m_header.barId = barId == kNoNumber ? 0 : barId;
  return true;
}

int KvBarDefinitionFile::IntColumn(CStrList& row, int index) {
  // As the list's own integer read, but through the files' code page.
  const CString item = CStrList::GetAt(row.Data(), index, 0, static_cast<int>(kBarFileCodePage));
  if (item.IsEmpty() || !KvT::IsNumberText(item)) return kNoNumber;
  return static_cast<int>(std::wcstol(item.GetString(), nullptr, 10));
}

CStrList KvBarDefinitionFile::Row(int index) const {
  CStrList row;
  if (index >= 0 && index < GetRowCount()) {
    const std::wstring wide =
        WinMultiByteToWide(m_rows[static_cast<size_t>(index)], kBarFileCodePage);
    row.Init(CString(wide.c_str(), static_cast<int>(wide.size())));
  }
  row.SetCodePage(kBarFileCodePage);
  return row;
}

std::vector<CString> KvBarDefinitionFile::Columns(int index, int count) const {
  // Beyond the rows the result still holds count empty texts, so a caller may index it without a
  // test.
  if (index < 0 || index >= GetRowCount()) return std::vector<CString>(static_cast<size_t>(count));
  return CStrList::GetStrs(m_rows[static_cast<size_t>(index)], count, kBarFileCodePage);
}

COLORREF KvBarDefinitionFile::ParseMask(const CString& text) {
  if (text.IsEmpty()) return RGB(0, 0, 255);
  CStrList numbers(text);
  numbers.SetCodePage(kBarFileCodePage);
  // A number over 255 keeps its low byte: 300 gives 44. A missing one arrives as -999999999, whose
  // low byte is 1.
  return RGB(LowByte(IntColumn(numbers, 0)), LowByte(IntColumn(numbers, 1)),
             LowByte(IntColumn(numbers, 2)));
}

#pragma once
// The rows of a tool bar (".kvt") or menu (".mnu") definition file. The files are GBK whatever
// the host's code page: lines are read as bytes and every column passes through code page 936.
// Each line is trimmed; empty lines and lines beginning "//" or ";" are no rows. A file that
// cannot be read, has no rows or whose first row does not begin with the exact magic is
// refused, with the row table's error text on the base library's error object.
#include <string>
#include <string_view>
#include <vector>

#include "base/core/CStrList.h"
#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

constexpr unsigned int kBarFileCodePage = 936;
constexpr const wchar_t* kToolBarFileMagic = L"KvDrawToolBarFile";
constexpr const wchar_t* kMenuBarFileMagic = L"KvDrawMenuBarFile";

// What the first row of a file says; a menu file uses the module, the mask and the title.
struct KvBarFileHeader {
  CString module;
  COLORREF mask = RGB(0, 0, 255);
  int dockSide = 0;
  // Upper-cased (a tool bar's key); empty when the row gives none.
  CString title;
  // As written (a menu bar's title).
  CString titleAsWritten;
  bool floating = false;
  CString dockBeside;
  int barId = 0;
};

class KvBarDefinitionFile {
 public:
  KvBarDefinitionFile() = default;
  // The rows point into the file's bytes.
  KvBarDefinitionFile(const KvBarDefinitionFile&) = delete;
  KvBarDefinitionFile& operator=(const KvBarDefinitionFile&) = delete;

  // Reads the file; false when it is refused (see above).
  bool Open(const CString& path, const wchar_t* magic);
  // Reads rows from bytes already in memory, as Open reads a file's.
  bool OpenBytes(const char* data, size_t size, const wchar_t* magic);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // The row's columns, read through code page 936; an empty list beyond the rows.
  CStrList Row(int index) const;
  // The row's first `count` columns as Row(index).GetStrAt gives them, read in one pass.
  std::vector<CString> Columns(int index, int count) const;
  const KvBarFileHeader& Header() const { return m_header; }

  // The list text of one column (a quoted "r,g,b" or a list in parentheses) as a colour: each
  // number cut to its low byte, an empty text the default blue.
  static COLORREF ParseMask(const CString& text);
  // Column `index` as an integer; -999999999 when it is missing or not a number.
  static int IntColumn(CStrList& row, int index);

 private:
  bool Split(std::string bytes, const wchar_t* magic);

  // The file's bytes, and each row's bytes in them.
  std::string m_bytes;
  std::vector<std::string_view> m_rows;
  KvBarFileHeader m_header;
};

#pragma once
// An item row of a definition file, read by its format's column order: tool bar rows are
// caption, tip, command, bitmap resource, kind, bitmap source, number, "Y"; menu rows (menu bar
// and pop-up files) are caption, command, bitmap resource, bitmap source, tip, number, kind, "Y".
#include <memory>
#include <vector>

#include "base/core/CStrList.h"
#include "drawcore/ui/BarItem.h"
#include "platform/win/CString.h"

enum class KvBarFileFormat { kToolBar, kMenuBar, kPopup };

class KvBarRow {
 public:
  // The kind of a keyword in a file of the format: tool bars know the combo boxes, redo and
  // undo; menu bars redo and undo; pop-ups redo, undo and the OK, cancel and keyword places.
  // Keywords are compared exactly; any other text is a plain item.
  static int KindOf(KvBarFileFormat format, const CString& keyword);

  // Reads the row's columns in the format's order.
  static KvBarRow Read(KvBarFileFormat format, CStrList& row);
  // The same from the row's first eight columns.
  static KvBarRow Read(KvBarFileFormat format, std::vector<CString> columns);
  static constexpr int kColumns = 8;

  KvBarFileFormat format = KvBarFileFormat::kToolBar;
  CString caption;
  CString tip;
  CString command;
  CString resource;
  CString source;
  // The number column as written; empty for none.
  CString numberText;
  int kind = kBarItemPlain;
  // -1 unless the number column holds a number.
  int number = -1;
  // Column 7: exactly "Y" in tool bar files, "Y" in any case in menu files.
  bool flagged = false;

  // Tool bar rows: a group separator.
  bool IsSeparator() const { return caption == L"SEPARATOR"; }
  // The record of the row (image index still -1; separators only for tool bars); the second
  // form takes the row's texts over.
  std::unique_ptr<BarItem> MakeItem() const&;
  std::unique_ptr<BarItem> MakeItem() &&;

  // The number test of the files' number columns: digits alone pass at once, anything else is
  // asked of the base library's test.
  static bool IsNumber(const CString& text);
};

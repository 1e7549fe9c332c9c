/*
 * Turns one row of a definition file into a KvBarRow and that into a BarItem. Read picks a column
 * table by format, so the rest of the code uses the same fields for tool bars and menus. Whether
 * the row is kept at all is not decided here.
 */
#include "drawcore/ui/KvBarRow.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "base/core/KvNumeric.h"

namespace {

struct Keyword {
  const wchar_t* word;
  int kind;
  bool toolBar;
  bool menuBar;
  bool popup;
};

// The three switches say in which formats a word counts, in the order tool bar, menu bar, pop-up.
// The spelling is what the files are compared with, so it must stay as it is.
constexpr Keyword kKeywords[] = {
    {L"ID_LAYER_COMBOX", kBarItemLayerCombo, true, false, false},
    {L"ID_COLOR_COMBOX", kBarItemColorCombo, true, false, false},
    {L"ID_LINETYPE_COMBOX", kBarItemLinetypeCombo, true, false, false},
    {L"ID_REDO_BUTTOM", kBarItemRedo, true, true, true},
    {L"ID_UNDO_BUTTOM", kBarItemUndo, true, true, true},
    {L"ID_OK_BUTTON", kBarItemOk, false, false, true},
    {L"ID_CANCLE_BUTTON", kBarItemCancel, false, false, true},
    {L"ID_KEYWORD_BUTTON", kBarItemKeywords, false, false, true},
};

struct Columns {
  int tip, command, resource, kind, source, number;
};
// Positions follow the field order of Columns: the command is column 2 in a tool bar row and
// column 1 in a menu row. Column 7, the flag, is in neither table.
constexpr Columns kToolBarColumns{1, 2, 3, 4, 5, 6};
constexpr Columns kMenuColumns{4, 1, 2, 6, 3, 5};

}  // namespace

bool KvBarRow::IsNumber(const CString& text) {
  const int length = text.GetLength();
  if (length == 0) return false;
  bool digits = true;
  for (int i = 0; i < length && digits; ++i)
    digits = text.GetAt(i) >= L'0' && text.GetAt(i) <= L'9';
  return digits || KvT::IsNumerical(text.GetString());
}

int KvBarRow::KindOf(KvBarFileFormat format, const CString& keyword) {
  // Every keyword begins "ID_".
  if (keyword.GetLength() < 3 || keyword.GetAt(0) != L'I' || keyword.GetAt(1) != L'D')
    return kBarItemPlain;
  for (const Keyword& k : kKeywords) {
    if (keyword != k.word) continue;
    const bool known = format == KvBarFileFormat::kToolBar   ? k.toolBar
                       : format == KvBarFileFormat::kMenuBar ? k.menuBar
                                                             : k.popup;
    return known ? k.kind : kBarItemPlain;
  }
  return kBarItemPlain;
}

KvBarRow KvBarRow::Read(KvBarFileFormat format, CStrList& row) {
  return Read(format, row.GetStrs(kColumns));
}

// Needs at least kColumns entries, as they are indexed without a test. The kind is read before any
// text is moved out, and each table names a column once, so no text is taken twice.
KvBarRow KvBarRow::Read(KvBarFileFormat format, std::vector<CString> columns) {
  const Columns& c = format == KvBarFileFormat::kToolBar ? kToolBarColumns : kMenuColumns;
  auto take = [&columns](int index) { return std::move(columns[static_cast<size_t>(index)]); };
  KvBarRow r;
  r.format = format;
  r.kind = KindOf(format, columns[static_cast<size_t>(c.kind)]);
  // One character, compared as such: most rows leave the column empty.
  const CString& flag = columns[7];
  r.flagged = flag.GetLength() == 1 &&
              (flag[0] == L'Y' || (format != KvBarFileFormat::kToolBar && flag[0] == L'y'));
  r.caption = take(0);
  r.tip = take(c.tip);
  r.command = take(c.command);
  r.resource = take(c.resource);
  r.source = take(c.source);
  r.numberText = take(c.number);
  // Text that is no number leaves number at -1 but stays in numberText, which KvBarRowRules tests
  // for being empty.
  if (IsNumber(r.numberText))
    r.number = static_cast<int>(std::wcstol(r.numberText.GetString(), nullptr, 10));
  return r;
}

// Works on a copy, so the row keeps its texts; the other form leaves them moved out.
std::unique_ptr<BarItem> KvBarRow::MakeItem() const& {
  KvBarRow copy = *this;
  return std::move(copy).MakeItem();
}

std::unique_ptr<BarItem> KvBarRow::MakeItem() && {
  auto item = std::make_unique<BarItem>();
  // Tested before the caption is moved out. Separators of menu files are handled by the code that
  // reads the blocks.
  if (format == KvBarFileFormat::kToolBar && IsSeparator()) {
    item->separator = 1;
    return item;
  }
  item->text = std::move(caption);
  item->tip = std::move(tip);
  item->command = std::move(command);
  item->kind = kind;
  item->number = number;
  item->transparent = format == KvBarFileFormat::kPopup && flagged ? 1 : 0;
  return item;
}

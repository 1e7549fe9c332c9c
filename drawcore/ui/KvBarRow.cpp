#include "drawcore/ui/KvBarRow.h"

#include <cwchar>

#include "base/core/KvNumeric.h"

namespace {

struct Keyword {
  const wchar_t* word;
  int kind;
  bool toolBar;
  bool menuBar;
  bool popup;
};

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
constexpr Columns kToolBarColumns{1, 2, 3, 4, 5, 6};
constexpr Columns kMenuColumns{4, 1, 2, 6, 3, 5};

}  // namespace

int KvBarRow::KindOf(KvBarFileFormat format, const CString& keyword) {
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
  const Columns& c = format == KvBarFileFormat::kToolBar ? kToolBarColumns : kMenuColumns;
  KvBarRow r;
  r.format = format;
  r.caption = row.GetStrAt(0);
  r.tip = row.GetStrAt(c.tip);
  r.command = row.GetStrAt(c.command);
  r.resource = row.GetStrAt(c.resource);
  r.kind = KindOf(format, row.GetStrAt(c.kind));
  r.source = row.GetStrAt(c.source);
  r.numberText = row.GetStrAt(c.number);
  if (!r.numberText.IsEmpty() && KvT::IsNumerical(r.numberText.GetString()))
    r.number = static_cast<int>(std::wcstol(r.numberText.GetString(), nullptr, 10));
  const CString seventh = row.GetStrAt(7);
  r.flagged =
      format == KvBarFileFormat::kToolBar ? seventh == L"Y" : seventh.CompareNoCase(L"Y") == 0;
  return r;
}

std::unique_ptr<BarItem> KvBarRow::MakeItem() const {
  auto item = std::make_unique<BarItem>();
  if (format == KvBarFileFormat::kToolBar && IsSeparator()) {
    item->separator = 1;
    return item;
  }
  item->text = caption;
  item->tip = tip;
  item->command = command;
  item->kind = kind;
  item->number = number;
  item->transparent = format == KvBarFileFormat::kPopup && flagged ? 1 : 0;
  return item;
}

/*
 * Reads nested menu blocks through one row index shared by reference, which each function leaves
 * just past the rows it used. AddNestedItems calls itself for each sub-menu and hands item rows to
 * the caller's callback.
 */
#include "drawcore/ui/KvBarMenuBlocks.h"

#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarRow.h"
#include "platform/ui/CMenu.h"

namespace KvBarMenuBlocks {

void SkipBlock(const KvBarDefinitionFile& file, int& row) {
  int depth = 1;
  while (row < file.GetRowCount() && depth > 0) {
    const CString caption = file.Columns(row++, 1)[0];
    if (caption == L"POPMENUS") ++depth;
    if (caption == L"POPMENUE") --depth;
  }
}

void AddNestedItems(const KvBarDefinitionFile& file, CMenu& menu, int& row, int depth,
                    const ItemAdder& addItem) {
  while (row < file.GetRowCount()) {
    const std::vector<CString> columns = file.Columns(row++, KvBarRow::kColumns);
    const CString& caption = columns[0];
    if (caption == L"POPMENUE") return;
    if (caption == L"POPMENUS") {
      // Skipping to the matching "POPMENUE" keeps that row from closing this menu early, so the
      // rows after the block still land here.
      if (depth >= kMaxMenuDepth) {
        SkipBlock(file, row);
        continue;
      }
      CMenu* sub = menu.AppendPopupMenu(columns[1].GetString());
      AddNestedItems(file, *sub, row, depth + 1, addItem);
    } else if (caption == L"SEPARATOR") {
      menu.AppendMenu(MF_SEPARATOR);
    } else {
      addItem(columns, menu);
    }
  }
}

}  // namespace KvBarMenuBlocks

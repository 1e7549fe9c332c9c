#pragma once
// The nested blocks of a menu file, which the menu bar and the pop-up menus read alike:
// "POPMENUS" opens a sub-menu captioned by its second column, "POPMENUE" closes it and
// "SEPARATOR" is a line; every other row is an item the caller adds.
#include <functional>
#include <vector>

#include "platform/win/CString.h"

class CMenu;
class KvBarDefinitionFile;

namespace KvBarMenuBlocks {
// Sub-menus deeper than this are not built: their rows are passed over, so that a file cannot
// nest the reader (and the kit's copy of the menu) out of its stack.
constexpr int kMaxMenuDepth = 32;

// Passes over the rest of the block whose "POPMENUS" row was just read, nested blocks included.
void SkipBlock(const KvBarDefinitionFile& file, int& row);

using ItemAdder = std::function<void(const std::vector<CString>& columns, CMenu& menu)>;
// Reads rows from `row` into the menu until the "POPMENUE" that closes its block (or the end of
// the file); `depth` is the menu's own depth, 1 for a top-level menu.
void AddNestedItems(const KvBarDefinitionFile& file, CMenu& menu, int& row, int depth,
                    const ItemAdder& addItem);
}  // namespace KvBarMenuBlocks

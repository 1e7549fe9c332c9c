/*
 * Draws the toggle pictures from character patterns and registers them as bitmap resources of the
 * given module under their ids. Changing a pattern here changes the button's picture without an
 * image file.
 */
#include "plugins/propedit/MTextToggleBitmaps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiResources.h"
#include "plugins/propedit/PropEditDialogTemplates.h"

namespace KvPropEdit {
namespace {

// White and black, both with the top byte full.
constexpr uint32_t kPaper = 0xFFFFFFFFu;
constexpr uint32_t kInk = 0xFF000000u;

// Ten columns by twelve rows, '#' for ink, placed from (3, 2).
const char* const kBold[] = {"#######   ", "###  ###  ", "###  ###  ", "###  ###  ",
                             "#######   ", "########  ", "###   ### ", "###   ### ",
                             "###   ### ", "###   ### ", "########  ", "#######   "};
const char* const kItalic[] = {"    ######", "      ##  ", "      ##  ", "     ##   ",
                               "     ##   ", "    ##    ", "    ##    ", "   ##     ",
                               "   ##     ", "  ##      ", "  ##      ", "######    "};
const char* const kUnderline[] = {"##     ## ", "##     ## ", "##     ## ", "##     ## ",
                                  "##     ## ", "##     ## ", "##     ## ", " ##   ##  ",
                                  "  #####   ", "          ", "##########", "          "};

// The parameter is a reference to an array of exactly twelve rows, so a pattern with another
// number of rows does not compile.
UiImage Picture(const char* const (&rows)[12]) {
  UiImage image;
  image.width = image.height = MTextToggleBitmaps::kSize;
  // The square is filled with paper first, so the loop writes only the ink and a space needs no
  // handling.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, kPaper);
  for (int y = 0; y < 12; ++y) {
    const std::string row = rows[y];
    // The first character of the first row lands on pixel (3, 2) and the tenth of the last row on
    // (12, 13), so kSize must be at least 14 for the writes to stay inside the image. A wider or
    // lower placement needs the same sum done again.
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (row[static_cast<size_t>(x)] == '#')
        image.pixels[static_cast<size_t>(y + 2) * image.width + (x + 3)] = kInk;
  }
  return image;
}

}  // namespace

void MTextToggleBitmaps::Register(HINSTANCE module) {
  UiAddBitmapResource(module, IDB_MTEXT_BOLD, Picture(kBold));
  UiAddBitmapResource(module, IDB_MTEXT_ITALIC, Picture(kItalic));
  UiAddBitmapResource(module, IDB_MTEXT_UNDERLINE, Picture(kUnderline));
}

}  // namespace KvPropEdit

/*
 * Builds three small SHX fonts on disk and loads them through the kernel's font manager, so text
 * tests have glyphs of known shape. The constructor does all the work in a fixed order: write the
 * files, point the kernel's font folder at them, then load each by bare file name. The ids
 * returned are what tests pass on as font arguments.
 */
#include "kernel/text/tests/TextTestFonts.h"

#include <filesystem>

#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "platform/server/KvPlatform.h"

using namespace ShxTest;

// The font writer's folder scope reads and sets the kernel's own font folder here.
namespace ShxTest {
// Both hooks go through the same kernel setting that the constructor changes, so the font writer
// and the kernel agree on one folder.
void SetFontFolder(const std::string& folder) { Kv::SetShxDir(folder); }
std::string FontFolder() { return Kv::GetShxFileDir(); }
}  // namespace ShxTest

namespace texttest {

namespace {

// Takes the commands and name by value and moves them on, so temporaries are not copied.
Shape MakeShape(uint16_t code, Bytes commands, std::string name = "") {
  Shape shape;
  shape.code = code;
  shape.name = std::move(name);
  shape.commands = std::move(commands);
  return shape;
}

}  // namespace

TextFonts::TextFonts() {
  WriteFile(m_dir / "ktext.shx", ShapeFile(Description(), {MakeShape('H', {0x40}),
                                                           MakeShape('I', {0x44, 0x02, 0x4C, 0x20}),
                                                           MakeShape(' ', {0x02, 0x30})}));
  Description big;
  big.above = 8;
  big.below = 0;
  WriteFile(m_dir / "kbig.shx", Bigfont(big, {MakeShape(0xB0A1, {0x42, 0x02, 0x2E})}));
  WriteFile(m_dir / "kshape.shx", ShapeFile(Description(),
                                            {MakeShape(1, {0x20, 0x24, 0x28, 0x2C}, "SQUARE"),
                                             MakeShape(2, {0x40}, "BAR")},
                                            '0', 0));
  // The folder is found below the library folder.
  const std::filesystem::path relative = std::filesystem::relative(
      std::filesystem::path(m_dir.Path()), std::filesystem::path(Kv::GetKvDrawPath()));
  Kv::SetShxDir(relative.string());
  KvShxFilesManage& fonts = Kv::ShxFilesManager();
  // Loading uses bare names, so the folder must already be set.
  m_ids.text = fonts.LoadShxFile("ktext.shx", false, false, nullptr);
  m_ids.big = fonts.LoadShxFile("kbig.shx", true, false, nullptr);
  m_ids.shapes = fonts.LoadShxFile("kshape.shx", false, false, nullptr);
}

TextFonts::~TextFonts() = default;

}  // namespace texttest

// The two fonts the project's own script makes for the viewer: the kernel reads them as a
// shape file and a big font, every printable ASCII character has a glyph inside its cell, and
// every glyph leaves the pen one cell further on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kernel/fonts/KvShxFile.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/fonts/tests/ShxRecords.h"

using namespace ShxTest;

namespace {

class ProjectFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = std::string("/usr/bin/python3 '") + KV_SOURCE_ROOT +
                                "/scripts/make_fonts.py' '" + m_dir.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::string Font(const char* name) const { return m_dir / name; }

  TempFolder m_dir;
};

// The reader gives shapes in half units of the font: one grid unit of the script is 2.
constexpr double kUnit = 2.0;

struct Box {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  int strokes = 0;
};

Box Extent(const stuShxPline* plines) {
  Box box;
  for (const Record& record : Records(plines)) {
    ++box.strokes;
    for (const auto& [x, y] : record.points) {
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

}  // namespace

TEST_F(ProjectFonts, TxtHasAGlyphInItsCellForEveryPrintableCharacter) {
  KvShxFile file;
  ASSERT_TRUE(file.Open(Font("txt.shx")));
  EXPECT_EQ(file.GetShxFileFormat(), KvShxFile::kShapeFormat);
  EXPECT_EQ(file.GetAscend(), 6);
  EXPECT_EQ(file.GetDescend(), 2);
  for (unsigned short code = 33; code <= 126; ++code) {
    SCOPED_TRACE(std::string(1, char(code)));
    int width = -1, height = -1, extent = -1;
    const stuShxPline* plines = file.Get(code, width, height, extent);
    ASSERT_NE(plines, nullptr);
    const Box box = Extent(plines);
    EXPECT_GT(box.strokes, 0);
    // Glyphs stay in their 4-unit column and between the descender and one unit over the caps.
    EXPECT_GE(box.minX, 0.0);
    EXPECT_LE(box.maxX, 4 * kUnit);
    EXPECT_GE(box.minY, -2 * kUnit);
    EXPECT_LE(box.maxY, 7 * kUnit);
    EXPECT_EQ(width, 6 * kUnit) << "the pen ends one cell on";
  }
  int width = -1, height = -1, extent = -1;
  file.Get(' ', width, height, extent);
  EXPECT_EQ(width, 6 * kUnit);
}

TEST_F(ProjectFonts, HztxtGivesEveryDoubleByteCodeTheFullWidthSquare) {
  KvShxFile file;
  ASSERT_TRUE(file.Open(Font("hztxt.shx")));
  EXPECT_EQ(file.GetShxFileFormat(), KvShxFile::kBigfontFormat);
  // 模 and 型 in code page 936, the first and the last code of the range.
  for (unsigned short code : {0xC4A3, 0xD0CD, 0x8140, 0xFEFE}) {
    SCOPED_TRACE(code);
    int width = -1, height = -1, extent = -1;
    const Box box = Extent(file.Get(code, width, height, extent));
    EXPECT_EQ(box.strokes, 2);
    EXPECT_DOUBLE_EQ(box.minX, 0.5 * kUnit);
    EXPECT_DOUBLE_EQ(box.maxX, 5.5 * kUnit);
    EXPECT_DOUBLE_EQ(box.minY, -1 * kUnit);
    EXPECT_DOUBLE_EQ(box.maxY, 5.5 * kUnit);
  }
  int width = -1, height = -1, extent = -1;
  EXPECT_EQ(file.Get(0x817F, width, height, extent), nullptr) << "0x7F is no trail byte";
}

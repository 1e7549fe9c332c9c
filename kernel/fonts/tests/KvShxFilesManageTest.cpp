// The font manager over a font folder of self-made fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/fonts/tests/ShxRecords.h"
#include "platform/win/Debug.h"

using namespace ShxTest;

namespace {

Shape MakeShape(uint16_t code, Bytes commands, std::string name = "") {
  Shape shape;
  shape.code = code;
  shape.name = std::move(name);
  shape.commands = std::move(commands);
  return shape;
}

// txt.shx: a 1.0 shape font, ascend 10. "A" advances 4 with ink 2 wide; the space advances 6
// without strokes; 127 is the degree sign of this version; 0xB0A3 a double-byte number.
Bytes TextFont() {
  return ShapeFile(Description(), {MakeShape(65, {0x14, 0x10, 0x02, 0x10}, "LETTER_A"),
                                   MakeShape(32, {0x02, 0x30}), MakeShape(127, {0x30}),
                                   MakeShape(0xB0A3, {0x10, 0x10})});
}

// hztxt.shx: a big font, ascend 12 (every shape advances 24).
Bytes BigFont() {
  Description desc;
  desc.above = 12;
  desc.below = 0;
  return Bigfont(desc, {MakeShape(0xB0A1, {0x10})});
}

// A unifont with the degree sign at 0xB0.
Bytes UniFont() { return Unifont(Description(), {MakeShape(0xB0, {0x20}), MakeShape(65, {0x40})}); }

class KvShxFilesManageTest : public ::testing::Test {
 protected:
  KvShxFilesManageTest() : m_scope(m_dir.Path()) {
    WriteFile(m_dir / "txt.shx", TextFont());
    WriteFile(m_dir / "hztxt.shx", BigFont());
    WriteFile(m_dir / "uni.shx", UniFont());
  }
  ~KvShxFilesManageTest() override {
    // The default names are process-wide.
    m_manager.reset();
    if (KvShxFilesManage::GetDefTxtShx() != "txt.shx" ||
        KvShxFilesManage::GetDefBigTxtShx() != "hztxt.shx")
      ADD_FAILURE() << "a test left other default font names behind";
  }

  KvShxFilesManage& Manager() {
    if (!m_manager) {
      m_manager = std::make_unique<KvShxFilesManage>();
      m_manager->Init();
    }
    return *m_manager;
  }

  TempFolder m_dir;
  FontFolderScope m_scope;
  std::unique_ptr<KvShxFilesManage> m_manager;
};

struct Item {
  bool result = false;
  int width = -1, height = -1, consumed = -1, extent = -1;
  KvShxFilesManage::CharType type = KvShxFilesManage::kSingleByteChar;
  const stuShxPline* plines = nullptr;
};

Item TextItem(KvShxFilesManage& m, int64_t text, int64_t big, const char* s) {
  Item item;
  item.result = m.GetData(text, big, s, item.width, item.height, item.consumed, item.type,
                          item.plines, item.extent);
  return item;
}

Item CodeItem(KvShxFilesManage& m, int64_t text, int64_t big, unsigned short code,
              bool useDefault = true) {
  Item item;
  item.result = m.GetData(text, big, code, item.width, item.height, item.type, item.plines,
                          item.extent, useDefault);
  return item;
}

}  // namespace

TEST_F(KvShxFilesManageTest, DefaultGlyphForCharactersNoFontHas) {
  KvShxFilesManage& m = Manager();
  const Item item = CodeItem(m, 0, 0, 'Z');
  EXPECT_EQ(item.width, 10);
  EXPECT_EQ(item.height, 12);
  const std::vector<Record> records = Records(item.plines);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].points.size(), 7u);
  EXPECT_EQ(records[1].points, Points({{4, 2}, {4, 0}}));
  // Without the default no strokes.
  EXPECT_EQ(CodeItem(m, 0, 0, 'Z', false).plines, nullptr);
  // A font's own space draws nothing and is still its glyph: its advance, not a fixed one.
  const Item space = CodeItem(m, 0, 0, 32);
  EXPECT_EQ(space.plines, nullptr);
  EXPECT_EQ(space.width, 6);
  EXPECT_EQ(space.height, 20);
  EXPECT_EQ(space.extent, 0);
}

TEST_F(KvShxFilesManageTest, MissingDefaultsFallBackToTheEmptyFont) {
  std::filesystem::remove(m_dir / "txt.shx");
  std::filesystem::remove(m_dir / "hztxt.shx");
  KvShxFilesManage& m = Manager();
  Item item = TextItem(m, 0, 0, "A");
  EXPECT_TRUE(item.result);
  EXPECT_EQ(item.width, 10);
  EXPECT_NE(item.plines, nullptr);
  item = TextItem(m, 0, 0, " ");
  EXPECT_EQ(item.width, 50);
  EXPECT_EQ(item.height, 100);
  EXPECT_EQ(item.plines, nullptr);
  item = CodeItem(m, 0, 0, 32);
  EXPECT_EQ(item.width, 5);
  EXPECT_EQ(item.height, 10);
  item = TextItem(m, 0, 0, "\xA1\xA1");
  EXPECT_EQ(item.type, KvShxFilesManage::kDoubleByteChar);
  EXPECT_EQ(item.width, 2);  // twice the empty font's ascend of 1
}

TEST_F(KvShxFilesManageTest, NamesAreNormalisedAndLoadedOnce) {
  KvShxFilesManage& m = Manager();
  const int64_t id = m.LoadShxFile("TXT", false, false, nullptr);
  ASSERT_NE(id, 0);
  EXPECT_EQ(m.LoadShxFile("txt.shx", false, false, nullptr), id);
  EXPECT_EQ(m.LoadShxFile("txt.SHX", false, false, nullptr), id);
  EXPECT_EQ(m.LoadShxFile("some.dir/TXT", false, false, nullptr),
            id);  // ".shx" after the folder part
  EXPECT_EQ(m.GetIdForShxFileName("Txt"), id);
  EXPECT_EQ(m.LoadShxFile("", false, false, nullptr), 0);
  EXPECT_EQ(m.LoadShxFile(nullptr, false, false, nullptr), 0);
  // Any other extension is kept.
  EXPECT_EQ(m.LoadShxFile("uni.ttf", false, false, nullptr), 0);
  WriteFile(m_dir / "uni.ttf", UniFont());
  const int64_t ttf = m.LoadShxFile("uni.ttf", false, false, nullptr);
  EXPECT_NE(ttf, 0);
  EXPECT_NE(ttf, m.LoadShxFile("uni", false, false, nullptr));
}

TEST_F(KvShxFilesManageTest, NamesNeverLeaveTheFontFolder) {
  TempFolder outer;
  std::filesystem::create_directory(outer / "fonts");
  WriteFile(outer / "outside.shx", TextFont());
  FontFolderScope scope(outer / "fonts");
  KvShxFilesManage m;
  m.Init();
  for (const char* name : {"../outside.shx", "..\\outside", "fonts/../../outside.shx"})
    EXPECT_EQ(m.LoadShxFile(name, false, false, nullptr), 0) << name;
  EXPECT_EQ(m.ReLoadShxFile("../outside.shx"), 0);
  // The bare name is looked for in the folder itself.
  WriteFile(outer / "fonts/outside.shx", TextFont());
  const int64_t id = m.LoadShxFile("../outside.shx", false, false, nullptr);
  EXPECT_NE(id, 0);
  EXPECT_EQ(m.GetIdForShxFileName("outside"), id);
}

// A font the font folder lacks is looked for in the further folders in the order added, by its
// bare name.
TEST_F(KvShxFilesManageTest, FurtherFoldersAreSearchedAfterTheFontFolder) {
  TempFolder first;
  TempFolder second;
  WriteFile(second / "extra.shx", TextFont());
  KvShxFilesManage m;
  m.Init();
  EXPECT_EQ(m.LoadShxFile("extra", false, false, nullptr), 0);
  Kv::AddExtShxPath(first.Path());
  Kv::AddExtShxPath(second.Path());
  const int64_t extra = m.LoadShxFile("../extra.shx", false, false, nullptr);
  EXPECT_NE(extra, 0);
  EXPECT_EQ(m.GetIdForShxFileName("extra"), extra);
  Kv::ClearExtShxPath();
  KvShxFilesManage fresh;
  fresh.Init();
  EXPECT_EQ(fresh.LoadShxFile("extra", false, false, nullptr), 0);
}

// A font the program downloaded is opened where the download put it and is known by its bare
// name afterwards; without the full-path flag the same path is only a bare name in the font
// folder.
TEST_F(KvShxFilesManageTest, ADownloadedFontLoadsFromItsPath) {
  TempFolder downloads;
  const std::string path = downloads / "fetched.shx";
  WriteFile(downloads / "fetched.shx", TextFont());
  KvShxFilesManage& m = Manager();
  EXPECT_EQ(m.LoadShxFile(path.c_str(), false, false, nullptr), 0);
  const int64_t id = m.LoadShxFile(path.c_str(), false, false, nullptr, true);
  ASSERT_NE(id, 0);
  EXPECT_EQ(m.GetIdForShxFileName("fetched"), id);
  EXPECT_EQ(m.LoadShxFile("FETCHED.SHX", false, false, nullptr), id);
  // A path that holds no font loads nothing and, without substitution, enters nothing.
  EXPECT_EQ(m.LoadShxFile((downloads / "none.shx").c_str(), false, false, nullptr, true), 0);
  EXPECT_EQ(m.GetIdForShxFileName("none"), 0);
}

TEST_F(KvShxFilesManageTest, MissingFilesAreSubstitutedAndReportedOnce) {
  KvShxFilesManage& m = Manager();
  const int64_t defaultText = m.GetIdForShxFileName("txt.shx");
  const int64_t defaultBig = m.GetIdForShxFileName("hztxt.shx");
  ASSERT_NE(defaultText, 0);
  ASSERT_NE(defaultBig, 0);
  WinDebugCapture capture;

  // Without substitution nothing is entered.
  EXPECT_EQ(m.LoadShxFile("missing", false, false, nullptr), 0);
  EXPECT_EQ(m.GetIdForShxFileName("missing"), 0);

  char* message = reinterpret_cast<char*>(1);
  EXPECT_EQ(m.LoadShxFile("Missing", false, true, &message), defaultText);
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(message, "\xD5\xFD\xD4\xDA\xD3\xC3[txt.shx] \xCC\xE6\xBB\xBB [missing.shx]");
  std::free(message);
  message = reinterpret_cast<char*>(1);
  EXPECT_EQ(m.LoadShxFile("missing.shx", false, true, &message), defaultText);
  EXPECT_EQ(message, nullptr);
  EXPECT_EQ(m.LoadShxFile("nobig", true, true, nullptr), defaultBig);

  int reports = 0;
  for (const std::string& line : capture.Lines())
    reports += line.find("正在用[txt.shx] 替换 [missing.shx]") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(capture.Contains("正在用[hztxt.shx] 替换 [nobig.shx]"));

  std::vector<KvStringA> failed = {"kept"};
  m.GetLoadFailedShxFile(failed);
  EXPECT_EQ(failed, (std::vector<KvStringA>{"kept", "missing.shx", "nobig.shx"}));

  // Reloading turns the entry into a loaded font once the file is there.
  EXPECT_EQ(m.ReLoadShxFile("missing"), 0);
  EXPECT_EQ(m.GetIdForShxFileName("missing"), defaultText);
  WriteFile(m_dir / "missing.shx", UniFont());
  const int64_t loaded = m.ReLoadShxFile("missing");
  ASSERT_NE(loaded, 0);
  EXPECT_NE(loaded, defaultText);
  EXPECT_EQ(m.LoadShxFile("missing", false, true, nullptr), loaded);
  EXPECT_EQ(m.ReLoadShxFile("missing"), loaded);
  failed.clear();
  m.GetLoadFailedShxFile(failed);
  EXPECT_EQ(failed, (std::vector<KvStringA>{"nobig.shx"}));
  // The default font that stood in is still there.
  EXPECT_NE(TextItem(m, defaultText, 0, "A").plines, nullptr);
}

TEST_F(KvShxFilesManageTest, DefaultFontsCanBeChanged) {
  KvShxFilesManage& m = Manager();
  EXPECT_FALSE(m.SetDefaultText("nothere"));
  EXPECT_EQ(KvShxFilesManage::GetDefTxtShx(), "txt.shx");
  ASSERT_TRUE(m.SetDefaultText("uni"));
  EXPECT_EQ(KvShxFilesManage::GetDefTxtShx(), "uni");
  EXPECT_EQ(TextItem(m, 0, 0, "A").width, 8);  // from the unifont now
  ASSERT_TRUE(m.SetDefaultBigText("txt"));
  EXPECT_EQ(KvShxFilesManage::GetDefBigTxtShx(), "txt");
  EXPECT_EQ(TextItem(m, 0, 0, "\xB0\xA3").width, 4);
  ASSERT_TRUE(m.SetDefaultText("txt.shx"));
  ASSERT_TRUE(m.SetDefaultBigText("hztxt.shx"));
}

TEST_F(KvShxFilesManageTest, FontQueries) {
  KvShxFilesManage& m = Manager();
  const int64_t txt = m.LoadShxFile("txt", false, false, nullptr);
  const int64_t big = m.LoadShxFile("hztxt", true, false, nullptr);
  KvShxFile::ShxFileFormat format = KvShxFile::kLtypeShpFormat;
  EXPECT_FALSE(KvShxFilesManage::GetShxFileFormat(0, format));
  EXPECT_EQ(format, KvShxFile::kShapeFormat);
  EXPECT_TRUE(KvShxFilesManage::GetShxFileFormat(big, format));
  EXPECT_EQ(format, KvShxFile::kBigfontFormat);

  int ascend = 0, descend = 0;
  double space = 0;
  m.GetShxFileParam(0, ascend, descend, space);
  EXPECT_EQ(ascend, 10);
  EXPECT_EQ(descend, 2);
  EXPECT_DOUBLE_EQ(space, 1.0);
  m.GetShxFileParam(big, ascend, descend, space);
  EXPECT_EQ(ascend, 12);
  EXPECT_DOUBLE_EQ(space, 0.5);

  unsigned short code = 0;
  EXPECT_FALSE(m.GetQwmFormSymbolName(0, "LETTER_A", code));
  EXPECT_TRUE(m.GetQwmFormSymbolName(txt, "letter_a", code));
  EXPECT_EQ(code, 65);

  double value = 0;
  EXPECT_EQ(m.GetShxFileHeight("gbcbig.shx", value), 1);
  EXPECT_DOUBLE_EQ(value, 92.0);
  EXPECT_EQ(m.GetShxFileHeight("txt.shx", value), 0);
  EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_EQ(m.GetShxFileWidth("gbcbig.shx", value), 1);
  EXPECT_DOUBLE_EQ(value, 134.0);
  EXPECT_EQ(m.GetShxFileSpaceWidth("hztxt.shx", value), 1);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_EQ(m.GetShxFileSpaceWidth("other.shx", value), 1);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_DOUBLE_EQ(m.ComputeTrueTypeTextWidth("Arial", "abc", false, 0, 0, 10, 1), 0.0);
}

TEST_F(KvShxFilesManageTest, TextItems) {
  KvShxFilesManage& m = Manager();
  const int64_t txt = m.LoadShxFile("txt", false, false, nullptr);
  const int64_t big = m.LoadShxFile("hztxt", true, false, nullptr);
  const int64_t uni = m.LoadShxFile("uni", false, false, nullptr);

  Item item = TextItem(m, 0, 0, "%%o");
  EXPECT_EQ(item.type, KvShxFilesManage::kOverlineMark);
  EXPECT_EQ(item.consumed, 3);
  EXPECT_EQ(TextItem(m, 0, 0, "%%U").type, KvShxFilesManage::kUnderlineMark);
  EXPECT_FALSE(TextItem(m, 0, 0, "").result);

  // The full-width space advances by twice the big font's ascend and draws nothing.
  item = TextItem(m, 0, 0, "\xA1\xA1");
  EXPECT_EQ(item.type, KvShxFilesManage::kDoubleByteChar);
  EXPECT_EQ(item.width, 24);
  EXPECT_EQ(item.height, 24);
  EXPECT_EQ(item.plines, nullptr);
  EXPECT_EQ(item.consumed, 2);

  item = TextItem(m, 0, 0, "\xB0\xA1");
  EXPECT_EQ(item.width, 24);
  EXPECT_EQ(item.extent, 2);
  EXPECT_NE(item.plines, nullptr);
  item = TextItem(m, 0, 0, "\xB0\xA2");  // no font has it
  EXPECT_EQ(item.width, 10);
  EXPECT_EQ(item.height, 12);

  // The text font's own space: its advance and height, no strokes, no spread.
  for (const int64_t font : {txt, int64_t{0}}) {
    item = TextItem(m, font, big, " ");
    EXPECT_EQ(item.width, 6);
    EXPECT_EQ(item.height, 20);
    EXPECT_EQ(item.extent, 0);
    EXPECT_EQ(item.plines, nullptr);
  }

  // The degree escape by the text font's version.
  item = TextItem(m, txt, 0, "\\U+00B0");
  EXPECT_EQ(item.consumed, 7);
  EXPECT_EQ(item.width, 6);  // shape 127 of the 1.0 font
  item = TextItem(m, uni, 0, "\\U+00B0");
  EXPECT_EQ(item.type, KvShxFilesManage::kSingleByteChar);
  EXPECT_EQ(item.width, 4);  // shape 0xB0 of the unifont

  // A big font id whose font is a shape file answers double-byte codes from its index.
  item = CodeItem(m, 0, txt, 0xB0A3);
  EXPECT_EQ(item.type, KvShxFilesManage::kDoubleByteChar);
  EXPECT_EQ(item.width, 4);
  EXPECT_NE(item.plines, nullptr);
  item = CodeItem(m, 0, txt, 0xB0A1, false);
  EXPECT_EQ(item.plines, nullptr);

  double w = 0, h = 0, e = 0;
  KvShxFilesManage::CharType type;
  const stuShxPline* plines = nullptr;
  EXPECT_TRUE(m.GetData(0, 0, static_cast<unsigned short>(65), w, h, type, plines, e, true));
  EXPECT_DOUBLE_EQ(w, 4.0);
  EXPECT_DOUBLE_EQ(h, 20.0);
  EXPECT_DOUBLE_EQ(e, 2.0);
  int consumed = 0;
  EXPECT_TRUE(m.GetData(0, 0, "%%u", w, h, consumed, type, plines, e));
  EXPECT_DOUBLE_EQ(e, 1.0);  // the double forms start their outputs at 1
}

// A font without a space shape: the space advances by the space width of its file.
TEST_F(KvShxFilesManageTest, AFontWithoutASpaceTakesTheSpaceWidthOfItsFile) {
  WriteFile(m_dir / "txt.shx", ShapeFile(Description(), {MakeShape(65, {0x14, 0x10})}));
  KvShxFilesManage& m = Manager();
  const int64_t txt = m.LoadShxFile("txt", false, false, nullptr);
  const int64_t big = m.LoadShxFile("hztxt", true, false, nullptr);
  // By the fonts named by id, the big font's last.
  EXPECT_EQ(TextItem(m, txt, 0, " ").width, 100);
  EXPECT_EQ(TextItem(m, txt, big, " ").width, 50);
  EXPECT_EQ(TextItem(m, 0, 0, " ").width, 50);
  EXPECT_EQ(TextItem(m, 0, 0, " ").height, 100);
  EXPECT_EQ(CodeItem(m, 0, 0, 32).width, 5);
  EXPECT_EQ(CodeItem(m, 0, 0, 32).height, 10);
  // The space is measured at its own advance: 50 of 100 at height 10 are 5.
  EXPECT_NEAR(m.ComputeShxTextWidth("  ", 0, 0, 10.0, 1.0), 5.0, 1e-12);
  EXPECT_NEAR(m.ComputeShxTextWidth(" A", 0, 0, 10.0, 1.0), 5.0 + 1.0, 1e-12);
  // "A" advances 2 with 2 of ink here: a trailing space adds nothing.
  EXPECT_NEAR(m.ComputeShxTextWidth("A ", 0, 0, 10.0, 1.0), 1.0, 1e-12);
}

// A character no font has is drawn as the default glyph (advance 10, height 12, its strokes
// 6 wide): the measure ends at that glyph's ink as at any other, so a text aligned at its
// second point ends there. At height 12 the default glyph is drawn at its own size.
TEST_F(KvShxFilesManageTest, MeasuringEndsAtTheInkOfTheDefaultGlyph) {
  struct Case {
    const char* text;
    double width;
  };
  // "A" advances 4 of 20 with 2 of ink: 2.4 and 1.2 at height 12.
  const Case cases[] = {
      {"Z", 6.0},   {"ZZZZ", 36.0}, {"AZ", 2.4 + 6.0}, {"ZA", 10.0 + 1.2},
      {"Z ", 10.0}, {"Z%%u", 6.0},  {"\xB0\xA2", 6.0},
  };
  for (const bool fonts : {true, false}) {
    if (!fonts) {
      std::filesystem::remove(m_dir / "txt.shx");
      std::filesystem::remove(m_dir / "hztxt.shx");
      m_manager.reset();
    }
    KvShxFilesManage& m = Manager();
    for (const Case& c : cases) {
      // Without fonts "A" is the default glyph too.
      if (!fonts && std::string(c.text).find('A') != std::string::npos) continue;
      EXPECT_NEAR(m.ComputeShxTextWidth(c.text, 0, 0, 12.0, 1.0), c.width, 1e-12)
          << c.text << (fonts ? " with fonts" : " without fonts");
    }
  }
  // Without fonts "AAAA" at height 1 ends at the ink of its fourth glyph: three advances of
  // 10/12 and 6/12 of ink, 3 in all.
  EXPECT_NEAR(Manager().ComputeShxTextWidth("AAAA", 0, 0, 1.0, 1.0), 3.0, 1e-12);
}

TEST_F(KvShxFilesManageTest, MeasuringEndsAtTheLastInk) {
  KvShxFilesManage& m = Manager();
  // "A": advance 4, ink 2, glyph height 20; at height 10 each A advances 2. The space of the
  // text font advances 6 of 20 without strokes, 3 at height 10.
  struct Case {
    const char* text;
    double width;
  };
  const Case cases[] = {
      {"A", 1.0},    {"AA", 3.0},
      {"A ", 2.0},   {" ", 0.0},
      {"  ", 3.0},   {"", 0.0},
      {"%%O", 0.0},  {"A%%U", 1.0},
      {"%%uA", 1.0}, {"\xB0\xA1", 10.0 - 22.0 * 10.0 / 24.0},  // big font: advance 24, ink 2
  };
  for (const Case& c : cases)
    EXPECT_NEAR(m.ComputeShxTextWidth(c.text, 0, 0, 10.0, 1.0), c.width, 1e-12) << c.text;
  EXPECT_EQ(m.ComputeShxTextWidth(static_cast<const char*>(nullptr), 0, 0, 10.0, 1.0), 0.0);
  EXPECT_EQ(m.ComputeShxTextWidth("AA", 0, 0, 0.0, 1.0), 0.0);
  EXPECT_NEAR(m.ComputeShxTextWidth("AA", 0, 0, 10.0, 0.5), 1.5, 1e-12);

  double advance = 0, ink = 0;
  EXPECT_TRUE(m.ComputeShxTextWidthEx("AA", 0, 0, 10.0, 1.0, advance, ink));
  EXPECT_DOUBLE_EQ(advance, 4.0);
  EXPECT_DOUBLE_EQ(ink, 3.0);

  EXPECT_NEAR(m.ComputeShxTextWidth(KvStringW(L"AA"), 0, 0, 10.0, 1.0), 3.0, 1e-12);
  EXPECT_NEAR(m.ComputeShxTextWidth(KvStringW(L"\u554A"), 0, 0, 10.0, 1.0),
              10.0 - 22.0 * 10.0 / 24.0, 1e-12);
}

// A damaged font whose last glyph runs to the far ends of the integer range (an advance held at
// the lowest value, a spread at the highest) still measures: the distance from its advance to
// its ink is no integer.
TEST_F(KvShxFilesManageTest, MeasuringAGlyphAtTheEndsOfTheRange) {
  // One unit west at a scale beyond any number.
  Bytes far;
  for (int i = 0; i < 300; ++i) far.insert(far.end(), {0x04, 255});
  far.push_back(0x18);
  WriteFile(m_dir / "far.shx", ShapeFile(Description(), {MakeShape(65, far)}));
  KvShxFilesManage& m = Manager();
  const int64_t font = m.LoadShxFile("far", false, false, nullptr);
  ASSERT_NE(font, 0);
  const Item a = TextItem(m, font, 0, "A");
  ASSERT_TRUE(a.result);
  EXPECT_EQ(a.width, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(a.extent, std::numeric_limits<int32_t>::max());
  double advance = 0, ink = 0;
  EXPECT_TRUE(m.ComputeShxTextWidthEx("A", font, 0, 10.0, 1.0, advance, ink));
  EXPECT_DOUBLE_EQ(advance, 10.0 / a.height * a.width);
  EXPECT_DOUBLE_EQ(ink, advance - (double(a.width) - a.extent) * 10.0 / a.height);
}

TEST_F(KvShxFilesManageTest, ListsTheFontFolder) {
  WriteFile(m_dir / "UPPER.SHX", TextFont());
  WriteFile(m_dir / "notes.txt", {'x'});
  std::filesystem::create_directory(m_dir / "dir.shx");
  KvShxFilesManage& m = Manager();
  std::vector<KvStringA> names;
  EXPECT_TRUE(m.GetAllShxFile(names));
  const std::string d = m_dir.Path();
  EXPECT_EQ(names, (std::vector<KvStringA>{d + "/UPPER.SHX", d + "/hztxt.shx", d + "/txt.shx",
                                           d + "/uni.shx"}));

  TempFolder empty;
  FontFolderScope scope(empty.Path());
  names.clear();
  EXPECT_FALSE(m.GetAllShxFile(names));
  EXPECT_TRUE(names.empty());
}

TEST_F(KvShxFilesManageTest, ClearLeavesNoDeletedDefaultFont) {
  KvShxFilesManage& m = Manager();
  EXPECT_EQ(TextItem(m, 0, 0, "A").width, 4);
  m.Clear();
  const Item item = TextItem(m, 0, 0, "A");
  EXPECT_TRUE(item.result);
  EXPECT_EQ(item.width, 10);  // the empty font has nothing
  EXPECT_EQ(item.plines, nullptr);
  m.Init();
  EXPECT_EQ(TextItem(m, 0, 0, "A").width, 4);
}

// Whether the manager holds a font of its own file: substituted names do not count, so that a
// caller still fetches them.
TEST_F(KvShxFilesManageTest, ItHoldsOnlyTheFontsLoadedFromTheirOwnFiles) {
  KvShxFilesManage& m = Manager();
  ASSERT_NE(m.LoadShxFile("txt", false, false, nullptr), 0);
  EXPECT_NE(m.LoadShxFile("absent", false, true, nullptr), 0);  // the default in its place
  struct Row {
    const char* name;
    bool held;
  };
  for (const Row& row :
       {Row{"txt", true}, Row{"TXT.SHX", true}, Row{"fonts/txt.shx", true}, Row{"absent", false},
        Row{"absent.shx", false}, Row{"never", false}, Row{"", false}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(m.IsHaveShxFile(row.name), row.held);
  }
  // Asking loads nothing.
  WriteFile(m_dir / "later.shx", TextFont());
  EXPECT_FALSE(m.IsHaveShxFile("later"));
  EXPECT_EQ(m.GetIdForShxFileName("later"), 0);
}

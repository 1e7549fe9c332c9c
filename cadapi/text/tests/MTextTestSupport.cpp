/*
 * Writes small SHX fonts into a scratch folder, makes that folder the kernel's font folder and
 * loads them, so that expected text sizes can be worked out by hand. The fonts are a member of the
 * fixture and exist before SetUp runs; SetUp checks them, allocates the kernel's scratch block and
 * then creates the database with its text style. MakeText needs that database, while Parse works
 * without it and refills the fixture's run, format and paragraph lists. The runs refer to bytes in
 * the fixture's scratch block, so RunText answers only for the latest Parse.
 */
#include "cadapi/text/tests/MTextTestSupport.h"

#include <filesystem>

#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/text/tests/TextTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "platform/win/CodePage.h"
#include "platform/server/KvPlatform.h"

namespace {

// A shape command byte holds the length in its high four bits and the direction in the low four,
// where 0 is along +X. Length 10 gives 0xA0; a length above 15 would not fit.
ShxTest::Shape Stroke(uint16_t code, uint8_t length) {
  ShxTest::Shape shape;
  shape.code = code;
  shape.commands = {static_cast<uint8_t>(length << 4)};
  return shape;
}

}  // namespace

// On the server a CString takes the bytes as they are; elsewhere they are converted to wide
// characters.
CString From936(const char* bytes) {
#ifdef KV_SERVER_FAMILY
  return CString(bytes);
#else
  return CString(WinMultiByteToWide(bytes, 936).c_str());
#endif
}

MTextFonts::MTextFonts() : m_previousFolder(Kv::GetShxFileDir()) {
  std::vector<ShxTest::Shape> narrow, wide, big, gap;
  for (uint16_t c = 0x20; c < 0x7F; ++c) {
    // A stroke of 8 pen units and a gap of 2 (pen up, 2 along X); the space only moves on.
    ShxTest::Shape spaced;
    spaced.code = c;
    // Both forms advance 10 units in all, 8 + 2 for a glyph and 10 for the space, so this font has
    // the same pitch as mfix.shx.
    spaced.commands = c == 0x20 ? ShxTest::Bytes{0x02, 0xA0} : ShxTest::Bytes{0x80, 0x02, 0x20};
    gap.push_back(spaced);
    narrow.push_back(Stroke(c, 10));
    // Twice as wide: two strokes of 10 pen units.
    ShxTest::Shape twice = Stroke(c, 10);
    // One command can move 15 units at most, so an advance of 20 takes two.
    twice.commands.push_back(0xA0);
    wide.push_back(twice);
  }
  ShxTest::Description bigDescription;
  bigDescription.below = 0;
  for (uint16_t code : {0xB0A1, 0xB0A2, 0xA3AC, 0xA3A8, 0xA3A9, 0xA1A3})
    big.push_back(Stroke(code, 10));
  const std::string dir = m_dir.Path();
  // A failed write returns with m_ok still false and the font folder unchanged; SetUp then reports
  // it.
  if (dir.empty() ||
      !ShxTest::WriteFile(dir + "/mfix.shx", ShxTest::ShapeFile(ShxTest::Description(), narrow)) ||
      !ShxTest::WriteFile(dir + "/mwide.shx", ShxTest::ShapeFile(ShxTest::Description(), wide)) ||
      !ShxTest::WriteFile(dir + "/mgap.shx", ShxTest::ShapeFile(ShxTest::Description(), gap)) ||
      !ShxTest::WriteFile(dir + "/mbig.shx", ShxTest::Bigfont(bigDescription, big)))
    return;
  const std::filesystem::path relative = std::filesystem::relative(
      std::filesystem::path(dir), std::filesystem::path(Kv::GetKvDrawPath()));
  // The folder must be set before the fonts are loaded, because LoadShxFile gets bare file names.
  Kv::SetShxDir(relative.string());
  m_fonts = std::make_unique<FontManagerScope>();
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  m_ok = manager->LoadShxFile("mfix.shx", false, false, nullptr) != 0 &&
         manager->LoadShxFile("mwide.shx", false, false, nullptr) != 0 &&
         manager->LoadShxFile("mgap.shx", false, false, nullptr) != 0 &&
         manager->LoadShxFile("mbig.shx", true, false, nullptr) != 0;
}

MTextFonts::~MTextFonts() {
  // The font manager scope ends while the scratch folder is still the font folder. Left to the
  // member destructors, it would end only after the folder had been switched back.
  m_fonts.reset();
  Kv::SetShxDir(m_previousFolder);
}

void MTextTest::SetUp() {
  // A fatal failure here ends SetUp with db still null, and googletest then does not run the test
  // body.
  ASSERT_TRUE(fonts.ok());
  KvTestStart::Program();
  // The kernel's scratch block, as the started kernel has it.
  Kv::GetTempMemoryBuffer()->AllocBuffer(MTextScratch::kBlockSize);
  db = std::make_unique<QyDbDatabase>();
  QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
  ASSERT_EQ(style.openStatus(), Qycore::eOk);
  ASSERT_EQ(style->setFileName(_T("mfix.shx")), Qycore::eOk);
  ASSERT_EQ(style->setBigFontFileName(_T("mbig.shx")), Qycore::eOk);
  // A size of 0 fixes no height in the style, so each text uses its own.
  ASSERT_EQ(style->setTextSize(0.0), Qycore::eOk);
}

// The database goes before the fonts its text style names, as the members are destroyed only after
// TearDown.
void MTextTest::TearDown() { db.reset(); }

std::unique_ptr<QyDbMText> MTextTest::MakeText(const TCHAR* contents, double width,
                                               int attachment) {
  auto text = std::make_unique<QyDbMText>();
  text->setTextStyle(db->textstyle());
  text->setContents(contents);
  text->setWidth(width);
  // The number is cast unchecked. The tests use 1 for top left, 5 for middle centre, 7 for bottom
  // left and 9 for bottom right.
  text->setAttachment(static_cast<QyDbMText::AttachmentPoint>(attachment));
  return text;
}

int MTextTest::Parse(const TCHAR* contents, int codePage) {
  // The lists are emptied first so that a test can parse several contents in turn. The result is
  // the number of paragraphs, empty ones included.
  runs.clear();
  formats.clear();
  paragraphs.clear();
  MTextSource source;
  source.contents = contents;
  return ParseMTextContents(runs, formats, paragraphs, source, codePage,
                            MTextScratch{scratch.data(), static_cast<int32_t>(scratch.size())});
}

std::string MTextTest::RunText(size_t index) const {
  const MTextRun& run = runs.at(index);
  // The start of a run is an offset into the scratch block, and its text is read up to the next
  // zero byte. An index out of range throws from at().
  return std::string(scratch.data() + run.start);
}

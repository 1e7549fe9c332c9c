// Opening shape files, unifonts, big fonts and the linetype shape file, and reading their shapes.
#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/fonts/KvShxFile.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/fonts/tests/ShxRecords.h"

using namespace ShxTest;

namespace {

class KvShxFileTest : public ::testing::Test {
 protected:
  // A failed write is reported here, but the path is returned all the same, so the Open that
  // follows fails as well.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = m_dir / name;
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }

  TempFolder m_dir;
};

Shape MakeShape(uint16_t code, Bytes commands, std::string name = "") {
  Shape shape;
  shape.code = code;
  shape.name = std::move(name);
  shape.commands = std::move(commands);
  return shape;
}

// What one Get call gave. The sizes start at -1, which tells "not set" from a real 0 or 2, and
// records holds the strokes as read right after the call.
struct Got {
  const stuShxPline* plines = nullptr;
  int width = -1, height = -1, extent = -1;
  std::vector<Record> records;
};

// Also used for shapes that do not exist, so Records is called with a null pointer too.
Got GetShape(KvShxFile& file, unsigned short code) {
  Got got;
  got.plines = file.Get(code, got.width, got.height, got.extent);
  got.records = Records(got.plines);
  return got;
}

}  // namespace

TEST_F(KvShxFileTest, ShapeFilesOfBothVersions) {
  Description desc;
  desc.above = 2;  // the larger of the two becomes the ascend
  desc.below = 10;
  const std::vector<Shape> shapes = {MakeShape(65, {0x14, 0x10}, "Letter_A"),
                                     MakeShape(66, {0x10}, "B")};
  for (char digit : {'0', '1'}) {
    KvShxFile file;
    ASSERT_TRUE(file.Open(Write("shapes.shx", ShapeFile(desc, shapes, digit))));
    EXPECT_EQ(file.GetShxFileFormat(), KvShxFile::kShapeFormat);
    EXPECT_EQ(file.GetShxFileVersion(), digit == '0' ? KvShxFile::kShapes10 : KvShxFile::kShapes11);
    EXPECT_EQ(file.GetAscend(), 10);
    EXPECT_EQ(file.GetDescend(), 2);
    const Got a = GetShape(file, 65);
    ASSERT_EQ(a.records.size(), 1u);
    // A command byte holds the length in its high half and the direction in its low half: 0x14 is
    // one unit up, 0x10 one unit right. Coordinates come out at twice the units, hence (0,2) and
    // then (2,2).
    EXPECT_EQ(a.records[0].points, Points({{0, 0}, {0, 2}, {2, 2}}));
    EXPECT_EQ(a.width, 2);
    // The height is twice the ascend, 2 * 10, whatever the shape itself draws.
    EXPECT_EQ(a.height, 20);
    EXPECT_EQ(a.extent, 2);
    unsigned short code = 99;
    EXPECT_TRUE(file.GetQwmFormSymbolName("letter_a", code));
    EXPECT_EQ(code, 65);
    EXPECT_FALSE(file.GetQwmFormSymbolName("C", code));
    // A failed lookup overwrites the code with 0; the 65 found before does not stay.
    EXPECT_EQ(code, 0);
  }
}

TEST_F(KvShxFileTest, IndexRules) {
  // The description's number is never a shape; of two entries with one number the first is
  // used; a definition of 4096 bytes or more is not read, and the ones after it still are.
  Bytes huge(4100, 0x10);
  const std::vector<Shape> shapes = {MakeShape(70, {0x10}), MakeShape(70, {0x20}),
                                     MakeShape(71, huge), MakeShape(72, {0x30})};
  KvShxFile file;
  // The last argument, 7, is the number given to the description entry.
  ASSERT_TRUE(file.Open(Write("rules.shx", ShapeFile(Description(), shapes, '0', 7))));
  EXPECT_EQ(GetShape(file, 7).plines, nullptr);
  // The first entry 70 moves one unit, which is 2; the second would give 4.
  EXPECT_EQ(GetShape(file, 70).width, 2);
  const Got tooLong = GetShape(file, 71);
  EXPECT_EQ(tooLong.plines, nullptr);
  EXPECT_EQ(tooLong.width, -1);  // nothing read, nothing set
  // Three units are 6, so the skipped definition has not shifted where the next one is read.
  EXPECT_EQ(GetShape(file, 72).width, 6);
  EXPECT_EQ(GetShape(file, 73).plines, nullptr);
}

TEST_F(KvShxFileTest, ShapesAreCachedUntilClose) {
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("c.shx", ShapeFile(Description(), {MakeShape(1, {0x10}, "ONE"),
                                                                 MakeShape(2, {0x02, 0x10})}))));
  const Got first = GetShape(file, 1);
  const Got second = GetShape(file, 1);
  ASSERT_NE(first.plines, nullptr);
  // The same pointer shows that the strokes were not built again; the sizes have to be kept with
  // them, since the second call must still set the width.
  EXPECT_EQ(first.plines, second.plines);
  EXPECT_EQ(second.width, 2);
  // A shape that draws nothing still gives its advance.
  const Got blank = GetShape(file, 2);
  EXPECT_EQ(blank.plines, nullptr);
  // 0x02 lifts the pen, so the unit after it moves without a stroke.
  EXPECT_EQ(blank.width, 2);

  file.Close();
  // Shape 1 was in the cache, so this shows that Close drops the cached strokes as well as the
  // index.
  EXPECT_EQ(GetShape(file, 1).plines, nullptr);
  // The names stay until the next open.
  unsigned short code = 0;
  EXPECT_TRUE(file.GetQwmFormSymbolName("one", code));
  EXPECT_EQ(code, 1);
}

TEST_F(KvShxFileTest, ManyEntriesAreIndexedWithoutNames) {
  std::vector<Shape> shapes;
  // 300 shapes are just too many for names to be kept; the 299 left after pop_back below are few
  // enough. Shapes are found by number in both cases.
  for (uint16_t i = 1; i <= 300; ++i)
    shapes.push_back(MakeShape(i, {0x10}, "S" + std::to_string(i)));
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("many.shx", ShapeFile(Description(), shapes))));
  EXPECT_NE(GetShape(file, 300).plines, nullptr);
  unsigned short code = 0;
  EXPECT_FALSE(file.GetQwmFormSymbolName("S5", code));

  shapes.pop_back();
  // The same object opens another file without a Close in between, and the new index replaces the
  // old one.
  ASSERT_TRUE(file.Open(Write("fewer.shx", ShapeFile(Description(), shapes))));
  EXPECT_TRUE(file.GetQwmFormSymbolName("s5", code));
  EXPECT_EQ(code, 5);
}

TEST_F(KvShxFileTest, SubshapesShareThePenAndTheScale) {
  const std::vector<Shape> shapes = {
      MakeShape(1, {0x10, 0x07, 2, 0x10}), MakeShape(2, {0x14}), MakeShape(3, {0x04, 3, 0x07, 2}),
      MakeShape(4, {0x10, 0x07, 9, 0x10}),  // 9 does not exist
  };
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("sub.shx", ShapeFile(Description(), shapes))));
  Got got = GetShape(file, 1);
  // The call of shape 2 splits the drawing into three strokes: the one before it, the subshape's
  // own and the one after it. Each starts where the pen stood, so the subshape begins at (2,0) and
  // the rest goes on from (2,2).
  ASSERT_EQ(got.records.size(), 3u);
  EXPECT_EQ(got.records[0].points, Points({{0, 0}, {2, 0}}));
  EXPECT_EQ(got.records[1].points, Points({{2, 0}, {2, 2}}));
  EXPECT_EQ(got.records[2].points, Points({{2, 2}, {4, 2}}));
  EXPECT_EQ(got.width, 4);

  got = GetShape(file, 3);
  ASSERT_EQ(got.records.size(), 1u);
  // 0x04 multiplies the scale by 3 before the call, so the subshape's single unit up becomes 3
  // units, 6 in coordinates.
  EXPECT_EQ(got.records[0].points, Points({{0, 0}, {0, 6}}));

  got = GetShape(file, 4);
  // The call of the unknown shape 9 is skipped and drawing goes on: 2 before it and 2 after it.
  EXPECT_EQ(got.width, 4);
}

TEST_F(KvShxFileTest, SubshapeChainsThatCallThemselvesEnd) {
  const std::vector<Shape> shapes = {
      MakeShape(5, {0x10, 0x07, 5}),
      MakeShape(6, {0x10, 0x07, 7}),
      MakeShape(7, {0x10, 0x07, 6}),
  };
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("loop.shx", ShapeFile(Description(), shapes))));
  // The shape itself plus the nested calls allowed below it. Each level draws its one stroke, 2
  // wide, before it calls on, so strokes and width both count the levels.
  const int calls = KvShxFile::kMaxSubshapeDepth + 1;
  Got got = GetShape(file, 5);
  EXPECT_EQ(got.width, 2 * calls);
  EXPECT_EQ(got.records.size(), size_t(calls));
  got = GetShape(file, 6);
  EXPECT_EQ(got.width, 2 * calls);
}

// A shape that calls itself a few times at each depth would be drawn exponentially often
// (ten calls a level took minutes): the subshapes one shape draws are bounded, per shape.
TEST_F(KvShxFileTest, ShapesThatCallThemselvesOftenDrawBoundedSubshapes) {
  Bytes often = {0x10};
  // Three calls of itself per level; with the depth limit alone the number of drawings would grow
  // as a power of 3.
  for (int i = 0; i < 3; ++i) often.insert(often.end(), {0x07, 8});
  const std::vector<Shape> shapes = {MakeShape(8, often), MakeShape(1, {0x10, 0x07, 2}),
                                     MakeShape(2, {0x14})};
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("often.shx", ShapeFile(Description(), shapes))));
  // The outer shape is not a subshape call and adds one to the bound. Each drawing leaves one
  // stroke and 2 of width.
  const int drawn = KvShxFile::kMaxSubshapeCalls + 1;
  Got got = GetShape(file, 8);
  EXPECT_EQ(got.records.size(), size_t(drawn));
  EXPECT_EQ(got.width, 2 * drawn);
  // The next shape has its own bound.
  got = GetShape(file, 1);
  // Had the count been carried over from shape 8, the call of shape 2 would be refused and one
  // stroke would remain.
  EXPECT_EQ(got.records.size(), 2u);
}

TEST_F(KvShxFileTest, Unifont) {
  Description desc;
  desc.above = 8;
  desc.below = 2;
  desc.modes = 2;
  const std::vector<Shape> shapes = {
      MakeShape(0x4E2D, {0x14, 0x07, 0, 0x41}),  // subshape by one byte after a 0
      MakeShape(0x41, {0x10}),
      MakeShape(0xB0, {0x07, 0x41, 0x10}),
  };
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("uni.shx", Unifont(desc, shapes))));
  EXPECT_EQ(file.GetShxFileFormat(), KvShxFile::kUnifontFormat);
  EXPECT_EQ(file.GetShxFileVersion(), KvShxFile::kUnifontVersion);
  EXPECT_EQ(file.GetAscend(), 8);
  EXPECT_EQ(file.GetDescend(), 2);
  Got got = GetShape(file, 0x4E2D);
  ASSERT_EQ(got.records.size(), 2u);
  // The subshape starts where 0x14 left the pen, at (0,2).
  EXPECT_EQ(got.records[1].points, Points({{0, 2}, {2, 2}}));
  EXPECT_EQ(got.height, 16);
  got = GetShape(file, 0xB0);
  // Here the subshape number 0x41 follows 0x07 directly, without the 0, and both forms must work:
  // 2 from the subshape and 2 from the stroke after it.
  EXPECT_EQ(got.width, 4);
  // Unifonts have no names.
  unsigned short code = 0;
  EXPECT_FALSE(file.GetQwmFormSymbolName("", code));

  // Modes above 2, or an ascend below the descend, are not unifonts.
  desc.modes = 3;
  EXPECT_FALSE(file.Open(Write("uni3.shx", Unifont(desc, shapes))));
  // A refused Open also leaves nothing of the unifont that was open before, which did have 0x41.
  EXPECT_EQ(GetShape(file, 0x41).plines, nullptr);
  // Modes are back in the accepted range, so only the ascend of 1 under the descend of 2 can cause
  // the next refusal.
  desc.modes = 0;
  desc.above = 1;
  EXPECT_FALSE(file.Open(Write("uni4.shx", Unifont(desc, shapes))));
}

TEST_F(KvShxFileTest, Bigfont) {
  Description desc;
  desc.above = 3;
  desc.below = 12;
  Bytes tooLong(4200, 0x10);
  const std::vector<Shape> shapes = {
      MakeShape(0xB0A1, {0x10, 0x07, 0, 0x81, 0x40, 0x10}),  // subshape by two bytes after a 0
      MakeShape(0x8140, {0x14}),
      MakeShape(0xB0A2, tooLong),
      MakeShape(0x41, {0x30}),
  };
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("big.shx", Bigfont(desc, shapes))));
  EXPECT_EQ(file.GetShxFileFormat(), KvShxFile::kBigfontFormat);
  EXPECT_EQ(file.GetShxFileVersion(), KvShxFile::kBigfontVersion);
  // As in shape files, the larger of the two numbers is the ascend, even though it was given as
  // below.
  EXPECT_EQ(file.GetAscend(), 12);
  EXPECT_EQ(file.GetDescend(), 3);
  Got got = GetShape(file, 0xB0A1);
  ASSERT_EQ(got.records.size(), 3u);
  // The two bytes after the 0 are read high byte first: 0x81, 0x40 name shape 0x8140.
  EXPECT_EQ(got.records[1].points, Points({{2, 0}, {2, 2}}));
  EXPECT_EQ(got.width, 24);  // every shape advances by twice the ascend
  EXPECT_EQ(got.height, 24);
  EXPECT_EQ(GetShape(file, 0xB0A2).plines, nullptr);  // its index entry was left out
  // The pen moves only 6 here, yet the advance is again 2 * 12.
  EXPECT_EQ(GetShape(file, 0x41).width, 24);
}

TEST_F(KvShxFileTest, BigfontKeepsTheEntriesBeforeAShortIndex) {
  Bytes bytes = Bigfont(Description(), {MakeShape(0xB0A1, {0x10}), MakeShape(0xB0A2, {0x20})});
  // Claim far more entries than there are: the rest of the file is read as entries until
  // it ends.
  bytes[27] = 0xFF;
  bytes[28] = 0x00;
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("short.shx", bytes)));
  // The definitions behind the index are taken for entries too, and the two real ones must still
  // lead to their shapes.
  EXPECT_NE(GetShape(file, 0xB0A1).plines, nullptr);
  EXPECT_NE(GetShape(file, 0xB0A2).plines, nullptr);
}

TEST_F(KvShxFileTest, LinetypeShapeFile) {
  // The file is not examined for its kind: the index is fixed.
  Bytes bytes(140, 0);
  const Bytes track = {0x00, 0x10, 0x14, 0x10, 0x00};
  // Offset 60 falls where the fixed index looks for shape 130. Its strokes between the zeros go 2
  // right, 2 up and 2 right, which gives the spread of 4 below.
  std::copy(track.begin(), track.end(), bytes.begin() + 60);
  KvShxFile file;
  ASSERT_TRUE(file.Open(Write("LTYPESHP.SHX", bytes)));
  EXPECT_EQ(file.GetShxFileFormat(), KvShxFile::kLtypeShpFormat);
  EXPECT_EQ(file.GetShxFileVersion(), KvShxFile::kLtypeShpVersion);
  // Ascend and descend are fixed as well, since the file holds only zeros there; the height is
  // again twice the ascend.
  EXPECT_EQ(file.GetAscend(), 50);
  EXPECT_EQ(file.GetDescend(), 0);
  const Got got = GetShape(file, 130);
  EXPECT_EQ(got.width, got.extent);  // shapes advance by their spread
  EXPECT_EQ(got.extent, 4);
  EXPECT_EQ(got.height, 100);
  unsigned short code = 0;
  // The names come from the fixed index too, as the file contains none, and case does not matter.
  EXPECT_TRUE(file.GetQwmFormSymbolName("amzigzag", code));
  EXPECT_EQ(code, 135);
  EXPECT_TRUE(file.GetQwmFormSymbolName("Track1", code));
  EXPECT_EQ(code, 130);
}

TEST_F(KvShxFileTest, FilesOfNoKnownKindAreRefused) {
  Bytes wrongDigit = ShapeFile(Description(), {MakeShape(1, {0x10})});
  // Byte 20 is the last digit of the version in the header, where only '0' and '1' are known.
  wrongDigit[20] = '2';
  Bytes noEntries = ShapeFile(Description(), {MakeShape(1, {0x10})});
  // Bytes 28 and 29 hold the number of entries.
  noEntries[28] = 0;
  noEntries[29] = 0;
  Description flat;
  flat.above = 0;
  flat.below = 0;
  const Bytes cases[] = {
      {},
      Bytes(40, 'x'),
      wrongDigit,
      noEntries,
      ShapeFile(flat, {MakeShape(1, {0x10})}),  // no height
      ShapeFile(Description(), {}),             // only the description: nothing indexed
  };
  int i = 0;
  for (const Bytes& bytes : cases) {
    // A new object for each case, so that no state of an earlier refusal can affect the next.
    KvShxFile file;
    EXPECT_FALSE(file.Open(Write("bad" + std::to_string(i) + ".shx", bytes))) << i;
    ++i;
  }
  KvShxFile file;
  EXPECT_FALSE(file.Open(m_dir / "missing.shx"));
  // The folder itself exists but is no file, which must fail like a missing one.
  EXPECT_FALSE(file.Open(m_dir.Path()));
}

TEST_F(KvShxFileTest, PerFileTablesOfTheManager) {
  const Bytes big = Bigfont(Description(), {MakeShape(0xB0A1, {0x10})});
  KvShxFile gbc;
  ASSERT_TRUE(gbc.Open(Write("GBCBIG.SHX", big)));
  // For this file name the table overrides the ascend in the file, and upper case matches too.
  EXPECT_EQ(gbc.GetAscend(), 92);
  EXPECT_DOUBLE_EQ(gbc.GetSpaceWidth(), 0.95);
  const Got got = GetShape(gbc, 0xB0A1);
  // The width is the table's own and not the usual twice the ascend, which would be 184; the
  // height still follows that rule.
  EXPECT_EQ(got.width, 134);
  EXPECT_EQ(got.height, 184);

  // Both fonts below have the same bytes, so a different space width can come only from the file
  // name; 0.5 is what a name without an entry gets.
  const Bytes shapes = ShapeFile(Description(), {MakeShape(1, {0x10})});
  KvShxFile txt;
  ASSERT_TRUE(txt.Open(Write("txt.shx", shapes)));
  EXPECT_DOUBLE_EQ(txt.GetSpaceWidth(), 1.0);
  KvShxFile other;
  ASSERT_TRUE(other.Open(Write("other.shx", shapes)));
  EXPECT_DOUBLE_EQ(other.GetSpaceWidth(), 0.5);
  EXPECT_EQ(GetShape(other, 1).width, 2);
}

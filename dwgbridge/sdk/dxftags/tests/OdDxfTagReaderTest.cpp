// The groups of a DXF file, read without a database: a binary file's groups come out as the
// text form holds them (numbers as decimal text, chunks as hexadecimal, control characters and
// carets in caret notation), whichever code width the file uses; a group the data cuts or that
// is malformed is refused with its place, and a text file's last line without its line end is
// taken as cut unless it ends the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dwgbridge/sdk/dxftags/OdDxfTagReader.h"
#include "geometry/kit/OdError.h"

namespace {

// A binary file: the sentinel, then each group's code (one byte, or 255 and two bytes, when
// oneByte; else two bytes) and its value bytes as given.
struct BinGroup {
  int code;
  std::string value;
};

std::string Binary(const std::vector<BinGroup>& groups, bool oneByte) {
  std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
  for (const BinGroup& g : groups) {
    if (oneByte && g.code < 255) {
      out += static_cast<char>(g.code);
    } else {
      if (oneByte) out += '\xff';
      out += static_cast<char>(g.code & 255);
      out += static_cast<char>((g.code >> 8) & 255);
    }
    out += g.value;
  }
  return out;
}

std::string Little(uint64_t v, int bytes) {
  std::string out;
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 255);
  return out;
}
std::string I16(int v) { return Little(static_cast<uint16_t>(v), 2); }
std::string I32(int64_t v) { return Little(static_cast<uint32_t>(v), 4); }
std::string I64(int64_t v) { return Little(static_cast<uint64_t>(v), 8); }
std::string F64(double d) {
  uint64_t v = 0;
  std::memcpy(&v, &d, sizeof v);
  return Little(v, 8);
}
std::string Str(const std::string& s) { return s + std::string(1, '\0'); }
std::string Chunk(const std::string& bytes) {
  return std::string(1, static_cast<char>(bytes.size())) + bytes;
}

// A group as read, kept apart from the reader's store.
struct Group {
  int code;
  std::string value;
  int dims;
  OdGePoint3d point;
};

bool Same(const OdGePoint3d& a, const OdGePoint3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

std::vector<Group> ReadAll(const std::string& data, bool* binary = nullptr) {
  OdDxfTagReader reader(data.data(), data.size());
  if (binary) *binary = reader.binary();
  std::vector<Group> out;
  for (OdDxfTag tag; reader.next(tag);) {
    EXPECT_LE(tag.end, data.size());
    out.push_back({tag.code, std::string(tag.value), tag.dims, tag.point});
  }
  EXPECT_EQ(reader.position(), data.size());
  return out;
}

std::string ErrorOf(const std::string& data) {
  try {
    ReadAll(data);
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eBadDxfFile);
    return e.detail();
  }
  return "";
}

TEST(DxfTagReader, BinaryGroupsComeOutAsTheTextFormHoldsThem) {
  struct Case {
    const char* what;
    BinGroup group;
    const char* text;
  } cases[] = {
      {"a string", {0, Str("SECTION")}, "SECTION"},
      {"an empty string", {1, Str("")}, ""},
      {"a string with a line break", {1, Str("two\nlines\r")}, "two^Jlines^M"},
      {"carets of the text", {1, Str("a^Jb^ c^")}, "a^ Jb^  c^"},
      {"a handle", {5, Str("1F")}, "1F"},
      {"a flag of one byte", {290, "\x01"}, "1"},
      {"a byte above 127", {291, "\xC8"}, "200"},
      {"a 16-bit integer", {62, I16(-7)}, "-7"},
      {"an 8-bit code held in two bytes", {280, I16(3)}, "3"},
      {"a 32-bit integer", {90, I32(70000)}, "70000"},
      {"a negative 32-bit integer", {420, I32(-1)}, "-1"},
      {"a 64-bit integer", {160, I64(int64_t{1} << 40)}, "1099511627776"},
      {"a double", {40, F64(1.25)}, "1.25"},
      {"a tiny double", {41, F64(1e-300)}, "1e-300"},
      {"an angle", {50, F64(-90)}, "-90"},
      {"a chunk", {310, Chunk("\x01\xfe\xff")}, "01FEFF"},
      {"an empty chunk", {310, Chunk("")}, ""},
      {"extended data text", {1000, Str("x")}, "x"},
      {"an extended 16-bit integer", {1070, I16(300)}, "300"},
      {"an extended 32-bit integer", {1071, I32(-70000)}, "-70000"},
      {"an extended double", {1040, F64(0.5)}, "0.5"},
      {"an extended chunk", {1004, Chunk("\x0a")}, "0A"},
      {"an unknown code", {5005, Str("kept")}, "kept"},
  };
  for (const Case& c : cases) {
    for (bool oneByte : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (oneByte ? ", one-byte codes" : ", two-byte codes"));
      const auto groups = ReadAll(Binary({{0, Str("SECTION")}, c.group}, oneByte));
      ASSERT_EQ(groups.size(), 2u);
      EXPECT_EQ(groups[1].code, c.group.code);
      EXPECT_EQ(groups[1].value, c.text);
    }
  }
}

TEST(DxfTagReader, PointsGatherTheirCoordinatesInBothForms) {
  for (bool oneByte : {true, false}) {
    const auto groups = ReadAll(Binary({{0, Str("LINE")},
                                        {10, F64(1.5)},
                                        {20, F64(-2)},
                                        {30, F64(3)},
                                        {11, F64(4)},
                                        {21, F64(5)},
                                        {40, F64(6)},
                                        {1010, F64(7)},
                                        {1020, F64(8)},
                                        {1030, F64(9)}},
                                       oneByte));
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[1].dims, 3);
    EXPECT_TRUE(Same(groups[1].point, OdGePoint3d(1.5, -2, 3)));
    EXPECT_EQ(groups[2].dims, 2);
    EXPECT_TRUE(Same(groups[2].point, OdGePoint3d(4, 5, 0)));
    EXPECT_EQ(groups[3].code, 40);
    EXPECT_TRUE(Same(groups[4].point, OdGePoint3d(7, 8, 9)));
  }
  const auto text = ReadAll("0\nLINE\n10\n1.5\n20\n-2\n30\n3\n11\n4\n21\n5\n40\n6\n");
  ASSERT_EQ(text.size(), 4u);
  EXPECT_TRUE(Same(text[1].point, OdGePoint3d(1.5, -2, 3)));
  EXPECT_EQ(text[2].dims, 2);
  // Comments stand anywhere, also between a point's coordinates.
  const auto commented = ReadAll("0\nLINE\n10\n1\n999\nnote\n20\n2\n999\nz\n30\n3\n");
  ASSERT_EQ(commented.size(), 2u);
  EXPECT_TRUE(Same(commented[1].point, OdGePoint3d(1, 2, 3)));
}

// The first group is a 0 group: with two-byte codes its second byte is zero, with one-byte
// codes it is the first letter of the section's name. Whatever version the header names, the
// layout tells the width.
TEST(DxfTagReader, TheCodeWidthIsToldByTheFirstGroupWhateverTheVersion) {
  for (const char* version : {"AC1009", "AC1015", "AC1032"}) {
    const std::vector<BinGroup> groups = {{0, Str("SECTION")},  {2, Str("HEADER")},
                                          {9, Str("$ACADVER")}, {1, Str(version)},
                                          {9, Str("$X")},       {1000, Str("above one byte")},
                                          {0, Str("ENDSEC")},   {0, Str("EOF")}};
    bool binary = false;
    const auto one = ReadAll(Binary(groups, true), &binary);
    EXPECT_TRUE(binary);
    const auto two = ReadAll(Binary(groups, false));
    ASSERT_EQ(one.size(), groups.size()) << version;
    ASSERT_EQ(two.size(), groups.size()) << version;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      EXPECT_EQ(one[i].code, groups[i].code) << version << " " << i;
      EXPECT_EQ(two[i].code, groups[i].code) << version << " " << i;
      EXPECT_EQ(one[i].value, two[i].value) << version << " " << i;
    }
  }
  // A file that is not binary is text, also with the sentinel anywhere but at its start.
  bool binary = true;
  ReadAll("0\nEOF\n", &binary);
  EXPECT_FALSE(binary);
  EXPECT_NE(ErrorOf("0\nAutoCAD Binary DXF\r\n\x1a"), "");
}

// Every prefix of a binary file either ends between two groups, or is refused naming the byte
// where the cut group starts; the reader never reads beyond the data (the sanitizers watch).
TEST(DxfTagReader, ACutOrMalformedBinaryGroupIsRefusedWithItsOffset) {
  for (bool oneByte : {true, false}) {
    const std::string data = Binary({{0, Str("SECTION")},
                                     {2, Str("ENTITIES")},
                                     {0, Str("LINE")},
                                     {62, I16(3)},
                                     {90, I32(5)},
                                     {290, "\x01"},
                                     {160, I64(9)},
                                     {10, F64(1)},
                                     {20, F64(2)},
                                     {30, F64(3)},
                                     {310, Chunk("\x01\x02\x03")},
                                     {1000, Str("xd")},
                                     {1004, Chunk("\x04")}},
                                    oneByte);
    const std::size_t whole = ReadAll(data).size();
    ASSERT_EQ(whole, 11u);
    std::size_t ended = 0, refused = 0;
    for (std::size_t cut = 22; cut <= data.size(); ++cut) {
      const std::string part = data.substr(0, cut);
      // Copied to memory of exactly its size, so that a read beyond it is seen.
      std::vector<char> exact(part.begin(), part.end());
      OdDxfTagReader reader(exact.data(), exact.size());
      try {
        std::size_t n = 0;
        for (OdDxfTag tag; reader.next(tag);) ++n;
        EXPECT_LE(n, whole);
        ++ended;
      } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eBadDxfFile);
        EXPECT_NE(e.detail().find(" at byte "), std::string::npos) << e.detail();
        ++refused;
      }
    }
    // At the start, after each group, and after the point's y (its z may be missing).
    EXPECT_EQ(ended, whole + 2);
    EXPECT_GT(refused, 40u);
  }
  struct Case {
    const char* what;
    std::vector<BinGroup> groups;
    bool oneByte;
    const char* error;
  } cases[] = {
      {"a string without its end", {{0, "LINE"}}, false, "the file ends inside a group at byte 22"},
      {"a chunk beyond the data",
       {{0, Str("LINE")}, {310, "\x09\x01"}},
       false,
       "the file ends inside a group at byte 29"},
      {"a point without its y",
       {{0, Str("LINE")}, {10, F64(1)}, {40, F64(2)}},
       false,
       "a point without its y at byte 29"},
      {"a coordinate that is not finite",
       {{0, Str("LINE")}, {10, F64(std::numeric_limits<double>::quiet_NaN())}, {20, F64(0)}},
       false,
       "a number expected for group 10 at byte 29"},
      {"an escape without its code",
       {{0, Str("LINE")}, {1000, ""}},
       true,
       "the file ends inside a group at byte 28"},
      {"a value of two bytes cut", {{0, Str("LINE")}, {62, "\x01"}}, true, "at byte 28"},
  };
  for (const Case& c : cases) {
    std::string data = Binary(c.groups, c.oneByte);
    if (c.groups.back().code == 1000) data.pop_back();  // the escape's code cut
    EXPECT_NE(ErrorOf(data).find(c.error), std::string::npos) << c.what << ": " << ErrorOf(data);
  }
}

// In a text file a last line without its line end may be the start of a longer value: the
// group is refused as cut, unless it is the end of the file, which often lacks one.
TEST(DxfTagReader, ATextFilesLastLineWithoutItsEndIsCutUnlessItEndsTheFile) {
  struct Case {
    const char* text;
    bool refused;
  } cases[] = {
      {"0\nEOF", false},
      {"0\r\nEOF\r", false},
      {"0\nSECTION\n2\nENTITIES\n", false},
      {"0\nSECTION\n2\nENTIT", true},
      {"0\nSECTION\n10\n1.25\n20\n2", true},
      {"0\nSECTION\n2", true},
      {"0\nSECTION\n2\n", true},
      {"0\nEO", true},
      {"\xEF\xBB\xBF"
       "0\nEOF\n",
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(!ErrorOf(c.text).empty(), c.refused) << c.text;
  EXPECT_EQ(ErrorOf("0\nSECTION\n2\nENTIT"), "the file ends inside a group at line 3");
  EXPECT_EQ(ErrorOf("0\nLINE\nx\n1\n"), "a group code expected at line 3");
  // A count is checked against the groups the data after it can hold.
  const std::string text = "0\nLINE\n90\n7\n10\n0\n20\n0\n";
  OdDxfTagReader reader(text.data(), text.size());
  OdDxfTag tag;
  ASSERT_TRUE(reader.next(tag));
  ASSERT_TRUE(reader.next(tag));
  EXPECT_EQ(reader.groupsAfter(tag), (text.size() - (text.find("90\n7") + 4)) / 4 + 1);
}

}  // namespace

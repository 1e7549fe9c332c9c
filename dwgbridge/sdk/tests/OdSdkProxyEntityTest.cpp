// The kit's proxy entities and the text primitives of stored graphics: struct-packed texts give
// the strings, placements and styles ezdxf's ProxyGraphic finds; a string without its zero
// ends the stream; a proxy read from a file takes its names from the class entry it names,
// draws its graphics, keeps its bytes through R2000 and R2013 files that ezdxf reads back, and
// sizes beyond the data are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/tests/GiRecorder.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "dwgbridge/sdk/OdGi.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// Decodes stored-graphics streams and reads drawings with proxy entities, then compares the result
// with ezdxf's reading or with values built by hand. The stream tests take bytes from the Python
// script or from the small little-endian packers, and a recorder turns the decoder's callbacks
// into lines of words that are compared within this tolerance. The fixture tests work on DXF text:
// they read a small drawing, write it in the R2000 and R2013 forms and read that again, so that a
// loss in either direction shows. The packers serve both kinds of test.
constexpr double kTol = 1e-9;

// Packs one primitive of each text kind between a line and a circle, writes the stream and
// prints ezdxf's texts: string, insert, height, width, rotation, oblique and style.
const char* const kTextScript = R"(import sys, struct
from ezdxf.proxygraphic import ProxyGraphic
def prim(kind, body): return struct.pack("<2L", 8 + len(body), kind) + body
def d(*v): return struct.pack("<%dd" % len(v), *v)
def L(*v): return struct.pack("<%dL" % len(v), *v)
def ps(t):
    b = t.encode("utf8") + b"\0"
    return b + b"\0" * (-len(b) % 4)
def pus(t):
    b = t.encode("utf_16_le") + b"\0\0"
    return b + b"\0" * (-len(b) % 4)
place = d(1, 2, 0) + d(0, 0, 1) + d(0, 1, 0)
style = d(2.5, 0.8, 0.2, 1.0) + L(1, 0, 0, 0, 0)
prims = [
    prim(6, L(2) + d(0, 0, 0, 3, 0, 0)),
    prim(10, place + d(1.5, 0.7, 0.1) + ps("Plain")),
    prim(11, place + ps("Styled text") + struct.pack("<2l", -1, 0) + style + ps("txt.shx") + ps("bigfont.shx")),
    prim(36, d(4, 5, 0) + d(0, 0, 1) + d(1, 1, 0) + d(2, 1, 0) + pus("Wide \u00e9\u4e2d")),
    prim(38, place + pus("Unicode styled") + struct.pack("<2l", 14, 0) + style + L(1, 0, 134, 2) + pus("SimSun") + pus("simsun.ttf") + pus("")),
    prim(2, d(1, 2, 0, 5, 0, 0, 1)),
]
body = b"".join(prims)
data = struct.pack("<2L", 8 + len(body), len(prims)) + body
open(sys.argv[1], "wb").write(data)
for e in ProxyGraphic(data).virtual_entities():
    if e.dxftype() != "TEXT": continue
    print("TEXT", e.dxf.text.encode("unicode_escape").decode(), *("%.12g" % v for v in (*e.dxf.insert, e.dxf.height, e.dxf.width, e.dxf.rotation, e.dxf.oblique)), e.dxf.get("style", "Standard"))
)";

// The script prints with the same twelve digits, which for values below a hundred leave at least
// ten decimals, finer than the tolerance. Adding 0.0 turns a negative zero into a plain one.
std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", v + 0.0);
  return text;
}

std::string Escaped(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    char code[16];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(code, sizeof code, c < 0x100 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

// Writes each text as the script prints it; a styled text shows its font file as its style.
class TextRecorder : public GiRecorder {
 public:
  std::string out;
  std::vector<std::wstring> styled;
  // Copies in the order the styled texts arrive. The printed line holds only size, width, oblique
  // angle and font file, while the test also looks at the big font, typeface, charset and flags.
  std::vector<OdGiTextStyle> styles;
  // Counts the drawn primitives that are not texts, which tells a test whether the decoder went on
  // after a text or stopped there.
  std::size_t others = 0;
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override { ++others; }
  void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override { ++others; }
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                   int) override {
    ++others;
  }
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, int) override {
    ++others;
  }
  void polyline(std::size_t, const OdGePoint3d*, const OdGeVector3d*) override { ++others; }
  void polygon(std::size_t, const OdGePoint3d*) override { ++others; }
  void shell(std::size_t, const OdGePoint3d*, std::size_t, const int32_t*) override { ++others; }
  // Standard is also what the script prints for a text without a style, so the unstyled kinds
  // compare equal.
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& message) override {
    line(Escaped(message.wide()), p, height, width, direction, oblique, "Standard");
  }
  // A negative length leaves the end to the terminating zero; otherwise the text ends at the
  // length or at a zero, whichever comes first. The script packs -1 for one styled text and 14,
  // the length of "Unicode styled", for the other. The length is tested before the character so
  // that nothing past it is read. The style must not be null.
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d& direction,
            const wchar_t* message, int32_t length, bool, const OdGiTextStyle* style) override {
    std::wstring collected;
    for (int32_t i = 0; (length < 0 || i < length) && message[i] != 0; ++i) collected += message[i];
    styled.push_back(collected);
    styles.push_back(*style);
    line(Escaped(collected), p, style->textSize, style->xScale, direction, style->obliquingAngle,
         style->fileName.utf8());
  }
  // Angles arrive in radians or as a direction and leave in degrees. atan2 gives -180 to 180, so a
  // negative rotation is moved up by a full turn: direction (0, -1) gives -90 and then 270, while
  // the script's (1, 1) stays at 45.
  void line(const std::string& text, const OdGePoint3d& p, double height, double width,
            const OdGeVector3d& direction, double oblique, const std::string& style) {
    const double degree = 180 / std::acos(-1.0);
    double rotation = std::atan2(direction.y, direction.x) * degree;
    if (rotation < 0) rotation += 360;
    out += "TEXT " + text;
    for (double v : {p.x, p.y, p.z, height, width, rotation, oblique * degree}) out += " " + Num(v);
    out += " " + style + "\n";
  }
};

// Compares word by word, so spacing and line ends do not matter and a string with a space in it is
// simply two words. The function has to return void because the ASSERT macros leave it with a bare
// return; a failure ends this helper but not the test that called it.
void ExpectSameWords(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string x, y;
  while (true) {
    // Both streams are read before either result is tested, which keeps them in step and makes a
    // missing word on one side fail instead of ending the loop early.
    const bool moreA = static_cast<bool>(a >> x), moreB = static_cast<bool>(b >> y);
    ASSERT_EQ(moreA, moreB) << got << "---\n" << want;
    if (!moreA) break;
    char* endX = nullptr;
    char* endY = nullptr;
    const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
    // A pair counts as numbers only if strtod uses up both words: 2.5 against 2.50000000001
    // passes, while txt.shx has to match letter for letter.
    if (*endX == '\0' && *endY == '\0' && endX != x.c_str() && endY != y.c_str())
      ASSERT_NEAR(u, v, kTol) << got << "---\n" << want;
    else
      ASSERT_EQ(x, y) << got << "---\n" << want;
  }
}

// Built from the string's begin and end, so zero bytes inside it are kept.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Low byte first whatever the machine's order: 300 gives 2C 01 00 00.
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255),
                     static_cast<char>(v >> 16 & 255), static_cast<char>(v >> 24 & 255)};
}
// memcpy takes the bits of the double without converting its value, and the shifts write them low
// byte first. 1.0 has the bits 3FF0000000000000 and so gives six zero bytes, then F0 and 3F.
std::string F64(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out += static_cast<char>(bits >> (8 * i) & 255);
  }
  return out;
}
// The size counts its own eight header bytes, so an empty body gives 8 and a circle of seven
// doubles gives 64.
std::string Prim(uint32_t kind, const std::string& body) {
  return U32(static_cast<uint32_t>(8 + body.size())) + U32(kind) + body;
}
// The count is the caller's and is not checked against the primitives; the size is worked out here
// and includes the eight bytes of this header.
std::string Stream(const std::string& primitives, uint32_t count) {
  return U32(static_cast<uint32_t>(8 + primitives.size())) + U32(count) + primitives;
}
// The bytes are walked as unsigned char because a plain char above 7F can be negative, and b >> 4
// would then index before the table.
std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

TEST(SdkProxyText, StructPackedTextsGiveWhatEzdxfsProxyGraphicFinds) {
  if (!kvtest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-proxytext");
  const std::string script = folder.Write("pack.py", kTextScript);
  const std::string path = folder.File("graphics.bin");
  const std::string want =
      kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'");
  // This word belongs to the last text of the script, so finding it shows that the script got that
  // far and that the comparison below has something to compare with.
  ASSERT_NE(want.find("Unicode"), std::string::npos) << want;
  TextRecorder recorder;
  EXPECT_EQ(OdGiProxyGraphics::draw(Bytes(kvtest::ReadFile(path)), recorder), 6u);
  EXPECT_EQ(recorder.others, 2u) << "the line and the circle around the texts";
  ExpectSameWords(recorder.out, want);
  // Only kinds 11 and 38 carry a style, in that order, so index 0 is the SHX text and index 1 the
  // SimSun one.
  ASSERT_EQ(recorder.styles.size(), 2u);
  EXPECT_TRUE(recorder.styles[0].isShxFont());
  EXPECT_EQ(recorder.styles[0].bigFontFileName.utf8(), "bigfont.shx");
  EXPECT_TRUE(recorder.styles[0].backwards);
  EXPECT_FALSE(recorder.styles[1].isShxFont());
  EXPECT_EQ(recorder.styles[1].typeface.utf8(), "SimSun");
  EXPECT_EQ(recorder.styles[1].charset, 134);
  EXPECT_TRUE(recorder.styles[1].bold);
}

TEST(SdkProxyText, StringsWithoutTheirZeroEndTheStream) {
  // Point, normal and direction, 72 bytes in all; the unstyled kinds add height, width and oblique
  // angle before the string.
  const std::string place = F64({0, 0, 0, 0, 0, 1, 1, 0, 0});
  // Follows the text in each case as a probe: if the decoder carried on after a string it could
  // not finish, this circle would be counted.
  const std::string circle = Prim(2, F64({1, 2, 0, 5, 0, 0, 1}));
  struct Case {
    const char* name;
    std::string stream;
    // How many primitives draw has to report. In the last case the string is ab and one zero,
    // three bytes with no fourth to pad them; the text still counts, and the circle behind it is
    // found at the odd offset its size of 107 leads to, which makes 2.
    std::size_t read;
  } cases[] = {
      {"a narrow text cut before its zero",
       Stream(Prim(10, place + F64({1, 1, 0}) + "abcd") + circle, 2), 0},
      {"a wide text of an odd byte count",
       Stream(Prim(36, place + F64({1, 1, 0}) + "a\0b") + circle, 2), 0},
      {"a styled text cut in its style",
       Stream(Prim(11, place + std::string("ab\0\0", 4) + U32(2) + U32(0) + F64({1})) + circle, 2),
       0},
      {"a text whose padding runs to the end",
       Stream(Prim(10, place + F64({1, 1, 0}) + std::string("ab\0", 3)) + circle, 2), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextRecorder recorder;
    EXPECT_EQ(OdGiProxyGraphics::draw(Bytes(c.stream), recorder), c.read);
    EXPECT_EQ(recorder.others, c.read == 0 ? 0u : 1u) << "nothing after the short text";
  }
}

class SdkProxyEntity : public ::testing::Test {
 protected:
  ExHostAppServices services;

  // Each call fills a new database, so what is read back owes nothing to the database it was
  // written from. A refused text leaves here as an exception.
  OdDbDatabasePtr read(const std::string& text) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(text.data(), text.size());
    return back;
  }
  // Follows the order of model space and leaves out whatever is not a proxy; the tests check the
  // count before they use the first one.
  static std::vector<OdDbProxyEntityPtr> proxies(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr space(database->getModelSpaceId().safeOpenObject());
    std::vector<OdDbProxyEntityPtr> found;
    for (const OdDbObjectId& id : space->entityIds())
      if (auto* e = OdDbProxyEntity::cast(id.safeOpenObject().get())) found.push_back(e);
    return found;
  }
  // A drawing of one proxy of the second class entry, with the groups given after its class
  // numbers.
  static std::string Drawing(const std::string& proxyGroups) {
    // Class numbers count from 500 in the order of the CLASSES section, so 501 names TCH_WALL and
    // a reader that took the first entry would give the wrong names. The groups passed in must end
    // with a line end, because the section's closing 0 follows them directly.
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
           "0\nSECTION\n2\nCLASSES\n"
           "0\nCLASS\n1\nOTHER_THING\n2\nAcDbOther\n3\nOther\n90\n0\n280\n0\n281\n1\n"
           "0\nCLASS\n1\nTCH_WALL\n2\nTDbWall\n3\nTArch\n90\n0\n280\n0\n281\n1\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nACAD_PROXY_ENTITY\n5\n2A\n100\nAcDbEntity\n8\n0\n62\n3\n"
           "100\nAcDbProxyEntity\n90\n498\n91\n501\n" +
           proxyGroups + "0\nENDSEC\n0\nEOF\n";
  }
};

TEST_F(SdkProxyEntity, ReadProxiesNameTheirClassDrawTheirGraphicsAndKeepThemThroughFiles) {
  // 180 bytes: 8 of stream header, 64 of circle and 108 of text. The cut at 40 falls between the
  // circle's centre and its radius, so the chunks have to be joined before the decoder can use
  // them.
  const std::string graphics =
      Stream(Prim(2, F64({1, 2, 0, 5, 0, 0, 1})) +
                 Prim(10, F64({0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0}) + std::string("Hi\0\0", 4)),
             2);
  // The graphics in two chunks, then entity data of 12 bits and a reference.
  const std::string groups = "92\n" + std::to_string(graphics.size()) + "\n310\n" +
                             Hex(graphics.substr(0, 40)) + "\n310\n" + Hex(graphics.substr(40)) +
                             "\n93\n12\n310\nABCD\n330\n0\n94\n0\n95\n2\n70\n0\n";
  // Replaced at the end of each round by what was just written, so the second round checks what
  // came through the R2000 file.
  OdDbDatabasePtr db = read(Drawing(groups));
  kvtest::TempFolder folder("odsdk-proxyentity");
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE(version);
    auto found = proxies(db.get());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->originalDxfName().utf8(), "TCH_WALL");
    EXPECT_EQ(found[0]->originalClassName().utf8(), "TDbWall");
    EXPECT_EQ(found[0]->graphicsData(), Bytes(graphics));
    // Twelve bits fill one byte and half of the next. The bit count is kept exactly, and both
    // bytes are kept whole, with the four bits past the count.
    EXPECT_EQ(found[0]->entityDataBits(), 12u);
    EXPECT_EQ(found[0]->entityData(), Bytes("\xAB\xCD"));
    EXPECT_EQ(found[0]->drawingFormat(), 2);
    TextRecorder recorder;
    EXPECT_TRUE(found[0]->worldDraw(&recorder));
    EXPECT_EQ(recorder.others, 1u);
    EXPECT_NE(recorder.out.find("TEXT Hi"), std::string::npos) << recorder.out;

    const std::string path = folder.File("proxy-" + std::to_string(version) + ".dxf");
    db->writeFile(OdString(path), OdDb::kDxf, static_cast<OdDb::DwgVersion>(version));
    const std::string written = kvtest::ReadFile(path);
    // The line ends on both sides make this match a whole line and not digits inside a longer
    // number.
    EXPECT_NE(written.find(version >= OdDb::kDHL_1027 ? "\n160\n" : "\n92\n"), std::string::npos)
        << "the graphics' size under the code of the version";
    if (kvtest::HaveEzdxf()) {
      const std::string script = folder.Write(
          "check.py",
          "import sys, ezdxf\n"
          "doc = ezdxf.readfile(sys.argv[1])\n"
          "a = doc.audit()\n"
          "assert not a.has_errors, [e.message for e in a.errors]\n"
          "for e in doc.modelspace().query('ACAD_PROXY_ENTITY'):\n"
          "    print(' '.join(v.dxftype() for v in e.virtual_entities()), len(e.proxy_graphic))\n");
      // A failed audit stops the script before it prints, so this comparison fails on that as well
      // as on lost bytes.
      EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'"),
                "CIRCLE TEXT " + std::to_string(graphics.size()) + "\n");
    }
    db = read(written);
  }
}

// A class entry's groups are kept as the file gave them and written back; a point group among
// them keeps its y and z, so that what is written reads again and writes the same.
TEST_F(SdkProxyEntity, ClassEntriesKeepEveryAxisOfTheirPointGroups) {
  // Groups 11, 21 and 31 are the x, y and z of one point. The three values differ and none is
  // zero, so a lost or swapped axis changes the text searched for below.
  const std::string text =
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nTCH_WALL\n2\nTDbWall\n3\nTArch\n90\n0\n280\n0\n"
      "281\n1\n11\n0.5\n21\n1.25\n31\n-2\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr db = read(text);
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE(version);
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), OdDb::kDxf, static_cast<OdDb::DwgVersion>(version));
    const std::string written(out->data().begin(), out->data().end());
    EXPECT_NE(written.find("\n11\n0.5\n21\n1.25\n31\n-2\n"), std::string::npos) << written;
    OdDbDatabasePtr again;
    ASSERT_NO_THROW(again = read(written));
    OdMemoryStreamPtr second = OdMemoryStream::createNew();
    again->writeFile(second.get(), OdDb::kDxf, static_cast<OdDb::DwgVersion>(version));
    // The search above would still succeed if other groups were added or dropped on each trip;
    // comparing the whole second text with the first catches that.
    EXPECT_EQ(std::string(second->data().begin(), second->data().end()), written);
  }
}

// An embedded object that starts in the entity's common part (a 101 group before the proxy's
// own marker) is written after the proxy's fields; written before them, every read took the
// fields in as part of it and every write added them once more.
TEST_F(SdkProxyEntity, AnEmbeddedObjectInTheCommonPartStaysAfterTheFields) {
  // The entity comes without a proxy marker, so the one found below was put there by the writer.
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nACAD_PROXY_ENTITY\n5\n2A\n100\nAcDbEntity\n8\n0\n"
      "101\nEmbedded Object\n70\n3\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr db = read(text);
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE(version);
    std::string written;
    // Both versions start from the database first read; within a version each pass reads the text
    // of the pass before. The first pass has nothing to compare with, and the next two must repeat
    // it exactly.
    OdDbDatabasePtr current = db;
    for (int pass = 0; pass < 3; ++pass) {
      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      current->writeFile(out.get(), OdDb::kDxf, static_cast<OdDb::DwgVersion>(version));
      const std::string now(out->data().begin(), out->data().end());
      if (pass > 0) {
        EXPECT_EQ(now, written) << "pass " << pass;
      }
      written = now;
      ASSERT_NO_THROW(current = read(written));
    }
    const std::size_t own = written.find("\nAcDbProxyEntity\n");
    const std::size_t embedded = written.find("\n101\nEmbedded Object\n70\n3\n");
    // npos is the largest value of its type, so without these checks a missing embedded object
    // would pass the order test.
    ASSERT_NE(own, std::string::npos);
    ASSERT_NE(embedded, std::string::npos);
    EXPECT_LT(own, embedded);
    // The search starts one past the first hit, so it can only find a second marker, the sign of
    // fields written twice.
    EXPECT_EQ(written.find("\nAcDbProxyEntity\n", own + 1), std::string::npos);
  }
}

TEST_F(SdkProxyEntity, SizesBeyondTheDataAndChunksBeyondTheirSizeAreRefused) {
  struct Case {
    const char* name;
    // Drawing puts these behind the class numbers of an otherwise ordinary file, so the refusal
    // comes from these groups. The 80000 bits, for example, ask for 10000 bytes where the chunk
    // holds two.
    std::string groups;
  } cases[] = {
      {"a graphics size beyond the data left", "92\n999999\n310\n00112233\n94\n0\n"},
      {"a negative size", "160\n-4\n310\n00112233\n94\n0\n"},
      {"chunks beyond their size", "92\n2\n310\n00112233\n94\n0\n"},
      {"a data size in bits beyond the data left", "93\n80000\n310\n0011\n94\n0\n"},
      {"chunks before any size", "310\n0011\n94\n0\n"},
      {"a chunk that is not hexadecimal", "92\n2\n310\nZZ11\n94\n0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(read(Drawing(c.groups)), OdError);
  }
  // The limit works one way: two bytes for a size of 4 are accepted, while four bytes for a size
  // of 2 were refused above.
  OdDbDatabasePtr db = read(Drawing("92\n4\n310\n0011\n93\n0\n94\n0\n"));
  auto found = proxies(db.get());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->graphicsData().size(), 2u) << "fewer bytes than the size are kept";
  TextRecorder recorder;
  // Two bytes cannot hold the stream's eight-byte header, yet the proxy does not report this as a
  // failure.
  EXPECT_TRUE(found[0]->worldDraw(&recorder));
  EXPECT_EQ(recorder.out, "") << "a stream too short for its header draws nothing";
}

}  // namespace

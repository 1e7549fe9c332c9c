// Pattern and linetype files of our own: line reading (long lines, carriage returns, a last
// line without a line feed), pattern listing and lookup, linetype listing and linetype
// definitions with text and shape elements.
#include "cadapi/patterns/KvPatternFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/tests/ShapeFontScope.h"
#include "cadapi/hatch/tests/HatchTestStart.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"

namespace {

// A private scratch folder removed with its files at the end of the test.
class ScratchFolder {
 public:
  // mkdtemp replaces the six trailing X characters in place, so it needs a writable,
  // null-terminated buffer, which pattern.data() gives. When it fails, m_path stays empty.
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kvpatternfile-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload reports a failed removal instead of throwing, which matters inside a
    // destructor. The test for an empty path skips a folder that was not created.
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  // A copy would hold the same path, and the first of the two to go would delete the folder under
  // the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const std::string& name) const { return m_path + "/" + name; }
  // Binary mode puts the bytes on disk exactly as given, carriage returns included, and trunc lets
  // a table of cases reuse one file name. The stream closes when the function returns, so the
  // caller can open the path at once.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = *this / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

 private:
  std::string m_path;
};

CString PathOf(const std::string& path) { return CString(path.c_str()); }

// Collects what ReadTextLine yields until it returns false. A file that cannot be opened gives an
// empty list, just as an empty file does, so a test that expects no lines does not tell the two
// apart.
std::vector<std::string> ReadAllLines(const std::string& path) {
  std::vector<std::string> lines;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return lines;
  char buffer[KvPatternFile::kLineBufferSize + 1];
  while (KvPatternFile::ReadTextLine(buffer, file)) lines.emplace_back(buffer);
  std::fclose(file);
  return lines;
}

TEST(KvPatternFileLines, LinesEndAtLineFeedsAndAtTheLimit) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Longer than one read can hold: 3,000 bytes come back as 2,047 and then 953. The rest of a long
  // line is thus handed out by the next call, not dropped, and the line feed after it adds no
  // empty line.
  const std::string longLine(3000, 'x');
  // Carriage returns vanish wherever they stand, so "a\rb\r\n" reads as "ab". A line feed with
  // nothing before it still counts as an empty line, while a lone carriage return at the end of
  // the file leaves nothing to report and makes no line.
  const Case cases[] = {
      {"3,000-byte line",
       longLine + "\nend\n",
       {std::string(2047, 'x'), std::string(953, 'x'), "end"}},
      {"carriage returns anywhere", "a\rb\r\nc\r\r\n", {"ab", "c"}},
      {"last line without line feed", "one\ntwo", {"one", "two"}},
      {"empty lines count", "\n\nx\n", {"", "", "x"}},
      {"0x7F ends a line",
       "ab\x7F"
       "cd\n",
       {"ab", "cd"}},
      {"empty file", "", {}},
      {"carriage return alone at the end", "a\n\r", {"a"}},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write("lines.txt", c.bytes);
    EXPECT_EQ(ReadAllLines(path), c.lines) << c.name;
  }
  char buffer[KvPatternFile::kLineBufferSize + 1];
  // A missing file or buffer is answered with false, the same result as the end of a file, so a
  // reading loop simply stops.
  EXPECT_FALSE(KvPatternFile::ReadTextLine(buffer, nullptr));
  EXPECT_FALSE(KvPatternFile::ReadTextLine(nullptr, nullptr));
}

TEST(KvPatternFileLines, TrimBlanksRemovesSpacesOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"  a b  ", "a b"}, {"    ", ""}, {"\ta\t", "\ta\t"}, {"", ""}};
  for (const Case& c : cases) {
    std::string text = c.in;
    // The trimming is done in place on the characters. The std::string keeps its old size, so the
    // check below compares up to the terminating null and not by the string's own length.
    KvPatternFile::TrimBlanks(text.data());
    EXPECT_STREQ(text.c_str(), c.out) << '"' << c.in << '"';
  }
}

// One file that mixes both line endings and holds a case for each listing rule. "*NOCOMMA" has a
// header without a comma, "Brick" and "BRICK" differ in case alone, and "*EMPTY" has no lines. The
// lines with 9s and 5s follow a line that ends their pattern, so they must not turn up in a
// result. The last line has no line feed. The tests below count on these exact lines.
const char kPatterns[] =
    "; patterns of our own\r\n"
    "*ANGLE45, lines at 45 degrees, tight\r\n"
    "45, 0,0, 0,.125\r\n"
    "\r\n"
    ";a comment inside\r\n"
    "*NOCOMMA\n"
    "0,0,0,0,1\n"
    "*Brick,Brick, case one\n"
    "0,0,0,0,.25\n"
    " 90,0,0,0,.5,.25,-.25\n"
    "0,0,0,0\n"
    "0,9,9,9,9\n"
    "*BRICK,Brick, case two\n"
    "0,1,2,0,3,,,.5,-.5\n"
    "    \n"
    "0,5,5,5,5\n"
    "*EMPTY,\n"
    "*LAST,no line feed\n"
    "30,1,1,0,2";

TEST(KvPatternFileLines, PatternsAreListedWithTheirLines) {
  ScratchFolder folder;
  const std::string path = folder.Write("own.pat", kPatterns);
  // The lists start with one entry each to show that ListPatterns appends and does not clear. The
  // three stay in step, so index 1 is the first pattern of the file. NOCOMMA is left out of the
  // listing.
  std::vector<CString> names{_T("kept")}, descriptions{_T("kept")};
  std::vector<std::vector<KvHatchPatternLine>> patterns(1);
  ASSERT_TRUE(KvPatternFile::ListPatterns(PathOf(path), names, descriptions, patterns));
  const std::vector<CString> wantNames{_T("kept"),  _T("ANGLE45"), _T("Brick"),
                                       _T("BRICK"), _T("EMPTY"),   _T("LAST")};
  // The description is all that follows the first comma of the header: the blank after it is kept,
  // and so are further commas.
  const std::vector<CString> wantDescriptions{_T("kept"),
                                              _T(" lines at 45 degrees, tight"),
                                              _T("Brick, case one"),
                                              _T("Brick, case two"),
                                              _T(""),
                                              _T("no line feed")};
  EXPECT_EQ(names, wantNames);
  EXPECT_EQ(descriptions, wantDescriptions);
  ASSERT_EQ(patterns.size(), 6u);

  ASSERT_EQ(patterns[1].size(), 1u);
  // The file gives degrees and an offset in the line's own direction; the result holds radians and
  // an offset turned by the angle. For 45 degrees and (0, .125), x is -.125 * sin 45 = -0.0884 and
  // y is .125 * cos 45 = 0.0884.
  const KvHatchPatternLine& tight = patterns[1][0];
  EXPECT_DOUBLE_EQ(tight.angle, std::numbers::pi / 4);
  EXPECT_EQ(tight.baseX, 0.0);
  EXPECT_EQ(tight.baseY, 0.0);
  EXPECT_NEAR(tight.offsetX, -0.0884, 1e-4);
  EXPECT_NEAR(tight.offsetY, 0.0884, 1e-4);
  EXPECT_EQ(tight.dashes.length(), 0);

  // A line starting with a space is read; a four-field line ends the pattern.
  ASSERT_EQ(patterns[2].size(), 2u);
  EXPECT_DOUBLE_EQ(patterns[2][1].angle, std::numbers::pi / 2);
  // The offset (0, .5) turned by 90 degrees is (-.5, 0). The tolerance is needed because the
  // cosine of a rounded pi / 2 is not exactly zero.
  EXPECT_NEAR(patterns[2][1].offsetX, -0.5, 1e-15);
  EXPECT_NEAR(patterns[2][1].offsetY, 0.0, 1e-15);
  ASSERT_EQ(patterns[2][1].dashes.length(), 2);
  EXPECT_EQ(patterns[2][1].dashes[0], 0.25);
  EXPECT_EQ(patterns[2][1].dashes[1], -0.25);

  // Empty fields vanish; a line of spaces ends the pattern.
  ASSERT_EQ(patterns[3].size(), 1u);
  // From "0,1,2,0,3,,,.5,-.5" the two empty fields drop out, so .5 and -.5 become the first two
  // dashes and no zero dashes stand before them.
  EXPECT_EQ(patterns[3][0].baseX, 1.0);
  EXPECT_EQ(patterns[3][0].baseY, 2.0);
  EXPECT_EQ(patterns[3][0].offsetY, 3.0);
  ASSERT_EQ(patterns[3][0].dashes.length(), 2);
  EXPECT_EQ(patterns[3][0].dashes[0], 0.5);
  EXPECT_TRUE(patterns[4].empty());
  ASSERT_EQ(patterns[5].size(), 1u);
  EXPECT_DOUBLE_EQ(patterns[5][0].angle, 30 * std::numbers::pi / 180);
}

TEST(KvPatternFileLines, OnePatternIsFoundByItsExactName) {
  ScratchFolder folder;
  const std::string path = folder.Write("own.pat", kPatterns);
  struct Case {
    const TCHAR* name;
    bool found;
    size_t lines;
    double baseX;
  };
  // The name must match in full and in case: "brick" and "ANGLE" find nothing. NOCOMMA is found
  // here although the listing leaves it out, and EMPTY counts as not found because it has no
  // lines. The base x of 1 tells BRICK from Brick, whose base x is 0.
  const Case cases[] = {
      {_T("NOCOMMA"), true, 1, 0.0}, {_T("Brick"), true, 2, 0.0},  {_T("BRICK"), true, 1, 1.0},
      {_T("brick"), false, 0, 0.0},  {_T("EMPTY"), false, 0, 0.0}, {_T("ANGLE"), false, 0, 0.0},
      {_T("LAST"), true, 1, 1.0},
  };
  for (const Case& c : cases) {
    std::vector<KvHatchPatternLine> lines;
    EXPECT_EQ(KvPatternFile::ReadPattern(PathOf(path), c.name, lines), c.found)
        << CStringA(c.name).GetString();
    // The check is fatal because the next lines index into the vector.
    ASSERT_EQ(lines.size(), c.lines) << CStringA(c.name).GetString();
    if (!lines.empty()) {
      EXPECT_EQ(lines[0].baseX, c.baseX);
    }
  }
  std::vector<KvHatchPatternLine> lines;
  // A file that cannot be opened makes both readers return false, and the listing adds no names.
  EXPECT_FALSE(KvPatternFile::ReadPattern(PathOf(folder / "missing.pat"), _T("Brick"), lines));
  std::vector<CString> names, descriptions;
  std::vector<std::vector<KvHatchPatternLine>> patterns;
  EXPECT_FALSE(
      KvPatternFile::ListPatterns(PathOf(folder / "missing.pat"), names, descriptions, patterns));
  EXPECT_TRUE(names.empty());
}

// A pattern file under a name in the user's language is read where the file system holds it:
// the path goes to the file system as UTF-8 in both families, never through a code page.
TEST(KvPatternFileLines, PatternFilesNamedInTheUsersLanguageAreRead) {
  ScratchFolder folder;
  // The names are written as UTF-8 bytes. The first literal is split after \x9C because a
  // hexadecimal escape takes in all hexadecimal digits that follow, and the "b" of the next part
  // is one.
  for (const std::string name : {"\xC3\x9C"
                                 "bersicht.pat",
                                 "\xE5\x9B\xBE\xE6\xA1\x88 \xE4\xB8\x80.pat", "own patterns.pat"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.Write(name, kPatterns);
    CString text;
    // With one-byte characters the UTF-8 bytes go into the CString unchanged; with wide characters
    // they are converted from UTF-8 first. Both forms must lead ReadPattern to the file that was
    // just written.
    if constexpr (sizeof(TCHAR) == 1)
      text = CString(reinterpret_cast<LPCTSTR>(path.c_str()));
    else
      text = CString(reinterpret_cast<LPCTSTR>(WinMultiByteToWide(path, CP_UTF8).c_str()));
    std::vector<KvHatchPatternLine> lines;
    EXPECT_TRUE(KvPatternFile::ReadPattern(text, _T("Brick"), lines));
    EXPECT_EQ(lines.size(), 2u);
  }
}

#ifndef KV_SERVER_FAMILY
TEST(KvPatternFileLines, LinetypeFilesListTheFirstDefinitionAfterEachHeader) {
  ScratchFolder folder;
  // A header must start in the first column, so the indented one is no header. A definition may
  // start with "A," or "a,", and a comment may stand between it and its header. EMPTYDEF is not
  // listed: its first definition is empty, and the "A,2,-2" after it is not taken in its place.
  const std::string path =
      folder.Write("own.lin",
                   ";; linetypes of our own\r\n"
                   "*DASHED,Dashed __ __\r\n"
                   "A,.5,-.25\r\n"
                   "A,.9,-.9\r\n"
                   "*NODESC\n"
                   "a,1,-1\n"
                   "*EMPTYDEF,nothing\n"
                   "A,\n"
                   "A,2,-2\n"
                   "   *INDENTED,not a header\n"
                   "*GAS_LINE,Gas line ----GAS----\n"
                   ";comment between\n"
                   "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25");
  std::vector<CString> names, descriptions, definitions;
  ASSERT_TRUE(Kv::GetLinetypeFileContent(PathOf(path), names, descriptions, definitions));
  EXPECT_EQ(names, (std::vector<CString>{_T("DASHED"), _T("NODESC"), _T("GAS_LINE")}));
  EXPECT_EQ(descriptions,
            (std::vector<CString>{_T("Dashed __ __"), _T(""), _T("Gas line ----GAS----")}));
  // The definitions come without their leading "A,", which is the form that CreateLinetypeRecord
  // is given in the tests below.
  EXPECT_EQ(definitions,
            (std::vector<CString>{_T(".5,-.25"), _T("1,-1"),
                                  _T(".5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25")}));
  names.clear();
  EXPECT_FALSE(
      Kv::GetLinetypeFileContent(PathOf(folder / "missing.lin"), names, descriptions, definitions));
  EXPECT_TRUE(names.empty());
}
#endif

class KvLinetypeDefinition : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Hatch();
    db = std::make_unique<QyDbDatabase>();
  }
  // Made anew for each test, so a text style that one definition adds to the database is not there
  // for the next test.
  std::unique_ptr<QyDbDatabase> db;
};

#ifndef KV_SERVER_FAMILY
TEST_F(KvLinetypeDefinition, PatternsAreReadIntoHatches) {
  ScratchFolder folder;
  const std::string path = folder.Write("own.pat", kPatterns);
  // The names start with one entry and the hatches with none, so hatches[i] belongs to names[i +
  // 1].
  std::vector<CString> names{_T("kept")}, descriptions{_T("kept")};
  std::vector<QyDbHatch*> hatches;
  ASSERT_TRUE(Kv::GetPatternName(PathOf(path), names, descriptions, hatches));
  ASSERT_EQ(names.size(), 6u);
  ASSERT_EQ(hatches.size(), 5u);
  // In file order: ANGLE45, Brick, BRICK, EMPTY, LAST. EMPTY still gets a hatch, one without
  // definitions.
  const int counts[] = {1, 2, 1, 0, 1};
  for (size_t i = 0; i < hatches.size(); ++i) {
    ASSERT_NE(hatches[i], nullptr);
    EXPECT_EQ(hatches[i]->numPatternDefinitions(), counts[i]) << i;
  }
  double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
  QyArray<double> dashes;
  ASSERT_EQ(hatches[1]->getPatternDefinitionAt(1, angle, baseX, baseY, offsetX, offsetY, dashes),
            Qycore::eOk);
  EXPECT_DOUBLE_EQ(angle, std::numbers::pi / 2);
  ASSERT_EQ(dashes.length(), 2);
  EXPECT_EQ(dashes[1], -0.25);
  // The hatches made by GetPatternName belong to the caller.
  for (QyDbHatch* hatch : hatches) delete hatch;

  QyDbHatch hatch;
  EXPECT_TRUE(Kv::GetPatternDefinition(PathOf(path), _T("NOCOMMA"), &hatch));
  EXPECT_FALSE(Kv::GetPatternDefinition(PathOf(path), _T("nocomma"), &hatch));
  // The definitions are added to those the hatch already has: one line from NOCOMMA, then one from
  // ANGLE45, which therefore stands at index 1. The refused name in between added nothing.
  EXPECT_TRUE(Kv::GetPatternDefinition(PathOf(path), _T("ANGLE45"), &hatch));
  ASSERT_EQ(hatch.numPatternDefinitions(), 2);
  ASSERT_EQ(hatch.getPatternDefinitionAt(1, angle, baseX, baseY, offsetX, offsetY, dashes),
            Qycore::eOk);
  EXPECT_NEAR(offsetX, -0.0884, 1e-4);
  EXPECT_NEAR(offsetY, 0.0884, 1e-4);
  EXPECT_FALSE(Kv::GetPatternDefinition(PathOf(folder / "missing.pat"), _T("LAST"), &hatch));
  EXPECT_FALSE(Kv::GetPatternDefinition(PathOf(path), _T("LAST"), nullptr));
  // Neither the missing file nor the call with a null hatch changed the count.
  EXPECT_EQ(hatch.numPatternDefinitions(), 2);
  names.clear();
  hatches.clear();
  EXPECT_FALSE(Kv::GetPatternName(PathOf(folder / "missing.pat"), names, descriptions, hatches));
  EXPECT_TRUE(hatches.empty());
}
#endif

TEST_F(KvLinetypeDefinition, TheGasLinetypeCarriesItsTextOnTheSecondDash) {
  // The bracketed element makes no dash here but attaches to the one before it. The definition
  // thus gives three dashes, .5, -.2 and -.25, with the text at index 1.
  std::unique_ptr<QyDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(
      _T(".5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25"), db.get()));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->numDashes(), 3);
  EXPECT_EQ(record->dashLengthAt(0), 0.5);
  EXPECT_EQ(record->dashLengthAt(1), -0.2);
  EXPECT_EQ(record->dashLengthAt(2), -0.25);
  EXPECT_EQ(record->patternLength(), 1.0);
  EXPECT_FALSE(record->isScaledToFit());
  const TCHAR* text = nullptr;
  ASSERT_EQ(record->textAt(1, text), Qycore::eOk);
  EXPECT_EQ(CString(text), CString(_T("GAS")));
  QyDbObjectId standard;
  {
    QyDbSymbolTable* styles = nullptr;
    ASSERT_EQ(db->getTextStyleTable(styles, QyDb::kForRead), Qycore::eOk);
    styles->getAt(_T("Standard"), standard);
    styles->close();
  }
  EXPECT_FALSE(standard.isNull());
  // The definition spells the style "STANDARD" and the table is asked for "Standard"; both lead to
  // the same record.
  EXPECT_EQ(record->shapeStyleAt(1), standard);
  EXPECT_DOUBLE_EQ(record->shapeScaleAt(1), 0.1);
  EXPECT_EQ(record->shapeRotationAt(1), 0.0);
  EXPECT_DOUBLE_EQ(record->shapeOffsetAt(1).x, -0.1);
  EXPECT_DOUBLE_EQ(record->shapeOffsetAt(1).y, -0.05);
  EXPECT_FALSE(record->shapeIsUcsOrientedAt(1));
  // Dashes without a text answer eNotApplicable, on either side of the one that has it.
  EXPECT_EQ(record->textAt(0, text), Qycore::eNotApplicable);
  EXPECT_EQ(record->textAt(2, text), Qycore::eNotApplicable);
}

TEST_F(KvLinetypeDefinition, ElementsModifiersAndRefusals) {
  struct Case {
    const TCHAR* definition;
    int dashes;  // -1: no record
    double first;
    double rotation;  // of the first element, degrees
  };
  // An element with no dash before it gets a dash of length 0, so the first case has three dashes
  // and its text sits at index 0. An unknown style name does not refuse the definition, but an
  // unknown modifier such as Z does, and so does an empty definition. A missing closing bracket is
  // accepted. A and R both give the rotation in degrees.
  const Case cases[] = {
      {_T("[\"AB\",NOSUCHSTYLE,A=90],1,-1"), 3, 0.0, 90},
      {_T(" 1 , -1 "), 2, 1.0, 0},
      {_T("1,[\"T\",STANDARD,Z=1],-1"), -1, 0, 0},
      // The desktop passes over a U modifier; in the server family it fails the definition.
      {_T("1,[\"T\",STANDARD,u=4,r=45]"), kv::kServerFamily ? -1 : 1, 1.0, 45},
      {_T(""), -1, 0, 0},
      {_T("1,[\"T\",STANDARD,S=1"), 1, 1.0, 0},
      // Tokens shorter than their parts: an empty text, a modifier without a number.
      {_T("1,[\",STANDARD]"), 1, 1.0, 0},
      {_T("1,[\"T\",STANDARD,S,R]"), 1, 1.0, 0},
      {_T("1,[\"T\",STANDARD,S=]"), 1, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.definition).GetString());
    std::unique_ptr<QyDbLinetypeTableRecord> record(
        Kv::CreateLinetypeRecord(c.definition, db.get()));
    if (c.dashes < 0) {
      EXPECT_EQ(record, nullptr);
      continue;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->numDashes(), c.dashes);
    EXPECT_NEAR(record->dashLengthAt(0), c.first, 1e-9);
    // The record holds radians, so 45 in the table is checked as 0.785.
    EXPECT_NEAR(record->shapeRotationAt(0), c.rotation * std::numbers::pi / 180, 1e-12);
  }
  // A modifier without a number reads 0.
  std::unique_ptr<QyDbLinetypeTableRecord> record(
      Kv::CreateLinetypeRecord(_T("1,[\"T\",STANDARD,S,X=2]"), db.get()));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->shapeScaleAt(0), 0.0);
  // The S without a number does not stop the reading: the X after it is still taken.
  EXPECT_EQ(record->shapeOffsetAt(0).x, 2.0);
}

TEST_F(KvLinetypeDefinition, ShapeElementsFindOrAddTheirShapeFileStyle) {
  // Kept alive for the whole test, since the definitions below look up shapes in its font.
  ShapeFontScope font;
  ASSERT_TRUE(font.ready());
  const CString definition(_T("2,-1,[CIRC1,LTYPESHP.SHX,S=.5,X=1]"));
  std::unique_ptr<QyDbLinetypeTableRecord> first(Kv::CreateLinetypeRecord(definition, db.get()));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->numDashes(), 2);
  // The element follows the second dash here, hence index 1. In the definitions further down it
  // follows the first dash and is found at index 0.
  EXPECT_EQ(first->shapeNumberAt(1), 133);
  EXPECT_EQ(first->shapeScaleAt(1), 0.5);
  const QyDbObjectId style = first->shapeStyleAt(1);
  ASSERT_FALSE(style.isNull());
  {
    // The braces end this pointer's life before the next definition looks the style up again.
    QyDbObjectPointer<QyDbTextStyleTableRecord> record(style, QyDb::kForRead);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    EXPECT_TRUE(record->isShapeFile());
  }
  // The second definition finds the same style; an unknown shape keeps number 0.
  std::unique_ptr<QyDbLinetypeTableRecord> second(
      Kv::CreateLinetypeRecord(_T("1,[CIRC1,ltypeshp.shx],-1"), db.get()));
  ASSERT_NE(second, nullptr);
  // The file name is matched without regard to case: LTYPESHP.SHX and ltypeshp.shx share one
  // style, so no second record is added for it.
  EXPECT_EQ(second->shapeStyleAt(0), style);
  EXPECT_EQ(second->shapeNumberAt(0), 133);
  std::unique_ptr<QyDbLinetypeTableRecord> unknown(
      Kv::CreateLinetypeRecord(_T("1,[NOSHAPE,ltypeshp.shx]"), db.get()));
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->shapeNumberAt(0), 0);
  // A shape file that cannot be loaded leaves the element without style.
  std::unique_ptr<QyDbLinetypeTableRecord> third(
      Kv::CreateLinetypeRecord(_T("1,[CIRC1,missing-shapes.shx]"), db.get()));
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->shapeStyleAt(0).isNull());
  // An empty file name or a null database gives a null id.
  EXPECT_TRUE(KvPatternFile::GetShapeFileStyle("", db.get()).isNull());
  EXPECT_TRUE(KvPatternFile::GetShapeFileStyle("ltypeshp.shx", nullptr).isNull());
}

}  // namespace

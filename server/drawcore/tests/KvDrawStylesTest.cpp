// Linetypes, hatch patterns and dimension styles made from definition texts, against a started
// server drawing system. CTest runs every case in a process of its own; each ends with
// UnInitKvDraw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawServer.h"

namespace {

// Absolute margin for numbers that pass through a scale factor or a conversion to radians, where
// the last bits may differ from the expected expression.
constexpr double kTolerance = 1e-12;

// Starts the system with its drawing server; the main drawing is the active one.
class KvDrawStyles : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, but TearDown still runs, so UnInitKvDraw
  // must cope with a start that stopped halfway.
  void SetUp() override {
    ASSERT_TRUE(KvDraw::InitKvDraw());
    ASSERT_NE(KvDraw::createServer(), nullptr);
    database = KvDraw::GetDatabase();
    ASSERT_NE(database, nullptr);
  }
  void TearDown() override { KvDraw::UnInitKvDraw(); }

  // Looks up a text style in the drawing under test. A table that does not open gives a null id,
  // so callers assert that the id is not null before they build expectations on it.
  QyDbObjectId StyleId(const char* name) {
    QyDbSymbolTable* table = nullptr;
    QyDbObjectId id;
    if (database->getTextStyleTable(table, QyDb::kForRead) != Qycore::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
  }

  // Borrowed from KvDraw and not deleted here. It belongs to the system started in SetUp, so it
  // must not be used after a case shuts that system down.
  QyDbDatabase* database = nullptr;
};

// Lists the dash lengths in element order with their signs: positive for a drawn dash, negative
// for a gap.
std::vector<double> Dashes(const QyDbLinetypeTableRecord& record) {
  std::vector<double> dashes;
  for (int i = 0; i < record.numDashes(); ++i) dashes.push_back(record.dashLengthAt(i));
  return dashes;
}

// The record keeps a zero dash as a tiny one, so dashes compare within 1e-9.
void ExpectDashes(const QyDbLinetypeTableRecord& record, const std::vector<double>& expected) {
  const std::vector<double> actual = Dashes(record);
  // ASSERT leaves only this helper, not the calling test. It keeps the loop from indexing past the
  // end of a shorter expected list.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

std::string NameOf(const QyDbLinetypeTableRecord& record) {
  KvStringA name;
  record.getName(name);
  return name;
}

// An error status and a null text both become "", so an element that holds a shape can be compared
// with the same call as one that holds a text.
std::string TextAt(const QyDbLinetypeTableRecord& record, int index) {
  const TCHAR* text = nullptr;
  if (record.textAt(index, text) != Qycore::eOk || text == nullptr) return "";
  return text;
}

// Each number is multiplied by the scale: "0.5 -0.25" at 2.0 gives 1.0 and -0.5. Elements that are
// skipped leave no gap in the list, so the quoted text and nil in the third case leave just the
// two dashes 2.0 and -0.5.
TEST_F(KvDrawStyles, LoadLinetypeScalesEveryNumberAndSkipsWhatIsNoNumber) {
  struct Case {
    const char* definition;
    double scale;
    std::vector<double> dashes;
  };
  const Case cases[] = {
      {"0.5 -0.25", 2.0, {1.0, -0.5}},
      {"(0.5, -0.25, 0)", 1.0, {0.5, -0.25, 0.0}},
      // A quoted text and nil are elements but no numbers.
      {"\"dash\" 0.5 nil -0.125", 4.0, {2.0, -0.5}},
      // A bare word ends the list.
      {"0.5 dash -0.25", 1.0, {0.5}},
      {"dash dot", 1.0, {}},
      {"", 1.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    // The caller owns the returned record, so the unique_ptr deletes it at the end of each round.
    std::unique_ptr<QyDbLinetypeTableRecord> record(
        KvDraw::LoadLinetype(KvStringA("A"), KvStringA(c.definition), c.scale));
    // An empty expected list stands for no record at all: a definition without a usable number
    // gives null, not a linetype with zero dashes.
    if (c.dashes.empty()) {
      EXPECT_EQ(record, nullptr);
      continue;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(NameOf(*record), "A");
    ExpectDashes(*record, c.dashes);
    // A null id shows that the record was built but not added to a drawing, which is what allows
    // the unique_ptr to delete it.
    EXPECT_TRUE(record->objectId().isNull());
  }
}

// The expected record comes from Kv::CreateLinetypeRecord with the same text. The dashes are
// compared exactly, without a margin, because both sides should come from the same reader; only
// the name is set apart.
TEST_F(KvDrawStyles, LoadLinetypeExWithoutStyleIsTheCadApiReaderUnderTheName) {
  const char* definition = "A,0.5,-0.25,0,-0.25";
  std::unique_ptr<QyDbLinetypeTableRecord> expected(
      Kv::CreateLinetypeRecord(CString(definition), database));
  ASSERT_NE(expected, nullptr);
  std::unique_ptr<QyDbLinetypeTableRecord> record(
      KvDraw::LoadLinetypeEx("DOTS", definition, "", database));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(NameOf(*record), "DOTS");
  EXPECT_EQ(Dashes(*record), Dashes(*expected));

  // An empty name and a null name are both refused, whatever the definition holds.
  EXPECT_EQ(KvDraw::LoadLinetypeEx("", definition, "", database), nullptr);
  EXPECT_EQ(KvDraw::LoadLinetypeEx(nullptr, definition, nullptr, database), nullptr);
  // A style the drawing lacks refuses even a valid definition, as does no drawing.
  EXPECT_EQ(KvDraw::LoadLinetypeEx("DOTS", "0.5 -0.25", "NoSuchStyle", database), nullptr);
  EXPECT_EQ(KvDraw::LoadLinetypeEx("DOTS", "0.5 -0.25", "Standard", nullptr), nullptr);
}

// With a style name the definition is a list in which a bare number is a dash and a nested group
// of quoted KEY=value texts is a text or shape element. The expected indexes follow from the
// groups that survive, so adding an element to the definition shifts them.
TEST_F(KvDrawStyles, LoadLinetypeExBuildsDashTextAndShapeElements) {
  const QyDbObjectId standard = StyleId("Standard");
  ASSERT_FALSE(standard.isNull());
  // Six elements remain: 0.5 is 0, the AB group is 1, -0.25 is 2, the Z group is 3, the first I=3
  // group is 4 and the last I=3 group is 5. The groups holding only I=0 or X=4 drop out, as do the
  // loose text and nil.
  const char* definition =
      "(0.5 (\"T=AB\" \"S=2\" \"X=0.1\" \"Y=-0.2\" \"r=15\" \"A=90\") -0.25 (\"I=0\")"
      " (\"t=Z\") (\"I=3\" \"L=0.2\" \"R=30\" \"S=big\" \"Q=1\" \"X\") (\"I=3\" \"T=Q\")"
      " \"ignored\" nil (\"X=4\"))";
  std::unique_ptr<QyDbLinetypeTableRecord> record(
      KvDraw::LoadLinetypeEx("MIXED", definition, "Standard", database));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(NameOf(*record), "MIXED");
  // A group without a text or a positive shape number adds nothing.
  ASSERT_EQ(record->numDashes(), 6);
  // A group takes its dash length from L=, here 0.2 at index 4, and has length 0 without it.
  ExpectDashes(*record, {0.5, 0.0, -0.25, 0.0, 0.2, 0.0});

  struct Element {
    int index;
    std::string text;
    int shape;
    double scale;
    double x, y;
    double rotation;
    bool ucsOriented;
  };
  // Keys work in either case, as r=15 and t=Z show. In the group at index 4, S=big is no number
  // and leaves the scale at 1.0, while the unknown Q=1 and the X without a value change nothing.
  // A= also marks the element as UCS-oriented, which R= does not.
  const Element elements[] = {
      // The later of R= and A= decides the rotation.
      {1, "AB", 0, 2.0, 0.1, -0.2, 90 * KvBase::kPIDiv180, true},
      {3, "Z", 0, 1.0, 0.0, 0.0, 0.0, false},
      {4, "", 3, 1.0, 0.0, 0.0, 30 * KvBase::kPIDiv180, false},
      // A later T= makes the shape a text again.
      {5, "Q", 0, 1.0, 0.0, 0.0, 0.0, false},
  };
  for (const Element& e : elements) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(TextAt(*record, e.index), e.text);
    EXPECT_EQ(record->shapeNumberAt(e.index), e.shape);
    // The style named in the call is set on every text and shape element, whether it shows a text
    // or a shape.
    EXPECT_EQ(record->shapeStyleAt(e.index), standard);
    EXPECT_NEAR(record->shapeScaleAt(e.index), e.scale, kTolerance);
    EXPECT_NEAR(record->shapeOffsetAt(e.index).x, e.x, kTolerance);
    EXPECT_NEAR(record->shapeOffsetAt(e.index).y, e.y, kTolerance);
    EXPECT_NEAR(record->shapeRotationAt(e.index), e.rotation, kTolerance);
    EXPECT_EQ(record->shapeIsUcsOrientedAt(e.index), e.ucsOriented);
  }
  // Dashes carry no text or shape.
  for (int dash : {0, 2}) EXPECT_TRUE(record->shapeStyleAt(dash).isNull());

  // When no group survives there is no record, just as for a null definition.
  EXPECT_EQ(KvDraw::LoadLinetypeEx("NONE", "(\"I=0\") \"text\"", "Standard", database), nullptr);
  EXPECT_EQ(KvDraw::LoadLinetypeEx("NONE", nullptr, "Standard", database), nullptr);
}

// One line of a hatch pattern as the hatch stores it, with the angle in radians. The expected
// lists below use aggregate initialization, so the order of the fields matters: angle, base point,
// offset, dashes.
struct PatternLine {
  double angle, baseX, baseY, offsetX, offsetY;
  std::vector<double> dashes;
};

std::vector<PatternLine> LinesOf(const QyDbHatch& hatch) {
  std::vector<PatternLine> lines;
  for (int i = 0; i < hatch.numPatternDefinitions(); ++i) {
    PatternLine line;
    // Declared inside the loop so that a line without dashes cannot show those of the line before
    // it.
    QyArray<double> dashes;
    hatch.getPatternDefinitionAt(i, line.angle, line.baseX, line.baseY, line.offsetX, line.offsetY,
                                 dashes);
    line.dashes.assign(dashes.begin(), dashes.end());
    lines.push_back(line);
  }
  return lines;
}

// The two size assertions guard the indexing. A failure in either leaves this helper only, and the
// calling test goes on.
void ExpectLines(const std::vector<PatternLine>& actual, const std::vector<PatternLine>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].angle, expected[i].angle, kTolerance);
    EXPECT_NEAR(actual[i].baseX, expected[i].baseX, kTolerance);
    EXPECT_NEAR(actual[i].baseY, expected[i].baseY, kTolerance);
    EXPECT_NEAR(actual[i].offsetX, expected[i].offsetX, kTolerance);
    EXPECT_NEAR(actual[i].offsetY, expected[i].offsetY, kTolerance);
    ASSERT_EQ(actual[i].dashes.size(), expected[i].dashes.size());
    for (size_t k = 0; k < actual[i].dashes.size(); ++k)
      EXPECT_NEAR(actual[i].dashes[k], expected[i].dashes[k], kTolerance);
  }
}

// A definition is a list of lines, each made of an angle in degrees, a base point, an offset and
// any number of dashes. A line needs the first five numbers, so (90 1 2 3) is dropped from "Net"
// and two lines remain.
TEST_F(KvDrawStyles, StoredPatternsGoOnHatchesScaledWithOffsetsTurnedByTheirAngle) {
  // The store is made on first use, so it is still null after the start.
  EXPECT_EQ(KvDrawData::Get().patterns, nullptr);
  ASSERT_TRUE(KvDraw::AddPatternDefinition(
      "Net", "((45, 0, 0, 0, 0.125) (0 1 2 3 4 0.5 -0.25) (90 1 2 3))"));
  EXPECT_NE(KvDrawData::Get().patterns, nullptr);
  // A second definition under the same name is refused and the first is kept.
  EXPECT_FALSE(KvDraw::AddPatternDefinition("Net", "((0 0 0 0 1))"));
  // Names are case-sensitive.
  EXPECT_TRUE(KvDraw::AddPatternDefinition("NET", "((0 0 0 0 1))"));
  // None of these holds a line of five numbers: the first has lines of four and one, the others no
  // numbers at all. A definition left without lines is refused as a whole.
  for (const char* refused : {"((1 2 3 4) (5))", "", "(dash)"})
    EXPECT_FALSE(KvDraw::AddPatternDefinition("Short", refused)) << refused;
  EXPECT_FALSE(KvDraw::AddPatternDefinition("", "((0 0 0 0 1))"));

  QyDbHatch hatch;
  EXPECT_TRUE(KvDraw::SetHatchPatternDefinition(&hatch, "Net", 2.0));
  EXPECT_EQ(std::string(hatch.patternName()), "Net");
  EXPECT_EQ(hatch.patternType(), QyDbHatch::kPreDefined);
  // The factor 2.0 is already multiplied into the stored lines, so the hatch's own pattern scale
  // stays at 1.
  EXPECT_EQ(hatch.patternScale(), 1.0);
  EXPECT_EQ(hatch.hatchStyle(), QyDbHatch::kNormal);
  EXPECT_EQ(hatch.hatchObjectType(), QyDbHatch::kHatchObject);
  // The sine and cosine of 45 degrees, about 0.7071, which puts the first offset at about
  // (-0.1768, 0.1768). The second line has angle 0, so its numbers are simply doubled: 1 2 3 4
  // becomes 2 4 6 8.
  const double half = std::sqrt(0.5);
  // The offset (0, 0.125) turned by 45 degrees, then scaled; the base point is only scaled.
  ExpectLines(LinesOf(hatch), {{45 * KvBase::kPIDiv180, 0, 0, -0.25 * half, 0.25 * half, {}},
                               {0, 2, 4, 6, 8, {1.0, -0.5}}});

  // A scale of 0 acts as 1.
  EXPECT_TRUE(KvDraw::SetHatchPatternDefinition(&hatch, "NET", 0.0));
  // The hatch still held the two lines of "Net"; a single line here shows that a new pattern
  // replaces them instead of adding to them.
  ExpectLines(LinesOf(hatch), {{0, 0, 0, 0, 1, {}}});
}

TEST_F(KvDrawStyles, SolidAndUnknownPatternsLeaveTheHatchWithoutLines) {
  ASSERT_TRUE(KvDraw::AddPatternDefinition("Lines", "((0 0 0 0 1 0.5 -0.5))"));
  struct Case {
    const char* name;
    bool result;
    const char* pattern;
  };
  // The word solid is matched in either case and keeps the caller's spelling. "lines" differs from
  // the stored "Lines" in case, so it counts as unknown: the call returns false and the hatch
  // becomes "SOLID".
  const Case cases[] = {
      {"solid", true, "solid"}, {"SOLID", true, "SOLID"}, {"lines", false, "SOLID"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbHatch hatch;
    // The lines of a pattern the hatch had before do not stay with the new one.
    ASSERT_TRUE(KvDraw::SetHatchPatternDefinition(&hatch, "Lines", 1.0));
    // Proves that the hatch had a line to lose; without this the count of 0 below would also hold
    // for a hatch that was never changed.
    ASSERT_EQ(hatch.numPatternDefinitions(), 1);
    EXPECT_EQ(KvDraw::SetHatchPatternDefinition(&hatch, c.name, 3.0), c.result);
    EXPECT_EQ(std::string(hatch.patternName()), c.pattern);
    EXPECT_EQ(hatch.numPatternDefinitions(), 0);
  }
  EXPECT_FALSE(KvDraw::SetHatchPatternDefinition(nullptr, "solid", 1.0));
}

TEST_F(KvDrawStyles, ShutDownReleasesThePatternStore) {
  // Applying a pattern makes the store even when nothing was added.
  QyDbHatch hatch;
  EXPECT_FALSE(KvDraw::SetHatchPatternDefinition(&hatch, "Missing", 1.0));
  EXPECT_NE(KvDrawData::Get().patterns, nullptr);
  ASSERT_TRUE(KvDraw::AddPatternDefinition("Kept", "((0 0 0 0 1 0.5 -0.5))"));
  // Shuts down inside the test body. The start below is needed both for the last check and to give
  // TearDown a running system to end.
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
  EXPECT_EQ(KvDrawData::Get().patterns, nullptr);
  // A new start begins without the old patterns.
  ASSERT_TRUE(KvDraw::InitKvDraw());
  // The hatch is a local object outside the drawing, so it outlives the shutdown and can be used
  // again here.
  EXPECT_FALSE(KvDraw::SetHatchPatternDefinition(&hatch, "Kept", 1.0));
}

// The four lists carry real, integer, text and object id values in that order, each alternating a
// code with its value.
TEST_F(KvDrawStyles, AddDimStyleFillsANewStyleFromCodeValuePairs) {
  const QyDbObjectId standard = StyleId("Standard");
  ASSERT_FALSE(standard.isNull());
  // The id list names an object by its number in the drawing, so the id of the text style is
  // turned into that index first.
  const uint32_t index = KplDbgUtils::objIdToIdIndex(standard);
  ASSERT_NE(index, 0u);
  const std::string indexes = "(340 " + std::to_string(index) + " 341 \"none\")";
  // Pairs whose code or value is no number are skipped; an odd last element is ignored.
  const QyDbObjectId id = KvDraw::AddDimStyle("Plan", "(40 2.5 140 0.3 41 \"x\" \"y\" 9 44)",
                                              "(71 1 72 x)", "(3 \"<>mm\" 4)", indexes.c_str());
  ASSERT_FALSE(id.isNull());
  {
    // The inner block ends the pointer's hold on the record before more styles are added.
    QyDbObjectPointer<QyDbDimStyleTableRecord> record(id);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    const TCHAR* name = nullptr;
    record->getName(name);
    EXPECT_EQ(std::string(name), "Plan");
    EXPECT_EQ(record->GetDimVarDouble(40), 2.5);
    EXPECT_EQ(record->GetDimVarDouble(140), 0.3);
    EXPECT_EQ(record->GetDimVarInt(71), 1);
    EXPECT_EQ(std::string(record->GetDimVarString(3)), "<>mm");
    EXPECT_EQ(record->GetDimVarObjectId(340), standard);
  }
  // Null lists are skipped.
  EXPECT_FALSE(KvDraw::AddDimStyle("Bare", nullptr, nullptr, nullptr, nullptr).isNull());
  // Without a name no style is made, and the null id tells the caller so.
  EXPECT_TRUE(KvDraw::AddDimStyle("", "(40 2)", nullptr, nullptr, nullptr).isNull());
  EXPECT_TRUE(KvDraw::AddDimStyle(nullptr, nullptr, nullptr, nullptr, nullptr).isNull());
}

TEST_F(KvDrawStyles, AddDimStyleReturnsAnExistingStyleUnchangedAndRestoresAnErasedOne) {
  const QyDbObjectId id = KvDraw::AddDimStyle("Site", "(40 2.5)", nullptr, nullptr, nullptr);
  ASSERT_FALSE(id.isNull());
  // The name decides alone: the same id comes back and neither list is applied, so code 40 stays
  // 2.5 and does not become 7.
  EXPECT_EQ(KvDraw::AddDimStyle("Site", "(40 7)", "(71 1)", nullptr, nullptr), id);
  {
    // Opened for write because erase changes the record. The block must end before the next
    // AddDimStyle call, which has to open the same record to restore it.
    QyDbObjectPointer<QyDbDimStyleTableRecord> record(id, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    EXPECT_EQ(record->GetDimVarDouble(40), 2.5);
    ASSERT_EQ(record->erase(), Qycore::eOk);
  }
  // The erased record is brought back under its old id with its old values; the 9 is ignored like
  // the 7 before.
  EXPECT_EQ(KvDraw::AddDimStyle("Site", "(40 9)", nullptr, nullptr, nullptr), id);
  QyDbObjectPointer<QyDbDimStyleTableRecord> record(id);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  EXPECT_FALSE(record->isErased());
  EXPECT_EQ(record->GetDimVarDouble(40), 2.5);
  // Code 71 reads 0 because the "(71 1)" of the second call was not applied.
  EXPECT_EQ(record->GetDimVarInt(71), 0);
}

}  // namespace

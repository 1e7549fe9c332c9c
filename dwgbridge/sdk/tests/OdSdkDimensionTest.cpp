// The kit's dimensions: every kind filed and read back with its class, its defining points
// and the shared parts; overrides of the dimension variables kept as "ACAD" extended data;
// and what the writer files read by python3-ezdxf.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "platform/testing/TempFolder.h"

namespace {

// Absolute tolerance for coordinates, angles and lengths that have gone through a DXF as text.
constexpr double kTol = 1e-9;

// Importing the module is the whole test; its output is thrown away and only the exit status
// counts.
bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs a shell command, collects normal and error output together, and returns the exit code. The
// result is -1 if the command could not be started or ended without a normal exit.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose also waits for the process to end, which is why the status can be taken from it.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectPoint(const OdGePoint3d& a, const OdGePoint3d& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
  EXPECT_NEAR(a.z, b.z, kTol) << what;
}

// services is declared before db because db's initialiser uses it.
class SdkDimension : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();

  // The order of the calls matters: tests match what they appended with what they read back by
  // position in model space.
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(true));
    return space->appendOdDbEntity(entity);
  }
  // Unlike a read through a stream, readDxf gets the buffer and its length directly, so the stream
  // needs no rewind. The result is a database of its own, and ids from db mean nothing in it.
  OdDbDatabasePtr through(int version) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDxf, version);
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(reinterpret_cast<const char*>(stream->data().data()), stream->data().size());
    return back;
  }
  // Opens the entities of model space in the order of its id list, so index i is the i-th entity
  // appended.
  static std::vector<OdDbEntityPtr> entities(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr space(database->getModelSpaceId().safeOpenObject());
    std::vector<OdDbEntityPtr> found;
    for (const OdDbObjectId& id : space->entityIds()) found.push_back(id.safeOpenObject());
    return found;
  }
};

// One dimension of each kind: made, and checked against the one read back.
struct KindCase {
  // Used only to say in a failure which kind was being checked.
  const char* name;
  // Each call makes a new dimension that is in no database yet, so the same table serves several
  // tests.
  std::function<OdDbDimensionPtr()> make;
  // A fatal assertion inside leaves only the check itself, so the caller goes on to compare the
  // shared parts.
  std::function<void(const OdDbDimension&)> check;
};

// The x and y values run from 1 to 12 without a repeat, so two swapped points, or a swapped x and
// y, cannot go unnoticed.
const OdGePoint3d P1(1, 2, 0), P2(3, 4, 0), P3(5, 6, 0), P4(7, 8, 0), P5(9, 10, 0), P6(11, 12, 0);

// The order of the entries is relied on. One test picks text and text position by index, and the
// ezdxf test expects its output lines in this order.
std::vector<KindCase> Kinds() {
  return {
      {"aligned",
       [] {
         OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
         d->setXLine1Point(P1);
         // ezdxf reports this point, (5, 6, 0), as the definition point of aligned and rotated
         // dimensions.
         d->setXLine2Point(P2);
         d->setDimLinePoint(P3);
         d->setOblique(0.25);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbAlignedDimension::cast(&e);
         // A null result here means the dimension was read back as some other class.
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->xLine1Point(), P1, "xLine1");
         ExpectPoint(d->xLine2Point(), P2, "xLine2");
         ExpectPoint(d->dimLinePoint(), P3, "dimLine");
         EXPECT_NEAR(d->oblique(), 0.25, kTol);
       }},
      {"rotated",
       [] {
         // Uses the same three points as the aligned one, so only the class and the angle tell the
         // two apart.
         OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
         d->setXLine1Point(P1);
         d->setXLine2Point(P2);
         d->setDimLinePoint(P3);
         d->setRotation(0.5);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbRotatedDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->xLine1Point(), P1, "xLine1");
         ExpectPoint(d->xLine2Point(), P2, "xLine2");
         ExpectPoint(d->dimLinePoint(), P3, "dimLine");
         EXPECT_NEAR(d->rotation(), 0.5, kTol);
       }},
      {"3-point angular",
       [] {
         OdDb3PointAngularDimensionPtr d = OdDb3PointAngularDimension::createObject();
         d->setXLine1Point(P1);
         d->setXLine2Point(P2);
         d->setCenterPoint(P3);
         // For this kind the definition point ezdxf reports is the arc point, (7, 8, 0).
         d->setArcPoint(P4);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDb3PointAngularDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->xLine1Point(), P1, "xLine1");
         ExpectPoint(d->xLine2Point(), P2, "xLine2");
         ExpectPoint(d->centerPoint(), P3, "centre");
         ExpectPoint(d->arcPoint(), P4, "arc");
       }},
      {"2-line angular",
       [] {
         OdDb2LineAngularDimensionPtr d = OdDb2LineAngularDimension::createObject();
         d->setXLine1Start(P1);
         d->setXLine1End(P2);
         d->setXLine2Start(P3);
         // Here the definition point is the end of the second line, (7, 8, 0), and not the arc
         // point. The arc point is checked separately as P5.
         d->setXLine2End(P4);
         d->setArcPoint(P5);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDb2LineAngularDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->xLine1Start(), P1, "xLine1Start");
         ExpectPoint(d->xLine1End(), P2, "xLine1End");
         ExpectPoint(d->xLine2Start(), P3, "xLine2Start");
         ExpectPoint(d->xLine2End(), P4, "xLine2End");
         ExpectPoint(d->arcPoint(), P5, "arc");
       }},
      {"diametric",
       [] {
         OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
         d->setChordPoint(P1);
         // The far chord point is this kind's definition point, (3, 4, 0), while a radial
         // dimension uses its centre.
         d->setFarChordPoint(P2);
         d->setLeaderLength(1.5);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbDiametricDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->chordPoint(), P1, "chord");
         ExpectPoint(d->farChordPoint(), P2, "far chord");
         EXPECT_NEAR(d->leaderLength(), 1.5, kTol);
       }},
      {"radial",
       [] {
         OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
         d->setCenter(P1);
         d->setChordPoint(P2);
         d->setLeaderLength(2.5);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbRadialDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->center(), P1, "centre");
         ExpectPoint(d->chordPoint(), P2, "chord");
         EXPECT_NEAR(d->leaderLength(), 2.5, kTol);
       }},
      {"ordinate along X",
       [] {
         OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
         d->setOrigin(P1);
         d->setDefiningPoint(P2);
         d->setLeaderEndPoint(P3);
         // The axis is a flag on one class, so there is an entry for each setting. A flag lost in
         // the file would make one of the two fail.
         d->useXAxis();
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbOrdinateDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->origin(), P1, "origin");
         ExpectPoint(d->definingPoint(), P2, "defining");
         ExpectPoint(d->leaderEndPoint(), P3, "leader end");
         EXPECT_TRUE(d->isUsingXAxis());
       }},
      {"ordinate along Y",
       [] {
         OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
         d->setOrigin(P1);
         // Only the origin and the axis are set here; the other points are covered by the entry
         // along X.
         d->useYAxis();
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbOrdinateDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         EXPECT_TRUE(d->isUsingYAxis());
       }},
      {"arc length",
       [] {
         OdDbArcDimensionPtr d = OdDbArcDimension::createObject();
         // The arc point is the definition point here, although centerPoint and the two extension
         // points are set as well.
         d->setArcPoint(P1);
         d->setXLine1Point(P2);
         d->setXLine2Point(P3);
         d->setCenterPoint(P4);
         d->setIsPartial(true);
         // The start and end values differ, so filing one of them twice would fail the check.
         d->setArcStartParam(0.25);
         d->setArcEndParam(1.75);
         d->setHasLeader(true);
         d->setLeader1Point(P5);
         d->setLeader2Point(P6);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbArcDimension::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->arcPoint(), P1, "arc");
         ExpectPoint(d->xLine1Point(), P2, "xLine1");
         ExpectPoint(d->xLine2Point(), P3, "xLine2");
         ExpectPoint(d->centerPoint(), P4, "centre");
         EXPECT_TRUE(d->isPartial());
         EXPECT_NEAR(d->arcStartParam(), 0.25, kTol);
         EXPECT_NEAR(d->arcEndParam(), 1.75, kTol);
         EXPECT_TRUE(d->hasLeader());
         ExpectPoint(d->leader1Point(), P5, "leader1");
         ExpectPoint(d->leader2Point(), P6, "leader2");
       }},
      {"jogged radial",
       [] {
         OdDbRadialDimensionLargePtr d = OdDbRadialDimensionLarge::createObject();
         d->setCenter(P1);
         d->setChordPoint(P2);
         // The centre and the override centre are different points, so a reader that mixed them up
         // would be caught.
         d->setOverrideCenter(P3);
         d->setJogPoint(P4);
         // The ezdxf script prints this angle under the attribute name unknown2.
         d->setJogAngle(0.6);
         return OdDbDimensionPtr(d);
       },
       [](const OdDbDimension& e) {
         const auto* d = OdDbRadialDimensionLarge::cast(&e);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->center(), P1, "centre");
         ExpectPoint(d->chordPoint(), P2, "chord");
         ExpectPoint(d->overrideCenter(), P3, "override centre");
         ExpectPoint(d->jogPoint(), P4, "jog");
         EXPECT_NEAR(d->jogAngle(), 0.6, kTol);
       }},
  };
}

TEST_F(SdkDimension, EveryKindIsFiledWithItsPointsAndTheSharedPartsAtBothVersions) {
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName("ISO");
  // The pointer to the table is a temporary, so the write access ends with this statement.
  OdDbSymbolTablePtr(db->getDimStyleTableId().safeOpenObject(true))->add(style.get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // One block and one style are shared by all the dimensions; after the round trip they are
  // recognised by name.
  block->setName("*D1");
  OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(true))->add(block.get());
  const std::vector<KindCase> kinds = Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    OdDbDimensionPtr d = kinds[i].make();
    d->setDimBlockId(block->objectId());
    d->setDimBlockPosition(OdGePoint3d(0.5, 0.5, 0));
    d->setTextPosition(OdGePoint3d(20, 21, 0));
    // Half of them keep the text where the user put it.
    if (i % 2 == 1) d->useSetTextPosition();
    // Only the first dimension has no text of its own, so both an empty and a filled text go
    // through the file.
    d->setDimensionText(i == 0 ? OdString() : OdString("<> mm"));
    d->setTextRotation(0.3);
    d->setHorizontalRotation(0.2);
    d->setTextAttachment(2);
    d->setTextLineSpacingStyle(2);
    d->setTextLineSpacingFactor(1.5);
    // With the normal reversed, the points still have to come back as they were set.
    d->setNormal(OdGeVector3d(0, 0, -1));
    d->setDimensionStyle(style->objectId());
    append(d.get());
  }
  // Both passes write the same untouched database, so a difference between them comes from the
  // version alone.
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE("version " + std::to_string(version));
    OdDbDatabasePtr back = through(version);
    std::vector<OdDbEntityPtr> got = entities(back.get());
    // Must be fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(got.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      SCOPED_TRACE(kinds[i].name);
      const auto* d = OdDbDimension::cast(got[i].get());
      ASSERT_NE(d, nullptr);
      // Checks the class and the points of this kind; the lines after it check what all kinds
      // share.
      kinds[i].check(*d);
      // The ids belong to the database read back, so the block and the style are opened there and
      // compared by name.
      EXPECT_EQ(OdDbBlockTableRecordPtr(d->dimBlockId().safeOpenObject())->getName().utf8(), "*D1");
      EXPECT_EQ(OdDbSymbolTableRecordPtr(d->dimensionStyle().safeOpenObject())->getName().utf8(),
                "ISO");
      ExpectPoint(d->dimBlockPosition(), OdGePoint3d(0.5, 0.5, 0), "block position");
      ExpectPoint(d->textPosition(), OdGePoint3d(20, 21, 0), "text position");
      // Repeats the rule used when the dimensions were made: index 0 expects the default position,
      // index 1 the user's.
      EXPECT_EQ(d->isUsingDefaultTextPosition(), i % 2 == 0);
      EXPECT_EQ(d->dimensionText().utf8(), i == 0 ? "" : "<> mm");
      EXPECT_NEAR(d->textRotation(), 0.3, kTol);
      EXPECT_NEAR(d->horizontalRotation(), 0.2, kTol);
      EXPECT_EQ(d->textAttachment(), 2);
      EXPECT_EQ(d->textLineSpacingStyle(), 2);
      EXPECT_NEAR(d->textLineSpacingFactor(), 1.5, kTol);
      EXPECT_NEAR(d->normal().z, -1.0, kTol);
    }
  }
}

TEST_F(SdkDimension, VariableOverridesLiveInTheStyleSectionOfAcadAndFallBackToTheStyle) {
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName("S");
  OdDbSymbolTablePtr(db->getDimStyleTableId().safeOpenObject(true))->add(style.get());
  // The style's values, 4.0 and 1, differ from the overrides set later, 2.5 and 2, so each answer
  // shows where it came from.
  style->setDimscale(4.0);
  style->setDimarcsym(1);
  OdDbArcDimensionPtr d = OdDbArcDimension::createObject();
  d->setDimensionStyle(style->objectId());
  append(d.get());
  // Without an override the style answers.
  EXPECT_FALSE(d->hasDimVarOverride(40));
  // With no override present, both values have to come from the style.
  EXPECT_DOUBLE_EQ(d->dimscale(), 4.0);
  EXPECT_EQ(d->arcSymbolType(), 1);
  // Other groups of the application stay where they are.
  OdResBufPtr other = OdResBuf::newRb(1001, OdString("ACAD"));
  // The application's data holds an unrelated text before any override is set, so the overrides
  // must be merged into it and not take its place.
  other->setNext(OdResBuf::newRb(1000, OdString("KEEP")));
  d->setXData(other.get());
  d->setArcSymbolType(2);
  d->setDimscale(1.0);
  d->setDimscale(2.5);  // replaces its own override
  EXPECT_TRUE(d->hasDimVarOverride(40));
  EXPECT_DOUBLE_EQ(d->dimscale(), 2.5);
  EXPECT_EQ(d->arcSymbolType(), 2);

  OdDbDatabasePtr back = through(OdDb::kDHL_1027);
  std::vector<OdDbEntityPtr> got = entities(back.get());
  ASSERT_EQ(got.size(), 1u);
  auto* arc = OdDbArcDimension::cast(got[0].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->dimscale(), 2.5);
  EXPECT_EQ(arc->arcSymbolType(), 2);
  // Counts the overrides in the file's data, to show that setting the scale twice left one entry
  // and not two.
  int pairs = 0;
  OdResBufPtr rb = arc->xData("ACAD");
  ASSERT_TRUE(rb);
  // The first item names the application; the text that was there before the overrides must still
  // come right after it.
  EXPECT_EQ(rb->next()->getString().utf8(), "KEEP");
  // An override is found by the 16-bit item holding its variable's code: 40 for the scale and 90
  // for the arc symbol. The type is tested first, so getInt16 is called on 16-bit items only. A
  // leftover from the scale 1.0 would make the count 3.
  for (OdResBufPtr p = rb; p; p = p->next())
    if (p->restype() == 1070 && (p->getInt16() == 40 || p->getInt16() == 90)) ++pairs;
  EXPECT_EQ(pairs, 2) << "one pair per variable";
  // The kit leaves the block alone.
  arc->recomputeDimBlock();
  // The dimension was never given a block, so a null id here shows that the call made none.
  EXPECT_TRUE(arc->dimBlockId().isNull());
}

TEST_F(SdkDimension, EzdxfReadsEveryKindTheWriterFilesAndAuditsItClean) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  // ezdxf drops a dimension without its block.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName("*D1");
  OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(true))->add(block.get());
  // Only the block is added to what each entry makes, so the values printed by the script are
  // those set in Kinds().
  for (const KindCase& kind : Kinds()) {
    OdDbDimensionPtr d = kind.make();
    d->setDimBlockId(block->objectId());
    append(d.get());
  }
  kvtest::TempFolder folder("odsdk-dim");
  const std::string path = folder.File("dimensions.dxf");
  db->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  // The script is written beside the drawing in the test's temporary folder.
  const std::string script = folder.File("check.py");
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The script audits before it prints. Both errors and fixes fail its assertions, so a file that
  // ezdxf had to repair counts as a failure too. Coordinates are rounded to nine places to keep
  // the printed text stable.
  std::fputs(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "assert not auditor.has_errors, [str(e.message) for e in auditor.errors]\n"
      "assert not auditor.fixes, [str(e.message) for e in auditor.fixes]\n"
      "for e in doc.modelspace():\n"
      "    d = e.dxf\n"
      "    print(e.dxftype(), e.dimtype, tuple(round(v, 9) for v in d.defpoint))\n"
      "    if e.dxftype() == 'LARGE_RADIAL_DIMENSION':\n"
      "        print('jog', tuple(d.chord_point), tuple(d.override_center), tuple(d.jog_point),\n"
      "              round(d.unknown2, 9))\n"
      "    if e.dxftype() == 'ARC_DIMENSION':\n"
      "        print('arc', d.start_angle, d.end_angle, d.is_partial, d.has_leader)\n",
      f);
  // Closing the file flushes it, so Python finds the whole script when it starts.
  std::fclose(f);
  std::string output;
  // The exit code is checked first, so a failed audit shows its message instead of a mismatch in
  // the printed text.
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + script + " " + path, output), 0) << output;
  // One line for each entry of Kinds(), in order, with an extra one after the arc length and the
  // jogged radial dimensions. The number is the dimension type: aligned is 1 and rotated 0. The
  // two ordinate lines are equal because the axis is not part of what is printed.
  EXPECT_EQ(output,
            "DIMENSION 1 (5.0, 6.0, 0.0)\n"
            "DIMENSION 0 (5.0, 6.0, 0.0)\n"
            "DIMENSION 5 (7.0, 8.0, 0.0)\n"
            "DIMENSION 2 (7.0, 8.0, 0.0)\n"
            "DIMENSION 3 (3.0, 4.0, 0.0)\n"
            "DIMENSION 4 (1.0, 2.0, 0.0)\n"
            "DIMENSION 6 (1.0, 2.0, 0.0)\n"
            "DIMENSION 6 (1.0, 2.0, 0.0)\n"
            "ARC_DIMENSION 5 (1.0, 2.0, 0.0)\n"
            "arc 0.25 1.75 1 1\n"
            "LARGE_RADIAL_DIMENSION 9 (1.0, 2.0, 0.0)\n"
            "jog (3.0, 4.0, 0.0) (5.0, 6.0, 0.0) (7.0, 8.0, 0.0) 0.6\n");
}

}  // namespace

// Dictionaries, extension records and spatial filters in the kit and its codec: the filter's
// definition (both matrices, origin, inversion, clip planes) filed and read back, the checks
// of setDefinition, and application dictionaries three deep with records of every group-code
// type read from python3-ezdxf, written at 23 and 31 and found the same by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbSpatialFilter.h"
#include "platform/testing/TempFolder.h"

namespace {

// The environment variable wins over the source root compiled in, so the tests can run against a
// source tree in another place.
std::string Script() {
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  return std::string(dir ? dir : KV_SOURCE_ROOT) + "/dwgbridge/sdk/tests/dictionary_tree.py";
}

// The exit status is zero only if the interpreter starts and the import works, so one check covers
// a missing Python and a missing module.
bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs the helper script and returns its exit code, or -1 if it could not be started or did not
// exit normally. Error output is merged into the normal output, so a Python traceback ends up in
// the failure message.
int RunScript(const std::string& args, std::string& output) {
  output.clear();
  FILE* pipe = popen(("/usr/bin/python3 " + Script() + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // The output has been read to its end by now, so the script cannot be stuck on a full pipe while
  // pclose waits for it.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes the database through a DXF in memory at the given version. The rewind lets the reader
// begin at the start of what was written.
OdDbDatabasePtr ReadBack(ExHostAppServices& services, OdDbDatabase* db, int version) {
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, version);
  out->seek(0);
  return services.readFile(out.get());
}

// Fills the top three rows with twelve different whole numbers and leaves the fourth row as
// constructed. Matrix(100)(1, 3) is 100 + 4 + 3 = 107, so swapped rows, columns or matrices show
// up in a comparison.
OdGeMatrix3d Matrix(double base) {
  OdGeMatrix3d m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m(r, c) = base + r * 4 + c;
  return m;
}

// Builds the same definition each time for the same arguments, so a test can rebuild the expected
// value instead of keeping it. The numbers are whole or exact binary fractions, which lets
// ExpectSame compare without a tolerance.
OdGiClipBoundary Definition(int points, bool front, bool back, bool inverted) {
  OdGiClipBoundary d;
  d.m_vNormal = OdGeVector3d(0, 0, 1);
  d.m_ptPoint = OdGePoint3d(1.5, -2.25, 0.5);
  // The points zigzag: (0, 0.125), (3, 2.125), (6, 0.125) and so on.
  for (int i = 0; i < points; ++i) d.m_Points.emplace_back(i * 3.0, (i % 2) * 2.0 + 0.125);
  d.m_xToClipSpace = Matrix(100);
  d.m_xInverseBlockRefXForm = Matrix(200);
  d.m_bClippingFront = front;
  // A plane that is off gets depth 0. ExpectSame compares the depth even then, so the reader has
  // to give 0 for an absent plane.
  d.m_dFrontClipZ = front ? 2.5 : 0.0;
  d.m_bClippingBack = back;
  d.m_dBackClipZ = back ? -1.75 : 0.0;
  d.m_bDrawBoundary = true;
  d.m_bClippingInverted = inverted;
  return d;
}

void ExpectSame(const OdGiClipBoundary& a, const OdGiClipBoundary& b) {
  EXPECT_EQ(a.m_vNormal.z, b.m_vNormal.z);
  EXPECT_EQ(a.m_ptPoint.x, b.m_ptPoint.x);
  EXPECT_EQ(a.m_ptPoint.y, b.m_ptPoint.y);
  EXPECT_EQ(a.m_ptPoint.z, b.m_ptPoint.z);
  // A fatal assertion leaves this function, so the loop below cannot index past the shorter list.
  // The calling test still goes on.
  ASSERT_EQ(a.m_Points.size(), b.m_Points.size());
  for (std::size_t i = 0; i < a.m_Points.size(); ++i) {
    EXPECT_EQ(a.m_Points[i].x, b.m_Points[i].x);
    EXPECT_EQ(a.m_Points[i].y, b.m_Points[i].y);
  }
  EXPECT_TRUE(a.m_xToClipSpace.isEqualTo(b.m_xToClipSpace));
  EXPECT_TRUE(a.m_xInverseBlockRefXForm.isEqualTo(b.m_xInverseBlockRefXForm));
  EXPECT_EQ(a.m_bClippingFront, b.m_bClippingFront);
  EXPECT_EQ(a.m_dFrontClipZ, b.m_dFrontClipZ);
  EXPECT_EQ(a.m_bClippingBack, b.m_bClippingBack);
  EXPECT_EQ(a.m_dBackClipZ, b.m_dBackClipZ);
  EXPECT_EQ(a.m_bDrawBoundary, b.m_bDrawBoundary);
  EXPECT_EQ(a.m_bClippingInverted, b.m_bClippingInverted);
}

// Puts a filter of the definition into the named objects dictionary under the key.
void AddFilter(OdDbDatabase* db, const char* key, const OdGiClipBoundary& definition) {
  OdDbDictionaryPtr named(db->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  // With one argument setDefinition checks what it is given, so definitions passed here need at
  // least two points and finite values.
  filter->setDefinition(definition);
  named->setAt(OdString(key), filter.get());
}

// Returns a copy of the stored definition. A missing filter is recorded as a failure and gives a
// default definition, because a fatal assertion cannot be used in a function that returns a value.
OdGiClipBoundary FilterAt(OdDbDatabase* db, const char* key) {
  OdDbDictionaryPtr named(db->getNamedObjectsDictionaryId().safeOpenObject());
  OdDbSpatialFilterPtr filter =
      OdDbSpatialFilter::cast(named->getAt(OdString(key)).openObject().get());
  EXPECT_TRUE(filter) << key;
  OdGiClipBoundary d;
  if (filter) filter->getDefinition(d);
  return d;
}

TEST(SpatialFilter, TheDefinitionIsFiledWholeAtBothVersions) {
  // Together the cases cover each plane alone, both planes, inversion on and off, and the smallest
  // accepted outline of two points.
  struct Case {
    const char* key;
    int points;
    bool front, back, inverted;
  } const cases[] = {
      {"POLYGON_FRONT_INVERTED", 5, true, false, true},
      {"RECTANGLE_BACK", 2, false, true, false},
      {"BOTH_PLANES", 3, true, true, false},
  };
  for (int version : {23, 31}) {
    SCOPED_TRACE(version);
    ExHostAppServices services;
    OdDbDatabasePtr db = services.createDatabase();
    for (const Case& c : cases)
      AddFilter(db.get(), c.key, Definition(c.points, c.front, c.back, c.inverted));
    OdDbDatabasePtr again = ReadBack(services, db.get(), version);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      ExpectSame(FilterAt(again.get(), c.key), Definition(c.points, c.front, c.back, c.inverted));
    }
  }
}

TEST(SpatialFilter, ACheckedDefinitionRefusesTooFewPointsAndValuesNotFinite) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  const OdGiClipBoundary good = Definition(4, false, false, false);
  // A good definition is stored first so that the refusals below have something they could damage.
  filter->setDefinition(good);
  OdGiClipBoundary onePoint = Definition(1, false, false, false);
  OdGiClipBoundary notFinite = Definition(3, false, false, false);
  // Three points are enough, so this one matrix element is the only reason for the refusal.
  notFinite.m_xToClipSpace(1, 3) = std::numeric_limits<double>::quiet_NaN();
  for (const OdGiClipBoundary* bad : {&onePoint, &notFinite}) {
    EXPECT_THROW(filter->setDefinition(*bad), OdError);
    // A refused definition must leave the stored one untouched, not half replaced.
    ExpectSame(filter->definition(), good);
  }
  // Unchecked, the definition is taken as given.
  filter->setDefinition(onePoint, false);
  EXPECT_EQ(filter->definition().m_Points.size(), 1u);
}

TEST(ApplicationDictionaries, ThreeDeepWithEveryGroupTypeSurviveAWriteAndEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-dict");
  const std::string original = folder.File("tree.dxf");
  std::string output;
  ASSERT_EQ(RunScript("make " + original, output), 0) << output;
  ExHostAppServices services;
  OdDbDatabasePtr db = services.readFile(OdString(original));
  OdDbDictionaryPtr named(db->getNamedObjectsDictionaryId().safeOpenObject());
  // cast gives null for an object of another class, so each level is asserted before the next one
  // is opened through it.
  OdDbDictionaryPtr app = OdDbDictionary::cast(named->getAt("KV_APP").openObject().get());
  ASSERT_TRUE(app);
  OdDbDictionaryPtr level1 = OdDbDictionary::cast(app->getAt("LEVEL1").openObject().get());
  ASSERT_TRUE(level1);
  OdDbDictionaryPtr level2 = OdDbDictionary::cast(level1->getAt("LEVEL2").openObject().get());
  ASSERT_TRUE(level2);
  // The three levels carry three different merge styles, so a reader that fell back to one default
  // would fail.
  EXPECT_EQ(app->mergeStyle(), OdDb::kDrcIgnore);
  EXPECT_EQ(level1->mergeStyle(), OdDb::kDrcReplace);
  EXPECT_EQ(level2->mergeStyle(), OdDb::kDrcXrefMangleName);
  EXPECT_TRUE(OdDbDictionary::cast(level2->getAt("EMPTY").openObject().get()));
  OdDbXrecordPtr record = OdDbXrecord::cast(level2->getAt("RECORD2").openObject().get());
  ASSERT_TRUE(record);
  int items = 0;
  for (OdResBufPtr rb = record->rbChain(); rb; rb = rb->next()) {
    ++items;
    // Each object reference in this range of group codes points to layer 0, so it must resolve to
    // an id in this database.
    if (rb->restype() >= 330 && rb->restype() <= 369) {
      EXPECT_EQ(rb->getObjectId(), db->getLayerZeroId());
    }
    if (rb->restype() == 160) {
      // The value does not fit in 32 bits, so a reader that cut it short would be caught.
      EXPECT_EQ(rb->getInt64(), 1234567890123);
    }
  }
  // The checks in the loop run only for codes that turn up. The count is what catches a chain that
  // is empty or cut short.
  EXPECT_EQ(items, 24);
  // Entries iterate in key order.
  std::string keys;
  for (OdDbDictionaryIteratorPtr it = app->newIterator(); !it->done(); it->next())
    keys += it->name().utf8() + " ";
  // Each name is followed by a space, hence the one at the end.
  EXPECT_EQ(keys, "LEVEL1 RECORD0 ");

  // A filter beside the tree goes through ezdxf, which keeps the object as read.
  const OdGiClipBoundary clip = Definition(4, true, true, true);
  AddFilter(db.get(), "KV_CLIP", clip);
  for (int version : {23, 31}) {
    SCOPED_TRACE(version);
    const std::string written = folder.File("tree_" + std::to_string(version) + ".dxf");
    db->writeFile(OdString(written), OdDb::kDxf, version);
    // A difference is recorded without stopping the test, so the resave below is still tried. The
    // resave itself must succeed, because its file is read next.
    EXPECT_EQ(RunScript("compare " + original + " " + written, output), 0) << output;
    const std::string resaved = folder.File("resaved_" + std::to_string(version) + ".dxf");
    ASSERT_EQ(RunScript("resave " + written + " " + resaved, output), 0) << output;
    OdDbDatabasePtr again = services.readFile(OdString(resaved));
    ExpectSame(FilterAt(again.get(), "KV_CLIP"), clip);
  }
}

// Groups of extended-data codes in a record's data, as the CAD API's records hold texts of
// code 1000, come back from a DXF as the record's own; its extended data stays apart.
TEST(ExtensionRecords, ExtendedDataCodesInTheDataComeBackFromADxf) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  {
    OdDbDictionaryPtr named(db->getNamedObjectsDictionaryId().safeOpenObject(true));
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    // The record's own data becomes the chain 1000, 1000, 1: two extended-data codes followed by
    // an ordinary one.
    OdResBufPtr data = OdResBuf::newRb(1000, OdString("89504E47"));
    OdResBufPtr second = OdResBuf::newRb(1000, OdString("0D0A"));
    data->setNext(second);
    second->setNext(OdResBuf::newRb(1, OdString("x")));
    record->setFromRbChain(data.get());
    named->setAt(OdString("KV_PIECES"), record.get());
    // The application name is registered before extended data refers to it.
    db->newRegApp(OdString("KV_APP"));
    OdResBufPtr xdata = OdResBuf::newRb(1001, OdString("KV_APP"));
    xdata->setNext(OdResBuf::newRb(1000, OdString("apart")));
    record->setXData(xdata.get());
  }
  for (int version : {23, 31}) {
    SCOPED_TRACE(version);
    OdDbDatabasePtr again = ReadBack(services, db.get(), version);
    OdDbDictionaryPtr named(again->getNamedObjectsDictionaryId().safeOpenObject());
    OdDbXrecordPtr record = OdDbXrecord::cast(named->getAt("KV_PIECES").openObject().get());
    ASSERT_TRUE(record);
    std::string items;
    // Flattens the chain to code:text pairs, so one comparison covers codes, texts and order. The
    // extended data's "apart" would appear here if the two had been mixed.
    for (OdResBufPtr rb = record->rbChain(); rb; rb = rb->next())
      items += std::to_string(rb->restype()) + ":" + rb->getString().utf8() + " ";
    EXPECT_EQ(items, "1000:89504E47 1000:0D0A 1:x ");
    // The chain starts with the item that names the application, so the text is in the one after
    // it.
    OdResBufPtr xdata = record->xData("KV_APP");
    ASSERT_TRUE(xdata);
    ASSERT_TRUE(xdata->next());
    EXPECT_EQ(xdata->next()->getString().utf8(), "apart");
  }
}

}  // namespace

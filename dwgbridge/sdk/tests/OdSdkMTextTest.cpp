// The kit multi-line text: contents longer than one group travel in chunks that never split a
// character, the kit lays no text out, and the columns and the background mask are read from
// the file's groups.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbMText.h"
#include "geometry/kit/OdGeMatrix3d.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(OdSdkMText, LongContentsTravelInChunksAndComeBackWhole) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject(true));
  OdDbMTextPtr text = OdDbMText::createObject();
  ms->appendOdDbEntity(text.get());
  std::string contents;
  for (int i = 0; i < 120; ++i) contents += "ab\xE4\xB8\xAD";  // "ab" and a CJK ideograph
  text->setContents(OdString(contents));
  text->setAttachment(5);
  text->setLineSpacingFactor(1.25);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, 31);
  const std::string dxf(out->data().begin(), out->data().end());
  // Each chunk of the text's groups is at most 250 bytes and starts on a character.
  std::istringstream lines(dxf.substr(dxf.find("AcDbMText")));
  std::string code, value;
  std::getline(lines, value);  // the marker itself
  int chunks = 0;
  while (std::getline(lines, code) && std::getline(lines, value) && code != "0") {
    if (code != "3") continue;
    ++chunks;
    EXPECT_LE(value.size(), 250u);
    EXPECT_NE(static_cast<unsigned char>(value[0]) & 0xC0, 0x80u);
  }
  EXPECT_EQ(chunks, 2);
  OdMemoryStreamPtr in = OdMemoryStream::createNew();
  in->putBytes(dxf.data(), dxf.size());
  in->seek(0);
  OdDbDatabasePtr again = services.readFile(in.get());
  OdDbBlockTableRecordPtr space(again->getModelSpaceId().safeOpenObject());
  OdDbMTextPtr read;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbMText* m = OdDbMText::cast(it->entity().get())) read = OdDbMTextPtr(m);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->contents().utf8(), contents);
  EXPECT_EQ(read->attachment(), 5);
  EXPECT_DOUBLE_EQ(read->lineSpacingFactor(), 1.25);
  try {
    read->explodeFragments([](OdDbMTextFragment*, void*) { return 1; }, nullptr);
    ADD_FAILURE() << "the kit laid a text out";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplemented);
  }
}

OdGeMatrix3d Rows(const double (&rows)[3][4]) {
  OdGeMatrix3d m;
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 4; ++c) m(r, c) = rows[r][c];
  return m;
}

void ExpectNear(const OdGeVector3d& a, const OdGeVector3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_NEAR(a.z, b.z, 1e-12);
}

TEST(OdSdkMText, TransformByMovesTurnsAndScalesTheFrame) {
  const double kPi = std::acos(-1.0);
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  struct Case {
    const char* what;
    double rows[3][4];
    OdGePoint3d location;
    OdGeVector3d normal;
    OdGeVector3d direction;
    double rotation;
    double height;
    double width;
  };
  // The text starts at (1, 2, 0), height 2, width 10, along world X in the XY plane.
  const Case cases[] = {
      {"move",
       {{1, 0, 0, 5}, {0, 1, 0, -1}, {0, 0, 1, 3}},
       {6, 1, 3},
       {0, 0, 1},
       {1, 0, 0},
       0,
       2,
       10},
      {"turn 30 degrees about Z",
       {{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}},
       {c - 2 * s, s + 2 * c, 0},
       {0, 0, 1},
       {c, s, 0},
       kPi / 6,
       2,
       10},
      {"scale 3",
       {{3, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 3, 0}},
       {3, 6, 0},
       {0, 0, 1},
       {1, 0, 0},
       0,
       6,
       30},
      {"stretch X 2, Y 5",
       {{2, 0, 0, 0}, {0, 5, 0, 0}, {0, 0, 1, 0}},
       {2, 10, 0},
       {0, 0, 1},
       {1, 0, 0},
       0,
       10,
       20},
      // A shear keeps the height as the distance between the lines, not the slanted length.
      {"shear",
       {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
       {3, 2, 0},
       {0, 0, 1},
       {1, 0, 0},
       0,
       2,
       10},
      // Stood up about X: the plane is XZ seen from -Y; X stays the object X axis of that normal.
      {"turn 90 degrees about X",
       {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}},
       {1, 0, 2},
       {0, -1, 0},
       {1, 0, 0},
       0,
       2,
       10},
      // A mirror in the YZ plane turns the text over: it faces -Z and runs along -X, which is
      // the object X axis of -Z.
      {"mirror in YZ",
       {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
       {-1, 2, 0},
       {0, 0, -1},
       {-1, 0, 0},
       0,
       2,
       10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLocation(OdGePoint3d(1, 2, 0));
    text->setTextHeight(2);
    text->setWidth(10);
    ASSERT_EQ(text->transformBy(Rows(k.rows)), eOk);
    ExpectNear(text->location().asVector(), k.location.asVector());
    ExpectNear(text->normal(), k.normal);
    ExpectNear(text->direction(), k.direction);
    EXPECT_NEAR(text->rotation(), k.rotation, 1e-12);
    EXPECT_NEAR(text->textHeight(), k.height, 1e-12);
    EXPECT_NEAR(text->width(), k.width, 1e-12);
  }
}

TEST(OdSdkMText, TransformByTakesTheRotationWhenTheDirectionGivesNone) {
  const double kPi = std::acos(-1.0);
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDirection(OdGeVector3d(0, 0, 0));
  text->setRotation(kPi / 2);
  ASSERT_EQ(text->transformBy(OdGeMatrix3d::scaling(2)), eOk);
  ExpectNear(text->direction(), OdGeVector3d(0, 1, 0));
  EXPECT_NEAR(text->rotation(), kPi / 2, 1e-12);
}

TEST(OdSdkMText, AFlatteningTransformChangesNothing) {
  const double flatten[][3][4] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // everything to a point
      {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}},  // the Y axis lost
      {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},  // the X axis lost
  };
  for (const auto& rows : flatten) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLocation(OdGePoint3d(1, 2, 0));
    text->setTextHeight(2);
    EXPECT_EQ(text->transformBy(Rows(rows)), eInvalidInput);
    ExpectNear(text->location().asVector(), OdGeVector3d(1, 2, 0));
    EXPECT_EQ(text->textHeight(), 2.0);
    ExpectNear(text->normal(), OdGeVector3d(0, 0, 1));
  }
}

}  // namespace

namespace {

// Three texts written by ezdxf at the version given: static columns, dynamic columns with a
// height for each, and a mask in a true colour with a frame; R2018 carries the columns in the
// text's embedded object, older versions in its "ACAD" extended data.
const char kColumnsScript[] =
    "import sys, ezdxf\n"
    "from ezdxf.entities.mtext import MTextColumns\n"
    "doc = ezdxf.new(sys.argv[2])\n"
    "msp = doc.modelspace()\n"
    "a = msp.add_mtext('A B C', dxfattribs={'char_height': 1, 'width': 5})\n"
    "a.setup_columns(MTextColumns.new_static_columns(3, 5, 1.5, 4), linked=False)\n"
    "b = msp.add_mtext('A B C', dxfattribs={'char_height': 1, 'width': 6})\n"
    "b.setup_columns(MTextColumns.new_dynamic_manual_height_columns(6, 2, [2, 3, 0]),\n"
    "                linked=False)\n"
    "c = msp.add_mtext('A', dxfattribs={'char_height': 1, 'width': 5})\n"
    "c.set_bg_color((0x12, 0x34, 0x56), scale=2, text_frame=True)\n"
    "doc.saveas(sys.argv[1])\n";

TEST(OdSdkMText, ColumnsAndTheMaskComeFromEitherFormOfTheFile) {
  if (!kvtest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-mtextcolumns");
  const std::string script = folder.Write("columns.py", kColumnsScript);
  for (const char* version : {"R2018", "R2010"}) {
    SCOPED_TRACE(version);
    const std::string path = folder.File(std::string("columns-") + version + ".dxf");
    ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "' " + version +
                                    " 2>&1"),
              "");
    ExHostAppServices services;
    OdDbDatabasePtr db = services.createDatabase(false);
    const std::string dxf = kvtest::ReadFile(path);
    db->readDxf(dxf.data(), dxf.size());
    OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
    std::vector<OdDbMTextPtr> texts;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbMText* m = OdDbMText::cast(it->entity().get())) texts.emplace_back(m);
    ASSERT_EQ(texts.size(), 3u);
    const OdDbMTextColumns fixed = texts[0]->columns();
    EXPECT_EQ(fixed.type, 1);
    EXPECT_EQ(fixed.count, 3);
    EXPECT_DOUBLE_EQ(fixed.width, 5);
    EXPECT_DOUBLE_EQ(fixed.gutter, 1.5);
    EXPECT_DOUBLE_EQ(fixed.definedHeight, 4);
    EXPECT_FALSE(fixed.autoHeight);
    const OdDbMTextColumns listed = texts[1]->columns();
    EXPECT_EQ(listed.type, 2);
    EXPECT_FALSE(listed.autoHeight);
    EXPECT_DOUBLE_EQ(listed.width, 6);
    EXPECT_DOUBLE_EQ(listed.gutter, 2);
    EXPECT_EQ(listed.heights, (std::vector<double>{2, 3, 0}));
    EXPECT_EQ(texts[2]->columns().type, 0);
    EXPECT_EQ(texts[0]->background().flags, 0);
    const OdDbMTextBackground mask = texts[2]->background();
    EXPECT_EQ(mask.flags, 1 | 16);
    EXPECT_EQ(mask.trueColor, 0x123456);
    EXPECT_DOUBLE_EQ(mask.scale, 2);
  }
}

}  // namespace

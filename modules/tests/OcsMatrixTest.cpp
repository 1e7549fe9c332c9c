// The object-to-world matrix through the DWG module's forwarder: the module's answer agrees
// with python3-ezdxf's OCS for random normals, and a block reference with a tilted normal is
// placed through that matrix reduced to the XY plane, also after a module that refused its
// "Init" was met first (it leaves nothing bound behind); a multi-line text extruded towards -Z
// is drawn through the entity coordinate system the module serves; and every kind of planar
// entity extruded out of +Z is drawn where ezdxf places it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/MTextFormat.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/server/KvPlatform.h"

namespace {

// The Windows run-time sequence, so that the cases are the same everywhere.
class WindowsRand {
 public:
  explicit WindowsRand(uint32_t seed) : m_state(seed) {}
  double Between(double low, double high) {
    m_state = m_state * 214013u + 2531011u;
    return low + (high - low) * static_cast<int>((m_state >> 16) & 0x7FFF) / 32767.0;
  }

 private:
  uint32_t m_state;
};

const char* kScript =
    "import sys\n"
    "from ezdxf.math import OCS\n"
    "for line in open(sys.argv[1]):\n"
    "    n = tuple(map(float, line.split()))\n"
    "    ocs = OCS(n)\n"
    "    print(' '.join('%.17g %.17g %.17g' % tuple(v) for v in (ocs.ux, ocs.uy, ocs.uz)))\n";

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

class OcsMatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    IOdbdNew2::UnLoadOdbd();
  }
  void TearDown() override { IOdbdNew2::UnLoadOdbd(); }
};

TEST_F(OcsMatrix, TheModuleAgreesWithTheArbitraryAxisRuleOfEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  COdDbOptNew2 module;
  ASSERT_TRUE(module.IsValid());
  WindowsRand random(936);
  std::vector<QyGeVector3d> normals = {{0, 0, 1}, {0, 0, -1}, {0.01, 0.01, 1}, {1, 0, 0}};
  while (normals.size() < 200)
    normals.emplace_back(random.Between(-1, 1), random.Between(-1, 1), random.Between(-1, 1));
  kvtest::TempFolder folder("kvocs");
  ASSERT_FALSE(folder.Path().empty());
  std::string lines;
  for (const QyGeVector3d& n : normals) {
    char row[128];
    snprintf(row, sizeof row, "%.17g %.17g %.17g\n", n.x, n.y, n.z);
    lines += row;
  }
  const std::string cases = folder.Write("normals.txt", lines);
  const std::string script = folder.Write("ocs.py", kScript);
  const std::string command = "/usr/bin/python3 '" + script + "' '" + cases + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::vector<double>> theirs;
  double v[9];
  while (fscanf(pipe, "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                &v[5], &v[6], &v[7], &v[8]) == 9)
    theirs.emplace_back(v, v + 9);
  pclose(pipe);
  ASSERT_EQ(theirs.size(), normals.size());
  for (size_t i = 0; i < normals.size(); ++i) {
    SCOPED_TRACE(i);
    QyGePoint3d origin;
    QyGeVector3d axes[3];
    module.GetOCSToWCSMatrix(normals[i]).getCoordSystem(origin, axes[0], axes[1], axes[2]);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(axes[a].x, theirs[i][3 * a], 1e-9);
      EXPECT_NEAR(axes[a].y, theirs[i][3 * a + 1], 1e-9);
      EXPECT_NEAR(axes[a].z, theirs[i][3 * a + 2], 1e-9);
    }
  }
}

// A normal tilted about Y: the module turns the object X axis into world Y, so block point
// (1, 0, 0) lands one unit above the insertion point; a refusing module met first is freed and
// the module of the library folder answers.
TEST_F(OcsMatrix, ATiltedReferenceIsPlacedThroughTheModulesMatrix) {
  const struct {
    const char* name;
    bool refuse;
    QyGePoint3d expected;
  } rows[] = {{"module bound", false, {5, 7, 0}}, {"refusing module first", true, {5, 7, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    IOdbdNew2::UnLoadOdbd();
    if (row.refuse) {
      const CString refusing(KV_REFUSING_DWG_MODULE_DIR "/dwgbridge52(202105)(2017)x64.dll");
      EXPECT_FALSE(IOdbdNew2::LoadOdbdFrom(refusing.GetString()));
      EXPECT_EQ(IOdbdNew2::Get(), nullptr);
    }
    QyDbDatabase db;
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db.getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(_T("TILTED"));
    QyDbObjectId id;
    ASSERT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    table->close();
    QyDbBlockReference reference(QyGePoint3d(5, 6, 0), id);
    reference.setNormal(QyGeVector3d(0.6, 0, 0.8));
    QyGePoint3d p(1, 0, 0);
    p.transformBy(reference.blockTransform());
    EXPECT_NEAR(p.x, row.expected.x, 1e-12);
    EXPECT_NEAR(p.y, row.expected.y, 1e-12);
    EXPECT_NEAR(p.z, row.expected.z, 1e-12);
  }
}

// The module turns a multi-line text's frame with the kit's geometry: a quarter turn about Z
// with a doubling moves the location, adds to the rotation and doubles height and width.
TEST_F(OcsMatrix, TheModuleTransformsAMultiLineText) {
  ASSERT_TRUE(IOdbdNew2::AtuoLoadOdbd());
  const double kPi = std::acos(-1.0);
  QyDbMText text;
  text.setLocation(QyGePoint3d(1, 2, 0));
  text.setRotation(kPi / 6);
  text.setTextHeight(2.5);
  text.setWidth(40);
  QyGeMatrix3d turn;
  turn.setToRotation(kPi / 2, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0));
  QyGeMatrix3d matrix;
  matrix.setToScaling(2, QyGePoint3d(0, 0, 0));
  matrix = matrix * turn;
  ASSERT_TRUE(COdDbOptNew2().MTextTransformBy(&text, matrix));
  EXPECT_NEAR(text.location().x, -4, 1e-9);
  EXPECT_NEAR(text.location().y, 2, 1e-9);
  EXPECT_NEAR(text.rotation(), kPi / 6 + kPi / 2, 1e-9);
  EXPECT_NEAR(text.textHeight(), 5, 1e-9);
  EXPECT_NEAR(text.width(), 80, 1e-9);
  EXPECT_NEAR(text.normal().z, 1, 1e-12);
  // A flattening transform leaves the text as it was.
  QyGeMatrix3d flat;
  flat.setToScaling(0, QyGePoint3d(0, 0, 0));
  EXPECT_FALSE(COdDbOptNew2().MTextTransformBy(&text, flat));
  EXPECT_NEAR(text.textHeight(), 5, 1e-9);
}

}  // namespace

namespace {

// A multi-line text whose extrusion points down, written by ezdxf with the test font: its
// insertion point at (10, 5), rotation 0, one line of four 'H' two units high, attached at its
// bottom left. The script prints the text's X and Y axes in the world as ezdxf reads them: for
// a rotation given, the rotation is taken in the arbitrary-axis frame of the extrusion.
const char kDownTextScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.styles.get('Standard').dxf.font = 'dtext.shx'\n"
    "text = doc.modelspace().add_mtext('HHHH', dxfattribs={\n"
    "    'insert': (10, 5, 0), 'char_height': 2, 'rotation': 0, 'extrusion': (0, 0, -1),\n"
    "    'attachment_point': 7})\n"
    "doc.saveas(sys.argv[1])\n"
    "ucs = text.ucs()\n"
    "print('%g %g %g %g' % (ucs.ux.x, ucs.ux.y, ucs.uy.x, ucs.uy.y))\n";

// "dtext.shx": 'H' is one stroke of 4 pen units along the base line, in glyphs 10 pen units
// high.
std::vector<ShxTest::Shape> TestGlyphs() {
  ShxTest::Shape h;
  h.code = 'H';
  h.commands = {0x40};
  return {h};
}

using Box = bridgetest::DrawnBox;

// A multi-line text extruded towards -Z, read through the DWG module, is drawn in the frame its
// extrusion gives: its X axis is world -X, so the line runs from the insertion point towards -X
// and stands upright (mirrored in X as seen from +Z), as ezdxf places it.
TEST_F(OcsMatrix, ATextExtrudedTowardsMinusZIsDrawnMirroredInX) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  bridgetest::FontManagerScope font("dtext.shx", TestGlyphs());
  ASSERT_TRUE(font.loaded());
  // The kernel's scratch block for text layout, as the started kernel has it.
  Kv::GetTempMemoryBuffer()->AllocBuffer(MTextScratch::kBlockSize);
  kvtest::TempFolder folder("kvocs");
  const std::string script = folder.Write("down.py", kDownTextScript);
  const std::string path = folder / "down.dxf";
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'"),
            "-1 0 0 1\n");
  QyDbDatabase db;
  ASSERT_EQ(db.readDwgFile(CString(path.c_str()).GetString()), Qycore::eOk);
  QyDbObjectId textId;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForRead);
    ASSERT_EQ(space.openStatus(), Qycore::eOk);
    QyDbBlockTableRecordIterator* walker = nullptr;
    space->newIterator(walker);
    std::unique_ptr<QyDbBlockTableRecordIterator> it(walker);
    ASSERT_TRUE(it != nullptr && !it->done());
    it->getEntityId(textId);
  }
  // The read bound the module, the last part of a desktop start: nothing required is missing.
  EXPECT_EQ(KvServices::MissingRequired(), std::vector<const char*>());
  QyDbObjectPointer<QyDbMText> text(textId, QyDb::kForRead);
  ASSERT_EQ(text.openStatus(), Qycore::eOk);
  EXPECT_NEAR(text->normal().z, -1, 1e-12);
  const Box box = bridgetest::BoxDrawnBy(text.object(), &db);
  // Four strokes of 0.8 with their spacing: some three units of line left of the insertion
  // point, two units of height above it.
  EXPECT_NEAR(box.right, 10, 1e-3);
  EXPECT_LT(box.left, 10 - 3);
  EXPECT_GT(box.left, 10 - 4);
  EXPECT_NEAR(box.bottom, 5, 1e-3);
  EXPECT_NEAR(box.top, 7, 1e-3);
  // The module serves the coordinate system while it is bound, and takes it out when it goes.
  QyGeMatrix3d matrix;
  EXPECT_TRUE(KvServices::EntityOcs().OcsToWorld(QyGeVector3d(0, 0, -1), matrix));
  EXPECT_EQ(matrix(0, 0), -1.0);
  IOdbdNew2::UnLoadOdbd();
  EXPECT_FALSE(KvServices::EntityOcs().OcsToWorld(QyGeVector3d(0, 0, -1), matrix));
}

}  // namespace

namespace {

// What ezdxf says of one entity of the drawing of web/host/tests/ocs_drawing.py: the box of what
// it draws, or for a text its origin, axes and cap height.
struct Expected {
  std::string kind;
  int colour = 0;
  bool text = false;
  double v[7] = {};
};

std::vector<Expected> ReadExpected(const std::string& lines) {
  std::vector<Expected> found;
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    Expected e;
    std::string what;
    row >> e.kind >> e.colour >> what;
    e.text = what == "text";
    for (int i = 0; i < (e.text ? 7 : 4); ++i) row >> e.v[i];
    if (row) found.push_back(e);
  }
  return found;
}

// Why the drawn box of a text does not start at ezdxf's origin and run along its axes, or
// empty: along a world axis the text's x axis has no share in, the box spans the origin to the
// cap height; along the others it starts at the origin and runs the way the x axis points.
std::string TextDisagrees(const Box& box, const Expected& e, double tolerance) {
  const double cap = e.v[6];
  const double got[2][2] = {{box.left, box.right}, {box.bottom, box.top}};
  for (int axis = 0; axis < 2; ++axis) {
    const double origin = e.v[axis], x = e.v[2 + axis], y = e.v[4 + axis];
    const double low = std::min(origin, origin + cap * y),
                 high = std::max(origin, origin + cap * y);
    bool ok = false;
    if (std::fabs(x) < 1e-9)
      ok =
          std::fabs(got[axis][0] - low) <= tolerance && std::fabs(got[axis][1] - high) <= tolerance;
    else if (x > 0)
      ok = std::fabs(got[axis][0] - low) <= tolerance && got[axis][1] > high + cap / 2;
    else
      ok = std::fabs(got[axis][1] - high) <= tolerance && got[axis][0] < low - cap / 2;
    if (!ok)
      return "axis " + std::to_string(axis) + " runs from " + std::to_string(got[axis][0]) +
             " to " + std::to_string(got[axis][1]);
  }
  return std::string();
}

// Every kind of planar entity, extruded towards -Z and along a tilted normal at object
// coordinates whose world place differs from them, read through the DWG module and drawn into
// a kernel display, lies where ezdxf draws it: its box (the text: its origin and axes). Seen
// from +Z the tilted plane's circles are ellipses drawn as chords, whose sagitta the tolerance
// covers; an entity drawn in its own coordinates lands ten and more units away.
TEST_F(OcsMatrix, EntitiesOutOfTheXYPlaneAreDrawnWhereEzdxfPlacesThem) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  bridgetest::FontManagerScope font("dtext.shx", TestGlyphs());
  ASSERT_TRUE(font.loaded());
  Kv::GetTempMemoryBuffer()->AllocBuffer(MTextScratch::kBlockSize);
  kvtest::TempFolder folder("kvocskinds");
  const std::string path = folder / "kinds.dxf";
  const std::vector<Expected> expected = ReadExpected(kvtest::CommandOutput(
      "/usr/bin/python3 '" KV_OCS_DRAWING_SCRIPT "' '" + path + "' dtext.shx"));
  ASSERT_EQ(expected.size(), 18u);
  QyDbDatabase db;
  ASSERT_EQ(db.readDwgFile(CString(path.c_str()).GetString()), Qycore::eOk);
  const std::vector<QyDbObjectId> ids = bridgetest::ModelSpaceEntities(&db);
  ASSERT_EQ(ids.size(), expected.size());
  constexpr double kTolerance = 0.4;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    // Every entity has a colour of its own.
    const auto e = std::find_if(expected.begin(), expected.end(), [&](const Expected& x) {
      return x.colour == entity->colorIndex();
    });
    ASSERT_NE(e, expected.end()) << entity->colorIndex();
    SCOPED_TRACE(e->kind);
    const Box box = bridgetest::BoxDrawnBy(entity.object(), &db);
    if (e->text) {
      EXPECT_EQ(TextDisagrees(box, *e, kTolerance), "");
      continue;
    }
    EXPECT_NEAR(box.left, e->v[0], kTolerance);
    EXPECT_NEAR(box.bottom, e->v[1], kTolerance);
    EXPECT_NEAR(box.right, e->v[2], kTolerance);
    EXPECT_NEAR(box.top, e->v[3], kTolerance);
  }
}

}  // namespace

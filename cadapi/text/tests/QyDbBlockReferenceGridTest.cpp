// A block reference repeated in rows and columns against python3-ezdxf's expansion of the same
// grid into single references: every cell is drawn where ezdxf places it and the reference's
// extents frame them all; the grid survives a copy. The extents also hold the visible
// attributes of the reference.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "kernel/space/SpaceData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

struct Grid {
  const char* what;
  double x, y, sx, sy, degrees, nz;
  int columns, rows;
  double columnSpacing, rowSpacing;
};

// Each case's block holds two lines, (0, 0)-(2, 0) and (0, 0)-(0, 1), about the base point
// (1, 0.5); the script prints the boxes of the lines of every cell ezdxf expands the grid into,
// then the box of the block's box (0, 0)-(2, 1) through every cell's matrix, which is what the
// reference measures (a turned block's box, not its lines' tight box). ezdxf takes the insertion
// point in the object coordinate system of the normal: for -Z its x is the world's -x.
const char* kScript =
    "import sys, ezdxf\n"
    "doc = ezdxf.new()\n"
    "msp = doc.modelspace()\n"
    "for i, line in enumerate(open(sys.argv[1])):\n"
    "    x, y, sx, sy, deg, nz, cols, rows, cs, rs = map(float, line.split())\n"
    "    name = 'G%d' % i\n"
    "    block = doc.blocks.new(name, base_point=(1, 0.5, 0))\n"
    "    block.add_line((0, 0), (2, 0))\n"
    "    block.add_line((0, 0), (0, 1))\n"
    "    ref = msp.add_blockref(name, (-x if nz < 0 else x, y, 0), dxfattribs={'xscale': sx,\n"
    "        'yscale': sy, 'rotation': deg, 'extrusion': (0, 0, nz)})\n"
    "    ref.grid(size=(int(rows), int(cols)), spacing=(rs, cs))\n"
    "    lines = [e for cell in ref.multi_insert() for e in cell.virtual_entities()]\n"
    "    print(len(lines), ' '.join('%.9f %.9f %.9f %.9f' % (min(e.dxf.start.x, e.dxf.end.x),\n"
    "        min(e.dxf.start.y, e.dxf.end.y), max(e.dxf.start.x, e.dxf.end.x),\n"
    "        max(e.dxf.start.y, e.dxf.end.y)) for e in lines))\n"
    "    corners = [cell.matrix44().transform(p) for cell in ref.multi_insert()\n"
    "               for p in ((0, 0), (2, 0), (0, 1), (2, 1))]\n"
    "    print('%.9f %.9f %.9f %.9f' % (min(p.x for p in corners), min(p.y for p in corners),\n"
    "        max(p.x for p in corners), max(p.y for p in corners)))\n";

using Box = std::array<double, 4>;

class BlockGrid : public DrawTest {
 protected:
  QyDbObjectId AddBlock(const CString& name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    block->setOrigin(QyGePoint3d(1, 0.5, 0));
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    table->close();
    QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForWrite);
    for (const QyGePoint3d& end : {QyGePoint3d(2, 0, 0), QyGePoint3d(0, 1, 0)}) {
      auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), end);
      QyDbObjectId lineId;
      EXPECT_EQ(record->appendAcDbEntity(lineId, line), Qycore::eOk);
      line->close();
    }
    return id;
  }
  // The boxes of the owner's units, in drawing units, sorted.
  std::vector<Box> DrawnBoxes(int64_t owner) const {
    constexpr double kCentre = 536870912.0;
    std::vector<Box> boxes;
    for (const SpaceData::stuGraphUnit* u : UnitsOf(owner))
      boxes.push_back({(u->x1 - kCentre) / 1024.0, (u->y1 - kCentre) / 1024.0,
                       (u->x2 - kCentre) / 1024.0, (u->y2 - kCentre) / 1024.0});
    std::sort(boxes.begin(), boxes.end());
    return boxes;
  }
};

TEST_F(BlockGrid, EveryCellIsDrawnAndMeasuredWhereEzdxfPlacesIt) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const Grid grids[] = {
      {"three columns, two rows", 10, 20, 1, 1, 0, 1, 3, 2, 4, 5},
      {"turned and scaled", 10, 20, 1.5, 1.5, 30, 1, 3, 2, 4, 5},
      {"unevenly scaled, mirrored in X, negative spacings", -7, 3, -2, 0.5, 75, 1, 2, 4, -3, -2.5},
      {"normal towards -Z", 5, -4, 1, 2, 120, -1, 4, 3, 2.5, 3},
      {"a spacing of 0 folds the rows", 0, 0, 1, 1, 0, 1, 3, 5, 4, 0},
      {"one cell", 1, 2, 1, 1, 45, 1, 1, 1, 0, 0},
  };
  kvtest::TempFolder folder("kvblockgrid");
  ASSERT_FALSE(folder.Path().empty());
  std::string lines;
  for (const Grid& g : grids) {
    char row[256];
    snprintf(row, sizeof row, "%.17g %.17g %.17g %.17g %.17g %.17g %d %d %.17g %.17g\n", g.x, g.y,
             g.sx, g.sy, g.degrees, g.nz, g.columns, g.rows, g.columnSpacing, g.rowSpacing);
    lines += row;
  }
  const std::string cases = folder.Write("grids.txt", lines);
  const std::string script = folder.Write("grid.py", kScript);
  const std::string command = "/usr/bin/python3 '" + script + "' '" + cases + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::vector<Box>> theirs;
  std::vector<Box> frames;
  int count = 0;
  while (fscanf(pipe, "%d", &count) == 1) {
    std::vector<Box> boxes(static_cast<size_t>(count));
    for (Box& b : boxes)
      if (fscanf(pipe, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]) != 4) break;
    std::sort(boxes.begin(), boxes.end());
    theirs.push_back(boxes);
    Box frame{};
    if (fscanf(pipe, "%lf %lf %lf %lf", &frame[0], &frame[1], &frame[2], &frame[3]) != 4) break;
    frames.push_back(frame);
  }
  pclose(pipe);
  ASSERT_EQ(theirs.size(), std::size(grids));
  ASSERT_EQ(frames.size(), std::size(grids));

  int n = 0;
  for (const Grid& g : grids) {
    SCOPED_TRACE(g.what);
    CString name;
    name.Format(_T("G%d"), n);
    const std::vector<Box>& want = theirs[static_cast<size_t>(n)];
    const Box& frame = frames[static_cast<size_t>(n++)];
    QyDbBlockReference reference(QyGePoint3d(g.x, g.y, 0), AddBlock(name));
    reference.setScaleFactors(QyGeScale3d(g.sx, g.sy, 1));
    reference.setRotation(g.degrees * 3.14159265358979323846 / 180);
    reference.setNormal(QyGeVector3d(0, 0, g.nz));
    ASSERT_EQ(reference.setGrid(g.columns, g.rows, g.columnSpacing, g.rowSpacing), Qycore::eOk);
    Regen(&reference, n);
    const std::vector<Box> drawn = DrawnBoxes(n);
    ASSERT_EQ(drawn.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(drawn[i][k], want[i][k], 2e-3) << i << " " << k;
    QyDbExtents extents;
    ASSERT_EQ(reference.getGeomExtents(extents), Qycore::eOk);
    EXPECT_NEAR(extents.minPoint().x, frame[0], 1e-8);
    EXPECT_NEAR(extents.minPoint().y, frame[1], 1e-8);
    EXPECT_NEAR(extents.maxPoint().x, frame[2], 1e-8);
    EXPECT_NEAR(extents.maxPoint().y, frame[3], 1e-8);
    // A copy stands in the same grid.
    std::unique_ptr<QyDbBlockReference> copy(QyDbBlockReference::cast(reference.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->columnCount(), g.columns);
    EXPECT_EQ(copy->rowCount(), g.rows);
    EXPECT_EQ(copy->columnSpacing(), g.columnSpacing);
    EXPECT_EQ(copy->rowSpacing(), g.rowSpacing);
  }
}

TEST_F(BlockGrid, AGridOfNoCellsIsRefused) {
  QyDbBlockReference reference;
  for (const auto& counts : {std::array<int, 2>{0, 1}, {1, 0}, {-2, 3}}) {
    EXPECT_EQ(reference.setGrid(counts[0], counts[1], 1, 1), Qycore::eInvalidInput);
    EXPECT_EQ(reference.columnCount(), 1);
    EXPECT_EQ(reference.rowCount(), 1);
  }
}

// The spacings are drawing units: a transform that scales the placement scales them too.
TEST_F(BlockGrid, ScalingThePlacementScalesTheSpacings) {
  QyDbBlockReference reference;
  ASSERT_EQ(reference.setGrid(3, 2, 4, -5), Qycore::eOk);
  ASSERT_EQ(reference.transformBy(QyGeMatrix3d::scaling(2.5)), Qycore::eOk);
  EXPECT_DOUBLE_EQ(reference.columnSpacing(), 10);
  EXPECT_DOUBLE_EQ(reference.rowSpacing(), -12.5);
  EXPECT_EQ(reference.columnCount(), 3);
  EXPECT_EQ(reference.rowCount(), 2);
}

// The extents hold what the reference shows: its visible attributes, in every cell; an
// invisible one is left out. The attributes are drawn in every cell too.
TEST_F(BlockGrid, TheExtentsHoldTheVisibleAttributes) {
  TestFontsScope fonts;
  const QyDbObjectId block = AddBlock(_T("TAGGED"));
  const QyDbObjectId space = db->modelSpace();
  auto* reference = new QyDbBlockReference(QyGePoint3d(0, 0, 0), block);
  QyDbObjectId id;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(space, QyDb::kForWrite);
    ASSERT_EQ(record->appendAcDbEntity(id, reference), Qycore::eOk);
  }
  {
    QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
    ASSERT_EQ(style->setFileName(_T("dtext.shx")), Qycore::eOk);
  }
  for (const auto& [x, hidden] : {std::pair{2000.0, false}, {5000.0, true}}) {
    auto* attribute =
        new QyDbAttribute(QyGePoint3d(x, -300, 0), _T("HH"), _T("TAG"), db->textstyle());
    attribute->setInvisible(hidden);
    ASSERT_EQ(reference->appendAttribute(attribute), Qycore::eOk);
    attribute->close();
  }
  QyDbExtents single;
  ASSERT_EQ(reference->getGeomExtents(single), Qycore::eOk);
  EXPECT_NEAR(single.minPoint().x, -1, 1e-9);
  EXPECT_NEAR(single.minPoint().y, -300, 1e-6);
  EXPECT_GT(single.maxPoint().x, 2000);
  EXPECT_LT(single.maxPoint().x, 2100);
  EXPECT_NEAR(single.maxPoint().y, 0.5, 1e-9);
  // Asked again (from the cache), the same.
  QyDbExtents again;
  ASSERT_EQ(reference->getGeomExtents(again), Qycore::eOk);
  EXPECT_EQ(again.maxPoint().x, single.maxPoint().x);
  // In a grid of two rows 1000 apart the attribute stands in both.
  ASSERT_EQ(reference->setGrid(1, 2, 0, 1000), Qycore::eOk);
  QyDbExtents grid;
  ASSERT_EQ(reference->getGeomExtents(grid), Qycore::eOk);
  EXPECT_NEAR(grid.minPoint().y, -300, 1e-6);
  EXPECT_NEAR(grid.maxPoint().y, 1000.5, 1e-9);
  EXPECT_EQ(grid.maxPoint().x, single.maxPoint().x);
  // And it is drawn in both: its text is one unit at its insertion point, in each cell (under
  // the attribute's own id, not the reference's).
  Regen(reference, 7);
  constexpr double kCentre = 536870912.0;
  int low = 0, high = 0;
  for (const SpaceData::stuGraphUnit* u : Units()) {
    const double left = (u->x1 - kCentre) / 1024.0, bottom = (u->y1 - kCentre) / 1024.0;
    if (std::fabs(left - 2000) > 0.01) continue;
    if (std::fabs(bottom + 300) < 0.01) ++low;
    if (std::fabs(bottom - 700) < 0.01) ++high;
  }
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 1);
  reference->close();
}

}  // namespace

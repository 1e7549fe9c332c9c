// Clipped block references read through the DWG module from an ezdxf drawing (written by the
// page's placement check): a clip that is on clips, one that is off leaves the reference whole,
// an inverted clip says so, and the boundary lands where the drawing puts it, whether it is
// stored in the drawing's coordinates with the reference's inverse transform or in the block's
// own coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// Draws the reference into a display of its own, as a regeneration does; the number of units.
size_t Draw(QyDbBlockReference* reference, QyDbDatabase* database) {
  void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
  QyGeMatrix3d toLogic = QyGeMatrix3d::scaling(1024.0);
  toLogic(0, 3) = toLogic(1, 3) = 536870912.0;
  KvDisplay::ViewData(handle)->SetDToL(toLogic);
  size_t units = 0;
  {
    GraphUnitOptForSearchSpace writer(handle);
    QyGiWorldGeometryImp sink(&writer);
    QyGiSubEntityTraitsImp traits(database, handle, 1.0);
    QyGiWorldDrawImp draw(&sink, &traits, false, kQyGiStandardDisplay);
    writer.ReInitOpt(1);
    traits.setEntityTraits(reference, true);
    EXPECT_TRUE(reference->worldDraw(&draw));
    std::vector<SpaceData::stuGraphUnit*> chains;
    KvDisplay::TraitsSearchSpace(handle)->GetAll(chains);
    for (SpaceData::stuGraphUnit* u = chains.empty() ? nullptr : chains.back(); u != nullptr;
         u = u->resultNext)
      ++units;
  }
  KvDisplay::Release(handle);
  GraphUnitPropertyManage::ReleaseDisplay(handle);
  return units;
}

class ClippedReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    IOdbdNew2::UnLoadOdbd();
  }
  void TearDown() override { IOdbdNew2::UnLoadOdbd(); }
};

TEST_F(ClippedReferences, TheModuleBringsEachClipAsTheDrawingHasIt) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("kvclipped");
  const int status = std::system(("/usr/bin/python3 '" KV_PLACEMENT_CHECK "' --drawings '" +
                                  folder.Path() + "' >/dev/null 2>&1")
                                     .c_str());
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "shapely or python3-websockets is not installed";
  ASSERT_EQ(status, 0);
  QyDbDatabase db;
  ASSERT_EQ(db.readDwgFile(CString((folder / "clipped.dxf").c_str()).GetString()), Qycore::eOk);
  std::vector<QyDbObjectId> references;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForRead);
    ASSERT_EQ(space.openStatus(), Qycore::eOk);
    QyDbBlockTableRecordIterator* walker = nullptr;
    space->newIterator(walker);
    std::unique_ptr<QyDbBlockTableRecordIterator> it(walker);
    for (; it != nullptr && !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      references.push_back(id);
    }
  }
  // By where the drawing places them, 20 apart from the origin on: whole, a rectangle on, the
  // same switched off, an inverted pentagon and a notched polygon (both in block coordinates),
  // an inverted rectangle; each boundary's box in the drawing.
  const struct {
    const char* name;
    bool clipped;
    bool inverted;
    double left, bottom, right, top;
  } rows[] = {{"whole", false, false, 0, 0, 0, 0},
              {"rectangle", true, false, 22, 2, 28, 6},
              {"switched off", false, false, 0, 0, 0, 0},
              {"inverted pentagon", true, true, 62, 2, 68, 9},
              {"notched polygon", true, false, 80, 0, 90, 10},
              {"inverted rectangle", true, true, 102, 2, 108, 6}};
  ASSERT_EQ(references.size(), std::size(rows));
  std::vector<size_t> drawn(std::size(rows), 0);
  std::vector<const KvFilter*> clips(std::size(rows), nullptr);
  std::vector<std::unique_ptr<QyDbObjectPointer<QyDbBlockReference>>> open;
  for (const QyDbObjectId& id : references) {
    open.push_back(std::make_unique<QyDbObjectPointer<QyDbBlockReference>>(id, QyDb::kForRead));
    QyDbBlockReference* reference = open.back()->object();
    ASSERT_NE(reference, nullptr);
    const size_t i = static_cast<size_t>(std::lround(reference->position().x / 20));
    ASSERT_LT(i, std::size(rows));
    drawn[i] = Draw(reference, &db);
    clips[i] = reference->referenceImp()->m_clipFilter.get();
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    SCOPED_TRACE(row.name);
    const size_t units = drawn[i];
    const size_t whole = drawn[0];
    EXPECT_GT(units, 0u);
    const KvFilter* clip = clips[i];
    ASSERT_EQ(clip != nullptr, row.clipped);
    if (clip == nullptr) {
      EXPECT_EQ(units, whole);
      continue;
    }
    EXPECT_EQ(clip->isInverted(), row.inverted);
    QyArray<QyGePoint2d> ring;
    ASSERT_TRUE(clip->GetClipPolygon(ring, false));
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    for (const QyGePoint2d& p : ring) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
    // Polygons are widened by a thousandth about their middle.
    EXPECT_NEAR(left, row.left, 0.02);
    EXPECT_NEAR(bottom, row.bottom, 0.02);
    EXPECT_NEAR(right, row.right, 0.02);
    EXPECT_NEAR(top, row.top, 0.02);
  }
}

}  // namespace

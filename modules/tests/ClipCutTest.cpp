// Clipped block references read through the DWG module from an ezdxf drawing and drawn into a
// kernel display: what the block draws is cut at the boundary, keeping what lies inside it, or
// outside it when the clip is inverted; a clip switched off leaves the block whole; every cell
// of a grid reference is cut at its own place of the boundary. The units' boxes, back in the
// drawing's units, show where each line was cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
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

constexpr double kCentre = 536870912.0;
constexpr double kScale = 1024.0;
// The logic grid, and the boundary widened by a thousandth about its middle.
constexpr double kTolerance = 0.02;

struct Box {
  double left, bottom, right, top;
};

// The boxes of the units the reference draws into a display of its own, in drawing units.
std::vector<Box> DrawnBoxes(QyDbBlockReference* reference, QyDbDatabase* database) {
  void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
  QyGeMatrix3d toLogic = QyGeMatrix3d::scaling(kScale);
  toLogic(0, 3) = toLogic(1, 3) = kCentre;
  KvDisplay::ViewData(handle)->SetDToL(toLogic);
  std::vector<Box> boxes;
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
         u = u->resultNext) {
      boxes.push_back({(u->x1 - kCentre) / kScale, (u->y1 - kCentre) / kScale,
                       (u->x2 - kCentre) / kScale, (u->y2 - kCentre) / kScale});
    }
  }
  KvDisplay::Release(handle);
  GraphUnitPropertyManage::ReleaseDisplay(handle);
  return boxes;
}

bool Near(const Box& a, const Box& b) {
  return std::fabs(a.left - b.left) <= kTolerance && std::fabs(a.bottom - b.bottom) <= kTolerance &&
         std::fabs(a.right - b.right) <= kTolerance && std::fabs(a.top - b.top) <= kTolerance;
}

std::string Show(const std::vector<Box>& boxes) {
  std::string shown;
  for (const Box& b : boxes) {
    shown += "(" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + ")-(" +
             std::to_string(b.right) + ", " + std::to_string(b.top) + ") ";
  }
  return shown;
}

// The cut a line of the block gives (its pieces' boxes, placed at x0 in the drawing).
struct Piece {
  double left, bottom, right, top;
};

struct Case {
  const char* name;
  double x0;
  // Every unit lies within this box of the drawing (or, when `outside`, none reaches into its
  // interior); left > right: no such rule.
  Box keptIn;
  bool outside;
  std::vector<Piece> pieces;  // in block coordinates, found among the units
  std::vector<Piece> absent;  // in block coordinates, not among the units
};

// The units of every reference of the drawing, read and drawn once: by where the drawing
// places them, 20 apart, the grid's second cell last.
class ClipCut : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_skip.clear();
    s_drawn.assign(6, {});
    if (!kvtest::HaveEzdxf()) {
      s_skip = "ezdxf is not installed";
      return;
    }
    Kv::InitArx(0, nullptr);
    IOdbdNew2::UnLoadOdbd();
    kvtest::TempFolder folder("kvclipcut");
    const std::string drawing = folder / "cut.dxf";
    const int status = std::system(
        ("/usr/bin/python3 '" KV_CLIP_CUT_DRAWING "' '" + drawing + "' >/dev/null 2>&1").c_str());
    if (WEXITSTATUS(status) == 77) {
      s_skip = "ezdxf is not installed";
    } else if (status != 0) {
      s_error = "the drawing was not written";
    } else {
      ReadAndDraw(drawing);
    }
    IOdbdNew2::UnLoadOdbd();
  }

  static void ReadAndDraw(const std::string& drawing) {
    QyDbDatabase db;
    if (db.readDwgFile(CString(drawing.c_str()).GetString()) != Qycore::eOk) {
      s_error = "the drawing was not read";
      return;
    }
    QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* walker = nullptr;
    if (space.openStatus() == Qycore::eOk) space->newIterator(walker);
    std::unique_ptr<QyDbBlockTableRecordIterator> it(walker);
    size_t count = 0;
    for (; it != nullptr && !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      if (reference.openStatus() != Qycore::eOk) continue;
      const auto at = static_cast<size_t>(std::lround(reference->position().x / 20));
      if (at >= 5) continue;
      s_drawn[at] = DrawnBoxes(reference.object(), &db);
      ++count;
    }
    if (count != 5) s_error = "the drawing holds " + std::to_string(count) + " references";
    // The grid's two cells are told apart by where their units lie.
    std::vector<Box> firstCell, secondCell;
    for (const Box& b : s_drawn[4]) (b.right <= 91 ? firstCell : secondCell).push_back(b);
    s_drawn[4] = firstCell;
    s_drawn[5] = secondCell;
  }

  void SetUp() override {
    if (!s_skip.empty()) GTEST_SKIP() << s_skip;
    ASSERT_EQ(s_error, "");
  }

  // Each case's units against what it keeps.
  static void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<Box>& boxes = s_drawn[static_cast<size_t>(std::lround(c.x0 / 20))];
      SCOPED_TRACE("drawn: " + Show(boxes));
      EXPECT_FALSE(boxes.empty());
      const Box& k = c.keptIn;
      for (const Box& b : boxes) {
        if (k.left > k.right) break;
        if (!c.outside) {
          EXPECT_TRUE(b.left >= k.left - kTolerance && b.right <= k.right + kTolerance &&
                      b.bottom >= k.bottom - kTolerance && b.top <= k.top + kTolerance);
        } else {
          EXPECT_FALSE(b.left < k.right - kTolerance && b.right > k.left + kTolerance &&
                       b.bottom < k.top - kTolerance && b.top > k.bottom + kTolerance);
        }
      }
      const auto found = [&](const Piece& p) {
        const Box want{c.x0 + p.left, p.bottom, c.x0 + p.right, p.top};
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return Near(b, want); });
      };
      for (const Piece& p : c.pieces)
        EXPECT_TRUE(found(p)) << "a piece (" << p.left << ", " << p.bottom << ")-(" << p.right
                              << ", " << p.top << ")";
      for (const Piece& p : c.absent)
        EXPECT_FALSE(found(p)) << "drawn whole: (" << p.left << ", " << p.bottom << ")-(" << p.right
                               << ", " << p.top << ")";
    }
  }

  static std::string s_skip;
  static std::string s_error;
  static std::vector<std::vector<Box>> s_drawn;
};

std::string ClipCut::s_skip;
std::string ClipCut::s_error;
std::vector<std::vector<Box>> ClipCut::s_drawn;

// The block: a horizontal line (0, 5)-(10, 5), the diagonals of the square (0, 0)-(10, 10)
// and a circle of radius 4 about its middle.
const Piece kHorizontal{0, 5, 10, 5}, kDiagonal{0, 0, 10, 10};
const Box kNoBox{1, 0, -1, 0};

TEST_F(ClipCut, LinesCrossingTheBoundaryAreCutAtIt) {
  Check({{"rectangle",
          0,
          {2, 2, 8, 8},
          false,
          {{2, 5, 8, 5}, {2, 2, 8, 8}},
          {kHorizontal, kDiagonal}},
         // The notch runs from the top corners down to (5, 3): the horizontal line leaves the
         // polygon at x = 25 / 7 and comes back at 45 / 7. (The diagonals end in the notch, by
         // the widening, and a line is tested by its ends before it is drawn: they are left
         // out.)
         {"notched polygon",
          60,
          kNoBox,
          false,
          {{0, 5, 25.0 / 7, 5}, {45.0 / 7, 5, 10, 5}},
          {kHorizontal}}});
}

TEST_F(ClipCut, AnInvertedClipKeepsOnlyWhatLiesOutside) {
  Check({{"inverted rectangle",
          20,
          {22, 2, 28, 8},
          true,
          {{0, 5, 2, 5}, {8, 5, 10, 5}, {0, 0, 2, 2}, {8, 8, 10, 10}},
          {kHorizontal, kDiagonal}}});
}

TEST_F(ClipCut, AClipSwitchedOffLeavesTheBlockWhole) {
  Check({{"switched off", 40, kNoBox, false, {kHorizontal, kDiagonal, {1, 1, 9, 9}}, {}}});
}

TEST_F(ClipCut, EveryCellOfAGridIsCutAtItsOwnPlaceOfTheBoundary) {
  Check({{"first cell",
          80,
          {82, 2, 88, 8},
          false,
          {{2, 5, 8, 5}, {2, 2, 8, 8}},
          {kHorizontal, kDiagonal}},
         {"second cell",
          92,
          {94, 2, 100, 8},
          false,
          {{2, 5, 8, 5}, {2, 2, 8, 8}},
          {kHorizontal, kDiagonal}}});
}

}  // namespace

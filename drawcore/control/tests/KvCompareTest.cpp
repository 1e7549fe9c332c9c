// The comparison of two controls' drawings, both read from ezdxf DXFs, the second a copy of the
// first with edits (or shifted as a whole): which entities are recorded with which code and
// where, what is never recorded, the search window, the controls it refuses, and the active
// document it leaves (each case puts the one before back).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvCompare.h"
#include "drawcore/analysis/KvCompareImp.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/CompareTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"

namespace {

class Compare : public CompareTest {};

TEST_F(Compare, EachEditOfTheCopyIsRecordedWithItsCodeAndTheRestIsNot) {
  ASSERT_TRUE(Open("edited"));
  {
    // Moved in the copy, hidden in the first drawing.
    QyDbObjectPointer<QyDbEntity> hidden(Named("invisible"), QyDb::kForWrite);
    ASSERT_EQ(hidden.openStatus(), Qycore::eOk);
    hidden->setVisibility(QyDb::kInvisible);
  }
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second));
  struct Case {
    const char* name;
    bool recorded;
    int code;
  } cases[] = {
      {"short", false, 0},
      {"long", false, 0},
      {"moved", true, KvCompareImp::kGeometry},
      {"absent", true, KvCompareImp::kAbsent},
      {"colour", true, KvCompareImp::kColor},
      {"layer", true, KvCompareImp::kGeometry},
      {"style", true, KvCompareImp::kTextStyle},
      {"content", true, KvCompareImp::kTextContent},
      {"escaped", false, 0},
      {"anonymous", false, 0},
      {"off", false, 0},
      {"frozen", false, 0},
      {"invisible", false, 0},
      {"copied", false, 0},
  };
  std::map<QyDbObjectId, int> found;
  for (const QyDbObjectId& id : compare.GetCurveIdsOfTheDifferent()) ++found[id];
  int recorded = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QyDbObjectId id = Named(c.name);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(found.count(id), c.recorded ? 1u : 0u);
    EXPECT_EQ(compare.IsErase(id), c.code == KvCompareImp::kAbsent);
    if (c.recorded) {
      ++recorded;
      EXPECT_EQ(Code(compare, id), c.code);
    } else {
      EXPECT_TRUE(compare.GetPos(id).isEqualTo(QyGePoint3d(0, 0, 0)));
    }
  }
  EXPECT_EQ(static_cast<int>(found.size()), recorded) << "nothing else is recorded";
  // The moved circle (centre (50, 50), radius 5) is marked on itself, in the first drawing.
  EXPECT_NEAR(compare.GetPos(Named("moved")).distanceTo(QyGePoint3d(50, 50, 0)), 5, 1e-6);
}

TEST_F(Compare, WithATranslationMatrixOnlyTheMovedEntityDiffersAndIsPlacedInTheFirstDrawing) {
  ASSERT_TRUE(Open("shifted"));
  QyGeMatrix3d shift = QyGeMatrix3d::translation(QyGeVector3d(1000, -250, 0));
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, &shift));
  ASSERT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);
  const QyDbObjectId moved = Named("moved");
  EXPECT_EQ(compare.GetCurveIdsOfTheDifferent()[0], moved);
  EXPECT_EQ(Code(compare, moved), KvCompareImp::kGeometry);
  EXPECT_NEAR(compare.GetPos(moved).distanceTo(QyGePoint3d(50, 50, 0)), 5, 1e-6);
  // Without the matrix every entity but the hidden ones differs.
  KvCompare plain;
  ASSERT_TRUE(plain.Do(first, second));
  EXPECT_GT(plain.GetCurveIdsOfTheDifferent().size(), 5u);
}

TEST_F(Compare, SplinesFoundAnywhereInTheSecondDrawingAreTheSameAndABentOneDiffers) {
  ASSERT_TRUE(Open("splines"));
  // With the second view's search space emptied no window finds anything: the line is settled
  // by its handle, every spline by the search of the whole space, which finds the copies under
  // other handles and the kept one, and not the bent one.
  KvDisplay::ReSetSpaceData(second->GetDocument()->DisplayHandle());
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second));
  ASSERT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);
  EXPECT_EQ(compare.GetCurveIdsOfTheDifferent()[0], Named("bent"));
  EXPECT_EQ(Code(compare, Named("bent")), KvCompareImp::kGeometry);
  // With the second copy erased the next comparison looks at the space as it is now.
  QyDbObjectId copy;
  ASSERT_EQ(KvDraw::GetDatabase(second)->getAcDbObjectId(
                copy, false, QyDbHandle(CString(handles["copy2"].c_str()))),
            Qycore::eOk);
  {
    QyDbObjectPointer<QyDbEntity> entity(copy, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    ASSERT_EQ(entity->erase(), Qycore::eOk);
  }
  ASSERT_TRUE(compare.Do(first, second));
  EXPECT_EQ(Code(compare, Named("far1")), -1);
  EXPECT_EQ(Code(compare, Named("far2")), KvCompareImp::kAbsent);
  EXPECT_EQ(Code(compare, Named("bent")), KvCompareImp::kGeometry);
  EXPECT_EQ(Code(compare, Named("kept")), -1);
}

TEST_F(Compare, TheControlsItRefusesAndTheActiveDocumentItLeaves) {
  ASSERT_TRUE(Open("edited"));
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second));
  ASSERT_FALSE(compare.GetCurveIdsOfTheDifferent().empty());
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), second) << "the second control's document stays active";
  struct Case {
    const char* name;
    COcxDlg* a;
    COcxDlg* b;
    bool result;
  } cases[] = {{"the same control twice", first, first, false},
               {"no controls", nullptr, nullptr, false},
               {"no first control", nullptr, second, true},
               {"no second control", first, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compare.Do(c.a, c.b), c.result);
    EXPECT_TRUE(compare.GetCurveIdsOfTheDifferent().empty()) << "the earlier results are gone";
  }
}

// The differences and their codes, by entity.
std::map<QyDbObjectId, int> Found(const KvCompare& compare) {
  std::map<QyDbObjectId, int> found;
  for (const QyDbObjectId& id : compare.GetCurveIdsOfTheDifferent())
    found[id] = compare.State().Records().at(id).code;
  return found;
}

TEST_F(Compare, ATurnedUserSystemOfTheSecondDrawingFindsTheSameAndThePointInputStatusStays) {
  ASSERT_TRUE(Open("edited"));
  KvCompare world;
  ASSERT_TRUE(world.Do(first, second));
  const std::map<QyDbObjectId, int> expected = Found(world);
  ASSERT_FALSE(expected.empty());
  // The search windows are world rectangles: a user system a quarter turn round and moved away
  // must neither lose an equal entity nor find one that is not there.
  QyDbDatabase* database = KvDraw::GetDatabase(second);
  database->imp()->setUcsMatrix(
      QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0)) *
      QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis, QyGePoint3d(0, 0, 0)));
  // Ortho and object snap go off while the comparison selects, and the status is back after.
  constexpr int32_t kStatus = 0x40;
  ASSERT_TRUE(database->imp()->SysVar().SetSysVar(_T("GETPOINTESTATUS"), kStatus, false));
  KvCompare turned;
  ASSERT_TRUE(turned.Do(first, second));
  EXPECT_EQ(Found(turned), expected);
  int status = 0;
  ASSERT_TRUE(database->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), status));
  EXPECT_EQ(status, kStatus);
}

TEST(CompareWindow, TheSearchWindowOfShortAndLongLines) {
  struct Case {
    double length;
    double x1, x2, y1, y2;
  } cases[] = {{1, -0.2, 1.2, -0.2, 0.2}, {30, -3, 33, -6, 6}, {1.5, -0.3, 1.8, -0.3, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    QyGePoint3d low(0, 0, 0), high(c.length, 0, 0);
    KvCompareImp::SearchWindow(low, high);
    EXPECT_NEAR(low.x, c.x1, 1e-12);
    EXPECT_NEAR(high.x, c.x2, 1e-12);
    EXPECT_NEAR(low.y, c.y1, 1e-12);
    EXPECT_NEAR(high.y, c.y2, 1e-12);
  }
}

}  // namespace

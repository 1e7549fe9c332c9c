#include "cadapi/global/KvRegenExtents.h"

#include <gtest/gtest.h>

#ifndef KV_SERVER_FAMILY
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/global/tests/ViewDocumentTest.h"
#include "kernel/core/CInformationFace.h"

namespace {

using RegenExtents = ViewDocumentTest;

TEST_F(RegenExtents, AVerticalLineIsWidenedThenZoomedWithTheMargin) {
  AddLine(5, 0, 5, 10);
  bool changed = true;
  ASSERT_TRUE(Kv::ZoomE(nullptr, changed));
  EXPECT_FALSE(changed);
  // Width 5 ± 1e-4; the height, which the view's shape leaves short, grows by a tenth.
  Window w = Stored();
  EXPECT_DOUBLE_EQ(w.centreX, 5);
  EXPECT_DOUBLE_EQ(w.centreY, 5);
  EXPECT_NEAR(w.width, 2e-4, 1e-12);
  EXPECT_DOUBLE_EQ(w.height, 11);

  // Shown on the display: the whole line with half the margin above and below it.
  Tie(true);
  Store({500, 400, 1000, 800});
  ASSERT_TRUE(Kv::ZoomE(nullptr));
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  EXPECT_NEAR(minY, -0.5, 1e-6);
  EXPECT_NEAR(maxY, 10.5, 1e-6);
  EXPECT_NEAR((minX + maxX) / 2, 5, 1e-6);
  EXPECT_LT(minX, 5 - 1e-4);
  EXPECT_GT(maxX, 5 + 1e-4);
  w = Stored();
  EXPECT_NEAR(w.height, 11, 1e-6);
}

TEST_F(RegenExtents, OnlyHiddenEntitiesGiveNoExtentsAndNoZoom) {
  AddLayer(_T("Frozen"), true, false);
  AddLayer(_T("Off"), false, true);
  AddLine(0, 0, 10, 10, _T("Frozen"));
  AddLine(20, 20, 30, 30, _T("Off"));
  const QyDbObjectId hidden = AddLine(-5, -5, 40, 40);
  {
    QyDbObjectPointer<QyDbEntity> line(hidden, QyDb::kForWrite);
    line->setVisibility(QyDb::kInvisible);
  }
  double minX = 1, minY = 1, maxX = 1, maxY = 1;
  EXPECT_FALSE(Kv::GetQyDbDatabaseBound(db.get(), minX, minY, maxX, maxY, db->modelSpace()));
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(minY, 0);
  EXPECT_EQ(maxX, 0);
  EXPECT_EQ(maxY, 0);
  bool changed = true;
  EXPECT_FALSE(Kv::ZoomE(nullptr, changed));
  EXPECT_FALSE(changed);
  const Window w = Stored();
  EXPECT_EQ(w.width, 1000);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.centreX, 500);
}

TEST_F(RegenExtents, ZoomWindowAddsNoMargin) {
  bool changed = true;
  ASSERT_TRUE(Kv::ZoomW(0, 0, 200, 40, nullptr, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Stored().width, 200);
  EXPECT_EQ(Stored().height, 40);
  EXPECT_FALSE(Kv::ZoomW(3, 0, 3, 40, nullptr));
  EXPECT_EQ(Stored().width, 200);
}

TEST_F(RegenExtents, PixelsAreDrawingPointsOfTheActiveView) {
  struct Row {
    POINT pixel;
    double x, y;
  };
  // Rows count downwards from the top of the view.
  const Row rows[] = {{{0, 0}, 0, 800}, {{50, 40}, 500, 400}, {{100, 80}, 1000, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.pixel.x << "," << row.pixel.y);
    double world[3] = {7, 7, 7};
    Kv::qyedCoordFromPixelToWorld(row.pixel, world);
    EXPECT_NEAR(world[0], row.x, 1e-9);
    EXPECT_NEAR(world[1], row.y, 1e-9);
    EXPECT_EQ(world[2], 0);
  }
  Kv::SetActiveDoc(nullptr);
  double world[3] = {7, 7, 7};
  Kv::qyedCoordFromPixelToWorld(POINT{50, 40}, world);
  EXPECT_EQ(world[0], 0);
  EXPECT_EQ(world[1], 0);
  EXPECT_EQ(world[2], 0);
}

TEST_F(RegenExtents, ProgressMeterKeepsItsPlaceForTheSameRange) {
  CInformationFace* face = doc->GetInformationFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Reading", 100), 0);
  EXPECT_EQ(face->GetTipInfo(), "Reading");
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeterPos(40), 0);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressStep(), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 41u);
  // The same range again keeps the position; another one starts again at 0.
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Reading", 100), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 41u);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Writing", 50), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 0u);
  EXPECT_EQ(face->GetProgressBarRange(), 50u);
  EXPECT_EQ(face->GetTipInfo(), "Writing");
  Kv::qyedRestoreStatusBar();
  EXPECT_EQ(face->IsShowProgressBar(), 0);
  EXPECT_EQ(face->GetTipInfo(), "");
  // Without a document nothing is done.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Reading", 100), 1);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeterPos(1), 1);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressStep(), 1);
}

TEST_F(RegenExtents, RegenerationOfALayoutThatDoesNotOpenChangesNothing) {
  AddLine(0, 0, 10, 10);
  Kv::Regen(nullptr, db->modelSpace());  // a block record is no layout
  Kv::BulidSpaceData(nullptr, db->modelSpace(), -1);
  EXPECT_EQ(Stored().width, 1000);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  EXPECT_NEAR(maxX, 1000, 1e-6);
  Kv::SetActiveDoc(nullptr);
  Kv::Regen(nullptr, QyDbObjectId());
  EXPECT_FALSE(Kv::ZoomE(nullptr));
}

}  // namespace
#endif

#include "kernel/desktop/KvDisplayCursor.h"

#include <gtest/gtest.h>

#include <memory>

#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvCursorDrawManager.h"
#include "kernel/desktop/KvCursorPosPrecisionMag.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/WinMessage.h"

namespace {

int g_displays[3];

TEST(KvSpecialCursor, AShapeShowsWhileItLivesAndThePreviousOneComesBack) {
  void* display = &g_displays[0];
  void* other = &g_displays[1];
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
  {
    KvSpecialCursor drag(display, 4);
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 4);
    EXPECT_EQ(KvSpecialCursor::GetKind(other), 0);  // each display for itself
    {
      KvSpecialCursor pick(display, 2);
      EXPECT_EQ(KvSpecialCursor::GetKind(display), 2);
    }
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 4);
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST(KvSpecialCursor, TheNewestLivingShapeShowsWhateverOrderTheyGoIn) {
  void* display = &g_displays[1];
  auto first = std::make_unique<KvSpecialCursor>(display, 4);
  auto second = std::make_unique<KvSpecialCursor>(display, 3);
  first.reset();  // the older goes first: the newer still shows
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 3);
  second.reset();  // and nothing of the older comes back
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST(KvSpecialCursor, OneToldNotToRestoreLeavesItsShape) {
  void* display = &g_displays[2];
  {
    KvSpecialCursor pan(display, 3);
    pan.SetNoRestore();
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 3);
  {
    KvSpecialCursor pick(display, 2);
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 2);
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 3);
  {
    KvSpecialCursor reset(display, 0);
    reset.SetNoRestore();
  }
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
}

TEST(KvSpecialCursor, KernelCursorKindsAreWindowCursors) {
  struct Case {
    int kind;
    HCURSOR cursor;
  };
  for (const Case& c :
       {Case{0, LoadCursor(nullptr, IDC_ARROW)}, Case{6, LoadCursor(nullptr, IDC_HAND)}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(KvT::LoadKernelCursor(c.kind), c.cursor);
    EXPECT_EQ(KvT::KernelCursorKind(c.cursor), c.kind);
  }
  EXPECT_EQ(KvT::LoadKernelCursor(5), nullptr);
  EXPECT_EQ(KvT::KernelCursorKind(nullptr), 0);
  EXPECT_EQ(KvT::KernelCursorKind(LoadCursor(nullptr, IDC_WAIT)), -1);
}

// The cross-hair of a 100 x 80 display whose view puts document (x, y) on pixel (x, 80 - y),
// drawn on a blue ground: in yellow, across the whole view.
TEST(KvCursorDrawManager, DrawsTheCrossHairAndKeepsWhereItIs) {
  void* display = KvDisplay::InitDisplay(nullptr, nullptr);
  KvViewData* view = KvDisplay::ViewData(display);
  ASSERT_TRUE(view->setViewSize(100, 80));
  bool recomputed = false;
  ASSERT_TRUE(view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 80, 0), recomputed));
  view->SetBkColor(RGB(0, 0, 255));
  CDC dc;
  CBitmap picture;
  dc.CreateCompatibleDC(nullptr);
  picture.CreateCompatibleBitmap(&dc, 100, 80);
  dc.SelectObject(&picture);
  dc.FillSolidRect(0, 0, 100, 80, RGB(0, 0, 255));

  QyGePoint2d pixel;
  QyGePoint3d point;
  EXPECT_FALSE(KvCursorDrawManager::GetBakCursorPos(display, pixel));
  EXPECT_FALSE(KvCursorDrawManager::GetCursorPosDocCoord(display, point));
  KvCursorDrawManager::DrawCursor(display, QyGePoint2d(30, 20), &dc);
  for (const POINT& p : {POINT{0, 20}, POINT{99, 20}, POINT{30, 0}, POINT{30, 79}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(dc.GetPixel(p.x, p.y), RGB(255, 255, 0));
  }
  EXPECT_EQ(dc.GetPixel(31, 21), RGB(0, 0, 255));
  ASSERT_TRUE(KvCursorDrawManager::GetBakCursorPos(display, pixel));
  EXPECT_EQ(pixel, QyGePoint2d(30, 20));
  ASSERT_TRUE(KvCursorDrawManager::GetCursorPosDocCoord(display, point));
  EXPECT_NEAR(point.x, 30.0, 1e-9);
  EXPECT_NEAR(point.y, 60.0, 1e-9);
  EXPECT_EQ(point.z, 0.0);

  // Without a DC or a document's picture only the position moves.
  KvCursorDrawManager::DrawCursor(display, QyGePoint2d(70, 40));
  ASSERT_TRUE(KvCursorDrawManager::GetBakCursorPos(display, pixel));
  EXPECT_EQ(pixel, QyGePoint2d(70, 40));
  KvCursorDrawManager::ForgetCursorPos(display);
  EXPECT_FALSE(KvCursorDrawManager::GetBakCursorPos(display, pixel));
  KvCursorDrawManager::DrawCursor(display, QyGePoint2d(5, 5));
  KvDisplay::Release(display);
  // The position went with the display.
  EXPECT_FALSE(KvCursorDrawManager::GetBakCursorPos(display, pixel));
  EXPECT_FALSE(KvCursorDrawManager::GetCursorPosDocCoord(nullptr, point));
}

// A display draws the cross unless told to leave an icon cursor alone; a type that is neither
// is refused. Its sizes are the kernel's defaults until set, and go with the display.
TEST(KvCursorDrawManager, TypeAndSizesPerDisplay) {
  void* display = KvDisplay::InitDisplay(nullptr, nullptr);
  void* other = KvDisplay::InitDisplay(nullptr, nullptr);
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kCrossCursor);
  struct Case {
    int type;
    bool taken;
    KvCursorDrawManager::CursorType after;
  };
  for (const Case& c : {Case{3, true, KvCursorDrawManager::kIconCursor},
                        Case{2, false, KvCursorDrawManager::kIconCursor},
                        Case{0, false, KvCursorDrawManager::kIconCursor},
                        Case{1, true, KvCursorDrawManager::kCrossCursor}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(KvCursorDrawManager::SetCursorType(display, c.type), c.taken);
    EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), c.after);
  }
  EXPECT_FALSE(KvCursorDrawManager::SetCursorType(nullptr, 3));

  EXPECT_EQ(KvCursorDrawManager::GetCursorRectWidth(display), Kv::CursorRectWidth());
  EXPECT_EQ(KvCursorDrawManager::GetCursorCrossLong(display), Kv::CursorCrossLong());
  KvCursorDrawManager::SetCursorRectWidth(display, 12);
  KvCursorDrawManager::SetCursorCrossLong(display, 40);
  KvCursorDrawManager::SetCursorType(display, 3);
  EXPECT_EQ(KvCursorDrawManager::GetCursorRectWidth(display), 12);
  EXPECT_EQ(KvCursorDrawManager::GetCursorCrossLong(display), 40);
  EXPECT_EQ(KvCursorDrawManager::GetCursorRectWidth(other), Kv::CursorRectWidth());
  EXPECT_EQ(KvCursorDrawManager::GetCursorCrossLong(other), Kv::CursorCrossLong());
  KvDisplay::Release(display);
  KvDisplay::Release(other);
  // What was set went with the display (only the record is asked: the handle is gone).
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kCrossCursor);
}

// A cross-hair of a set length reaches that far each way in all; an icon cursor draws nothing.
TEST(KvCursorDrawManager, DrawsACrossOfItsLengthOrNothingForAnIcon) {
  void* display = KvDisplay::InitDisplay(nullptr, nullptr);
  KvViewData* view = KvDisplay::ViewData(display);
  ASSERT_TRUE(view->setViewSize(100, 80));
  view->SetBkColor(RGB(0, 0, 0));
  CDC dc;
  CBitmap picture;
  dc.CreateCompatibleDC(nullptr);
  picture.CreateCompatibleBitmap(&dc, 100, 80);
  dc.SelectObject(&picture);
  dc.FillSolidRect(0, 0, 100, 80, RGB(0, 0, 0));
  const COLORREF cross = RGB(255, 255, 255);
  KvCursorDrawManager::SetCursorCrossLong(display, 20);
  KvCursorDrawManager::DrawCursor(display, QyGePoint2d(50, 40), &dc);
  EXPECT_EQ(dc.GetPixel(45, 40), cross);
  EXPECT_EQ(dc.GetPixel(50, 32), cross);
  EXPECT_NE(dc.GetPixel(30, 40), cross);
  EXPECT_NE(dc.GetPixel(50, 70), cross);
  KvCursorDrawManager::SetCursorCrossLong(display, 0);
  KvCursorDrawManager::SetCursorType(display, 3);
  KvCursorDrawManager::DrawCursor(display, QyGePoint2d(20, 10), &dc);
  EXPECT_NE(dc.GetPixel(5, 10), cross);
  QyGePoint2d pixel;
  ASSERT_TRUE(KvCursorDrawManager::GetBakCursorPos(display, pixel));
  EXPECT_EQ(pixel, QyGePoint2d(20, 10));
  KvDisplay::Release(display);
}

// The cursor over a document's view window (at 100, 50 on the screen) in the window's pixels.
TEST(KvCursorPosPrecisionMag, ReadsAndMovesTheCursorInViewPixels) {
  int docKey = 0;
  KvDocBase* doc = reinterpret_cast<KvDocBase*>(&docKey);
  EXPECT_EQ(KvCursorPosPrecisionMag::GetCurCursorPos(doc), QyGePoint2d(0, 0));
  KvCursorPosPrecisionMag::SetCursorPos(doc, QyGePoint2d(1, 1));  // no view: nothing moves
  HWND view = CreateWindowRecord([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; },
                                 RECT{100, 50, 500, 450});
  Kv::RegisterDocWindows(doc, view, nullptr);
  SetCursorPos(130, 90);
  EXPECT_EQ(KvCursorPosPrecisionMag::GetCurCursorPos(doc), QyGePoint2d(30, 40));
  KvCursorPosPrecisionMag::SetCursorPos(doc, QyGePoint2d(7, 8));
  POINT screen{0, 0};
  GetCursorPos(&screen);
  EXPECT_EQ(screen.x, 107);
  EXPECT_EQ(screen.y, 58);
  EXPECT_EQ(KvCursorPosPrecisionMag::GetRealPoint(doc, QyGePoint2d(7, 8)), QyGePoint2d(7, 8));
  EXPECT_EQ(KvCursorPosPrecisionMag::GetReal3dPoint(doc, QyGePoint2d(7, 8)), QyGePoint3d(7, 8, 0));
  Kv::UnregisterDocWindows(doc);
  DestroyWindow(view);
}

}  // namespace

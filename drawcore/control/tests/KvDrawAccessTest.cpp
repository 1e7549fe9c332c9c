// The static face's access to the controls and the objects behind them, the conversions between
// drawing points and view pixels, and the repaint of the controls.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDC.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using ControlAccess = ControlTest;

TEST_F(ControlAccess, TheCurrentControlAndTheObjectsBehindIt) {
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), nullptr);
  EXPECT_EQ(KvDraw::GetKvDrawWnd(nullptr), nullptr);
  EXPECT_EQ(KvDraw::GetKvDrawView(nullptr), nullptr);
  EXPECT_TRUE(KvDraw::IsModelSpace(nullptr));
  COcxDlg* first = Make();
  COcxDlg* second = Make();
  ASSERT_TRUE(first && second);
  // Null changes nothing and answers the current control.
  EXPECT_EQ(KvDraw::SetCurOcxHandle(nullptr), second);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), second);
  EXPECT_EQ(KvDraw::SetCurOcxHandle(first), second);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), first);
  EXPECT_EQ(Kv::ActiveDoc(), first->GetDocument());
  EXPECT_EQ(KvDraw::GetKvDrawWnd(nullptr), first);
  EXPECT_EQ(KvDraw::GetKvDrawWnd(second), second);
  EXPECT_EQ(KvDraw::GetKvDrawView(nullptr), first->GetViewWnd());
  EXPECT_EQ(KvDraw::GetDoc(second), second->GetDocument());
  EXPECT_EQ(KvDraw::GetDoc(nullptr), nullptr);
  EXPECT_EQ(KvDraw::GetDatabase(nullptr), nullptr);
  QyDbDatabase* database = KvDraw::GetDatabase(second);
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(KvDraw::GetOcxHandleFormDatabase(database), second);
  EXPECT_EQ(KvDraw::GetOcxHandleFormDatabase(nullptr), nullptr);
  // A database no document works on belongs to no control.
  auto loose = std::make_unique<QyDbDatabase>(true, true);
  EXPECT_EQ(KvDraw::GetOcxHandleFormDatabase(loose.get()), nullptr);
  EXPECT_EQ(KvDraw::SuddenExit(second), 0);
  second->GetDocument()->SetFastExit(true);
  EXPECT_EQ(KvDraw::SuddenExit(second), 1);
  second->GetDocument()->SetFastExit(false);
}

// A view whose graph units and pixels are the drawing's units, with the logic origin at the
// drawing's origin (or scaled and moved), converts as a table says: graph coordinates are
// truncated toward zero, pixels count rows down from the top.
TEST_F(ControlAccess, DrawingPointsToPixelsAndBack) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvViewData* view = control->GetDocument()->ViewData();
  ASSERT_NE(view, nullptr);
  const int height = static_cast<int>(view->GetVylong());
  const struct Case {
    const char* name;
    double docScale;   // logic units per drawing unit
    double viewScale;  // view units per logic unit
    double viewShift;
    double x, y;
    int px, py;  // py counted from the bottom
  } cases[] = {
      {"2.9 uses 2", 1, 1, 0, 2.9, 2.9, 2, 2},
      {"-2.9 uses -2", 1, 1, 0, -2.9, -2.9, -2, -2},
      {"0.5 uses 0", 1, 1, 0, 0.5, 0.99, 0, 0},
      {"whole values stay", 1, 1, 0, 7, 11, 7, 11},
      {"a graph unit of two drawing units", 0.5, 1, 0, 5.9, -5.9, 2, -2},
      {"three view units a graph unit, moved by 10", 1, 3, 10, 2.5, 1.5, 16, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetDToL(QyGeMatrix3d::scaling(c.docScale));
    view->SetLToW(QyGeMatrix3d::translation(QyGeVector3d(c.viewShift, c.viewShift, 0)) *
                  QyGeMatrix3d::scaling(c.viewScale));
    const CPoint pixel = KvDraw::DocToViewCoord(control, QyGePoint3d(c.x, c.y, 123));
    EXPECT_EQ(pixel.x, c.px);
    EXPECT_EQ(pixel.y, height - c.py);
  }
  // Back: a pixel is the drawing point of its middle, z 0; lengths go by the pixel size.
  view->SetDToL(QyGeMatrix3d::scaling(2));
  view->SetLToW(QyGeMatrix3d::scaling(2));
  const QyGePoint3d point = KvDraw::ViewToDocCoord(control, CPoint(8, height - 12));
  EXPECT_DOUBLE_EQ(point.x, 2.0);
  EXPECT_DOUBLE_EQ(point.y, 3.0);
  EXPECT_EQ(point.z, 0.0);
  EXPECT_EQ(KvDraw::DocLongToViewCoord(control, 2.9), 11);
  EXPECT_EQ(KvDraw::DocLongToViewCoord(control, -2.9), -11);
  EXPECT_DOUBLE_EQ(KvDraw::ViewLongToDocCoord(control, 6), 1.5);
  // Without a control there is nothing to convert with.
  EXPECT_EQ(KvDraw::DocToViewCoord(nullptr, QyGePoint3d(1, 1, 0)), CPoint(0, 0));
  EXPECT_EQ(KvDraw::DocLongToViewCoord(nullptr, 5), 0);
  EXPECT_EQ(KvDraw::ViewLongToDocCoord(nullptr, 5), 0.0);
}

// The control's view shows the drawing window (0, 0)-(width, height) one drawing unit a pixel,
// on black, holding one red line of the colour given.
void ShowLine(COcxDlg* control, const QyGePoint2d& from, const QyGePoint2d& to) {
  KvDocArx* document = control->GetDocument();
  document->SetViewBkColor(kBlack);
  void* display = document->DisplayHandle();
  ASSERT_NE(display, nullptr);
  KvViewData* view = KvDisplay::ViewData(display);
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
              recomputed);
  ASSERT_TRUE(KvDisplay::ReSetSpaceData(display));
  GraphUnitOptForSearchSpace builder(display);
  Kv::stuDisplayParam red;
  red.color.bytes[0] = 255;
  red.color.bytes[1] = red.color.bytes[2] = 0;
  builder.ReInitOpt(1);
  builder.SetDisplayParam(&red);
  builder.Line(from, to);
}

CDC* Picture(COcxDlg* control) { return control->GetDocument()->GetViewDC(); }

// The picture of a control showing a red diagonal is red on the diagonal where the conversion
// puts its points, and black five pixels beside it; saved as PNG, Pillow reads the same.
TEST_F(ControlAccess, APictureShowsTheDiagonalWhereTheConversionPutsIt) {
  COcxDlg* control = Make(RECT{0, 0, 418, 421});
  ASSERT_NE(control, nullptr);
  const KvViewData* view = control->GetDocument()->ViewData();
  ASSERT_NE(view, nullptr);
  const int w = static_cast<int>(view->GetVxlong());
  const int h = static_cast<int>(view->GetVylong());
  // From the bottom left pixel to the top right one: a whole view coordinate is the middle of
  // its pixel, and the lowest row lies one unit above the view's bottom edge.
  ShowLine(control, QyGePoint2d(0, 1), QyGePoint2d(w - 1, h));
  KvDraw::ReDraw(control);
  CDC* picture = Picture(control);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->GetCurrentBitmap(), nullptr);
  ASSERT_EQ(picture->GetCurrentBitmap()->Width(), w);
  ASSERT_EQ(picture->GetCurrentBitmap()->Height(), h);
  int checked = 0;
  for (int i = 5; i < w - 5; i += 7) {
    const double t = (i + 0.5) / w;
    const CPoint at = KvDraw::DocToViewCoord(control, QyGePoint3d(t * (w - 1), 1 + t * (h - 1), 0));
    const bool red = picture->GetPixel(at.x, at.y) == kRed ||
                     picture->GetPixel(at.x, at.y - 1) == kRed ||
                     picture->GetPixel(at.x, at.y + 1) == kRed;
    EXPECT_TRUE(red) << at.x << "," << at.y;
    EXPECT_EQ(picture->GetPixel(at.x, at.y - 5), kBlack) << at.x << "," << at.y;
    EXPECT_EQ(picture->GetPixel(at.x, at.y + 5), kBlack) << at.x << "," << at.y;
    ++checked;
  }
  EXPECT_GT(checked, 40);

  const std::string png = folder->File("diagonal.png");
  ASSERT_TRUE(picture->GetCurrentBitmap()->WritePng(png.c_str()));
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "Pillow is not installed";
  const std::string script = folder->File("check.py");
  FILE* file = std::fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // Every column's red pixels lie within one pixel of the diagonal from the bottom left to the
  // top right, and the picture is black elsewhere.
  std::fputs(
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "w, h = im.size\n"
      "px = im.load()\n"
      "bad = 0\n"
      "reds = 0\n"
      "for x in range(w):\n"
      "    want = (h - 1) - x * (h - 1) / (w - 1)\n"
      "    for y in range(h):\n"
      "        p = px[x, y]\n"
      "        if p == (255, 0, 0):\n"
      "            reds += 1\n"
      "            if abs(y - want) > 1.5: bad += 1\n"
      "        elif p != (0, 0, 0): bad += 1\n"
      "print('%d %d %d %d' % (w, h, reds, bad))\n",
      file);
  std::fclose(file);
  const std::string out = kvtest::CommandOutput("/usr/bin/python3 " + script + " " + png);
  int pw = 0, ph = 0, reds = 0, bad = -1;
  ASSERT_EQ(std::sscanf(out.c_str(), "%d %d %d %d", &pw, &ph, &reds, &bad), 4) << out;
  EXPECT_EQ(pw, w);
  EXPECT_EQ(ph, h);
  EXPECT_GE(reds, w);
  EXPECT_EQ(bad, 0);
}

// ReDraw without a control repaints every live control: each window and its children are
// painted, and each view's picture is painted again from its display.
TEST_F(ControlAccess, ReDrawOfNoneRepaintsEveryLiveControl) {
  std::vector<COcxDlg*> controls;
  for (int i = 0; i < 3; ++i) {
    COcxDlg* control = Make(RECT{0, 0, 300, 200});
    ASSERT_NE(control, nullptr);
    ShowLine(control, QyGePoint2d(0.5, 10.5), QyGePoint2d(200.5, 10.5));
    controls.push_back(control);
  }
  for (COcxDlg* control : controls) {
    KvDraw::UpdateDisplay(control);
    Picture(control)->SetPixel(50, 50, RGB(1, 2, 3));
    control->Invalidate();
    for (CWnd* child : control->UiChildren()) child->Invalidate();
  }
  KvDraw::ReDraw(nullptr);
  for (COcxDlg* control : controls) {
    EXPECT_FALSE(control->IsInvalid());
    for (CWnd* child : control->UiChildren()) EXPECT_FALSE(child->IsInvalid());
    EXPECT_EQ(Picture(control)->GetPixel(50, 50), kBlack);
  }
  // One control alone: the others stay as they are.
  Picture(controls[0])->SetPixel(50, 50, RGB(1, 2, 3));
  Picture(controls[1])->SetPixel(50, 50, RGB(1, 2, 3));
  KvDraw::ReDraw(controls[1]);
  EXPECT_EQ(Picture(controls[0])->GetPixel(50, 50), RGB(1, 2, 3));
  EXPECT_EQ(Picture(controls[1])->GetPixel(50, 50), kBlack);
}

// The user coordinate system of the current control's database becomes the translation.
TEST_F(ControlAccess, TheUcsBecomesTheTranslation) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::SetUcs(nullptr, 1, 2, 3);
  const QyGeMatrix3d ucs = KvDraw::GetDatabase(control)->getUcsMatrix();
  EXPECT_EQ(ucs(0, 3), 1.0);
  EXPECT_EQ(ucs(1, 3), 2.0);
  EXPECT_EQ(ucs(2, 3), 3.0);
  EXPECT_EQ(ucs(0, 0), 1.0);
}

// The kernel interface of each start: it answers a colour of its start and counts its end.
class CountedKernel : public IKernel {
 public:
  CountedKernel(unsigned char red, int* destroyed) : m_red(red), m_destroyed(destroyed) {}
  ~CountedKernel() override { ++*m_destroyed; }
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = m_red;
    green = blue = 0;
  }

 private:
  unsigned char m_red;
  int* m_destroyed;
};

class CountedCallbacks : public KvStartCallbacks {
 public:
  IKernel* MakeKernelInterface() override {
    return new CountedKernel(static_cast<unsigned char>(10 + made++), &destroyed);
  }
  int made = 0;
  int destroyed = 0;
};

// A start after a shut-down works as the first one did: the kernel answers through the new
// start's interface (the shut-down destroys each), controls are made and draw, releasing the
// current one hands over to the other, and the shut-down leaves no control.
TEST_F(ControlAccess, AStartAfterAShutDownWorksAsTheFirst) {
  KvDraw::UnInitKvDraw();
  CountedCallbacks callbacks;
  const KvScopedService<KvStartCallbacks> guard{&callbacks};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(KvDraw::InitKvDraw());
    unsigned char red = 0, green = 1, blue = 1;
    Kv::GetViewColor(red, green, blue);
    EXPECT_EQ(red, 10 + round);
    COcxDlg* first = Make(RECT{0, 0, 200, 160});
    COcxDlg* second = Make(RECT{0, 0, 200, 160});
    ASSERT_TRUE(first && second);
    const KvViewData* view = second->GetDocument()->ViewData();
    ASSERT_NE(view, nullptr);
    const double w = view->GetVxlong();
    const double h = view->GetVylong();
    ShowLine(second, QyGePoint2d(0.5, 0.5), QyGePoint2d(w - 0.5, h - 0.5));
    KvDraw::ReDraw(second);
    CDC* picture = Picture(second);
    ASSERT_NE(picture, nullptr);
    const CPoint middle = KvDraw::DocToViewCoord(second, QyGePoint3d(w / 2, h / 2, 0));
    EXPECT_TRUE(picture->GetPixel(middle.x, middle.y) == kRed ||
                picture->GetPixel(middle.x, middle.y - 1) == kRed ||
                picture->GetPixel(middle.x, middle.y + 1) == kRed);
    EXPECT_EQ(KvDraw::GetCurOcxHandle(), second);
    EXPECT_EQ(KvDraw::FreeKvDrawMem(second), 1);
    EXPECT_EQ(KvDraw::GetCurOcxHandle(), first);
    KvDraw::UnInitKvDraw();
    EXPECT_EQ(callbacks.destroyed, round + 1);
    std::vector<COcxDlg*> live;
    KvDraw::getAllKvDraw(live);
    EXPECT_TRUE(live.empty());
  }
  EXPECT_EQ(callbacks.made, 2);
}

}  // namespace

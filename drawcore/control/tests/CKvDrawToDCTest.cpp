// A drawing file read into a hidden control of its own and drawn into device contexts, through
// real controls and ezdxf drawings: the view's default size, the one hidden control after two
// reads, the extents of a drawing without entities, the active document after a read, and the
// static face's picture of a file it does not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cadapi/database/KvFileModules.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/output/CKvDrawToDC.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDC.h"
#include "platform/win/CodePage.h"

namespace {

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// "rows": horizontal lines one unit apart over -50..50 in both directions, so that every pixel
// row of a view at one unit per pixel around the origin shows one; "empty": no entity at all.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
if sys.argv[2] == 'rows':
    for y in range(-50, 51):
        m.add_line((-50, y), (50, y))
d.saveas(sys.argv[1])
)PY";

constexpr COLORREF kPaper = RGB(1, 2, 3);

// A 40 x 40 memory DC on a colour no drawing uses.
struct Canvas {
  Canvas() {
    EXPECT_TRUE(memory.CreateCompatibleDC(&screen));
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, kSide, kSide));
    memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, kSide, kSide, kPaper);
  }
  // The rightmost column and lowest row of a pixel no longer of the paper colour (-1: none).
  void Extent(int& right, int& bottom) const {
    right = bottom = -1;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (memory.GetPixel(x, y) != kPaper) {
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
  }
  // Pixels no longer of the paper colour inside and outside the top left square of the side.
  void Count(int side, int& inside, int& outside) const {
    inside = outside = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (memory.GetPixel(x, y) != kPaper) ++(x < side && y < side ? inside : outside);
  }
  static constexpr int kSide = 40;
  CDC screen;
  CDC memory;
  CBitmap bitmap;
};

class DrawToDC : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  }
  CString Drawing(const std::string& kind) {
    const std::string script = folder->Write("drawing.py", kDrawing);
    const std::string path = folder->File(kind + ".dxf");
    EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " " + kind).c_str()), 0);
    return Text(path);
  }
  CString Missing() { return Text(folder->File("missing.dxf")); }
};

TEST_F(DrawToDC, NothingIsDrawnOrBoundedBeforeAReadAfterAFailedOneOrIntoNoDC) {
  CKvDrawToDC drawing;
  Canvas canvas;
  QyGePoint3d low(5, 6, 7), high(8, 9, 10);
  EXPECT_EQ(drawing.GetOcxHandle(), nullptr);
  EXPECT_FALSE(drawing.Draw(&canvas.memory, 20, 20, 0, 1));
  EXPECT_FALSE(drawing.Draw2(&canvas.memory, 20, 20, QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
  EXPECT_FALSE(drawing.GetBound(low, high));

  EXPECT_FALSE(drawing.OpenDwgFile(Missing(), nullptr, Qycore::kReadAll));
  EXPECT_NE(drawing.GetOcxHandle(), nullptr) << "the hidden control stays after a failed read";
  EXPECT_FALSE(drawing.Draw(&canvas.memory, 20, 20, 0, 1));
  EXPECT_FALSE(drawing.Draw2(&canvas.memory, 20, 20, QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
  EXPECT_FALSE(drawing.GetBound(low, high));
  EXPECT_EQ(low.x, 5);
  EXPECT_EQ(high.y, 9);

  ASSERT_TRUE(drawing.OpenDwgFile(Drawing("rows"), nullptr, Qycore::kReadAll));
  EXPECT_FALSE(drawing.Draw(nullptr, 20, 20, 0, 1));
  EXPECT_FALSE(drawing.Draw2(nullptr, 20, 20, QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
  int inside = 0, outside = 0;
  canvas.Count(Canvas::kSide, inside, outside);
  EXPECT_EQ(inside, 0) << "nothing was touched";
}

TEST_F(DrawToDC, AViewOfNoSizeAndNoScaleIsTenByTenPixelsOfOneUnitEach) {
  CKvDrawToDC drawing;
  ASSERT_TRUE(drawing.OpenDwgFile(Drawing("rows"), nullptr, Qycore::kReadAll));
  // The rows end at x = 50, the view's right edge: ten rows inside, each reaching the right edge.
  drawing.SetCenterPoint(QyGePoint3d(45, 0.5, 0));
  Canvas canvas;
  ASSERT_TRUE(drawing.Draw(&canvas.memory, 0, 0, 0, 0));
  int right = -1, bottom = -1;
  canvas.Extent(right, bottom);
  EXPECT_GE(right, 9);
  EXPECT_LE(right, 10);
  EXPECT_EQ(bottom, 9);

  // The same window given by its corners, without touching the view.
  Canvas window;
  ASSERT_TRUE(drawing.Draw2(&window.memory, 0, 0, QyGePoint2d(40, -4.5), QyGePoint2d(50, 5.5)));
  window.Extent(right, bottom);
  EXPECT_GE(right, 9);
  EXPECT_LE(right, 10);
  EXPECT_EQ(bottom, 9);
}

TEST_F(DrawToDC, TheBoundIsTheModelSpaceExtentsAndFalseWithZerosForADrawingWithoutEntities) {
  CKvDrawToDC drawing;
  QyGePoint3d low(5, 6, 7), high(8, 9, 10);
  ASSERT_TRUE(drawing.OpenDwgFile(Drawing("rows"), nullptr, Qycore::kReadAll));
  ASSERT_TRUE(drawing.GetBound(low, high));
  EXPECT_DOUBLE_EQ(low.x, -50);
  EXPECT_DOUBLE_EQ(low.y, -50);
  EXPECT_DOUBLE_EQ(high.x, 50);
  EXPECT_DOUBLE_EQ(high.y, 50);
  EXPECT_EQ(low.z, 7) << "heights are left as they were";
  EXPECT_EQ(high.z, 10);

  ASSERT_TRUE(drawing.OpenDwgFile(Drawing("empty"), nullptr, Qycore::kReadAll));
  EXPECT_FALSE(drawing.GetBound(low, high));
  EXPECT_EQ(low.x, 0);
  EXPECT_EQ(low.y, 0);
  EXPECT_EQ(high.x, 0);
  EXPECT_EQ(high.y, 0);
  EXPECT_EQ(low.z, 7);
}

TEST_F(DrawToDC, EveryReadLeavesOneHiddenControlWhoseDocumentIsTheActiveOne) {
  const size_t before = COcxDlgObjectAlloc::Get().Count();
  COcxDlg* shown = Make();
  ASSERT_NE(shown, nullptr);
  {
    CKvDrawToDC drawing;
    const CString paths[] = {Drawing("rows"), Missing(), Drawing("rows")};
    for (const CString& path : paths) {
      SCOPED_TRACE(CStringA(path).GetString());
      KvDraw::SetCurOcxHandle(shown);
      drawing.OpenDwgFile(path, nullptr, Qycore::kReadAll);
      ASSERT_NE(drawing.GetOcxHandle(), nullptr);
      EXPECT_EQ(COcxDlgObjectAlloc::Get().Count(), before + 2) << "the shown one and one hidden";
      EXPECT_EQ(Kv::ActiveDoc(), drawing.GetOcxHandle()->GetDocument());
    }
  }
  EXPECT_EQ(COcxDlgObjectAlloc::Get().Count(), before + 1) << "the hidden control is freed";
}

TEST_F(DrawToDC, WithoutAnActiveControlBeforeNoFreedDocumentStaysActive) {
  ASSERT_EQ(KvDraw::GetCurOcxHandle(), nullptr);
  EXPECT_EQ(KvDraw::DwgToJpg(Drawing("rows"), Text(folder->File("a.jpg")), 16, 16, nullptr), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), nullptr);
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
}

TEST_F(DrawToDC, TheStaticFaceWritesAFileItDoesNotShowAndKeepsTheActiveControl) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  COcxDlg* shown = Make();
  ASSERT_NE(shown, nullptr);
  KvDraw::SetCurOcxHandle(shown);
  const size_t live = COcxDlgObjectAlloc::Get().Count();
  const std::string target = folder->File("plan.jpg");
  unsigned long white = 0xFFFFFF;
  ASSERT_EQ(KvDraw::DwgToJpg(Drawing("rows"), Text(target), 64, 64, &white), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), shown);
  EXPECT_EQ(Kv::ActiveDoc(), shown->GetDocument());
  EXPECT_EQ(COcxDlgObjectAlloc::Get().Count(), live);
  std::istringstream probe(kvtest::CommandOutput(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
      "i.load(); print(i.format, i.size[0], i.size[1])\" '" +
      target + "'"));
  std::string format;
  int width = 0, height = 0;
  probe >> format >> width >> height;
  EXPECT_EQ(format, "JPEG");
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);

  const std::string none = folder->File("none.jpg");
  EXPECT_EQ(KvDraw::DwgToJpg(Missing(), Text(none), 64, 64, &white), 0);
  EXPECT_FALSE(std::filesystem::exists(none));
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), shown);
}

}  // namespace

// A drawing shown behind a control's own through the static face: ezdxf drawings read into the
// hidden background control, recoloured and found in the main view's pixels; a failed later
// open that takes the background away; the kernel's defaults for the call; colours passed on;
// addresses fetched from a loopback server and refused types never asked for. And the render of
// a picture file on the view's gradient or on its one colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/output/CKvDwgBackGround.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDC.h"
#include "platform/win/CodePage.h"

namespace {

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// Horizontal lines one unit apart over 0..40 in both directions: the lower half in true colour
// (255, 0, 128), the upper half in colour index 1 (red).
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
for y in range(0, 41):
    if y < 20:
        m.add_line((0, y), (40, y), dxfattribs={'true_color': ezdxf.rgb2int((255, 0, 128))})
    else:
        m.add_line((0, y), (40, y), dxfattribs={'color': 1})
d.saveas(sys.argv[1])
)PY";

constexpr COLORREF kView = RGB(40, 50, 60);
// The tint: each channel c becomes (c + tint + 1) mod 256, a 0 becoming 10. So (255, 0, 128)
// becomes (10, 10, 129) and red (255, 0, 0) becomes (10, 10, 1).
constexpr COLORREF kTint = RGB(0, 255, 0);
constexpr COLORREF kTrueTinted = RGB(10, 10, 129);
constexpr COLORREF kIndexTinted = RGB(10, 10, 1);

class BackgroundDrawing : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetViewColor(control, kView, false);
    const std::string script = folder->Write("drawing.py", kDrawing);
    const std::string path = folder->File("behind.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path).c_str()), 0);
    drawing = Text(path);
  }
  CKvDwgBackGround& Background() const { return *control->DwgBackground(); }
  // How many pixels of the main view have the colour.
  int Count(COLORREF colour) const {
    CDC* view = control->GetDocument()->GetViewDC();
    CBitmap* picture = view != nullptr ? view->GetCurrentBitmap() : nullptr;
    if (picture == nullptr) return -1;
    int found = 0;
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x)
        if (view->GetPixel(x, y) == colour) ++found;
    return found;
  }

  COcxDlg* control = nullptr;
  CString drawing;
};

TEST_F(BackgroundDrawing, IsDrawnBehindTheViewRecolouredAndGoesWithAFailedLaterOpen) {
  const size_t live = COcxDlgObjectAlloc::Get().Count();
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, drawing, kTint, 0, 1, 1), 1);
  ASSERT_TRUE(Background().IsLive());
  COcxDlg* behind = Background().BackgroundControl();
  EXPECT_NE(behind, control);
  EXPECT_EQ(Kv::ActiveDoc(), control->GetDocument()) << "the background is never the active one";
  KvDraw::UpdateDisplay(control);
  EXPECT_GT(Count(kTrueTinted), 40);
  EXPECT_GT(Count(kIndexTinted), 40);
  EXPECT_EQ(Count(RGB(255, 0, 128)), 0);
  EXPECT_EQ(Count(RGB(255, 0, 0)), 0);
  EXPECT_GT(Count(kView), 0) << "around the lines the main view's own colour";

  // A second open reads into the same background control.
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, drawing, RGB(7, 8, 9), 1, 0, 1), 1);
  EXPECT_EQ(Background().BackgroundControl(), behind);
  KvDraw::UpdateDisplay(control);
  EXPECT_GT(Count(RGB(7, 8, 9)), 80) << "a fixed colour is the colour itself";
  EXPECT_EQ(COcxDlgObjectAlloc::Get().Count(), live + 1);

  // A file that cannot be read takes the background away and draws the view again.
  EXPECT_EQ(KvDraw::OpenBackgroundFile(control, Text(folder->File("missing.dxf")), kTint, 0, 0, 1),
            0);
  EXPECT_FALSE(Background().IsLive());
  EXPECT_EQ(Background().BackgroundControl(), nullptr);
  EXPECT_EQ(COcxDlgObjectAlloc::Get().Count(), live) << "the background control is freed";
  EXPECT_EQ(Count(RGB(7, 8, 9)), 0);
}

TEST_F(BackgroundDrawing, ReleasingTheControlReleasesItsBackgroundControl) {
  const size_t live = COcxDlgObjectAlloc::Get().Count();
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, drawing, kTint, 0, 1, 1), 1);
  ASSERT_EQ(COcxDlgObjectAlloc::Get().Count(), live + 1);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  EXPECT_EQ(COcxDlgObjectAlloc::Get().Count(), live - 1);
  control = nullptr;
}

TEST_F(BackgroundDrawing, TheBackgroundViewKeepsTheMainViewsSize) {
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, drawing, kTint, 0, 1, 0), 1);
  COcxDlg* behind = Background().BackgroundControl();
  ASSERT_NE(behind, nullptr);
  const auto size = [](COcxDlg* of) {
    RECT client{0, 0, 0, 0};
    of->GetViewWnd()->GetClientRect(&client);
    return std::make_pair(client.right - client.left, client.bottom - client.top);
  };
  EXPECT_EQ(size(behind), size(control));
  const auto before = size(control);
  control->MoveWindow(0, 0, 437, 251, TRUE);
  ASSERT_NE(size(control), before);
  EXPECT_EQ(size(behind), size(control));
}

TEST_F(BackgroundDrawing, ALayoutShowsNoBackgroundDrawing) {
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, drawing, kTint, 0, 1, 0), 1);
  ASSERT_FALSE(KvDraw::CreateLayout(control, L"Plan").isNull());
  COcxDoc* document = control->GetDocument();
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Plan");
  ASSERT_FALSE(document->IsModelSpace());
  KvDraw::ClearDisplayBuffer(control);
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(Count(kTrueTinted), 0);
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Model");
}

// The kernel's defaults of new views before the call, and put back afterwards.
class KernelDefaults {
 public:
  KernelDefaults() : m_colour(Kv::GetDefBkColor()), m_gradient(Kv::GetBkGradientColor(m_mode)) {
    Kv::SetDefBkColor(RGB(1, 2, 3));
    Kv::SetBkGradientColor(RGB(4, 5, 6), 2);
  }
  ~KernelDefaults() {
    Kv::SetDefBkColor(m_colour);
    Kv::SetBkGradientColor(m_gradient, m_mode);
  }
  static void ExpectUnchanged() {
    int mode = -1;
    EXPECT_EQ(Kv::GetDefBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(Kv::GetBkGradientColor(mode), RGB(4, 5, 6));
    EXPECT_EQ(mode, 2);
  }

 private:
  int m_mode = 0;
  uint32_t m_colour;
  uint32_t m_gradient;
};

TEST_F(BackgroundDrawing, StartsOnTheMainBackgroundAndTheDefaultsComeBackAlsoAfterAFailure) {
  const KernelDefaults defaults;
  KvDraw::SetViewGradientColor(control, RGB(90, 91, 92), 1, false);
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, drawing, kTint, 0, 0, 0), 1);
  KernelDefaults::ExpectUnchanged();
  COcxDlg* behind = Background().BackgroundControl();
  ASSERT_NE(behind, nullptr);
  int mode = -1;
  EXPECT_EQ(KvDraw::GetViewColor(behind), kView);
  EXPECT_EQ(KvDraw::GetViewGradientColor(behind, mode), RGB(90, 91, 92));
  EXPECT_EQ(mode, 1);

  // Both colours follow the main view while the background is there.
  KvDraw::SetViewColor(control, RGB(11, 12, 13), false);
  KvDraw::SetViewGradientColor(control, RGB(14, 15, 16), 2, false);
  EXPECT_EQ(KvDraw::GetViewColor(behind), RGB(11, 12, 13));
  EXPECT_EQ(KvDraw::GetViewGradientColor(behind, mode), RGB(14, 15, 16));
  EXPECT_EQ(mode, 2);

  EXPECT_EQ(KvDraw::OpenBackgroundFile(control, Text(folder->File("none.dxf")), kTint, 0, 0, 0), 0);
  KernelDefaults::ExpectUnchanged();
  EXPECT_EQ(KvDraw::OpenBackgroundFile(nullptr, drawing, kTint, 0, 0, 0), 0);
}

TEST_F(BackgroundDrawing, AddressesAreFetchedAndOtherTypesRefusedBeforeAnyFetch) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string body = kvtest::ReadFile(folder->File("behind.dxf"));
  for (const char* name : {"/behind.dxf", "/behind.TIF", "/behind.gif", "/behind"})
    server.Serve(name, body);
  ASSERT_EQ(KvDraw::OpenBackgroundFile(control, CString(server.Url("/behind.dxf?v=2").c_str()),
                                       kTint, 0, 1, 1),
            1);
  EXPECT_TRUE(Background().IsLive());
  EXPECT_EQ(server.Requests("/behind.dxf"), 1);
  for (const char* name : {"/behind.TIF", "/behind.gif", "/behind"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(
        KvDraw::OpenBackgroundFile(control, CString(server.Url(name).c_str()), kTint, 0, 0, 0), 0);
    EXPECT_EQ(server.Requests(name), 0);
  }
  EXPECT_FALSE(Background().IsLive());
  // A local file of a refused type is never read either.
  const std::string tif = folder->Write("behind.tif", body);
  EXPECT_EQ(KvDraw::OpenBackgroundFile(control, Text(tif), kTint, 0, 0, 0), 0);
}

}  // namespace

namespace {

class GradientRender : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
    control = Make();
    ASSERT_NE(control, nullptr);
  }
  // The colours of the top left and bottom right pixels of a picture of the empty drawing.
  std::string Corners() {
    const std::string path = folder->File("render.bmp");
    if (KvDraw::WriteBmp(control, Text(path), 40, 30, nullptr) != 1) return "not written";
    return kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
        "i.load(); w, h = i.size; print(i.getpixel((0, 0)), i.getpixel((w - 1, h - 1)))\" '" +
        path + "'");
  }
  COcxDlg* control = nullptr;
};

TEST_F(GradientRender, RunsFromTheBackgroundToTheGradientColourUnlessTheViewIsOneColour) {
  KvDraw::SetViewColor(control, RGB(0, 0, 200), false);
  KvDraw::SetViewGradientColor(control, RGB(200, 0, 0), 1, false);
  EXPECT_EQ(Corners(), "(0, 0, 200) (200, 0, 0)\n") << "top to bottom";
  KvDraw::SetViewGradientColor(control, RGB(0, 100, 0), 2, false);
  EXPECT_EQ(Corners(), "(0, 0, 200) (0, 100, 0)\n") << "left to right";
  KvViewData* view = KvDisplay::ViewData(control->GetDocument()->DisplayHandle());
  ASSERT_NE(view, nullptr);
  view->SetSingleColor(true);
  EXPECT_EQ(Corners(), "(0, 0, 200) (0, 0, 200)\n");
  view->SetSingleColor(false);
  KvDraw::SetViewGradientColor(control, RGB(0, 100, 0), 0, false);
  EXPECT_EQ(Corners(), "(0, 0, 200) (0, 0, 200)\n") << "mode 0 is one colour";
}

}  // namespace

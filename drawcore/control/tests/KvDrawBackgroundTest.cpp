// The static face's backgrounds: the picture behind a control's drawing from a file or a
// loopback address, the reactors that paint there, and the map's reference points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CKvCDCBackGroud.h"
#include "drawcore/output/CKvImageBackGround.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/Module.h"

namespace {

// Every case here starts with a new control and an 8 by 4 PNG of the single colour (200, 10, 10),
// so one pixel read from the view tells whether the picture was drawn there.
class Backgrounds : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    // A skip raised in SetUp also keeps the test body from running, so no case goes on with an
    // empty picture path.
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
    const std::string path = folder->File("p.png");
    kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import PIL.Image,sys; "
        "PIL.Image.new('RGB',(8,4),(200,10,10)).save(sys.argv[1])\" " +
        path);
    picture = CString(path.c_str());
  }
  CKvImageBackGround& Image() const { return *control->ImageBackground(); }

  COcxDlg* control = nullptr;
  CString picture;
};

// The return value tells success from refusal: removing the picture with an empty path answers 1,
// while a null control answers 0.
TEST_F(Backgrounds, APictureIsSetClampedAndRemovedByAnEmptyPath) {
  // The opacity is given in percent and kept within its upper limit: 150 is stored as 100. The
  // offset (3, 4) is stored as given.
  EXPECT_EQ(KvDraw::OpenBackgroundImageFile(control, CPoint(3, 4), picture, 150,
                                            KvDraw::kImagePosFit, true),
            1);
  EXPECT_TRUE(Image().HasImage());
  EXPECT_EQ(Image().Opacity(), 100);
  EXPECT_EQ(Image().Offset(), CPoint(3, 4));
  EXPECT_EQ(KvDraw::OpenBackgroundImageFile(control, CPoint(), CString(), 50, KvDraw::kImagePosFit,
                                            false),
            1);
  EXPECT_FALSE(Image().HasImage());
  EXPECT_EQ(
      KvDraw::OpenBackgroundImageFile(nullptr, CPoint(), picture, 50, KvDraw::kImagePosFit, false),
      0);
}

TEST_F(Backgrounds, AddressesAreFetchedAndRefusedTypesNeverAsked) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  // Both names serve the same valid PNG bytes, so a refusal of /p.TIF can only come from its type,
  // not from its content or from a page that is not there.
  server.Serve("/p.png", kvtest::ReadFile(folder->File("p.png")));
  server.Serve("/p.TIF", kvtest::ReadFile(folder->File("p.png")));
  // The query ?v=1 does not hide the type: the part before it ends in .png. The server counts the
  // request under /p.png, without the query.
  ASSERT_EQ(
      KvDraw::OpenBackgroundImageFile(control, CPoint(), CString(server.Url("/p.png?v=1").c_str()),
                                      40, KvDraw::kImagePosOwnSize, false),
      1);
  EXPECT_TRUE(Image().HasImage());
  EXPECT_EQ(Image().PositionMode(), 0);
  // A failed fetch or a refused type leaves the picture there was; a refused type is not asked
  // for at all.
  for (const char* name : {"/missing.png", "/p.TIF", "/p.gif", "/p"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(KvDraw::OpenBackgroundImageFile(control, CPoint(), CString(server.Url(name).c_str()),
                                              40, KvDraw::kImagePosFit, false),
              0);
    EXPECT_TRUE(Image().HasImage());
  }
  // The two allowed names were each asked for once: /p.png by the first open, /missing.png by the
  // loop, where the fetch itself failed. The picture seen after each refusal is therefore still
  // the first one, not one fetched again.
  EXPECT_EQ(server.Requests("/p.png"), 1);
  EXPECT_EQ(server.Requests("/missing.png"), 1);
  EXPECT_EQ(server.Requests("/p.TIF"), 0);
  EXPECT_EQ(server.Requests("/p.gif"), 0);
}

// Paints nothing and only counts, so the count shows when the cached picture was used instead of
// the reactor.
class Counting : public KvDrawBackGroundReactor {
 public:
  int Draw(CDC*, COcxDlg*, COLORREF, const QyGePoint3d&, const QyGePoint3d&, const CPoint&,
           const CPoint&, double, bool) override {
    ++calls;
    return 1;
  }
  int calls = 0;
};

TEST_F(Backgrounds, ReactorsAreKeptOnceAndClearingTheBuffersDropsTheirPicture) {
  Counting reactor;
  KvDraw::RegistDrawBackGroundReactor(control, &reactor);
  KvDraw::RegistDrawBackGroundReactor(control, &reactor);
  // Draw is called directly on the control's background object, with the same window and size each
  // time, so nothing but the cache decides whether the reactor is called.
  CKvCDCBackGroud& painted = *control->DcBackground();
  KvBmpDC dc;
  ASSERT_TRUE(dc.Create(10, 10, RGB(0, 0, 0)));
  const auto paint = [&] {
    return painted.Draw(nullptr, &dc, RGB(0, 0, 0), QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0),
                        CPoint(0, 0), CPoint(10, 10), 0.0);
  };
  // The first paint calls the reactor and the second reuses its picture, which leaves the count at
  // 1. A reactor kept twice would already have made it 2.
  paint();
  paint();
  EXPECT_EQ(reactor.calls, 1);
  KvDraw::ClearDisplayBuffer(control);
  EXPECT_EQ(painted.CachedPicture(), nullptr);
  paint();
  EXPECT_EQ(reactor.calls, 2);
  // One removal is enough after two registrations. It must also come before the test ends, because
  // the control was given the address of a local object.
  KvDraw::UnRegistDrawBackGroundReactor(control, &reactor);
  EXPECT_FALSE(painted.HasReactors());
}

TEST(GisCoordinates, ShiftByTheReferencePoints) {
  // Without a second reference point there is nothing to shift by, so both directions return the
  // point unchanged although the first point is (100, 200).
  KvDraw::SetKvGisDefaultData(QyGePoint2d(100, 200), 2.0, nullptr, nullptr);
  EXPECT_EQ(KvDraw::KvCadToGisCoord(QyGePoint3d(1, 2, 3)), QyGePoint3d(1, 2, 3));
  EXPECT_EQ(KvDraw::KvGisToCadCoord(QyGePoint3d(1, 2, 3)), QyGePoint3d(1, 2, 3));
  const QyGePoint2d origin(0, 0);
  // The shift is the first point minus the second, (100, 200) - (0, 0). So (1, 2, 3) becomes (101,
  // 202, 3) and comes back again; z is kept, and the resolution of 2.0 scales nothing.
  KvDraw::SetKvGisDefaultData(QyGePoint2d(100, 200), 2.0, &origin, nullptr);
  EXPECT_EQ(KvDraw::KvCadToGisCoord(QyGePoint3d(1, 2, 3)), QyGePoint3d(101, 202, 3));
  EXPECT_EQ(KvDraw::KvGisToCadCoord(QyGePoint3d(101, 202, 3)), QyGePoint3d(1, 2, 3));
}

}  // namespace

namespace {

class MapModule : public ControlTest {};

TEST_F(MapModule, LoadsOnceFromTheLibraryFolderOnly) {
  if (!HaveModule("gismap52")) GTEST_SKIP() << "the map module is not built";
  // The image library the module needs by default is not there.
  EXPECT_FALSE(KvDraw::LoadKvGisLibrary());
  const QyGePoint2d centre(0, 0);
  // The first three put a parent folder, a full path or a drive before the module's real name, and
  // the last is a plain name with no such library. Each must fail before the good load below,
  // which would otherwise hide the result.
  for (const wchar_t* name :
       {L"../lib/gismap52.dll", L"/tmp/gismap52.dll", L"C:gismap52.dll", L"none52.dll"}) {
    SCOPED_TRACE(name);
    const CString named(name);
    KvDraw::SetKvGisDefaultData(centre, 1.0, nullptr, &named);
    EXPECT_FALSE(KvDraw::LoadKvGisLibrary());
  }
  const CString named(_T("gismap52.dll"));
  KvDraw::SetKvGisDefaultData(centre, 1.0, nullptr, &named);
  // Both calls answer true, but the second must not initialise the module again; the module's own
  // counter, read below, shows it.
  EXPECT_TRUE(KvDraw::LoadKvGisLibrary());
  EXPECT_TRUE(KvDraw::LoadKvGisLibrary());
  HMODULE library = KvDrawData::Get().gisLibrary;
  ASSERT_NE(library, nullptr);
  using Count = int (*)();
  // GetProcAddress returns a general function pointer; the step through void* avoids the warning
  // some compilers give for a direct cast between unlike function types.
  auto inits = reinterpret_cast<Count>(
      reinterpret_cast<void*>(GetProcAddress(library, "KvGisMapInitCount")));
  ASSERT_NE(inits, nullptr);
  EXPECT_EQ(inits(), 1);
}

}  // namespace

namespace {

// Fills only the 3 by 3 top left corner with a colour the picture does not have, so pixel (1, 1)
// tells which of the two backgrounds is showing.
class Painting : public KvDrawBackGroundReactor {
 public:
  int Draw(CDC* dc, COcxDlg*, COLORREF, const QyGePoint3d&, const QyGePoint3d&, const CPoint&,
           const CPoint&, double, bool) override {
    ++calls;
    dc->FillSolidRect(0, 0, 3, 3, RGB(0, 0, 250));
    return 1;
  }
  int calls = 0;
};

TEST_F(Backgrounds, TheViewIsDrawnOverThePictureOrElseOverTheReactorsBackground) {
  CDC* view = control->GetDocument()->GetViewDC();
  ASSERT_NE(view, nullptr);
  Painting reactor;
  KvDraw::RegistDrawBackGroundReactor(control, &reactor);
  KvDraw::ClearDisplayBuffer(control);
  KvDraw::UpdateDisplay(control);
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(reactor.calls, 1);  // the same view reuses the painted picture
  EXPECT_EQ(view->GetPixel(1, 1), RGB(0, 0, 250));

  // The last argument draws the view at once: the pixel is read below without another
  // UpdateDisplay. At its own size from (0, 0) the 8 by 4 picture covers pixel (1, 1).
  ASSERT_EQ(KvDraw::OpenBackgroundImageFile(control, CPoint(0, 0), picture, 100,
                                            KvDraw::kImagePosOwnSize, true),
            1);
  EXPECT_EQ(view->GetPixel(1, 1), RGB(200, 10, 10));  // the picture hides the reactors
  EXPECT_EQ(reactor.calls, 1);
  KvDraw::UnRegistDrawBackGroundReactor(control, &reactor);
}

}  // namespace

namespace {

class MapMode : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
  }
  // A failed assertion here leaves only this helper, not the calling test, and low and high then
  // keep the values they had.
  void Window(QyGePoint3d& low, QyGePoint3d& high) const {
    KvViewData* view = KvDisplay::ViewData(control->GetDocument()->DisplayHandle());
    ASSERT_NE(view, nullptr);
    view->GetViewDocBound(low, high);
  }
  COcxDlg* control = nullptr;
};

TEST_F(MapMode, AZeroResolutionOnlySetsTheModeAndAnotherZoomsToTheMapWindow) {
  const QyGePoint2d origin(50, 60);
  KvDraw::SetKvGisDefaultData(QyGePoint2d(1000, 2000), 0.0, &origin, nullptr);
  QyGePoint3d low, high, lowAfter, highAfter;
  Window(low, high);
  EXPECT_EQ(KvDraw::InitKvGisOcxStatus(control), 1);
  EXPECT_TRUE(control->GetDocument()->IsGisMode());
  Window(lowAfter, highAfter);
  EXPECT_EQ(lowAfter, low);
  EXPECT_EQ(highAfter, high);

  // A negative resolution counts as one too, since only zero leaves the window alone. The view is
  // centred on the drawing's reference point (50, 60), not on the map's (1000, 2000).
  KvDraw::SetKvGisDefaultData(QyGePoint2d(1000, 2000), -0.5, &origin, nullptr);
  EXPECT_EQ(KvDraw::InitKvGisOcxStatus(control), 1);
  Window(lowAfter, highAfter);
  EXPECT_NEAR((lowAfter.x + highAfter.x) / 2, 50, 1e-6);
  EXPECT_NEAR((lowAfter.y + highAfter.y) / 2, 60, 1e-6);
  // Guards against a window that the negative resolution has turned round or shrunk to nothing,
  // which the centre checks alone would let through.
  EXPECT_GT(highAfter.x - lowAfter.x, 1.0);
  EXPECT_EQ(KvDraw::InitKvGisOcxStatus(nullptr), 0);
}

}  // namespace

namespace {

TEST_F(MapMode, TheBackgroundObjectIsRedrawnOnlyWhenTheViewHasOne) {
  KvLayoutViewportComponent* component = control->GetDocument()->GetViewprotComponent();
  ASSERT_NE(component, nullptr);
  // The expected answer is read from the view itself, so the case holds whether or not a new view
  // has a background object.
  const bool hasOne = !component->CustomBackgroundId().isNull();
  EXPECT_EQ(KvDraw::ReDrawBackGroundObject(control), hasOne);
}

}  // namespace

namespace {

TEST_F(Backgrounds, ALayoutShowsNeitherThePictureNorTheReactors) {
  Painting reactor;
  KvDraw::RegistDrawBackGroundReactor(control, &reactor);
  ASSERT_EQ(KvDraw::OpenBackgroundImageFile(control, CPoint(0, 0), picture, 100,
                                            KvDraw::kImagePosOwnSize, false),
            1);
  COcxDoc* document = control->GetDocument();
  ASSERT_FALSE(KvDraw::CreateLayout(control, L"Plan").isNull());
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Plan");
  ASSERT_FALSE(document->IsModelSpace());
  // Drops what was painted before, so the pixel below comes from a drawing made in the layout.
  KvDraw::ClearDisplayBuffer(control);
  KvDraw::UpdateDisplay(control);
  CDC* view = document->GetViewDC();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetPixel(1, 1), RGB(200, 10, 10));
  // The reactor is not even called, rather than called and painted over. The count runs from its
  // registration, so opening the picture did not call it either.
  EXPECT_EQ(reactor.calls, 0);
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Model");
  KvDraw::UnRegistDrawBackGroundReactor(control, &reactor);
}

}  // namespace

// The viewer page's view moved as a user moves it, in headless Chromium through the DevTools
// protocol's mouse, wheel, touch and key input, on a small ezdxf drawing the host converted and
// serves (view_check.py says what each case compares): pans by the dragged pixels, zooms about
// the cursor and the pinch, fits again, keeps its scale on a resize, shows the window asked for
// without rebuilding the scene, and keeps a small circle and a corner far from the origin round and
// in place at any zoom.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/testing/TempFolder.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

struct ViewCase {
  const char* name;   // the case's name
  const char* which;  // view_check.py's case
  const char* what;
};

void PrintTo(const ViewCase& check, std::ostream* out) { *out << check.name; }

class ViewerView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewerView, TheViewFollowsTheUser) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  const std::string site = KV_VIEWER_SITE_DIR;
  if (!std::filesystem::exists(site + "/three.module.js"))
    GTEST_SKIP() << "libjs-three is not installed";
  const ViewCase& check = GetParam();
  SCOPED_TRACE(check.what);
  kvtest::TempFolder work{"kvwebview"};
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", std::string(KV_WEBHOST_TESTS_DIR) + "/view_check.py", KV_WEBHOST_PROGRAM,
       site, work.Path(), check.which});
  if (status == 77) GTEST_SKIP() << "chromium, ezdxf or a python module of the check is missing";
  EXPECT_EQ(status, 0);
}

const ViewCase kCases[] = {
    {"DragWithTheLeftButton", "drag_left", "a drag of (53, -31) pixels moves every stroke by it"},
    {"DragWithTheMiddleButton", "drag_middle", "the middle button pans as the left one does"},
    {"DragWithOneFinger", "touch_pan", "one finger pans as the mouse does"},
    {"DragClippedReferences", "drag_clipped",
     "references clipped inside and outside rectangles and polygons, zoomed in on, move by the "
     "dragged pixels with their clips"},
    {"WheelAtTheCursor", "wheel",
     "the wheel over a circle's rim grows the circle about the cursor, and back out again"},
    {"PinchAboutItsMiddle", "pinch",
     "two fingers spread 2.5 times zoom 2.5 times about their middle, which carries the drawing "
     "along"},
    {"FitOnADoubleClick", "fit_double_click",
     "a double click fits the drawing after a pan and zoom"},
    {"FitOnADoubleTap", "fit_double_tap", "a double tap fits the drawing after a pan and zoom"},
    {"FitOnHome", "fit_home", "the Home key fits the drawing after a pan and zoom"},
    {"FitOnF", "fit_f", "the f key fits the drawing after a pan and zoom"},
    {"ResizeKeepsTheScale", "resize", "a larger canvas keeps the centre and the scale"},
    {"LookAtDrawsOneFrame", "look_at",
     "lookAt shows the box it is given in one frame, without a rebuild, and refuses NaN"},
    {"PrecisionFarFromTheOrigin", "precision",
     "a circle of 0.01 units a million units from the origin, zoomed to fill the view, is round "
     "and where its placement puts it"},
    {"PrecisionOfTheDrawingsOwnPoints", "far_corner",
     "that drawing's corner, zoomed to ten pixels a unit of the packets about a point between "
     "two single-precision numbers, at the pixel its coordinates give"},
};

INSTANTIATE_TEST_SUITE_P(AsTheUserMovesIt, ViewerView, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

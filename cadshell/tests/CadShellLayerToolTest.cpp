// The layer tool in the desktop program as a new user meets it, on a private X display with a
// fresh home folder: "Kv_LayerTool" typed once the drawing shows, the panel beside the view lists
// the drawing's layers with their colours, and a click in the "可见" column of layer A hides A's
// red line in the view while the blue line of layer B stays. The test links no part of the program;
// it needs the program and the modules the whole build makes beside the libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "cadshell/tests/ShellProgramDrive.h"
#include "platform/testing/WaitFor.h"

namespace {

using kvtest::Count;
using kvtest::WaitFor;
using shelldrive::IsBlue;
using shelldrive::IsDark;
using shelldrive::IsRed;

// The first column of the dark view along the row.
int ViewLeft(const kvtest::XWindowPixels& pixels, int row) {
  int left = 0;
  while (left < pixels.width && !IsDark(pixels.At(left, row))) ++left;
  return left;
}

// The red swatch of layer A in the panel's colour column, left of the view: its left edge and
// its middle row; none when not there.
bool RedSwatch(const kvtest::XWindowPixels& pixels, int viewLeft, int* left, int* middle) {
  int top = -1, bottom = -1, x0 = viewLeft;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < viewLeft; ++x)
      if (IsRed(pixels.At(x, y))) {
        if (top < 0) top = y;
        bottom = y;
        x0 = std::min(x0, x);
      }
  if (top < 0 || bottom - top < 4) return false;
  *left = x0;
  *middle = (top + bottom) / 2;
  return true;
}

class LayerToolShown : public shelldrive::ShownProgram {
 protected:
  LayerToolShown() : ShownProgram("layertoolshown", "layertool") {}
  void SetUp() override {
    // Layer A holds a red line along the top, layer B a blue one along the bottom; "0" and
    // "Defpoints" come first, A is the third layer.
    MakeDrawing("annotate52(2017)x64.kpl",
                "import ezdxf, sys\n"
                "d = ezdxf.new('R2010')\n"
                "d.layers.add('A', color=1)\n"
                "d.layers.add('B', color=5)\n"
                "m = d.modelspace()\n"
                "m.add_line((0, 100), (100, 100), dxfattribs={'layer': 'A'})\n"
                "m.add_line((0, 0), (100, 0), dxfattribs={'layer': 'B'})\n"
                "d.saveas(sys.argv[1])\n",
                "layers.dxf");
  }
};

TEST_F(LayerToolShown, TheVisibleCellOfALayerHidesItsLineInTheView) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({drawing}));
  // The panel lists the drawing as it is when the panel is made: typed once the drawing shows.
  ASSERT_TRUE(WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    return Count(now, 0, 0, now.width, now.height, IsBlue) > 20;
  }));
  // The view may show the drawing a little before the program has made it the current
  // document; the command typed then would go to the empty drawing of the start.
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  ASSERT_EQ(TypeCommand("Kv_LayerTool"), 0);
  // The rows of the list: A's colour cell shows its red swatch beside the "可见" cell.
  int viewLeft = 0, swatchLeft = 0, swatchRow = 0;
  const bool listed = WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    viewLeft = ViewLeft(now, now.height / 2);
    return viewLeft > 100 &&
           Count(now, viewLeft, 60, now.width - 250, now.height - 60, IsRed) > 20 &&
           RedSwatch(now, viewLeft, &swatchLeft, &swatchRow);
  });
  const kvtest::XWindowPixels shown = Pixels();
  Keep(shown, "shown");
  ASSERT_TRUE(listed) << "A's red line in the view and its red swatch in the panel";
  const int blueBefore = Count(shown, viewLeft, 60, shown.width - 250, shown.height - 60, IsBlue);
  EXPECT_GT(blueBefore, 20);

  // The "可见" cell is the narrow column just left of the colour column.
  ASSERT_EQ(Click(swatchLeft - 12, swatchRow), 0);
  ASSERT_EQ(Xdotool({"mousemove", std::to_string(viewLeft + 20), "100"}), 0);
  const bool hidden = WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    return Count(now, viewLeft, 60, now.width - 250, now.height - 60, IsRed) == 0;
  });
  const kvtest::XWindowPixels after = Pixels();
  Keep(after, "hidden");
  EXPECT_TRUE(hidden) << "A's red line is gone from the view";
  EXPECT_GT(Count(after, viewLeft, 60, after.width - 250, after.height - 60, IsBlue),
            blueBefore / 2)
      << "B's blue line stays";
  // The drawing is changed now: the program asks whether to save it, so it is ended here.
}

}  // namespace

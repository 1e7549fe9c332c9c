// The two sheet-border searches over one ezdxf drawing of borders that are and are not frames
// for each: nested, twins, a closed five-vertex outline, a rotated one, one off by the last bit
// of a coordinate, a sheet-sized block reference, borders on switched-off, frozen and hidden
// places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

constexpr const char* kScript = R"PY(
import sys, math, ezdxf
d = ezdxf.new('R2010')
d.layers.add('FRAME')
d.layers.add('FRAMEOFF').off()
d.layers.add('FRAMEFROZEN').freeze()
d.layers.add('HIDDEN')
m = d.modelspace()
def rect(x, y, w, h, layer, five=False):
    p = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    if five:
        p.append((x, y))
    return m.add_lwpolyline(p, close=not five, dxfattribs={'layer': layer})
rect(0, 0, 420, 297, 'FRAME')
rect(10, 10, 400, 277, 'FRAME')
rect(500, 0, 420, 297, 'FRAME')
rect(500, 0, 420, 297, 'FRAME')
rect(1000, 0, 420, 297, 'FRAME', five=True)
c, s = math.cos(math.radians(30)), math.sin(math.radians(30))
p = [(0, 0), (420, 0), (420, 297), (0, 297)]
m.add_lwpolyline([(2000 + x * c - y * s, x * s + y * c) for x, y in p], close=True,
                 dxfattribs={'layer': 'FRAME'})
m.add_lwpolyline([(3000, 0), (3420, 0), (math.nextafter(3420.0, 4000.0), 297), (3000, 297)],
                 close=True, dxfattribs={'layer': 'FRAME'})
b = d.blocks.new('SHEET')
b.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
m.add_blockref('SHEET', (6000, 0), dxfattribs={'layer': 'FRAME'})
rect(5000, 0, 420, 297, 'FRAMEOFF')
rect(8000, 0, 420, 297, 'FRAMEFROZEN')
rect(7000, 0, 420, 297, 'HIDDEN')
d.saveas(sys.argv[1])
# The invisible flag (group 60) goes in by hand: not every ezdxf writes it for a polyline.
text = open(sys.argv[1]).read().replace('  8\nHIDDEN\n', '  8\nHIDDEN\n 60\n1\n')
open(sys.argv[1], 'w').write(text)
)PY";

// A frame as (min x, min y, max x, max y), so that results compare whatever their order.
using Box = std::tuple<double, double, double, double>;

std::vector<Box> Boxes(KvResbuf& output) {
  std::vector<Box> boxes;
  for (int32_t i = 0; i + 1 < output.GetCount(); i += 2) {
    const QyGePoint3d low = output.AtPoint(i), high = output.AtPoint(i + 1);
    boxes.emplace_back(low.x, low.y, high.x, high.y);
  }
  std::sort(boxes.begin(), boxes.end());
  return boxes;
}

Box Sheet(double x, double y = 0, double w = 420, double h = 297) {
  return Box(x, y, x + w, y + h);
}

class FrameSearch : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("frames", kScript);
  }
};

TEST_F(FrameSearch, RectanglesOnALayerWithoutTheNestedOnes) {
  struct Case {
    const char* layer;
    bool found;
    std::vector<Box> frames;
  } cases[] = {
      // The inner border lies inside the outer one; the twins both stay; the five-vertex, the
      // rotated and the last-bit outline are no frames, and the block reference no polyline.
      {"FRAME", true, {Sheet(0), Sheet(500), Sheet(500)}},
      // Layers that hide their entities still give their frames to this search.
      {"FRAMEOFF", true, {Sheet(5000)}},
      {"FRAMEFROZEN", true, {Sheet(8000)}},
      {"NOSUCH", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    KvResbuf input, output;
    input.AddString(CString(c.layer));
    EXPECT_EQ(Kv::CallCustomFunction(_T("sampleapp_SearchPictureFrame"), &input, &output), c.found);
    EXPECT_EQ(Boxes(output), c.frames);
  }
  KvResbuf none, output;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_SearchPictureFrame"), &none, &output))
      << "no layer given";
  EXPECT_EQ(output.GetCount(), 0);
}

TEST_F(FrameSearch, ShownPolylinesAndReferencesOfASheetSize) {
  const double lastBit = std::nextafter(3420.0, 4000.0);
  struct Case {
    const char* name;
    double tolerance;
    std::vector<std::pair<double, double>> sizes;
    std::vector<Box> frames;
  } cases[] = {
      // Only the first corner counts: the five-vertex and the last-bit outline are frames here,
      // and so is the reference; nothing on the switched-off, frozen or hidden places.
      {"A3",
       0.5,
       {{420, 297}},
       {Sheet(0), Sheet(500), Sheet(500), Sheet(1000), Box(3000, 0, lastBit, 297), Sheet(6000)}},
      {"the inner size too", 0.5, {{100, 100}, {400, 277}}, {Sheet(10, 10, 400, 277)}},
      {"strict test: tolerance 0 never matches", 0, {{420, 297}}, {}},
      {"no sizes", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    input.AddDouble(c.tolerance);
    input.AddLong(static_cast<int32_t>(c.sizes.size()));
    for (const auto& [w, h] : c.sizes) {
      input.AddDouble(w);
      input.AddDouble(h);
    }
    EXPECT_EQ(Kv::CallCustomFunction(_T("WdrpFun_SearchPictureFrame"), &input, &output),
              !c.frames.empty());
    EXPECT_EQ(Boxes(output), c.frames);
  }
}

}  // namespace

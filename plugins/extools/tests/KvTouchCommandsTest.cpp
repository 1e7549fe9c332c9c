// Keeping and clearing the marks of the dimension layer: strokes drawn, kept, drawn again and
// cleared in a control; and an ezdxf drawing whose dimension layer holds kept and unkept
// strokes beside a polyline, a line and a dimension of its own, with strokes on another layer
// and in a paper layout, read back with ezdxf after each command.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/PythonCheck.h"
#include "plugins/extools/tests/KvMarkFixture.h"

namespace {

// Each entity names itself by its colour: 1 an unkept stroke, 2 a kept stroke, 3 a polyline
// that is no stroke, all on the dimension layer; 4 a stroke on another layer; 5 a line and 6 a
// dimension on the dimension layer; 7 an unkept stroke on the dimension layer of a paper layout.
constexpr const char* kMarkedDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010', setup=True)
d.appids.new('TouchStroke')
d.appids.new('Touch')
d.layers.add('KvDimLayer', color=1)
d.layers.add('Other')
m = d.modelspace()
def stroke(layer, colour, tag, kept, space=m):
    p = space.add_lwpolyline([(colour * 10, 0), (colour * 10 + 5, 5)],
                             dxfattribs={'layer': layer, 'color': colour})
    if tag:
        p.set_xdata('TouchStroke', [(1070, 1)])
    if kept:
        p.set_xdata('Touch', [(1070, 0)])
stroke('KvDimLayer', 1, True, False)
stroke('KvDimLayer', 2, True, True)
stroke('KvDimLayer', 3, False, False)
stroke('Other', 4, True, False)
m.add_line((0, 0), (50, 0), dxfattribs={'layer': 'KvDimLayer', 'color': 5})
m.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(50, 0),
                 dxfattribs={'layer': 'KvDimLayer', 'color': 6}).render()
stroke('KvDimLayer', 7, True, False, d.layouts.get('Layout1'))
d.saveas(sys.argv[1])
)PY";

// The colours of the model space's entities and the paper layout's polylines (the layout has
// viewports too), "k" after a kept one.
constexpr const char* kListing = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
def show(space):
    return ' '.join(str(e.dxf.color) + ('k' if e.has_xdata('Touch') else '')
                    for e in sorted(space, key=lambda e: e.dxf.color))
print(show(d.modelspace()))
print(show([l for l in d.layouts if l.name != 'Model'][0].query('LWPOLYLINE')))
)PY";

class TouchCommands : public MarkTest {
 protected:
  std::string Listing() {
    const std::string path = folder->File("after.dxf");
    EXPECT_NE(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 0);
    return kvtest::CommandOutput("/usr/bin/python3 " + folder->Write("list.py", kListing) + " " +
                                 path);
  }
  void Stroke(int x) {
    input->Move(x, 100).LClick(x, 100).Move(x + 40, 140).Move(x + 80, 100).LClick(x + 80, 100);
  }
};

// Two strokes kept, a third drawn: clearing erases the third alone.
TEST_F(TouchCommands, ClearingAfterKeepingErasesOnlyTheLaterStroke) {
  Stroke(50);
  Stroke(200);
  input->Esc();
  Run(L"KvET_Pencil");
  Run(L"Kv_SaveTouch");
  Stroke(350);
  input->Esc();
  Run(L"KvET_Pencil");
  ASSERT_EQ(Marks().size(), 3u);
  Run(L"Kv_ClearTouch");
  std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  std::sort(marks.begin(), marks.end(),
            [](const Mark& a, const Mark& b) { return a.points.at(0).x < b.points.at(0).x; });
  ExpectAt(marks[0].points[0], 90, 140);
  ExpectAt(marks[1].points[0], 240, 140);
}

// Clearing without keeping takes the unkept stroke of the dimension layer in the current space
// and nothing else: not the polyline, line and dimension that share the layer, not the stroke
// on another layer, not the paper layout's stroke.
TEST_F(TouchCommands, ClearingTakesOnlyUnkeptStrokesOfTheDimensionLayer) {
  ASSERT_TRUE(OpenMade(folder->Write("make.py", kMarkedDrawing), "marked.dxf"));
  Run(L"Kv_ClearTouch");
  EXPECT_EQ(Listing(), "2k 3 4 5 6\n7\n");
}

// Keeping marks everything of the dimension layer in the current space and nothing else; a
// clearing afterwards erases nothing.
TEST_F(TouchCommands, KeepingMarksTheDimensionLayerOfTheCurrentSpaceOnly) {
  ASSERT_TRUE(OpenMade(folder->Write("make.py", kMarkedDrawing), "marked.dxf"));
  Run(L"Kv_SaveTouch");
  Run(L"Kv_ClearTouch");
  EXPECT_EQ(Listing(), "1k 2k 3k 4 5k 6k\n7\n");
}

}  // namespace

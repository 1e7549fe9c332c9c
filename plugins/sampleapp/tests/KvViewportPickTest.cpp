// The model-space entities seen at a paper point through the viewport under it: borders count,
// of overlapping viewports the one with the nearer centre maps the point, and a point outside
// every viewport or the model layout finds nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Two viewports at 1:1 on Layout1: A (centre 100,100) shows the model around (1000, 1000), B
// (centre 100,170) the model around (5000, 5000); they overlap for paper y 120 to 150. Each
// short line on a layer of its own lies where one paper point maps through one viewport.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
def mark(x, y, layer):
    m.add_line((x - 3, y), (x + 3, y), dxfattribs={'layer': layer})
mark(1000, 1000, 'A_CENTRE')
mark(1050, 1000, 'A_BORDER')
mark(1000, 1040, 'A_OVERLAP')
mark(5000, 4970, 'B_OVERLAP')
paper = d.layouts.get('Layout1')
# The sheet's own viewport first, so that the two below are windows onto the model.
paper.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')
paper.add_viewport(center=(100, 100), size=(100, 100), view_center_point=(1000, 1000),
                   view_height=100)
paper.add_viewport(center=(100, 170), size=(100, 100), view_center_point=(5000, 5000),
                   view_height=100)
d.saveas(sys.argv[1])
)PY";

class ViewportPick : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("drawing", kDrawingScript);
  }
  // The layers of the entities found at the paper point; false when the call found none.
  bool Pick(double x, double y, std::set<std::string>& layers) {
    KvResbuf input, output;
    input.AddPoint(QyGePoint3d(x, y, 0));
    const bool found =
        Kv::CallCustomFunction(_T("sampleapp_SelectEntityForVierport"), &input, &output);
    for (int32_t i = 0; i < output.GetCount(); ++i) {
      QyDbObjectId id;
      id.setFromOldId(output.AtObjectId(i));
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk)
        layers.insert(CStringA(entity->layerEx()).GetString());
    }
    return found;
  }
};

TEST_F(ViewportPick, ThePointIsMappedThroughTheViewportUnderIt) {
  std::set<std::string> layers;
  EXPECT_FALSE(Pick(100, 100, layers)) << "the model layout has no viewports to look through";
  ASSERT_EQ(Kv::qydbHostApplicationServices()->layoutManager()->setCurrentLayout(_T("Layout1")),
            Qycore::eOk);

  const struct {
    const char* what;
    double x, y;
    std::set<std::string> layers;
  } cases[] = {
      {"the centre of A", 100, 100, {"A_CENTRE"}},
      {"A's right border counts", 150, 100, {"A_BORDER"}},
      {"both hold it, B's centre is nearer", 100, 140, {"B_OVERLAP"}},
      {"outside every viewport", 300, 300, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> found;
    EXPECT_EQ(Pick(c.x, c.y, found), !c.layers.empty());
    EXPECT_EQ(found, c.layers);
  }
}

}  // namespace

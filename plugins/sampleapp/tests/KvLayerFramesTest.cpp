// Sheets drawn on the layer "图框" of an ezdxf drawing: their corners with a suggested path
// named after the drawing name at the title block's fixed offset, the nearest text within its
// limit, and the cut of each named sheet, whose failures are reported rather than called a
// success.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/KvLayerFrames.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/MessageBox.h"

namespace {

// Two A1 sheets at scale 100; the first's title block has its name text at the offset, the
// second's has none. A text 3 units from (500, 500) and one 7 units away test the limit.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('图框')
b = d.blocks.new('TK')
b.add_line((0, 0), (1000, 0))
m = d.modelspace()
for x0 in (0, 100000):
    m.add_lwpolyline([(x0, 0), (x0 + 84100, 0), (x0 + 84100, 59400), (x0, 59400)], close=True,
                     dxfattribs={'layer': '图框'})
    m.add_blockref('TK', (x0 + 20000, 1000), dxfattribs={'layer': '图框'})
m.add_text('总图', dxfattribs={'insert': (74636.343, 17471.993), 'height': 350})
m.add_text('near', dxfattribs={'insert': (503, 500), 'height': 1})
m.add_text('far', dxfattribs={'insert': (500, 507), 'height': 1})
d.saveas(sys.argv[1])
)PY";

class LayerFrames : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowWhole();
    OpenDrawing("frames", kDrawingScript);
  }
};

TEST_F(LayerFrames, CornersAndSuggestedPathsNamedFromTheTitleBlock) {
  KvResbuf output;
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_GetCoord"), nullptr, &output));
  ASSERT_EQ(output.GetCount(), 6);
  struct Frame {
    double minX, maxX;
    CString path;
    bool operator<(const Frame& o) const { return minX < o.minX; }
  };
  std::vector<Frame> frames;
  for (int32_t i = 0; i < 6; i += 3) {
    const QyGePoint3d low = output.AtPoint(i), high = output.AtPoint(i + 1);
    EXPECT_EQ(low.y, 0);
    EXPECT_EQ(high.y, 59400);
    frames.push_back({low.x, high.x, output.AtString(i + 2)});
  }
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames[0].maxX, 84100);
  EXPECT_EQ(frames[1].minX, 100000);
  // The index is the frame's place in the selection; the name only the first sheet has.
  EXPECT_NE(frames[0].path.Find(_T("c:\\Sample\\总图")), -1) << frames[0].path;
  EXPECT_EQ(frames[1].path.Find(_T("总图")), -1) << frames[1].path;
}

TEST_F(LayerFrames, TheNearestTextWithinTheLimit) {
  const struct {
    double limit;
    const TCHAR* text;
  } cases[] = {{5, _T("near")}, {8, _T("near")}, {2, _T("")}};
  for (const auto& c : cases) {
    EXPECT_EQ(sampleapp::FindNearestText(QyGePoint3d(500, 500, 0), 10, c.limit), CString(c.text))
        << c.limit;
  }
}

TEST_F(LayerFrames, FailedCutsAreReportedAndAnEmptyFolderIsRefused) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  KvResbuf empty;
  empty.AddString(_T(""));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_Tavik"), &empty, nullptr));
  EXPECT_TRUE(boxes.Shown().empty());
  // The sheets go to DWG files, which cannot be written here: the cut fails and says so.
  const std::string out = folder->File("out");
  std::filesystem::create_directory(out);
  KvResbuf input;
  input.AddString(CString(out.c_str()));
  EXPECT_TRUE(Kv::CallCustomFunction(_T("sampleapp_Tavik"), &input, nullptr));
  const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.find("切图成功"), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find("切图失败"), std::string::npos) << shown[0].text;
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

}  // namespace

// Sheet-by-sheet cutting of an ezdxf drawing of three sheets, each a frame on the frame layer
// around a title block: PDF mode writes one PDF per title block named after its drawing number,
// made safe and kept apart, and nothing else, through intermediates it removes; a title block
// without its pair of attributes, or without a frame near its corner, is not cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/KvOutputNames.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/FileApi.h"

namespace {

constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('QXG_PICTURE_FRAME_LAYER')
b = d.blocks.new('TB')
b.add_lwpolyline([(0, 0), (180, 0), (180, 50), (0, 50)], close=True)
m = d.modelspace()
def sheet(x0, attributes, frame=True):
    if frame:
        m.add_lwpolyline([(x0, 0), (x0 + 420, 0), (x0 + 420, 297), (x0, 297)], close=True,
                         dxfattribs={'layer': 'QXG_PICTURE_FRAME_LAYER'})
    m.add_line((x0 + 20, 100), (x0 + 200, 200))
    ref = m.add_blockref('TB', (x0 + 230, 10))
    for i, (tag, text) in enumerate(attributes):
        ref.add_attrib(tag, text, (x0 + 240, 20 + 10 * i), dxfattribs={'height': 5})
sheet(0, [('fd_qxg_th', 'S-1'), ('fd_qxg_tzmc', 'Plan')])
sheet(1000, [('fd_qxg_th', '../up'), ('fd_qxg_tzmc', 'Up')])
sheet(2000, [('fd_qxg_th', 's-1'), ('fd_qxg_tzmc', 'Again')])
sheet(3000, [('fd_qxg_th', 'ONLY')])
sheet(4000, [('fd_qxg_th', 'NOFRAME'), ('fd_qxg_tzmc', 'None')], frame=False)
d.saveas(sys.argv[1])
)PY";

class FrameCut : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("sheets", kDrawingScript);
    out = folder->File("out");
    std::filesystem::create_directory(out);
  }
  std::set<std::string> Written() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::string out;
};

// The files of the temporary folder whose names end in the text.
size_t TemporaryFilesEndingIn(const std::string& end) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WinTempFolder())) {
    const std::string name = entry.path().filename().string();
    count +=
        name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  }
  return count;
}

TEST_F(FrameCut, PdfModeWritesOnePdfPerTitleBlockUnderSafeDistinctNames) {
  // The temporary folder is the case's own: what tests running beside it leave in a shared one
  // must not count.
  const kvtest::EnvironmentScope temporary{"TMPDIR", folder->MakeFolder("temporary")};
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  const size_t intermediates = TemporaryFilesEndingIn(".dxf");
  KvResbuf input;
  input.AddString(CString(out.c_str()));
  input.AddLong(1);
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_FrameCut"), &input, nullptr));
  // Each sheet goes through a DXF of the temporary folder, printed from a drawing of its own.
  EXPECT_EQ(TemporaryFilesEndingIn(".dxf"), intermediates) << "no intermediate is left";
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), control) << "the open drawing is current again";
  // "../up" stays in the folder; "s-1" does not overwrite "S-1".
  const std::set<std::string> written = Written();
  EXPECT_EQ(written, (std::set<std::string>{"S-1.pdf", "___up.pdf", "s-1_2.pdf"}));
  for (const std::string& name : written) {
    const std::string info = kvtest::CommandOutput("pdfinfo " + out + "/" + name + " 2>/dev/null");
    // pdfinfo is a check where it is installed.
    if (!info.empty()) {
      EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    }
  }
}

TEST_F(FrameCut, AnEmptyFolderOrNoFramedTitleBlockDoesNothing) {
  KvResbuf empty;
  empty.AddString(_T(""));
  empty.AddLong(1);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_FrameCut"), &empty, nullptr));
  KvResbuf none;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_FrameCut"), &none, nullptr));
  EXPECT_TRUE(Written().empty());
}

TEST(OutputNames, KeepOnlySafeCharactersAndNeverRepeat) {
  sampleapp::KvOutputNames names;
  const struct {
    const TCHAR* text;
    const TCHAR* name;
  } cases[] = {
      {_T("A-01"), _T("A-01")},    {_T("../../etc/x"), _T("______etc_x")},
      {_T("a\\b:c"), _T("a_b_c")}, {_T("图纸_1"), _T("图纸_1")},
      {_T(""), _T("_")},           {_T("a-01"), _T("a-01_2")},
      {_T("A-01"), _T("A-01_3")},  {_T("A-01_2"), _T("A-01_2_2")},
  };
  for (const auto& c : cases) EXPECT_EQ(names.Take(c.text), CString(c.name)) << c.text;
}

}  // namespace

// The title blocks of every layout of an ezdxf drawing listed as JSON text: texts holding
// quotes, backslashes, commas and Chinese come out as Python's json.loads reads them, the
// current layout's blocks first, and the layout current before is current again.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/KvTitleBlocks.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

// Of the five references three are expected back as records: in the model space C-09 has a number
// without a name, and the last one has no attributes at all. The Layout1 reference gets its name
// before its number, so the reading must go by tag and not by position. The literal is raw, so it
// is Python that turns each doubled backslash into one.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
b = d.blocks.new('TB')
b.add_lwpolyline([(0, 0), (180, 0), (180, 50), (0, 50)], close=True)
def title(space, x, attributes):
    ref = space.add_blockref('TB', (x, 0))
    for i, (tag, text) in enumerate(attributes):
        ref.add_attrib(tag, text, (x + 10, 10 + 10 * i))
m = d.modelspace()
title(m, 0, [('fd_qxg_th', 'A-01'), ('fd_qxg_tzmc', 'Plan')])
title(m, 500, [('fd_qxg_th', 'B"2\\,3'), ('fd_qxg_tzmc', '总平面图, "一"\\')])
title(m, 1000, [('fd_qxg_th', 'C-09')])
title(m, 1500, [])
title(d.layouts.get('Layout1'), 0, [('fd_qxg_tzmc', 'Sheet'), ('fd_qxg_th', 'P-1')])
d.saveas(sys.argv[1])
)PY";

// One line per record: number|name|layout, from the JSON text in the file.
constexpr const char* kParseScript = R"PY(
import sys, json
for r in json.loads(open(sys.argv[1], encoding='utf-8').read()):
    print('%s|%s|%s' % (r['fd_num'], r['fd_name'], r['fd_space']))
)PY";

std::string Utf8(const CString& text) {
  const std::wstring wide(text.GetString());
  // Four bytes for each wide character is as much as UTF-8 ever needs, and the extra one keeps the
  // buffer from being empty. An empty text makes the conversion return 0, which gives an empty
  // string.
  std::string narrow(wide.size() * 4 + 1, '\0');
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), narrow.data(),
                          static_cast<int>(narrow.size()), nullptr, nullptr);
  narrow.resize(size > 0 ? size : 0);
  return narrow;
}

class TitleBlocks : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    // A skip or fatal failure in the base ends only the base's own SetUp, so it is tested here
    // before a drawing is opened.
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("titles", kDrawingScript);
  }
};

TEST_F(TitleBlocks, EveryLayoutsBlocksAsJsonThatPythonReads) {
  ASSERT_EQ(KplDbgUtils::GetCurrentLayout(), CString(_T("Model")));
  KvResbuf output;
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_GetAllFrame"), nullptr, &output));
  ASSERT_EQ(output.GetCount(), 1);
  CString text;
  ASSERT_TRUE(output.AtString(0, text));
  const std::string script = folder->Write("parse.py", kParseScript);
  const std::string file = folder->Write("answer.json", Utf8(text));
  const std::string lines = kvtest::CommandOutput("/usr/bin/python3 " + script + " " + file);
  // The current layout's records come first, in the order of its space.
  std::vector<std::string> records;
  std::istringstream stream(lines);
  for (std::string line; std::getline(stream, line);) records.push_back(line);
  ASSERT_EQ(records.size(), 3u) << lines;
  // The two model records may come in either order, so only they are sorted. The third stays in
  // place, so a Layout1 record listed ahead of them still fails the comparison.
  std::sort(records.begin(), records.begin() + 2);
  EXPECT_EQ(records,
            (std::vector<std::string>{"A-01|Plan|Model", "B\"2\\,3|总平面图, \"一\"\\|Model",
                                      "P-1|Sheet|Layout1"}));
  EXPECT_EQ(KplDbgUtils::GetCurrentLayout(), CString(_T("Model"))) << "the layout before";
}

TEST(TitleBlocksJson, NoRecordGivesAnEmptyText) {
  EXPECT_TRUE(sampleapp::TitleBlocksJson({}).empty());
}

}  // namespace

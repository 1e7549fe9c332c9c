// Signatures placed in the text title blocks of an ezdxf drawing: every recognised title block
// gets one at its role's place once, a title block missing a label is passed over, the first
// one is asked and erased, bad papers and unreadable drawings are refused, addressed drawings
// come through the checked download, the placing waits for a running command, and the signature
// block's name is a safe base name with a hash of the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/KvSignatures.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"
#include "platform/win/Debug.h"
#include "platform/win/Time.h"

namespace {

// The clock moves on, so that the timers of what was sent fire, and the queue is pumped.
void Pump() {
  WinTestClockAdvance(1000);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// What a command that asks for a signature while it runs was answered, and the signatures
// there were when it ended.
std::string g_signature;
int g_answer = -1;
int g_signedDuring = -1;
int CountSignatures();
void SigningCommand() {
  KvResbuf input;
  input.AddString(_T("A3"));
  input.AddString(_T("设计"));
  input.AddString(CString(g_signature.c_str()));
  g_answer = Kv::CallCustomFunction(_T("sampleapp_QM"), &input, nullptr) ? 1 : 0;
  g_signedDuring = CountSignatures();
}

// Two A3 title blocks, at x 0 and 1000, one at 2000 without its "项目编号", and an A2 one at
// 3000; argv 2 is the signature drawing, a circle.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
def text(s, x, y):
    m.add_text(s, dxfattribs={'insert': (x, y), 'height': 2})
for x in (0, 1000, 2000):
    text('项目负责人', x, 0)
    text('设    计', x + 32, 0)
    if x != 2000:
        text('项目编号', x, -8.5)
text('项目负责人', 3000, 0)
text('专    业', 3041, 0)
text('项目编号', 3000, 8.3)
d.saveas(sys.argv[1])
s = ezdxf.new('R2010')
s.modelspace().add_circle((100, 100), 1)
s.saveas(sys.argv[2])
)PY";

class Signatures : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    WinTestClockSet(1000000);
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    signature = folder->File("sig.dxf");
    ShowWhole();
    OpenDrawing("titles", kDrawingScript, signature);
  }
  void TearDown() override {
    (void)Kv::qyedRegCmds()->removeGroup(_T("SIGNINGTEST"));
    SampleAppDrawingTest::TearDown();
    WinTestClockReset();
  }
  bool Call(const TCHAR* function, const TCHAR* paper, const TCHAR* role,
            const std::string& drawing = std::string()) {
    KvResbuf input;
    input.AddString(paper);
    input.AddString(role);
    if (!drawing.empty()) input.AddString(CString(drawing.c_str()));
    return Kv::CallCustomFunction(function, &input, nullptr);
  }
  // The x of every signature reference, sorted.
  std::vector<double> Signed() const {
    std::vector<double> xs;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (space.openStatus() != Qycore::eOk ||
        space->newIterator(iterator, true, true) != Qycore::eOk)
      return xs;
    for (; !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      iterator->getEntityId(id);
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      if (reference.openStatus() == Qycore::eOk) {
        EXPECT_DOUBLE_EQ(reference->position().y, 2);
        xs.push_back(reference->position().x);
      }
    }
    delete iterator;
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  std::string signature;
};

int CountSignatures() {
  QyDbDatabase* database = KvDraw::GetDatabase(KvDraw::GetCurOcxHandle());
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space.openStatus() != Qycore::eOk || space->newIterator(iterator, true, true) != Qycore::eOk)
    return -1;
  int count = 0;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    iterator->getEntityId(id);
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    count += reference.openStatus() == Qycore::eOk ? 1 : 0;
  }
  delete iterator;
  return count;
}

// Asked while another command runs, the placing is queued as its own command, which signs once
// the running one has ended.
TEST_F(Signatures, WhileACommandRunsThePlacingWaitsForItsOwnCommand) {
  g_signature = signature;
  g_answer = g_signedDuring = -1;
  ASSERT_TRUE(
      KvDraw::AddCommand(L"SIGNINGTEST", L"SIGNINGHOST", L"SIGNINGHOST", 0, &SigningCommand));
  ASSERT_TRUE(KvDraw::SendStringToExecute(nullptr, L"SIGNINGHOST", true, false, true, nullptr,
                                          false, false));
  Pump();
  Pump();
  EXPECT_EQ(g_answer, 1) << "queued counts as done";
  EXPECT_EQ(g_signedDuring, 0) << "nothing is placed under the running command";
  EXPECT_EQ(Signed(), (std::vector<double>{56, 1056}));
}

// The command takes its paper, role and drawing from three leading strings; it reads any
// paper but "A3" as A2, and does nothing with fewer strings.
TEST_F(Signatures, TheCommandSignsWithItsThreeLeadingStrings) {
  const struct {
    const char* what;
    resbuf* arguments;
    std::vector<double> signedXs;
  } cases[] = {
      {"two strings",
       Kv::qyutBuildList(KvRb::kString, _T("A3"), KvRb::kString, _T("项目负责人"), 0),
       {}},
      {"a number for the drawing",
       Kv::qyutBuildList(KvRb::kString, _T("A3"), KvRb::kString, _T("项目负责人"), KvRb::kLong, 7,
                         0),
       {}},
      {"a3 is read as A2",
       Kv::qyutBuildList(KvRb::kString, _T("a3"), KvRb::kString, _T("项目负责人"), KvRb::kString,
                         CString(signature.c_str()).GetString(), 0),
       {3029}},
      {"A3",
       Kv::qyutBuildList(KvRb::kString, _T("A3"), KvRb::kString, _T("项目负责人"), KvRb::kString,
                         CString(signature.c_str()).GetString(), 0),
       {24, 1024, 3029}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(KvDraw::SendStringToExecute(nullptr, L"sampleapp_ImpQmCommand", true, false, false,
                                            c.arguments, false, false));
    Pump();
    EXPECT_EQ(Signed(), c.signedXs);
  }
}

TEST_F(Signatures, EveryRecognisedTitleBlockIsSignedOnce) {
  ASSERT_TRUE(Call(_T("sampleapp_QM"), _T("A3"), _T("设计"), signature));
  EXPECT_EQ(Signed(), (std::vector<double>{56, 1056}));
  ASSERT_TRUE(Call(_T("sampleapp_QM"), _T("A3"), _T("设计"), signature));
  EXPECT_EQ(Signed(), (std::vector<double>{56, 1056})) << "a place already signed";

  EXPECT_TRUE(Call(_T("sampleapp_IsHaveQM"), _T("A3"), _T("设计")));
  EXPECT_FALSE(Call(_T("sampleapp_IsHaveQM"), _T("A3"), _T("审定")));
  EXPECT_TRUE(Call(_T("sampleapp_EraseQM"), _T("A3"), _T("设计")));
  EXPECT_EQ(Signed().size(), 1u) << "only the first title block's";
}

// The files of the temporary folder.
size_t TemporaryFiles() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WinTempFolder()))
    count += entry.is_regular_file() ? 1 : 0;
  return count;
}

// A drawing named by an address comes through the network's checked download: plain http
// reaches only the loopback address and the hosts a setting lists (none here), the drawing is
// fetched once per call, and its temporary file goes afterwards.
TEST_F(Signatures, AddressedDrawingsComeThroughTheCheckedDownload) {
  // The temporary folder is the case's own: what tests running beside it leave in a shared one
  // must not count.
  const kvtest::EnvironmentScope temporary{"TMPDIR", folder->MakeFolder("temporary")};
  kvtest::LoopbackHttpServer http;
  ASSERT_NE(http.Port(), 0);
  http.Serve("/sig.dxf", kvtest::ReadFile(signature));
  const size_t temporaries = TemporaryFiles();

  {
    // Refused before any connection: plain http to a host no setting lists.
    WinDebugCapture capture;
    EXPECT_FALSE(
        Call(_T("sampleapp_QM"), _T("A3"), _T("设计"), "http://kvcad-signs.invalid/sig.dxf"));
    EXPECT_TRUE(capture.Contains("plain http to a host no setting lists")) << capture.Text();
  }
  EXPECT_TRUE(Signed().empty());
  ASSERT_TRUE(Call(_T("sampleapp_QM"), _T("A3"), _T("设计"), http.Url("/sig.dxf")));
  EXPECT_EQ(http.Requests("/sig.dxf"), 1) << "one download for every title block";
  EXPECT_EQ(Signed(), (std::vector<double>{56, 1056}));

  const std::string byName = "http://localhost:" + std::to_string(http.Port()) + "/sig.dxf";
  ASSERT_TRUE(Call(_T("sampleapp_QM"), _T("A3"), _T("总工"), byName));
  EXPECT_EQ(http.Requests("/sig.dxf"), 2);
  EXPECT_EQ(Signed(), (std::vector<double>{56, 120, 1056, 1120}));
  EXPECT_FALSE(Call(_T("sampleapp_QM"), _T("A3"), _T("校核"), http.Url("/none.dxf")));
  EXPECT_EQ(TemporaryFiles(), temporaries) << "no download is left behind";
}

TEST_F(Signatures, BadPapersRolesAndUnreadableDrawingsAreRefused) {
  const struct {
    const TCHAR* paper;
    const TCHAR* role;
    std::string drawing;
  } cases[] = {
      {_T("a3"), _T("设计"), signature},
      {_T("A4"), _T("设计"), signature},
      {_T("A3"), _T(""), signature},
      {_T("A3"), _T("设计"), "http://127.0.0.1:9/sig.dxf"},  // nothing answers there
      {_T("A3"), _T("设计"), folder->File("missing.dxf")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing);
    EXPECT_FALSE(Call(_T("sampleapp_QM"), c.paper, c.role, c.drawing));
  }
  EXPECT_TRUE(Signed().empty());
}

TEST(SignatureBlockName, ASafeBaseNameAndAHashOfThePath) {
  const CString a = sampleapp::SignatureBlockName(_T("/one/sig.dxf"));
  const CString b = sampleapp::SignatureBlockName(_T("/two/sig.dxf"));
  EXPECT_EQ(a.Left(4), CString(_T("sig_")));
  EXPECT_EQ(a.GetLength(), 12);
  EXPECT_NE(a, b) << "two files, two blocks";
  EXPECT_EQ(a, sampleapp::SignatureBlockName(_T("/one/sig.dxf"))) << "one file, one block";
  EXPECT_EQ(sampleapp::SignatureBlockName(_T("C:\\x\\a b:c.dxf")).Left(6), CString(_T("a_b_c_")));
  EXPECT_EQ(sampleapp::SignatureBlockName(_T("/签名/张三.dxf")).Left(3), CString(_T("张三_")));
}

}  // namespace

// The status information of a document: the coordinate text, the host's reactors hearing
// progress and text through the document's manager, and the progress and status strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CCustomStatusBarDlg.h"
#include "drawcore/ui/CStatusBarInformationManager.h"
#include "drawcore/ui/CStatusBarInformationReactor.h"
#include "kernel/core/CInformationFace.h"
#include "platform/win/Format.h"

namespace {

// Writes down every call, and answers a text of its own when given one.
class Recorder : public CStatusBarInformationReactor {
 public:
  explicit Recorder(std::vector<std::wstring>* log, const wchar_t* name, CString own = CString())
      : m_log(log), m_name(name), m_own(own) {}
  void ShowProgressBar(int show) override { Log(L"show " + std::to_wstring(show)); }
  void SetProgressBarRange(int range) override { Log(L"range " + std::to_wstring(range)); }
  void SetProgressBarPos(int pos) override { Log(L"pos " + std::to_wstring(pos)); }
  void SetProgressBarText(const wchar_t* text) override { Log(std::wstring(L"text ") + text); }
  bool CreateProgressBarText(double, double, double, CString& text) override {
    Log(L"asked");
    if (m_own.IsEmpty()) return false;
    text = m_own;
    return true;
  }

 private:
  void Log(const std::wstring& line) { m_log->push_back(m_name + L": " + line); }
  std::vector<std::wstring>* m_log;
  std::wstring m_name;
  CString m_own;
};

// Answers the status-text event with the reply it is given, and counts the events.
class StatusTextListener : public IKvDrawCustomEventBase {
 public:
  explicit StatusTextListener(CString reply) : m_reply(reply) { InitCallCustomEvent(this); }
  ~StatusTextListener() override { InitCallCustomEvent(nullptr); }
  StatusTextListener(const StatusTextListener&) = delete;
  StatusTextListener& operator=(const StatusTextListener&) = delete;
  bool OnCustomEvent(COcxDlg*, const CString& name, KvResbuf* arguments, CString& result) override {
    ++events;
    EXPECT_EQ(name, CString(CStatusBarInformationManager::kStatusTextEvent));
    EXPECT_EQ(arguments->GetCount(), 3);
    for (int32_t i = 0; i < arguments->GetCount(); ++i)
      EXPECT_EQ(arguments->ItemDataType(i), CStatusBarInformationManager::kRealCode);
    x = arguments->AtDouble(0);
    result = m_reply;
    return true;
  }
  int events = 0;
  double x = 0.0;

 private:
  CString m_reply;
};

class StatusInformation : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    precision = KvDrawData::Get().coordDisplayPrecision;
    manager = std::make_unique<CStatusBarInformationManager>(doc, nullptr);
    manager->Attach();
  }
  void TearDown() override {
    Kv::SetIsCreateStatustTextEvent(false);
    KvDrawData::Get().coordDisplayPrecision = precision;
    manager.reset();
    CommandsTest::TearDown();
  }
  CInformationFace& Face() { return *doc->GetInformationFace(); }

  int precision = 6;
  std::unique_ptr<CStatusBarInformationManager> manager;
  std::vector<std::wstring> log;
};

}  // namespace

// A comma and two spaces between the numbers; decimals above 0 are places, 0 or fewer cut each
// value toward zero.
TEST(StatusCoordinates, NumbersAtThePrecision) {
  const struct {
    double x, y, z;
    int decimals;
    const wchar_t* text;
  } cases[] = {
      {1.5, -2.0, 0.0, 6, L"1.500000,  -2.000000,  0.000000"},
      {-1.7, 2.9, 0.0, 0, L"-1,  2,  0"},
      {-1.7, 2.9, 0.4, -3, L"-1,  2,  0"},
      {0.126, 10.0, -0.5, 2, L"0.13,  10.00,  -0.50"},
      {1e300, -1e300, 0.0, 0, L"2147483647,  -2147483648,  0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CStatusBarInformationManager::FormatNumbers(c.x, c.y, c.z, c.decimals),
              CString(c.text));
  }
}

// The first reactor that writes a text wins over the host's event and the numbers; the event
// is asked only while it is switched on, and an empty reply leaves the numbers.
TEST_F(StatusInformation, ReactorThenEventThenNumbers) {
  Recorder quiet(&log, L"quiet");
  Recorder own(&log, L"own", _T("mine"));
  Recorder later(&log, L"later", _T("later"));
  manager->RegisterReactor(&quiet);
  manager->RegisterReactor(&own);
  manager->RegisterReactor(&later);
  manager->RegisterReactor(&quiet);
  StatusTextListener listener(_T("from host"));
  Kv::SetIsCreateStatustTextEvent(true);
  KvDrawData::Get().coordDisplayPrecision = 1;
  CString text;
  manager->FormatCoordText(1.0, 2.0, 3.0, text);
  EXPECT_EQ(text, CString(_T("mine")));
  EXPECT_EQ(log, (std::vector<std::wstring>{L"quiet: asked", L"own: asked"}));
  EXPECT_EQ(listener.events, 0);

  manager->RemoveReactor(&own);
  manager->RemoveReactor(&later);
  manager->FormatCoordText(4.0, 2.0, 3.0, text);
  EXPECT_EQ(text, CString(_T("from host")));
  EXPECT_EQ(listener.events, 1);
  EXPECT_EQ(listener.x, 4.0);

  Kv::SetIsCreateStatustTextEvent(false);
  manager->FormatCoordText(1.0, 2.0, 3.0, text);
  EXPECT_EQ(text, CString(_T("1.0,  2.0,  3.0")));
  EXPECT_EQ(listener.events, 1);
}

TEST_F(StatusInformation, AnEmptyReplyOfTheHostLeavesTheNumbers) {
  StatusTextListener listener{CString()};
  Kv::SetIsCreateStatustTextEvent(true);
  KvDrawData::Get().coordDisplayPrecision = 0;
  CString text;
  manager->FormatCoordText(-1.7, 2.9, 0.0, text);
  EXPECT_EQ(listener.events, 1);
  EXPECT_EQ(text, CString(_T("-1,  2,  0")));
}

// Progress reaches every reactor as show, then range, then position, each step to all of them
// in turn; without progress they hear show 0 and the text: a tip once, then the coordinates.
TEST_F(StatusInformation, ReactorsHearProgressThenTipOnceThenCoordinates) {
  Recorder first(&log, L"a");
  Recorder second(&log, L"b");
  manager->RegisterReactor(&first);
  manager->RegisterReactor(&second);
  KvDrawData::Get().coordDisplayPrecision = 6;
  Face().ShowProgressBar(1);
  log.clear();
  Face().SetProgressBarRange(200);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a: show 1", L"b: show 1", L"a: range 200",
                                            L"b: range 200", L"a: pos 0", L"b: pos 0"}));
  log.clear();
  Face().SetProgressBarPos(150);
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[4], L"a: pos 150") << "the position as set, not the 45 steps shown";

  Face().ShowProgressBar(0);
  log.clear();
  Face().SetTipInfo("pick a point");
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a: show 0", L"b: show 0", L"a: text pick a point",
                                            L"b: text pick a point"}));
  log.clear();
  Face().SetCursorCoord(1.5, -2.0, 0.0);
  const std::wstring coordinates = L"1.500000,  -2.000000,  0.000000";
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a: show 0", L"b: show 0", L"a: asked", L"b: asked",
                                            L"a: text " + coordinates, L"b: text " + coordinates}));
  EXPECT_EQ(Face().GetTipInfo(), "") << "the tip shown once is taken from the face";
}

// A reactor that moves the progress while it is told of it is not told again from inside, and
// a manager without reactors and one that has left the face hear nothing.
TEST_F(StatusInformation, NoUpdateFromInsideAnUpdate) {
  class Stepping : public Recorder {
   public:
    Stepping(std::vector<std::wstring>* log, CInformationFace* face)
        : Recorder(log, L"s"), m_face(face) {}
    void SetProgressBarPos(int pos) override {
      Recorder::SetProgressBarPos(pos);
      if (pos < 5) m_face->SetProgressBarPos(static_cast<uint32_t>(pos + 1));
    }

   private:
    CInformationFace* m_face;
  } stepping(&log, &Face());
  manager->RegisterReactor(&stepping);
  Face().ShowProgressBar(1);
  log.clear();
  Face().SetProgressBarPos(2);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"s: show 1", L"s: range 10", L"s: pos 2"}));
  EXPECT_EQ(Face().GetProgressBarPos(), 3u);

  manager->Detach();
  log.clear();
  Face().SetProgressBarPos(4);
  EXPECT_TRUE(log.empty());
}

// The strip under a view: it shows the text of the face, a tip once, and during progress its
// own bar over the whole strip, filled in proportion to the position as set.
class ProgressStrip : public StatusInformation {
 protected:
  void SetUp() override {
    StatusInformation::SetUp();
    strip = std::make_unique<CCustomStatusBarDlg>(doc, manager.get());
    ASSERT_TRUE(strip->CreateStrip(&host));
    strip->MoveWindow(0, 580, 400, 20, TRUE);
    ASSERT_NE(strip->Progress(), nullptr);
  }
  void TearDown() override {
    strip.reset();
    StatusInformation::TearDown();
  }
  std::unique_ptr<CCustomStatusBarDlg> strip;
};

TEST_F(ProgressStrip, ShowsTipOnceThenCoordinates) {
  EXPECT_TRUE(strip->IsWindowVisible());
  EXPECT_FALSE(strip->Progress()->IsWindowVisible());
  EXPECT_EQ(strip->Progress()->GetDlgCtrlID(), static_cast<int>(CCustomStatusBarDlg::kProgressId));
  KvDrawData::Get().coordDisplayPrecision = 0;
  Face().SetTipInfo("select objects");
  EXPECT_EQ(strip->Text(), CString(_T("select objects")));
  Face().SetCursorCoord(-1.7, 2.9, 0.0);
  EXPECT_EQ(strip->Text(), CString(_T("-1,  2,  0")));
  Recorder own(&log, L"own", _T("host text"));
  manager->RegisterReactor(&own);
  Face().SetCursorCoord(3.0, 2.9, 0.0);
  EXPECT_EQ(strip->Text(), CString(_T("host text"))) << "the document's manager makes the text";
}

TEST_F(ProgressStrip, BarFollowsTheProgressAsSet) {
  CCustomProgressCtrl& bar = *strip->Progress();
  RECT client;
  bar.GetClientRect(&client);
  const int width = client.right - client.left;
  ASSERT_GT(width, 0);
  Face().ShowProgressBar(1);
  Face().SetProgressBarRange(200);
  Face().SetProgressBarPos(50);
  EXPECT_TRUE(bar.IsWindowVisible());
  int32_t minimum = -1, maximum = -1;
  bar.GetRange32(minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 200);
  EXPECT_EQ(bar.GetPos(), 50);
  EXPECT_EQ(bar.FilledRect().right, client.left + 50 * width / 200);
  EXPECT_EQ(bar.GetDC()->GetPixel(1, 1), CCustomProgressCtrl::kFillColour)
      << "drawn at once, without a paint";
  EXPECT_NE(bar.GetDC()->GetPixel(width - 2, 1), CCustomProgressCtrl::kFillColour);

  // A range of 0 makes the maximum the minimum: the whole bar is filled.
  Face().SetProgressBarRange(0);
  bar.GetRange32(minimum, maximum);
  EXPECT_EQ(maximum, 0);
  EXPECT_EQ(bar.FilledRect().right, client.right);
  // A position past the maximum reaches past the right edge, which the window clips.
  Face().SetProgressBarRange(10);
  Face().SetProgressBarPos(20);
  EXPECT_EQ(bar.FilledRect().right, client.left + 2 * width);
  EXPECT_EQ(bar.GetDC()->GetPixel(width - 2, 1), CCustomProgressCtrl::kFillColour);

  Face().ShowProgressBar(0);
  EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(ProgressStrip, ResizingStretchesTheBarAndDestructionLeavesTheFace) {
  strip->MoveWindow(0, 560, 300, 30, TRUE);
  RECT bar;
  strip->Progress()->GetWindowRect(&bar);
  RECT own;
  strip->GetWindowRect(&own);
  EXPECT_EQ(bar.right - bar.left, own.right - own.left);
  EXPECT_EQ(bar.bottom - bar.top, own.bottom - own.top);
  EXPECT_GT(strip->Height(), 0);
  strip.reset();
  Face().SetTipInfo("after");
  Face().SetCursorCoord(1.0, 1.0, 1.0);
}

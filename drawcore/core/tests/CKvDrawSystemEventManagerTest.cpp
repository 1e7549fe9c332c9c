// The control's event reactors: the order they hear events in, the kernel's events they are
// told of, the TArch conversion question, and the host's extensions it registers.
#include "drawcore/core/CKvDrawSystemEventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/IKvMap.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvBridgeServices.h"

namespace {

// A reactor that writes its name into the shared log for every event it hears and answers
// the conversion question as told.
class Named : public CKvDrawSystemEventReactor {
 public:
  Named(char name, std::string& log, bool convert = true)
      : m_name(name), m_log(log), m_convert(convert) {}
  void OcxDlgCreateComplete(QyApDocument*) override { m_log += m_name; }
  void OpenFileComplete(QyApDocument*) override { m_log += m_name; }
  void SystemInited() override { m_log += m_name; }
  void SystemDestroyed() override { m_log += m_name; }
  void CopyClip(QyApDocument*, bool, QyArray<QyDbObjectId>&) override { m_log += m_name; }
  void PasteClip(QyApDocument*, const QyArray<QyDbObjectId>&) override { m_log += m_name; }
  void CopyCommand(QyApDocument*, const std::map<QyDbObjectId, QyDbObjectId>&) override {
    m_log += m_name;
  }
  bool askWhetherToConvertTz() override {
    m_log += m_name;
    return m_convert;
  }

 private:
  char m_name;
  std::string& m_log;
  bool m_convert;
};

// Registers the reactors for the test's lifetime.
class Registered {
 public:
  explicit Registered(std::initializer_list<CKvDrawSystemEventReactor*> reactors)
      : m_reactors(reactors) {
    for (CKvDrawSystemEventReactor* r : m_reactors)
      CKvDrawSystemEventManager::Get().RegisterReactor(r);
  }
  ~Registered() { CKvDrawSystemEventManager::Get().RemoveAll(); }

 private:
  std::vector<CKvDrawSystemEventReactor*> m_reactors;
};

// Every event reaches the reactors newest first, the kernel's ones through the manager's own
// kernel reactor; a reactor registered twice hears it once.
TEST(DrawSystemEvents, ReactorsHearEachEventNewestFirst) {
  CKvDrawSystemEventManager::ListenToKernel();
  CKvDrawSystemEventManager::ListenToKernel();
  CKvDrawSystemEventManager& manager = CKvDrawSystemEventManager::Get();
  QyArray<QyDbObjectId> ids;
  struct Case {
    const char* name;
    std::function<void()> fire;
  };
  const Case cases[] = {
      {"kernel system inited", [] { Kv::SystemEventManager().FireSystemInitedEvent(); }},
      {"kernel system destroyed", [] { Kv::SystemEventManager().FireSystemDestroyed(); }},
      {"kernel control created",
       [] { Kv::SystemEventManager().FireOcxDlgCreateComplete(nullptr); }},
      {"kernel file opened", [] { Kv::SystemEventManager().FireOcxOpenDwgFile(nullptr); }},
      {"copy clip", [&] { manager.FireCopyClip(nullptr, true, ids); }},
      {"paste clip", [&] { manager.FirePasteClip(nullptr, ids); }},
      {"copy command", [&] { manager.FireCopyCommand(nullptr, {}); }},
  };
  std::string log;
  Named a('A', log), b('B', log), c('C', log);
  Registered registered{&a, &b, &c, &a};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    log.clear();
    test.fire();
    EXPECT_EQ(log, "CBA");
  }
  manager.RemoveReactor(&b);
  log.clear();
  manager.FireSystemInited();
  EXPECT_EQ(log, "CA");
}

// With no reactor nobody asks the user, and a drawing goes out only once a conversion service
// is set; with reactors the newest answers first and the first no decides.
TEST(DrawSystemEvents, TheConversionQuestion) {
  struct Case {
    const char* name;
    const TCHAR* server;
    std::vector<bool> answers;  // in registration order
    bool convert;
    const char* asked;
  };
  const Case cases[] = {
      {"no reactor, no service", _T(""), {}, false, ""},
      {"no reactor, a service", _T("http://127.0.0.1:9/tz"), {}, true, ""},
      {"one yes", _T(""), {true}, true, "A"},
      {"yes then no", _T(""), {true, false}, false, "B"},
      {"no then yes", _T("http://127.0.0.1:9/tz"), {false, true}, false, "BA"},
      {"yes and yes", _T(""), {true, true}, true, "BA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kv::SetProcessTzServer(c.server);
    std::string log;
    Named a('A', log, c.answers.size() > 0 && c.answers[0]);
    Named b('B', log, c.answers.size() > 1 && c.answers[1]);
    std::optional<Registered> registered;
    if (c.answers.size() == 1)
      registered.emplace(std::initializer_list<CKvDrawSystemEventReactor*>{&a});
    if (c.answers.size() == 2)
      registered.emplace(std::initializer_list<CKvDrawSystemEventReactor*>{&a, &b});
    EXPECT_EQ(CKvDrawSystemEventManager::Get().AskWhetherToConvertTz(), c.convert);
    EXPECT_EQ(log, c.asked);
  }
  Kv::SetProcessTzServer(CString());
}

TEST(DrawSystemEvents, AReactorThatSaysNothingLetsTheDrawingGo) {
  CKvDrawSystemEventReactor quiet;
  EXPECT_TRUE(quiet.askWhetherToConvertTz());
  Registered registered{&quiet};
  EXPECT_TRUE(CKvDrawSystemEventManager::Get().AskWhetherToConvertTz());
}

class Runner : public IMDrawCommandIdCall {
 public:
  int CallCommandId(int command, int second) override {
    calls.push_back(command * 100 + second);
    return command;
  }
  std::vector<int> calls;
};

// A second registration replaces the first: numbered commands then reach the second only.
TEST(DrawExtensions, TheLastRegisteredCommandRunnerRunsNumberedCommands) {
  {
    Runner first, second;
    first.Regist();
    EXPECT_EQ(KvDrawData::Get().drawCommandIdCall->CallCommandId(3, 1), 3);
    second.Regist();
    EXPECT_EQ(KvDrawData::Get().drawCommandIdCall->CallCommandId(7, 2), 7);
    EXPECT_EQ(first.calls, std::vector<int>{301});
    EXPECT_EQ(second.calls, std::vector<int>{702});
  }
  // A registered runner that goes leaves none behind.
  EXPECT_EQ(KvDrawData::Get().drawCommandIdCall, nullptr);
}

class Listener : public IKvDrawCustomEventBase {
 public:
  bool OnCustomEvent(COcxDlg*, const CString&, KvResbuf*, CString&) override { return true; }
  static void Use(IKvDrawCustomEventBase* listener) { InitCallCustomEvent(listener); }
};

class NoMap : public IKvMap {
 public:
  void* CreateMapData(COcxDlg*, int) override { return nullptr; }
  void ReleaseMapData(COcxDlg*, void*) override {}
  int DrawMap(COcxDlg*, void*, CDC*, uint32_t, const QyGePoint3d&, const QyGePoint3d&,
              const CPoint&, const CPoint&) override {
    return 0;
  }
  int SnapToLevel(double, double*, int*, double*, int) override { return 0; }
};

TEST(DrawExtensions, TheListenerAndTheMapAreTheLastOnesSet) {
  Listener first, second;
  Listener::Use(&first);
  Listener::Use(&second);
  EXPECT_EQ(KvDrawData::Get().customEventSink, &second);
  Listener::Use(nullptr);
  EXPECT_EQ(KvDrawData::Get().customEventSink, nullptr);
  NoMap map;
  IKvMap::Init(&map);
  EXPECT_EQ(KvDrawData::Get().map, &map);
  IKvMap::Uinit();
  EXPECT_EQ(KvDrawData::Get().map, nullptr);
}

}  // namespace

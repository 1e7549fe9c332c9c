/*
 * Drives the system event manager and the display call-up manager with reactors that write what
 * they hear into one shared log, then compares the whole log with the expected sequence. Order,
 * repeats and missing calls thus all show up in one comparison. Most cases use a manager of their
 * own from the fixture; the case on the destroying flags works on the process-wide manager and has
 * to take its reactor out again. Hooks inside the reactors let a case change the list or fire
 * again while a firing is still under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventCallUpDisplayFunManager.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

using CallLog = std::vector<std::string>;

// Records every notification it hears as "<name>:<event>".
class RecordingReactor : public KvSystemEventReactor {
 public:
  RecordingReactor(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

  // Returned for a message. Zero lets the firing go on to the next reactor; the tests use other
  // values to end it.
  int answer = 0;
  // Sampled inside the notification, so it tells what the flag was when the reactor was called,
  // not what it became after the firing.
  bool destroyingSeen = false;
  // The hooks run after the entry is logged, so whatever a nested firing adds would come behind
  // the entry of the event that caused it.
  std::function<void()> onViewSize;
  std::function<void()> onInited;

 protected:
  void Note(const std::string& event) { m_log.push_back(m_name + ":" + event); }

  void SystemInitStarted() override { Note("initStarted"); }
  void SystemInited() override {
    Note("inited");
    if (onInited) onInited();
  }
  void SystemDestroyStarted() override {
    destroyingSeen = KvSystemEventManager::IsSystemDestroying();
    Note("destroyStarted");
  }
  void SystemDestroyed() override { Note("destroyed"); }
  void SystemSuddenExitInMessageCycle() override { Note("suddenExit"); }
  void StartRunCommand(KvDocBase*, const KvStringA& name, const QyEdCommand*) override {
    Note("start " + name);
  }
  void EndRunCommand(KvDocBase*, const KvStringA& name, const QyEdCommand*) override {
    Note("end " + name);
  }
  void DatabaseReInit(KvDocBase*) override { Note("reinit"); }
  void EndDatabaseReInit(KvDocBase*) override { Note("endReinit"); }
  void BeginDestoryDispalyHandle(void*) override { Note("destroyHandle"); }
  void OcxDlgCreateComplete(KvDocBase*) override { Note("dlgComplete"); }
  void OcxOpenDwgFile(KvDocBase*) override { Note("open"); }
  int MessageCycleGetGetMessage(KvDocBase*, tagKVMSG&, bool&, bool&) override {
    Note("message");
    return answer;
  }
  void KvViewOnSize(KvDocBase*, unsigned int, int width, int height) override {
    Note("size " + std::to_string(width) + "x" + std::to_string(height));
    if (onViewSize) onViewSize();
  }

 private:
  std::string m_name;
  // Shared by reference between the reactors of a case, which is what makes the order across
  // reactors visible. The log has to outlive them.
  CallLog& m_log;
};

// A reactor that overrides nothing.
class SilentReactor : public KvSystemEventReactor {};

// Gives each case a fresh manager and an empty log. The reactors are locals of the test bodies and
// registered by address, so a case may fire only while they are alive.
class SystemEvents : public ::testing::Test {
 protected:
  KvSystemEventManager manager;
  CallLog log;
};

}  // namespace

TEST_F(SystemEvents, ReactorsHearEventsOnceInRegistrationOrder) {
  RecordingReactor a("A", log), b("B", log);
  manager.RegisterReactor(&a);
  manager.RegisterReactor(&b);
  // A second registration neither adds an entry nor moves the first one: the log below would
  // otherwise read A, B, A or B, A.
  manager.RegisterReactor(&a);
  manager.FireOcxOpenDwgFile(nullptr);
  EXPECT_EQ(log, (CallLog{"A:open", "B:open"}));

  std::vector<KvSystemEventReactor*> forward(manager.Begin(), manager.End());
  std::vector<KvSystemEventReactor*> backward(manager.RBegin(), manager.REnd());
  EXPECT_EQ(forward, (std::vector<KvSystemEventReactor*>{&a, &b}));
  EXPECT_EQ(backward, (std::vector<KvSystemEventReactor*>{&b, &a}));

  log.clear();
  manager.RemoveReactor(&a);
  EXPECT_FALSE(manager.IsRegister(&a));
  EXPECT_TRUE(manager.IsRegister(&b));
  // Removing a reactor that is no longer listed is allowed and leaves B in place, as the next
  // firing shows.
  manager.RemoveReactor(&a);
  manager.FireDatabaseReInit(nullptr);
  EXPECT_EQ(log, (CallLog{"B:reinit"}));
}

TEST_F(SystemEvents, EveryFireReachesItsOwnNotification) {
  RecordingReactor a("A", log);
  manager.RegisterReactor(&a);
  tagKVMSG message{};
  bool first = false, second = false;
  manager.FireSystemInitStartedEvent();
  manager.FireSystemInitedEvent();
  manager.FireStartRunCommand(nullptr, "LINE", nullptr);
  manager.FireEndRunCommand(nullptr, "LINE", nullptr);
  manager.FireDatabaseReInit(nullptr);
  manager.FireEndDatabaseReInit(nullptr);
  manager.FireBeginDestoryDispalyHandle(nullptr);
  manager.FireOcxDlgCreateComplete(nullptr);
  manager.FireOcxOpenDwgFile(nullptr);
  manager.FireKvViewOnSize(nullptr, 0, 640, 480);
  // The reactor's answer is still 0 here, so the firing runs through the list and returns 0.
  EXPECT_EQ(manager.FireMessageCycleGetGetMessage(nullptr, message, first, second), 0);
  EXPECT_EQ(log, (CallLog{"A:initStarted", "A:inited", "A:start LINE", "A:end LINE", "A:reinit",
                          "A:endReinit", "A:destroyHandle", "A:dlgComplete", "A:open",
                          "A:size 640x480", "A:message"}));
}

TEST_F(SystemEvents, MessageCycleStopsAtTheFirstAnswer) {
  tagKVMSG message{};
  bool first = false, second = false;
  // With no reactor registered the result is 0, the same as when nobody answers.
  EXPECT_EQ(manager.FireMessageCycleGetGetMessage(nullptr, message, first, second), 0);

  RecordingReactor a("A", log), b("B", log), c("C", log);
  a.answer = 0;
  b.answer = 5;
  c.answer = 7;
  manager.RegisterReactor(&a);
  manager.RegisterReactor(&b);
  manager.RegisterReactor(&c);
  // A answers 0 and the walk goes on; B answers 5, which is returned at once, so C with its 7 is
  // not asked and leaves no entry.
  EXPECT_EQ(manager.FireMessageCycleGetGetMessage(nullptr, message, first, second), 5);
  EXPECT_EQ(log, (CallLog{"A:message", "B:message"}));
}

TEST_F(SystemEvents, ViewSizeFiredFromItsOwnNotificationReachesNobody) {
  RecordingReactor a("A", log), b("B", log);
  // Fires the same event from inside its notification. Unguarded, the inner firing would call this
  // hook again and recurse without end; with the guard, no 1x1 entry appears, not even for B.
  a.onViewSize = [this] { manager.FireKvViewOnSize(nullptr, 0, 1, 1); };
  manager.RegisterReactor(&a);
  manager.RegisterReactor(&b);
  manager.FireKvViewOnSize(nullptr, 0, 10, 20);
  EXPECT_EQ(log, (CallLog{"A:size 10x20", "B:size 10x20"}));
  // The guard is down again after the firing.
  log.clear();
  a.onViewSize = nullptr;
  manager.FireKvViewOnSize(nullptr, 0, 3, 4);
  EXPECT_EQ(log, (CallLog{"A:size 3x4", "B:size 3x4"}));
}

TEST_F(SystemEvents, ReactorsMayLeaveAndJoinDuringAFiring) {
  RecordingReactor a("A", log), b("B", log), c("C", log), d("D", log);
  manager.RegisterReactor(&a);
  manager.RegisterReactor(&b);
  manager.RegisterReactor(&c);

  // A removes itself and the reactor after it and brings D in: B is skipped, C and then D
  // still hear the event, and nobody hears it twice.
  a.onInited = [&] {
    // The list goes from A, B, C to C alone, then to C, D, A. The walk has to carry on with C
    // although its current entry and the next have gone, and must not call A again at its new
    // place.
    manager.RemoveReactor(&a);
    manager.RemoveReactor(&b);
    manager.RegisterReactor(&d);
    manager.RegisterReactor(&a);
  };
  manager.FireSystemInitedEvent();
  EXPECT_EQ(log, (CallLog{"A:inited", "C:inited", "D:inited"}));

  // The last reactor removing itself ends the walk cleanly.
  log.clear();
  a.onInited = nullptr;
  d.onInited = [&] { manager.RemoveReactor(&d); };
  manager.FireSystemInitedEvent();
  // A registered again after D, so the list was C, D, A. D leaves in the middle of this walk and A
  // behind it is still reached.
  EXPECT_EQ(log, (CallLog{"C:inited", "D:inited", "A:inited"}));
  EXPECT_FALSE(manager.IsRegister(&d));
}

TEST_F(SystemEvents, CopiesHoldTheSamePointers) {
  RecordingReactor a("A", log), b("B", log);
  manager.RegisterReactor(&a);
  // The list is copied, the reactors are not: adding B to the copy leaves the first manager
  // without it, while both managers call the same A.
  KvSystemEventManager copy(manager);
  copy.RegisterReactor(&b);
  EXPECT_FALSE(manager.IsRegister(&b));
  KvSystemEventManager assigned;
  assigned = copy;
  assigned.FireSystemDestroyed();
  EXPECT_EQ(log, (CallLog{"A:destroyed", "B:destroyed"}));
}

TEST_F(SystemEvents, ReactorWithoutOverridesDoesNothing) {
  // The base class supplies a body for every notification, and its answer to a message is 0, so
  // such a reactor does not stop the message walk.
  SilentReactor silent;
  manager.RegisterReactor(&silent);
  tagKVMSG message{};
  bool first = false, second = false;
  manager.FireSystemInitedEvent();
  manager.FireStartRunCommand(nullptr, "X", nullptr);
  manager.FireKvViewOnSize(nullptr, 1, 2, 3);
  EXPECT_EQ(manager.FireMessageCycleGetGetMessage(nullptr, message, first, second), 0);
}

// The destroying flags are process-wide, so this case checks them in order: set by the
// shut-down, the destroying flag is cleared by the next start; the sudden exit stays.
TEST_F(SystemEvents, DestroyingFlagsAreSetBeforeReactorsHear) {
  RecordingReactor a("A", log);
  Kv::SystemEventManager().RegisterReactor(&a);
  // Holds only if nothing earlier in the process fired the sudden exit, because a new start does
  // not lower that flag.
  EXPECT_FALSE(KvSystemEventManager::IsSuddenExitApping());
  Kv::SystemEventManager().FireSystemDestroyStarted();
  // Proves the order: the flag was already up while the reactor was being told, not just once the
  // firing had returned.
  EXPECT_TRUE(a.destroyingSeen);
  EXPECT_TRUE(KvSystemEventManager::IsSystemDestroying());
  EXPECT_FALSE(KvSystemEventManager::IsSuddenExitApping());
  Kv::SystemEventManager().FireSystemInitStartedEvent();
  EXPECT_FALSE(KvSystemEventManager::IsSystemDestroying());
  // A sudden exit raises both flags, whereas the ordinary shut-down above raised only the
  // destroying one.
  Kv::SystemEventManager().FireSystemSuddenExitInMessageCycle();
  EXPECT_TRUE(KvSystemEventManager::IsSuddenExitApping());
  EXPECT_TRUE(KvSystemEventManager::IsSystemDestroying());
  Kv::SystemEventManager().FireSystemInitStartedEvent();
  EXPECT_FALSE(KvSystemEventManager::IsSystemDestroying());
  EXPECT_TRUE(KvSystemEventManager::IsSuddenExitApping());
  // The process-wide manager outlives this local reactor, so its pointer must be taken out before
  // the test returns.
  Kv::SystemEventManager().RemoveReactor(&a);
  EXPECT_EQ(log, (CallLog{"A:destroyStarted", "A:initStarted", "A:suddenExit", "A:initStarted"}));
}

namespace {

// Logs the handle as given or null, followed by the two flags as digits: "A:handle10" is a handle
// with the first flag true and the second false.
class DisplayReactor : public KvSystemEventCallUpDisplayReactor {
 public:
  DisplayReactor(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}
  std::function<void()> inside;
  void CallUpDisplayFun(void* handle, bool first, bool second) override {
    m_log.push_back(m_name + (handle != nullptr ? ":handle" : ":null") + (first ? "1" : "0") +
                    (second ? "1" : "0"));
    if (inside) inside();
  }

 private:
  std::string m_name;
  CallLog& m_log;
};

}  // namespace

TEST(DisplayCallUp, FiresInOrderUnderItsOwnGuard) {
  CallLog log;
  KvSystemEventCallUpDisplayFunManager manager;
  DisplayReactor a("A", log), b("B", log);
  int handle = 0;
  // Without the guard this inner call would log entries ending in 00 and recurse through the same
  // hook.
  a.inside = [&] { manager.FireCallUpDisplayFun(&handle, false, false); };
  manager.RegisterReactor(&a);
  manager.RegisterReactor(&b);
  manager.FireCallUpDisplayFun(&handle, true, false);
  EXPECT_EQ(log, (CallLog{"A:handle10", "B:handle10"}));
  log.clear();
  // The hook is still set, so its inner call is swallowed again, while the outer one gets through:
  // the guard was lowered after the first firing.
  manager.FireCallUpDisplayFun(nullptr, false, true);
  EXPECT_EQ(log, (CallLog{"A:null01", "B:null01"}));
}

/*
 * Checks how the shared KvWebDataTransferManager is created, replaced and destroyed, and which way
 * messages take through it. Something sent is offered first to the temporary proxy, if one is set,
 * and reaches the overrides of the host's class when the proxy answers 0. Incoming messages go to
 * the handler that was set. The instance and its factory belong to the whole process, so the
 * fixture resets both around each of its tests. The last test uses a child process, because what
 * happens at process end must be watched from outside.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "web/webscene/KvWebDataTransferManager.h"

namespace {

// A host's manager: records what it is asked to send and reports it sent.
class RecordingManager : public KvWebDataTransferManager {
 public:
  // The send overrides are const, so what they record has to be mutable.
  mutable std::vector<std::string> texts;
  mutable std::vector<RqWebSocketSendBlob*> packets;
  void Listen(KvWebDataTransferManagerOnMessage* handler) { SetManagerOnMessage(handler); }

 private:
  // The pointer is stored but not followed, which lets the tests send a null packet.
  Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const override {
    packets.push_back(packet);
    return Qycore::eOk;
  }
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override {
    texts.push_back(text);
    return Qycore::eOk;
  }
};

class AnsweringProxy : public KvWebDataTransferProxy {
 public:
  // An answer of 0 declines the message and passes it on; the tests use 1 and -7 as answers that
  // take it.
  explicit AnsweringProxy(int answer) : answer_(answer) {}
  mutable int offered = 0;
  int OnSendDataPacket(RqWebSocketSendBlob*) const override {
    ++offered;
    return answer_;
  }
  int OnSendDataText(const std::string&) const override {
    ++offered;
    return answer_;
  }

 private:
  int answer_;
};

class EchoHandler : public KvWebDataTransferManagerOnMessage {
 public:
  int lastType = 0;
  std::string lastText;
  Qycore::ErrorStatus OnMessage(int type, const std::string& text) override {
    lastType = type;
    lastText = text;
    // One more than the type, so that a test can tell the handler's answer from the fixed 291
    // given without a handler.
    return Qycore::ErrorStatus(type + 1);
  }
};

// Counts the factory's calls, which tells a new manager from one that was there already.
int g_made = 0;
KvWebDataTransferManager* MakeRecording() {
  ++g_made;
  return new RecordingManager();
}

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvWebDataTransferManager::destroyInstance();
    // Destroying the instance leaves the factory installed, so an empty factory is set as well.
    // With false as first argument no instance is made here.
    KvWebDataTransferManager::init(false, {});
    g_made = 0;
  }
  void TearDown() override {
    KvWebDataTransferManager::destroyInstance();
    KvWebDataTransferManager::init(false, {});
  }
};

TEST_F(ManagerTest, FactoryTakesEffectAtTheNextCreationOnly) {
  // Before the host installs its class, the first sender gets a plain manager that delivers
  // nothing and says so.
  KvWebDataTransferManager* plain = KvWebDataTransferManager::getInstance();
  EXPECT_EQ(plain->SendDataText("x"), 1);
  EXPECT_EQ(plain->SendDataPacket(nullptr), 1);

  KvWebDataTransferManager::init(true, &MakeRecording);
  // Asking init to create does not replace an instance that exists: the plain manager stays and
  // the factory has not run.
  EXPECT_EQ(KvWebDataTransferManager::getInstance(), plain);
  EXPECT_EQ(g_made, 0);

  KvWebDataTransferManager::destroyInstance();
  auto* host = dynamic_cast<RecordingManager*>(KvWebDataTransferManager::getInstance());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(g_made, 1);
  EXPECT_EQ(host->SendDataText("hello"), Qycore::eOk);
  EXPECT_EQ(host->texts, std::vector<std::string>{"hello"});

  // An empty factory with create set keeps the instance there is.
  KvWebDataTransferManager::init(true, {});
  EXPECT_EQ(KvWebDataTransferManager::getInstance(), host);
  // The factory stays installed across a destroy; init without create makes nothing.
  KvWebDataTransferManager::destroyInstance();
  KvWebDataTransferManager::init(false, &MakeRecording);
  EXPECT_EQ(g_made, 1);
  EXPECT_NE(dynamic_cast<RecordingManager*>(KvWebDataTransferManager::getInstance()), nullptr);
  EXPECT_EQ(g_made, 2);
}

TEST_F(ManagerTest, ProxyThatTakesAMessageKeepsItFromTheHost) {
  KvWebDataTransferManager::init(true, &MakeRecording);
  auto* host = static_cast<RecordingManager*>(KvWebDataTransferManager::getInstance());
  struct Case {
    int answer;
    size_t delivered;
  };
  // A negative answer such as -7 takes the message just as 1 does. The sender gets eOk in all
  // three rows, so it cannot tell whether the proxy or the host had the message.
  for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{-7, 0}}) {
    host->texts.clear();
    host->packets.clear();
    AnsweringProxy proxy(c.answer);
    // The guard is declared after the proxy and so goes first at the end of each round; the
    // manager is not left pointing at a destroyed proxy.
    KvWebDataTransferManager_SetTempDataTransferProxy guard(&proxy);
    EXPECT_EQ(host->SendDataPacket(nullptr), Qycore::eOk);
    EXPECT_EQ(host->SendDataText("t"), Qycore::eOk);
    EXPECT_EQ(proxy.offered, 2);
    EXPECT_EQ(host->packets.size(), c.delivered) << c.answer;
    EXPECT_EQ(host->texts.size(), c.delivered) << c.answer;
  }
  // A plain manager behind a proxy that declines still reports that nothing was sent.
  KvWebDataTransferManager plain;
  AnsweringProxy declining(0);
  plain.SetTempDataTransferProxy(&declining);
  EXPECT_EQ(plain.SendDataText("t"), 1);
}

// Each guard puts back the proxy it found, not null. A guard set to null in the middle switches
// the proxy off for a while, and the inner one returns after it.
TEST_F(ManagerTest, NestedGuardsRestoreInReverseOrder) {
  KvWebDataTransferManager* manager = KvWebDataTransferManager::getInstance();
  AnsweringProxy outer(1), inner(1);
  {
    KvWebDataTransferManager_SetTempDataTransferProxy first(&outer);
    EXPECT_EQ(manager->GetTempDataTransferProxy(), &outer);
    {
      KvWebDataTransferManager_SetTempDataTransferProxy second(&inner);
      EXPECT_EQ(manager->GetTempDataTransferProxy(), &inner);
      {
        KvWebDataTransferManager_SetTempDataTransferProxy none(nullptr);
        EXPECT_EQ(manager->GetTempDataTransferProxy(), nullptr);
      }
      EXPECT_EQ(manager->GetTempDataTransferProxy(), &inner);
    }
    EXPECT_EQ(manager->GetTempDataTransferProxy(), &outer);
  }
  EXPECT_EQ(manager->GetTempDataTransferProxy(), nullptr);
}

TEST_F(ManagerTest, MessagesReachTheHandlerOr291) {
  RecordingManager manager;
  for (int type : {-1, 0, 13, 291}) EXPECT_EQ(manager.Message(type, "m"), 291) << type;
  EchoHandler handler;
  manager.Listen(&handler);
  EXPECT_EQ(manager.Message(41, "open,a.dwg"), 42);
  EXPECT_EQ(handler.lastType, 41);
  EXPECT_EQ(handler.lastText, "open,a.dwg");
  // The base handler's own body accepts everything.
  KvWebDataTransferManagerOnMessage* base = &handler;
  // The qualified name calls the base body past the virtual override, which would have answered 6
  // for type 5.
  EXPECT_EQ(base->KvWebDataTransferManagerOnMessage::OnMessage(5, ""), Qycore::eOk);
}

// A host manager that reports its destruction on a pipe.
int g_pipe = -1;
class ReportingManager : public KvWebDataTransferManager {
 public:
  ~ReportingManager() override {
    const char mark = 'd';
    // One byte per destruction, so the parent can count them; a failed write ends the child
    // abnormally and shows in its status.
    if (write(g_pipe, &mark, 1) != 1) std::abort();
  }
};

// At process end the manager made last is destroyed once, through its virtual destructor,
// however often managers were made and destroyed before.
TEST_F(ManagerTest, TheLastManagerIsDestroyedOnceAtExit) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    g_pipe = ends[1];
    KvWebDataTransferManager::init(true, [] { return new KvWebDataTransferManager(); });
    KvWebDataTransferManager::destroyInstance();
    KvWebDataTransferManager::init(true, [] { return new ReportingManager(); });
    // std::exit runs the exit handlers and static destructors that the test is about; _exit would
    // skip them.
    std::exit(0);
  }
  // The parent must close its own writing end, or the read loop below would never see the end of
  // the pipe after the child has gone.
  close(ends[1]);
  std::string marks;
  char mark = 0;
  while (read(ends[0], &mark, 1) == 1) marks += mark;
  close(ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Two destructions would give "dd" and none an empty string.
  EXPECT_EQ(marks, "d");
}

}  // namespace

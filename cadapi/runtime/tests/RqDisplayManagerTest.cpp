// The display-change collector: what a tracked command records, the instance and its factory.
#include "cadapi/runtime/RqDisplayManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes an id from a bare number. The tests only compare and count such ids, so no object has to
// stand behind them.
QyDbObjectId Id(int64_t value) {
  QyDbObjectId id;
  id.setFromOldId(value);
  return id;
}

// The two lists are not symmetric: an erasure takes the id out of the modified list, but a later
// change puts an erased id into both. Clearing also ends the recording, so the steps after kClear
// leave no trace.
TEST(RqDisplayManager, ACommandRecordsChangesAndErasuresOnce) {
  const QyDbObjectId a = Id(0x10);
  const QyDbObjectId b = Id(0x20);
  enum Step { kStart, kModifyA, kDeleteA, kModifyB, kClear };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<QyDbObjectId> modified;
    std::vector<QyDbObjectId> deleted;
  };
  const Case cases[] = {
      {"outside a command", {kModifyA, kDeleteA}, {}, {}},
      {"modified then erased", {kStart, kModifyA, kDeleteA}, {}, {a}},
      {"erased then modified", {kStart, kDeleteA, kModifyA}, {a}, {a}},
      {"twice", {kStart, kModifyA, kModifyA, kModifyB}, {a, b}, {}},
      {"cleared during the command", {kStart, kModifyA, kClear, kModifyB, kDeleteA}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RqDisplayManager manager;
    for (Step step : c.steps) {
      switch (step) {
        case kStart:
          manager.commandWillStart();
          break;
        case kModifyA:
          manager.addModify(a);
          break;
        case kDeleteA:
          manager.addDelete(a);
          break;
        case kModifyB:
          manager.addModify(b);
          break;
        case kClear:
          manager.clear();
          break;
      }
    }
    // Copied into vectors so that one comparison covers content, order and repeats.
    EXPECT_EQ(std::vector<QyDbObjectId>(manager.modified().begin(), manager.modified().end()),
              c.modified);
    EXPECT_EQ(std::vector<QyDbObjectId>(manager.deleted().begin(), manager.deleted().end()),
              c.deleted);
  }
}

// Logs each send to a vector it does not own, which must outlive the object.
class Sending : public RqDisplayManager {
 public:
  explicit Sending(std::vector<size_t>* sent) : m_sent(sent) {}
  ~Sending() override { ++s_destroyed; }
  // The 999 marks a call made while recording was still on; no test here collects that many ids.
  void upDisplay() override {
    // Called after recording stops, with what the command collected.
    m_sent->push_back(isRecording() ? 999 : modified().size() + deleted().size());
  }
  // Counts over the whole process and is never reset, so a test has to compare differences.
  static int s_destroyed;

 private:
  std::vector<size_t>* m_sent;
};
int Sending::s_destroyed = 0;

TEST(RqDisplayManager, TheEndOfACommandSendsWhatWasCollectedAndStartsAnew) {
  std::vector<size_t> sent;
  Sending manager(&sent);
  manager.commandWillStart();
  manager.addModify(Id(1));
  manager.addDelete(Id(2));
  manager.commandEnded();
  EXPECT_FALSE(manager.isRecording());
  manager.addModify(Id(3));  // after the command: dropped
  // The ended command's change is still held here; the lists are emptied by the next start, not by
  // the end.
  EXPECT_EQ(manager.modified().size(), 1u);
  manager.commandWillStart();
  EXPECT_TRUE(manager.modified().empty());
  EXPECT_TRUE(manager.deleted().empty());
  manager.commandEnded();
  // The first command sent one change and one erasure, hence 2. The second collected nothing and
  // still sent, hence 0.
  EXPECT_EQ(sent, (std::vector<size_t>{2, 0}));
}

TEST(RqDisplayManager, TheInstanceComesFromTheFactoryStoredWhenItIsMade) {
  // The instance and the factory are shared by the whole process, so both are cleared first in
  // case something was left behind.
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(false, nullptr);
  // Without a factory: a plain manager, whose upDisplay does nothing.
  RqDisplayManager* plain = RqDisplayManager::getInstance();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(RqDisplayManager::getInstance(), plain);
  EXPECT_EQ(dynamic_cast<Sending*>(plain), nullptr);
  plain->commandWillStart();
  plain->commandEnded();

  std::vector<size_t> sent;
  int made = 0;
  // The factory captures locals by reference, so it must be withdrawn before this test returns.
  RqDisplayManager::init(false, [&]() -> RqDisplayManager* {
    ++made;
    return new Sending(&sent);
  });
  // An existing instance is kept; the factory serves after destroyInstance.
  EXPECT_EQ(RqDisplayManager::getInstance(), plain);
  // Storing a factory does not run it.
  EXPECT_EQ(made, 0);
  RqDisplayManager::destroyInstance();
  RqDisplayManager* made1 = RqDisplayManager::getInstance();
  EXPECT_NE(dynamic_cast<Sending*>(made1), nullptr);
  EXPECT_EQ(made, 1);
  // Taken just before the call, because Sending objects of other tests count too.
  const int destroyed = Sending::s_destroyed;
  RqDisplayManager::destroyInstance();
  EXPECT_EQ(Sending::s_destroyed, destroyed + 1);
  RqDisplayManager::destroyInstance();  // nothing left: nothing happens

  // Made at once with createNow.
  RqDisplayManager::init(true, [&]() -> RqDisplayManager* {
    ++made;
    return new Sending(&sent);
  });
  // Counted before any getInstance call, so init itself made the object.
  EXPECT_EQ(made, 2);
  // This instance points to the local vector and has to go before it does. The next line then
  // drops the factory that refers to the same locals.
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(false, nullptr);
}

}  // namespace

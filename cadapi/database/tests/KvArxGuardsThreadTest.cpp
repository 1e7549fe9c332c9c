// The guards' switches are each thread's own: guards made and ended on two threads in turns
// leave the other thread, and every third one, alone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/core/KvOutTimeControl.h"
#include "cadapi/database/KvArxGuards.h"

namespace {

// Lets two threads take their steps in a fixed order: step n runs once step n - 1 has passed.
class Turns {
 public:
  void Await(int step) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_step == step; });
  }
  void Pass() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_step;
    }
    m_changed.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_step = 0;
};

struct ThreadGuardRow {
  const char* name;
  std::function<std::shared_ptr<void>()> make;
  // The switch as the calling thread sees it, and its value where no guard is alive.
  std::function<bool()> value;
  bool initial;
};

template <class Guard>
std::function<std::shared_ptr<void>()> Maker() {
  return [] { return std::make_shared<Guard>(); };
}

template <bool ArxThreadSwitches::*Field>
std::function<bool()> Switch() {
  return [] { return ArxThreadSwitches::Get().*Field; };
}

const ThreadGuardRow kThreadGuards[] = {
    {"CDisableAssertWrite", Maker<CDisableAssertWrite>(),
     Switch<&ArxThreadSwitches::enableAssertWrite>(), true},
    {"CDisableAssertRead", Maker<CDisableAssertRead>(),
     Switch<&ArxThreadSwitches::enableAssertRead>(), true},
    {"CDisablOpenNotify", Maker<CDisablOpenNotify>(),
     Switch<&ArxThreadSwitches::enableOpenNotify>(), true},
    {"CDisableCommandStackAddNewObjectOption", Maker<CDisableCommandStackAddNewObjectOption>(),
     Switch<&ArxThreadSwitches::enableCommandStackAddNewObject>(), true},
    {"CSetCommandStackAddNewObjectOption", Maker<CSetCommandStackAddNewObjectOption>(),
     Switch<&ArxThreadSwitches::enableCommandStackAddNewObject>(), true},
    {"CDisableCloseOption", Maker<CDisableCloseOption>(),
     Switch<&ArxThreadSwitches::enableCloseOption>(), true},
    {"CDisableOpenProtect", Maker<CDisableOpenProtect>(),
     Switch<&ArxThreadSwitches::disableOpenProtect>(), false},
    {"CDesableNodifyObjectModify", Maker<CDesableNodifyObjectModify>(),
     Switch<&ArxThreadSwitches::disableNotifyObjectModify>(), false},
    {"CDesablenvisibleToSpace", Maker<CDesablenvisibleToSpace>(),
     Switch<&ArxThreadSwitches::enableInvisibleToSpace>(), true},
    {"CDisableSetDefValForAddObject", Maker<CDisableSetDefValForAddObject>(),
     Switch<&ArxThreadSwitches::enableSetDefValForAddObject>(), true},
    {"CTempDisableQyDbAbstractViewTableRecordCloseEvent",
     Maker<CTempDisableQyDbAbstractViewTableRecordCloseEvent>(),
     [] { return CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable(); }, false},
};

// Thread a makes its outer guard, b then makes two nested ones, a ends both of its guards, and
// b ends its own last: each sees only its own guards, the starting thread none.
TEST(KvArxGuardsThreads, NestedGuardsOnTwoThreadsSeeOnlyTheirOwnSwitch) {
  for (const ThreadGuardRow& row : kThreadGuards) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(row.value(), row.initial);
    Turns turns;
    std::thread a([&] {
      turns.Await(0);
      auto outer = row.make();
      EXPECT_NE(row.value(), row.initial);
      turns.Pass();
      turns.Await(2);
      // b's two guards reached neither a's value nor what a's guards put back.
      EXPECT_NE(row.value(), row.initial);
      {
        auto inner = row.make();
        EXPECT_NE(row.value(), row.initial);
      }
      EXPECT_NE(row.value(), row.initial);
      outer.reset();
      EXPECT_EQ(row.value(), row.initial);
      turns.Pass();
    });
    std::thread b([&] {
      turns.Await(1);
      EXPECT_EQ(row.value(), row.initial);
      auto outer = row.make();
      auto inner = row.make();
      EXPECT_NE(row.value(), row.initial);
      turns.Pass();
      turns.Await(3);
      EXPECT_NE(row.value(), row.initial);
      inner.reset();
      EXPECT_NE(row.value(), row.initial);
      outer.reset();
      EXPECT_EQ(row.value(), row.initial);
    });
    a.join();
    b.join();
    EXPECT_EQ(row.value(), row.initial);
  }
}

// A regeneration time-out watched on one thread neither stops another thread's regeneration
// nor takes over its time-out mark.
TEST(KvArxGuardsThreads, RegenTimeOutIsTheInstallingThreadsOwn) {
  KvOutTimeControl expired(0, true);
  while (!expired.isOutTime()) {
  }
  Turns turns;
  std::thread a([&] {
    turns.Await(0);
    CSetRegenTimeOut guard(&expired);
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOut());
    turns.Pass();
    turns.Await(2);
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOut());
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOutReturn());
    CSetRegenTimeOut::setTimeOutReturn();
    turns.Pass();
  });
  std::thread b([&] {
    turns.Await(1);
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
    CSetRegenTimeOut::setTimeOutReturn();
    turns.Pass();
    turns.Await(3);
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOutReturn());
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  });
  a.join();
  b.join();
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOutReturn());
}

}  // namespace

// Scoped option guards: saving guards nest, fixed guards end the effect at the inner end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/core/KvOutTimeControl.h"
#include "cadapi/database/KvArxGuards.h"
#include "platform/win/Module.h"
#ifndef KV_SERVER_FAMILY
#include "base/core/KvBaseDll.h"
#include "kernel/desktop/KvAnimationStatus.h"
#endif

namespace {

// One bool guard: how to make one, the switch it changes, and whether it restores (nests).
struct GuardRow {
  // Printed by the trace in the loop, so a failed check tells which guard it belongs to.
  const char* name;
  // The void pointer hides the guard's type, but the shared pointer keeps the deleter it was made
  // with, so resetting it still runs that guard's own destructor.
  std::function<std::shared_ptr<void>()> make;
  // Hands out a reference to the live switch, so each call reads its value at that moment.
  std::function<bool&()> field;
  bool nests;
};

// Each call of the returned function builds a new default-constructed guard, which lets one row
// supply both the outer and the inner one.
template <class Guard>
std::function<std::shared_ptr<void>()> Maker() {
  return [] { return std::make_shared<Guard>(); };
}

// A switch of the process-wide record, or one of the calling thread.
template <bool ArxData::*Field>
std::function<bool&()> Process() {
  // The return type must be spelled out: without it the lambda would return a copy of the switch,
  // which cannot bind to bool&.
  return []() -> bool& { return ArxData::Get().*Field; };
}
template <bool ArxThreadSwitches::*Field>
std::function<bool&()> Thread() {
  // The record is looked up at each call and not while the table is built, so the answer belongs
  // to the thread that asks.
  return []() -> bool& { return ArxThreadSwitches::Get().*Field; };
}

// Two rows share enableCommandStackAddNewObject, so a row has to leave its switch as it found it
// for the next one to start correctly.
const GuardRow kGuards[] = {
    {"CDisableAssertWrite", Maker<CDisableAssertWrite>(),
     Thread<&ArxThreadSwitches::enableAssertWrite>(), true},
    {"CDisableAssertRead", Maker<CDisableAssertRead>(),
     Thread<&ArxThreadSwitches::enableAssertRead>(), true},
    {"CDisableCloseOption", Maker<CDisableCloseOption>(),
     Thread<&ArxThreadSwitches::enableCloseOption>(), true},
    {"CDisablOpenNotify", Maker<CDisablOpenNotify>(),
     Thread<&ArxThreadSwitches::enableOpenNotify>(), true},
    {"CDisableOpenProtect", Maker<CDisableOpenProtect>(),
     Thread<&ArxThreadSwitches::disableOpenProtect>(), true},
    {"CDesableNodifyObjectModify", Maker<CDesableNodifyObjectModify>(),
     Thread<&ArxThreadSwitches::disableNotifyObjectModify>(), true},
    {"CDesablenvisibleToSpace", Maker<CDesablenvisibleToSpace>(),
     Thread<&ArxThreadSwitches::enableInvisibleToSpace>(), true},
    {"CDisableCommandStackAddNewObjectOption", Maker<CDisableCommandStackAddNewObjectOption>(),
     Thread<&ArxThreadSwitches::enableCommandStackAddNewObject>(), true},
    {"CSetCommandStackAddNewObjectOption", Maker<CSetCommandStackAddNewObjectOption>(),
     Thread<&ArxThreadSwitches::enableCommandStackAddNewObject>(), true},
    {"CDisableSetDefValForAddObject", Maker<CDisableSetDefValForAddObject>(),
     Thread<&ArxThreadSwitches::enableSetDefValForAddObject>(), true},
    {"KvSetBlockintersectBlock", Maker<KvSetBlockintersectBlock>(),
     Process<&ArxData::blockIntersectBlock>(), true},
    {"KvSetDisplayBlockOnClosedLayer", Maker<KvSetDisplayBlockOnClosedLayer>(),
     Process<&ArxData::displayBlockOnClosedLayer>(), true},
    {"KvSetWorddrawBlockAttrib", Maker<KvSetWorddrawBlockAttrib>(),
     Process<&ArxData::worddrawBlockAttrib>(), true},
    {"KvSetFastReading", Maker<KvSetFastReading>(), Process<&ArxData::fastReading>(), false},
    {"KvSetCallReadOpt", Maker<KvSetCallReadOpt>(), Process<&ArxData::callReadOpt>(), false},
    {"CKvFastIntersectWith", Maker<CKvFastIntersectWith>(), Process<&ArxData::fastIntersectWith>(),
     false},
    {"KvSetDraging", Maker<KvSetDraging>(), Process<&ArxData::draging>(), false},
    {"CDisabledBrowseAssert_QyDbDimension_transformBy",
     Maker<CDisabledBrowseAssert_QyDbDimension_transformBy>(),
     Process<&ArxData::dimTransformByBrowseAssertDisabled>(), false},
    {"CDisableHandleAlloc", Maker<CDisableHandleAlloc>(), Process<&ArxData::disableHandleAlloc>(),
     false},
};

// Expected values for a fixed row that starts at false: true with the outer guard, true with the
// inner, false once the inner ends, and still false after the outer. A nesting row stays true
// until the outer one ends.
TEST(KvArxGuards, NestedGuardsRestoreOrEndTheirSwitch) {
  for (const GuardRow& row : kGuards) {
    SCOPED_TRACE(row.name);
    const bool start = row.field();
    auto outer = row.make();
    const bool changed = row.field();
    // Only a change is asked for, not a direction, because some guards clear an enable switch and
    // others set a disable switch.
    EXPECT_NE(changed, start);
    {
      auto inner = row.make();
      // The inner guard must write the same value again; one that toggled would fail here.
      EXPECT_EQ(row.field(), changed);
    }
    // A saving guard leaves the outer effect in place; a fixed one has ended it.
    EXPECT_EQ(row.field(), row.nests ? changed : false);
    outer.reset();
    EXPECT_EQ(row.field(), start);
  }
}

// The addresses of the three locals merely serve as distinct handles. The guard installs nothing
// itself: it remembers the handle current at its construction, here first for the outer and second
// for the inner.
TEST(KvArxGuards, LocalResourcePutsTheSavedHandleBack) {
  int first = 0, second = 0, third = 0;
  AfxSetResourceHandle(&first);
  {
    CLocalResource outer;
    AfxSetResourceHandle(&second);
    {
      CLocalResource inner;
      AfxSetResourceHandle(&third);
    }
    EXPECT_EQ(AfxGetResourceHandle(), &second);
  }
  EXPECT_EQ(AfxGetResourceHandle(), &first);
  // The handle still points at a local of this test, so it is cleared before that local goes away.
  AfxSetResourceHandle(nullptr);
}

TEST(KvArxGuards, CopiesPutTheSameSavedValueBack) {
  ArxThreadSwitches& data = ArxThreadSwitches::Get();
  {
    // Held by pointer so that the original can end before its copy; plain locals would end in the
    // reverse order.
    auto guard = std::make_unique<CDisableAssertRead>();
    // The switch is already false here, so a copy that read it afresh would save false and leave
    // it off at its end. It has to take over the saved true.
    CDisableAssertRead copy(*guard);
    guard.reset();
    // The original's end restores the switch although the copy is still alive: a copy does not
    // prolong the effect.
    EXPECT_TRUE(data.enableAssertRead);
  }
  EXPECT_TRUE(data.enableAssertRead);
}

#ifndef KV_SERVER_FAMILY
// While an animation runs outside its frame drawing, the close-processing guard leaves the
// switch alone at both ends, also when something else changed it in between; a guard that
// acted puts its saved value back even if the animation started meanwhile.
TEST(KvArxGuards, CloseOptionGuardStandsAsideWhileAnAnimationRuns) {
  ArxThreadSwitches& data = ArxThreadSwitches::Get();
  KvAnimationStatus* status = KvAnimationStatus::Instance();
  // Everything below relies on the switch being on, so the test stops here before it touches the
  // shared animation status.
  ASSERT_TRUE(data.enableCloseOption);
  status->SetAnimation(true);
  {
    CDisableCloseOption idle;
    EXPECT_TRUE(data.enableCloseOption);
    // Changed by hand while the idle guard lives; if its end wrote anything back, the next check
    // would find true.
    data.enableCloseOption = false;
  }
  EXPECT_FALSE(data.enableCloseOption);
  data.enableCloseOption = true;

  // The frame drawing of the animation runs the checks: the guard acts.
  status->SetDrawFrame(true);
  {
    CDisableCloseOption outer;
    EXPECT_FALSE(data.enableCloseOption);
    status->SetDrawFrame(false);
    {
      // Made after frame drawing stopped, so this one stands aside, and the false seen around it
      // is still the outer guard's.
      CDisableCloseOption inner;
      EXPECT_FALSE(data.enableCloseOption);
    }
    EXPECT_FALSE(data.enableCloseOption);
  }
  EXPECT_TRUE(data.enableCloseOption);
  // The status is shared by the process; left on, it would keep later close-processing guards from
  // acting.
  status->SetAnimation(false);
}
#endif

TEST(KvArxGuards, DimensionDragStatusPairNests) {
  ArxData& data = ArxData::Get();
  {
    CSetDimDragStatus outer(2, 1);
    {
      // Both numbers differ from the outer pair, so a guard that saved only one of them would be
      // caught. The outer pair alone would not show it, as its second number equals the starting
      // 1.
      CSetDimDragStatus inner(3, 0);
      EXPECT_EQ(data.dimDragStatusFirst, 3);
      EXPECT_EQ(data.dimDragStatusSecond, 0);
    }
    EXPECT_EQ(data.dimDragStatusFirst, 2);
    EXPECT_EQ(data.dimDragStatusSecond, 1);
  }
  EXPECT_EQ(data.dimDragStatusFirst, 0);
  EXPECT_EQ(data.dimDragStatusSecond, 1);
}

TEST(KvArxGuards, RegenTimeOutWatchAndItsReturnFlag) {
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  KvOutTimeControl expired(0, true);
  KvOutTimeControl disabled(100000, false);
  {
    CSetRegenTimeOut guard(&disabled);
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  }
  {
    CSetRegenTimeOut guard(&expired);
    // Waits until the control itself reports the time as over, so the check below does not depend
    // on how fast the clock moves.
    while (!expired.isOutTime()) {
    }
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOut());
    // Running out of time does not set the return flag; that takes the explicit call below.
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOutReturn());
    CSetRegenTimeOut::setTimeOutReturn();
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOutReturn());
  }
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOutReturn());
  // The guard's end must also drop the pointer, since the watched control is a local of this test.
  EXPECT_EQ(ArxThreadSwitches::Get().regenTimeOutControl, nullptr);
}

TEST(KvArxGuards, ServerModeAndViewRecordCloseEvent) {
  // The base library's server mode follows the guard on the desktop.
  const auto baseServerMode = [] {
#ifdef KV_SERVER_FAMILY
    // In this build both checks ask the same function, so only the desktop build compares two
    // separate answers.
    return CEnableServeMode::isServerMode();
#else
    return Kv::isServerMode();
#endif
  };
  EXPECT_FALSE(CEnableServeMode::isServerMode());
  EXPECT_FALSE(baseServerMode());
  {
    CEnableServeMode outer;
    {
      CEnableServeMode inner;
      EXPECT_TRUE(CEnableServeMode::isServerMode());
      EXPECT_TRUE(baseServerMode());
    }
    // The inner guard's end must not switch the mode off while the outer one is alive.
    EXPECT_TRUE(CEnableServeMode::isServerMode());
    EXPECT_TRUE(baseServerMode());
  }
  EXPECT_FALSE(CEnableServeMode::isServerMode());
  EXPECT_FALSE(baseServerMode());

  EXPECT_FALSE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
  {
    CTempDisableQyDbAbstractViewTableRecordCloseEvent outer;
    { CTempDisableQyDbAbstractViewTableRecordCloseEvent inner; }
    // The inner guard has already come and gone, so one that simply cleared the mark at its end
    // would fail here.
    EXPECT_TRUE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
  }
  EXPECT_FALSE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
}

}  // namespace

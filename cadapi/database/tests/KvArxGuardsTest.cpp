// Scoped option guards: saving guards nest, fixed guards end the effect at the inner end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/KvOutTimeControl.h"
#include "cadapi/database/KvArxGuards.h"
#include "platform/win/Module.h"
#ifndef KV_SERVER_FAMILY
#include "base/KvBaseDll.h"
#include "kernel/desktop/KvAnimationStatus.h"
#endif

namespace {

// One bool guard: how to make one, the switch it changes, and whether it restores (nests).
struct GuardRow {
  const char* name;
  std::function<std::shared_ptr<void>()> make;
  bool ArxData::*field;
  bool nests;
};

template <class Guard>
std::function<std::shared_ptr<void>()> Maker() {
  return [] { return std::make_shared<Guard>(); };
}

const GuardRow kGuards[] = {
    {"CDisableAssertWrite", Maker<CDisableAssertWrite>(), &ArxData::enableAssertWrite, true},
    {"CDisableAssertRead", Maker<CDisableAssertRead>(), &ArxData::enableAssertRead, true},
    {"CDisableCloseOption", Maker<CDisableCloseOption>(), &ArxData::enableCloseOption, true},
    {"CDisablOpenNotify", Maker<CDisablOpenNotify>(), &ArxData::enableOpenNotify, true},
    {"CDisableOpenProtect", Maker<CDisableOpenProtect>(), &ArxData::disableOpenProtect, true},
    {"CDesableNodifyObjectModify", Maker<CDesableNodifyObjectModify>(),
     &ArxData::disableNotifyObjectModify, true},
    {"CDesablenvisibleToSpace", Maker<CDesablenvisibleToSpace>(), &ArxData::enableInvisibleToSpace,
     true},
    {"CDisableCommandStackAddNewObjectOption", Maker<CDisableCommandStackAddNewObjectOption>(),
     &ArxData::enableCommandStackAddNewObject, true},
    {"CSetCommandStackAddNewObjectOption", Maker<CSetCommandStackAddNewObjectOption>(),
     &ArxData::enableCommandStackAddNewObject, true},
    {"CDisableSetDefValForAddObject", Maker<CDisableSetDefValForAddObject>(),
     &ArxData::enableSetDefValForAddObject, true},
    {"KvSetBlockintersectBlock", Maker<KvSetBlockintersectBlock>(), &ArxData::blockIntersectBlock,
     true},
    {"KvSetDisplayBlockOnClosedLayer", Maker<KvSetDisplayBlockOnClosedLayer>(),
     &ArxData::displayBlockOnClosedLayer, true},
    {"KvSetWorddrawBlockAttrib", Maker<KvSetWorddrawBlockAttrib>(), &ArxData::worddrawBlockAttrib,
     true},
    {"KvSetFastReading", Maker<KvSetFastReading>(), &ArxData::fastReading, false},
    {"KvSetCallReadOpt", Maker<KvSetCallReadOpt>(), &ArxData::callReadOpt, false},
    {"CKvFastIntersectWith", Maker<CKvFastIntersectWith>(), &ArxData::fastIntersectWith, false},
    {"KvSetDraging", Maker<KvSetDraging>(), &ArxData::draging, false},
    {"CDisabledBrowseAssert_QyDbDimension_transformBy",
     Maker<CDisabledBrowseAssert_QyDbDimension_transformBy>(),
     &ArxData::dimTransformByBrowseAssertDisabled, false},
    {"CDisableHandleAlloc", Maker<CDisableHandleAlloc>(), &ArxData::disableHandleAlloc, false},
};

TEST(KvArxGuards, NestedGuardsRestoreOrEndTheirSwitch) {
  ArxData& data = ArxData::Get();
  for (const GuardRow& row : kGuards) {
    SCOPED_TRACE(row.name);
    const bool start = data.*row.field;
    auto outer = row.make();
    const bool changed = data.*row.field;
    EXPECT_NE(changed, start);
    {
      auto inner = row.make();
      EXPECT_EQ(data.*row.field, changed);
    }
    // A saving guard leaves the outer effect in place; a fixed one has ended it.
    EXPECT_EQ(data.*row.field, row.nests ? changed : false);
    outer.reset();
    EXPECT_EQ(data.*row.field, start);
  }
}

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
  AfxSetResourceHandle(nullptr);
}

TEST(KvArxGuards, CopiesPutTheSameSavedValueBack) {
  ArxData& data = ArxData::Get();
  {
    auto guard = std::make_unique<CDisableAssertRead>();
    CDisableAssertRead copy(*guard);
    guard.reset();
    EXPECT_TRUE(data.enableAssertRead);
  }
  EXPECT_TRUE(data.enableAssertRead);
}

#ifndef KV_SERVER_FAMILY
// While an animation runs outside its frame drawing, the close-processing guard leaves the
// switch alone at both ends, also when something else changed it in between; a guard that
// acted puts its saved value back even if the animation started meanwhile.
TEST(KvArxGuards, CloseOptionGuardStandsAsideWhileAnAnimationRuns) {
  ArxData& data = ArxData::Get();
  KvAnimationStatus* status = KvAnimationStatus::Instance();
  ASSERT_TRUE(data.enableCloseOption);
  status->SetAnimation(true);
  {
    CDisableCloseOption idle;
    EXPECT_TRUE(data.enableCloseOption);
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
      CDisableCloseOption inner;
      EXPECT_FALSE(data.enableCloseOption);
    }
    EXPECT_FALSE(data.enableCloseOption);
  }
  EXPECT_TRUE(data.enableCloseOption);
  status->SetAnimation(false);
}
#endif

TEST(KvArxGuards, DimensionDragStatusPairNests) {
  ArxData& data = ArxData::Get();
  {
    CSetDimDragStatus outer(2, 1);
    {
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
    while (!expired.isOutTime()) {
    }
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOut());
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOutReturn());
    CSetRegenTimeOut::setTimeOutReturn();
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOutReturn());
  }
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOutReturn());
  EXPECT_EQ(ArxData::Get().regenTimeOutControl, nullptr);
}

TEST(KvArxGuards, ServerModeAndViewRecordCloseEvent) {
  // The base library's server mode follows the guard on the desktop.
  const auto baseServerMode = [] {
#ifdef KV_SERVER_FAMILY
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
    EXPECT_TRUE(CEnableServeMode::isServerMode());
    EXPECT_TRUE(baseServerMode());
  }
  EXPECT_FALSE(CEnableServeMode::isServerMode());
  EXPECT_FALSE(baseServerMode());

  EXPECT_FALSE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
  {
    CTempDisableQyDbAbstractViewTableRecordCloseEvent outer;
    { CTempDisableQyDbAbstractViewTableRecordCloseEvent inner; }
    EXPECT_TRUE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
  }
  EXPECT_FALSE(CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable());
}

}  // namespace

// Regenerating a space: lines, arcs and texts become graph units of the document's display,
// coloured through their layers; progress from 5000 entities; the time-out polled every 501
// entities; the display-object limit; frozen layers; extra entities behind the others.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/core/KvOutTimeControl.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/CInformationFaceObserver.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/CodePage.h"

namespace {

using SpaceRegen = RegenTest;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

TEST_F(SpaceRegen, LinesArcsAndTextsBecomeUnitsColouredThroughTheirLayers) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  const QyDbObjectId blue = AddLayer(_T("BLUE"), 5);
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}), red);
  const QyDbObjectId arc = Add(new RegenArc({50, 40}, 20, 0.0, 3.0), blue);
  const QyDbObjectId text = Add(new RegenText({20, 60}, 5), blue, 3);
  const QyDbObjectId byBlock = Add(new RegenLine({10, 20}, {90, 20}), red, 0);
  {
    FontManagerScope fonts;
    ASSERT_TRUE(RegenModelSpace());
  }
  EXPECT_EQ(EntitiesShown(), 4u);
  struct Row {
    QyDbObjectId id;
    uint32_t rgb;
  };
  // By layer through the layer's colour; a colour of its own; by block outside any block
  // reference draws white.
  for (const Row& row :
       {Row{line, kRed}, Row{arc, kBlue}, Row{text, kGreen}, Row{byBlock, 0xFFFFFFu}}) {
    const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(row.id);
    ASSERT_FALSE(units.empty());
    for (SpaceData::stuGraphUnit* u : units) EXPECT_EQ(UnitRgb(u), row.rgb);
    // The document's own display: every entity's control keeps its units.
    KvEntityDisplayDataControl* control =
        KvEntityDisplayDataControl::Of(QyDbEntity::cast(row.id.record()->object));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetDisplayData(), units.front());
    EXPECT_EQ(control->GetDisplayHandle(), display);
  }
  // A layer's new colour reaches its entities at the next regeneration.
  {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(red, QyDb::kForWrite);
    QyCmColor color;
    color.setColorIndex(3);
    layer->setColor(color);
  }
  ASSERT_TRUE(RegenModelSpace());
  for (SpaceData::stuGraphUnit* u : UnitsOf(line)) EXPECT_EQ(UnitRgb(u), kGreen);
}

// A stand-in for a block reference: its block's entities (held here, outside the database)
// are drawn inside it, so that what they take by block comes from the reference.
class RegenInsert : public RegenLine {
 public:
  bool worldDraw(QyGiWorldDraw* draw) override {
    QyGiSubEntityTraitsImp* traits = static_cast<QyGiWorldDrawImp*>(draw)->subEntityTraitsImp();
    traits->UpdateLineGraphProperty();
    CDisplayParam reference = traits->GetDisplayParam();
    traits->SetParent(&reference);
    for (QyDbEntity* entity : block) {
      traits->setEntityTraits(entity, false);
      entity->worldDraw(draw);
    }
    traits->SetParent(nullptr);
    return true;
  }
  ~RegenInsert() override {
    for (QyDbEntity* entity : block) delete entity;
  }
  std::vector<QyDbEntity*> block;
};

TEST_F(SpaceRegen, ByBlockInsideAReferenceFollowsTheReferenceLayersCell) {
  const QyDbObjectId layer = AddLayer(_T("REF"), 1);
  auto* insert = new RegenInsert();
  auto* inner = new RegenLine({10, 10}, {90, 10});
  inner->setColorIndex(0);
  insert->block.push_back(inner);
  const QyDbObjectId id = Add(insert, layer);
  ASSERT_TRUE(RegenModelSpace());
  ASSERT_FALSE(UnitsOf(id).empty());
  for (SpaceData::stuGraphUnit* u : UnitsOf(id)) EXPECT_EQ(UnitRgb(u), kRed);
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForWrite);
    QyCmColor color;
    color.setColorIndex(5);
    record->setColor(color);
  }
  ASSERT_TRUE(RegenModelSpace());
  for (SpaceData::stuGraphUnit* u : UnitsOf(id)) EXPECT_EQ(UnitRgb(u), kBlue);
}

TEST_F(SpaceRegen, FrozenLayersAreLeftOutAndTheirUnitsForgotten) {
  const QyDbObjectId layer = AddLayer(_T("COLD"), 1);
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}), layer);
  const QyDbObjectId other = Add(new RegenLine({10, 30}, {90, 30}));
  ASSERT_TRUE(RegenModelSpace());
  ASSERT_FALSE(UnitsOf(line).empty());
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForWrite);
    record->setIsFrozen(true);
  }
  ASSERT_TRUE(RegenModelSpace());
  EXPECT_TRUE(UnitsOf(line).empty());
  EXPECT_FALSE(UnitsOf(other).empty());
  EXPECT_EQ(
      KvEntityDisplayDataControl::Of(QyDbEntity::cast(line.record()->object))->GetDisplayData(),
      nullptr);
}

TEST_F(SpaceRegen, ASpaceThatDoesNotOpenLeavesTheDisplayAlone) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  ASSERT_TRUE(RegenModelSpace());
  QyDbObjectId notASpace = line;
  EXPECT_FALSE(KvBulidSpaceDataOpt::Do(display, notASpace, nullptr, false, false, 0.0));
  QyDbObjectId none;
  EXPECT_FALSE(KvBulidSpaceDataOpt::Do(display, none, nullptr, false, false, 0.0));
  EXPECT_FALSE(UnitsOf(line).empty());
}

TEST_F(SpaceRegen, ExtraEntitiesAreDrawnBehindEverythingElse) {
  const QyDbObjectId block = AddBlock(_T("ELSEWHERE"));
  const QyDbObjectId inSpace = Add(new RegenLine({10, 10}, {90, 10}));
  const QyDbObjectId extra = Add(new RegenLine({10, 50}, {90, 50}), QyDbObjectId(), 256, block);
  QyArray<QyDbObjectId> extras;
  extras.append(extra);
  QyDbObjectId space = db->modelSpace();
  ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, &extras, false, false, 0.0));
  ASSERT_FALSE(UnitsOf(extra).empty());
  for (SpaceData::stuGraphUnit* u : UnitsOf(extra))
    EXPECT_EQ(u->flags & SpaceData::kDisplayOrderMask, 0u);
  ASSERT_FALSE(UnitsOf(inSpace).empty());
  EXPECT_NE(UnitsOf(inSpace).front()->flags & SpaceData::kDisplayOrderMask, 0u);
}

// Every notice the document's information face gives its host.
class RecordingObserver : public CInformationFaceObserver {
 public:
  explicit RecordingObserver(std::vector<stuInformationFaceInfo>* seen,
                             std::vector<std::string>* tips)
      : m_seen(seen), m_tips(tips) {}
  void OnNotify(const stuInformationFaceInfo& info) override {
    m_seen->push_back(info);
    m_tips->push_back(info.tipText != nullptr ? info.tipText : "");
  }

 private:
  std::vector<stuInformationFaceInfo>* m_seen;
  std::vector<std::string>* m_tips;
};

TEST_F(SpaceRegen, ProgressIsShownFromFiveThousandEntitiesInThirtySteps) {
  std::vector<stuInformationFaceInfo> seen;
  std::vector<std::string> tips;
  doc->GetInformationFace()->SetObserver(new RecordingObserver(&seen, &tips));
  for (int i = 0; i < 4999; ++i) Add(new RegenLine({1, 1}, {2, 2}));
  ASSERT_TRUE(RegenModelSpace());
  EXPECT_TRUE(seen.empty());
  Add(new RegenLine({1, 1}, {2, 2}));
  ASSERT_TRUE(RegenModelSpace());
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(tips.front(), WinWideToMultiByte(KvBulidSpaceDataOpt::kRegenTip));
  EXPECT_EQ(seen.front().showProgressBar, 1);
  EXPECT_EQ(seen.front().showRange, 30u);
  EXPECT_EQ(seen.front().showPos, 0u);
  // One step every 5000 / 30 = 166 entities, then the reset.
  EXPECT_EQ(seen.size(), 1u + 5000u / 166u + 1u);
  EXPECT_EQ(seen[seen.size() - 2].showPos, 5000u / 166u);
  EXPECT_EQ(seen.back().showProgressBar, 0);
  EXPECT_EQ(EntitiesShown(), 5000u);
}

TEST_F(SpaceRegen, AnExpiredTimeOutStopsBeforeThe501stEntity) {
  for (int i = 0; i < 1200; ++i) Add(new RegenLine({1, 1}, {2, 2}));
  KvOutTimeControl clock(0, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    CSetRegenTimeOut watch(&clock);
    ASSERT_TRUE(RegenModelSpace());
    EXPECT_TRUE(CSetRegenTimeOut::s_isTimeOuReturn);
  }
  EXPECT_EQ(EntitiesShown(), 500u);
  // Without a watch the whole space is drawn.
  ASSERT_TRUE(RegenModelSpace());
  EXPECT_EQ(EntitiesShown(), 1200u);
  EXPECT_FALSE(CSetRegenTimeOut::s_isTimeOuReturn);
}

// The host's message box, recording what it is shown.
class RecordingHost : public IKvArx {
 public:
  int ShowMessageBox(LPCTSTR text, UINT type, HWND parent) override {
    texts.push_back(CString(text));
    types.push_back(type);
    parents.push_back(parent);
    return 1;
  }
  std::vector<CString> texts;
  std::vector<UINT> types;
  std::vector<HWND> parents;
};

TEST_F(SpaceRegen, TheDisplayObjectLimitStopsAfterItIsPassedWhenAHostCanSaySo) {
  for (int i = 0; i < 1100; ++i) Add(new RegenLine({1, 1}, {2, 2}));
  RecordingHost host;
  IKvArx* savedHost = ArxData::Get().arxCallback;
  const int savedLimit = ArxData::Get().limitDisplayObjectNumber;
  struct Row {
    int limit;
    bool host;
    size_t shown;
    size_t messages;
  };
  // One unit per line: the 1002nd line passes a limit of 1001; 1000 and below is no limit;
  // without a host nothing stops.
  const Row rows[] = {{1001, true, 1002, 1}, {1000, true, 1100, 1}, {1001, false, 1100, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.limit);
    ArxData::Get().limitDisplayObjectNumber = row.limit;
    ArxData::Get().arxCallback = row.host ? &host : nullptr;
    ASSERT_TRUE(RegenModelSpace());
    EXPECT_EQ(EntitiesShown(), row.shown);
    EXPECT_EQ(host.texts.size(), row.messages);
  }
  ArxData::Get().arxCallback = savedHost;
  ArxData::Get().limitDisplayObjectNumber = savedLimit;
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0], CString(L"打开图元数据超过设定值，建议用CAD应用软件打开"));
  EXPECT_EQ(host.types[0], 0u);
  EXPECT_EQ(host.parents[0], nullptr);
}

TEST_F(SpaceRegen, AListOfIdsLeavesOutFrozenLayersAndShowsNoProgressBelowFiveThousand) {
  std::vector<stuInformationFaceInfo> seen;
  std::vector<std::string> tips;
  doc->GetInformationFace()->SetObserver(new RecordingObserver(&seen, &tips));
  const QyDbObjectId cold = AddLayer(_T("COLD"), 1, true);
  QyArray<QyDbObjectId> ids;
  {
    // Not drawn as they close, so that no control holds units.
    CNoAutoUpdateGraphicsManager off(db.get());
    for (int i = 0; i < 19; ++i) ids.append(Add(new RegenLine({1, 1}, {50, 50})));
    ids.append(Add(new RegenLine({1, 1}, {50, 50}), cold));
  }
  ASSERT_EQ(EntitiesShown(), 0u);
  ASSERT_TRUE(KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display, doc, db.get(), 2000,
                                                                 -1000.0, 1.0, false, -1.0));
  EXPECT_EQ(EntitiesShown(), 19u);
  EXPECT_TRUE(seen.empty());
  // A list build keeps no units for the entities.
  EXPECT_EQ(
      KvEntityDisplayDataControl::Of(QyDbEntity::cast(ids[0].record()->object))->GetDisplayData(),
      nullptr);
}

}  // namespace

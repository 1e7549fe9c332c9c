#pragma once
// What the builder tests share: a display handle whose document-to-logic map is a plain
// scaling by 1024 about the centre of the logic square, builders that expose their protected
// steps, and readers of the units and vertex buffers a builder leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"

namespace buildertest {

// Logic units per document unit, and the logic image of the document origin.
constexpr double kScale = 1024.0;
constexpr double kCentre = 536870912.0;  // 2^29

inline double L(double documentValue) { return documentValue * kScale + kCentre; }
inline double D(double logicValue) { return (logicValue - kCentre) / kScale; }

// The builder with its protected steps in reach.
class TestBuilder : public GraphUnitOpt {
 public:
  TestBuilder(void* handle, bool mode) : GraphUnitOpt(handle, mode) {}

  using GraphUnitOpt::CreateComplexDashedLines;
  using GraphUnitOpt::CreateDashedArc;
  using GraphUnitOpt::CreateDashedCircle;
  using GraphUnitOpt::CreateDisperseArc;
  using GraphUnitOpt::CreateDisperseCircle;
  using GraphUnitOpt::CreateQuarteredDisperseCircle;
  using GraphUnitOpt::GetLinesExtents;
  using GraphUnitOpt::IsCreateDashed;

  // Units handed over by a builder that does not store in the space data.
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override { received.push_back(unit); }
  std::vector<SpaceData::stuGraphUnit*> received;
};

// One segment of a line buffer, in logic coordinates.
struct Seg {
  float x1, y1, x2, y2;
};

// A display handle (no view, no table) with the simple map, display parameters and a builder.
class BuilderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = KvDisplay::InitDisplay(nullptr, nullptr);
    QyGeMatrix3d m = QyGeMatrix3d::scaling(kScale);
    m(0, 3) = kCentre;
    m(1, 3) = kCentre;
    View()->SetDToL(m);
    param.color.value = 0xFF102030u;
    param.layer = 5;
    builder = new TestBuilder(handle, true);
    builder->SetDisplayParam(&param);
  }
  void TearDown() override {
    // Units of a builder without space data storage are the test's to release.
    for (SpaceData::stuGraphUnit* unit : builder->received) {
      SpaceData::FreePropDataEx(unit->data, static_cast<int>(unit->flags));
      MemPoolAlloc::deallocate(unit, SpaceData::c_uiGraphUnitSize);
    }
    delete builder;
    KvDisplay::Release(handle);
  }

  // A builder of the same handle that hands its units over instead of storing them.
  void UseReceivingBuilder() {
    delete builder;
    builder = new TestBuilder(handle, false);
    builder->SetDisplayParam(&param);
  }

  SpaceData* Space() const { return KvDisplay::TraitsSearchSpace(handle); }
  KvViewData* View() const { return KvDisplay::ViewData(handle); }

  // Every unit of the space data, in no particular order.
  std::vector<SpaceData::stuGraphUnit*> Units() const {
    std::vector<SpaceData::stuGraphUnit*> chains;
    Space()->GetAll(chains);
    std::vector<SpaceData::stuGraphUnit*> units;
    for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext)
      units.push_back(u);
    return units;
  }

  // The only unit of the space data (a failure when there is not exactly one).
  SpaceData::stuGraphUnit* OnlyUnit() const {
    const std::vector<SpaceData::stuGraphUnit*> units = Units();
    EXPECT_EQ(units.size(), 1u);
    return units.size() == 1 ? units[0] : nullptr;
  }

  static KvGraphUnitBase* KindOf(const SpaceData::stuGraphUnit* unit) {
    if (unit == nullptr || SpaceData::KindOf(unit->flags) != SpaceData::kKindGraphUnitObject)
      return nullptr;
    return static_cast<KvGraphUnitBase*>(unit->data);
  }

  // The segments of every 2d line buffer of the unit's kind, buffer by buffer.
  static std::vector<std::vector<Seg>> LineBuffers(const SpaceData::stuGraphUnit* unit) {
    std::vector<std::vector<Seg>> out;
    KvGraphUnitBase* kind = KindOf(unit);
    if (kind == nullptr) return out;
    for (KvVBOObject* buffer : kind->GetVboList()) {
      auto* lines = dynamic_cast<KvVBORun<KvVBO::_kvV2F_C4B>*>(buffer);
      if (lines == nullptr || lines->GetType() != 1) continue;
      const KvVBO::_kvV2F_C4B* v = lines->RunVertices();
      std::vector<Seg> segs;
      for (uint64_t i = 0; i + 1 < lines->VertexCount(); i += 2)
        segs.push_back({v[i].x, v[i].y, v[i + 1].x, v[i + 1].y});
      out.push_back(segs);
    }
    return out;
  }

  static std::vector<Seg> AllSegments(const SpaceData::stuGraphUnit* unit) {
    std::vector<Seg> all;
    for (const std::vector<Seg>& b : LineBuffers(unit)) all.insert(all.end(), b.begin(), b.end());
    return all;
  }

  // Buffers of the unit's kind by format code.
  static int CountBuffers(const SpaceData::stuGraphUnit* unit, int16_t format) {
    KvGraphUnitBase* kind = KindOf(unit);
    int n = 0;
    if (kind != nullptr)
      for (KvVBOObject* buffer : kind->GetVboList()) n += buffer->GetType() == format ? 1 : 0;
    return n;
  }

  void* handle = nullptr;
  Kv::stuDisplayParam param;
  TestBuilder* builder = nullptr;
};

// The runs of a dashed property as (count, points) and their release.
struct RunView {
  uint32_t count;
  const uint32_t* x;
  const uint32_t* y;
};

template <class Run>
std::vector<RunView> RunsOf(const Run* first) {
  std::vector<RunView> runs;
  for (const Run* r = first; r != nullptr; r = r->next) runs.push_back({r->count, r->x, r->y});
  return runs;
}

}  // namespace buildertest

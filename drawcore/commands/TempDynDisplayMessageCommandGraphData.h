#pragma once
// The graphics of the one transient entity a temporary view command shows: graph units built
// on the document's display and drawn over the view with an XOR pen, so that drawing them again
// takes them off. They are never kept in a picture: the object stays in the display's list of
// unbuffered temporary objects for as long as it lives.
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class CDC;

class TempDynDisplayMessageCommandGraphData : public GraphUnitOpt,
                                              public KvTempDisplayObjectNoBuffer {
  KV_DECLARE_DYNAMIC(TempDynDisplayMessageCommandGraphData)

 public:
  explicit TempDynDisplayMessageCommandGraphData(void* displayHandle);
  TempDynDisplayMessageCommandGraphData(const TempDynDisplayMessageCommandGraphData&) = delete;
  TempDynDisplayMessageCommandGraphData& operator=(const TempDynDisplayMessageCommandGraphData&) =
      delete;
  // Frees every unit.
  ~TempDynDisplayMessageCommandGraphData() override;

  // Newest first.
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  // XOR-draws the units; nothing without a DC, units or view data.
  void Draw(CDC* dc) override;
  // Its units hold vertices of the display's pools, which a regeneration empties.
  void OnSpaceDataReset() override { Clear(); }
  // Every unit goes back to the pool.
  void Clear();
  size_t UnitCount() const { return m_units.size(); }
  // Whether the units are drawn with a dashed pen.
  void SetDash(bool dash) { m_dash = dash; }
  bool IsDash() const { return m_dash; }

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
  bool m_dash = false;
};

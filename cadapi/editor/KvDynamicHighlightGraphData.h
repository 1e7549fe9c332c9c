#pragma once
// The dynamic highlight: with the option on, the entity under a cursor that rested for the
// view's hover time is drawn once more over the drawing, so that the user sees which entity a
// click would hit. Its graph units live in one unbuffered temporary object per display.
// Desktop family only.
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class CDC;
class KvDocArx;

// The view's record: the entity highlighted now (null when none) and its document.
struct KvDynamicHighlight {
  virtual ~KvDynamicHighlight() = default;
  QyDbObjectId id;
  KvDocArx* document = nullptr;
};

class KvDynamicHighlightGraphData : public GraphUnitOpt, public KvTempDisplayObjectNoBuffer {
  KV_DECLARE_DYNAMIC(KvDynamicHighlightGraphData)

 public:
  explicit KvDynamicHighlightGraphData(void* displayHandle);
  KvDynamicHighlightGraphData(const KvDynamicHighlightGraphData&) = delete;
  KvDynamicHighlightGraphData& operator=(const KvDynamicHighlightGraphData&) = delete;
  ~KvDynamicHighlightGraphData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  // Draws the collected units, except while the host pans the view in real time.
  void Draw(CDC* dc) override;
  // Its units hold vertices of the display's pools, which a regeneration empties.
  void OnSpaceDataReset() override { Clear(); }
  bool isEmpty() const { return m_units.empty(); }
  size_t UnitCount() const { return m_units.size(); }
  // Every unit goes back to the pool.
  void Clear();

  // The display's highlight object; with create, made and appended when there is none.
  static KvDynamicHighlightGraphData* Get(void* displayHandle, bool create);

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
};

namespace Kv {
// The hover timer's check: when the option is on and the cursor is still at the point stored
// when the timer started, the first entity under it is highlighted, unless it is highlighted
// already.
void UpdateDynamicHighlight(KvDynamicHighlight& record, KvDocArx* document,
                            const QyGePoint3d& point);
// Forgets the highlighted entity and takes a shown highlight off the document's view.
void ClearDynamicHighlight(KvDynamicHighlight& record, KvDocArx* document);
}  // namespace Kv

#pragma once
// The interactive selection: a jig that asks for points until a pick, a window or a crossing
// has been made, Enter or a keyword ends the prompt, or it is cancelled. A point takes the
// topmost entity under the pick box; a point on empty space starts a rectangle, a window when
// dragged to the right of its first corner on the screen and a crossing when dragged to the
// left; Shift held down removes instead of adding. In a twisted view the pick box and the
// rectangle are square with the screen, and what is drawn is what is selected. Desktop family
// only.
#include <cstdint>
#include <map>
#include <set>

#include "cadapi/editor/KvSSGet.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class CDC;
class CKvLogicTree;
class CKvSSGetUserSelectJig;
class KvDocBase;

// The device rectangle of the rubber rectangle and whether it is a crossing.
struct KvSSGetFillRecord {
  int32_t minX = 0, minY = 0;
  int32_t maxX = 0, maxY = 0;
  int32_t crossing = 0;
};

// The rubber rectangle: nothing while its first corner is placed; then the rectangle, square
// with the view, from the first corner to the second, and a translucent fill of its inside.
class CKvSSGetUserSelectEntity : public QyDbEntity {
 public:
  CKvSSGetUserSelectEntity(CKvSSGetUserSelectJig* jig, KvDocBase* document)
      : m_jig(jig), m_document(document) {}
  bool worldDraw(QyGiWorldDraw* draw) override;

  // The four corners of the rectangle in world coordinates, in drawing order: the first
  // corner, then around.
  void Corners(QyGePoint2d corners[4]) const;
  // Whether the first corner lies right of the second on the screen.
  bool IsCrossing() const;

  // Fills the record's rectangle, cut to the drawing area of w x h pixels, translucent green
  // for a crossing and blue for a window. Acts only for the fill pass (`fill` set) of a
  // rectangle (`kind` 2); answers 1.
  static int FillRect(CDC* dc, int x1, int y1, int x2, int y2, int w, int h, int kind, void* brush,
                      bool outline, bool fill, uint32_t colour, const KvSSGetFillRecord* record);

  QyGePoint3d m_first;
  QyGePoint3d m_second;
  bool m_placingFirst = true;
  CKvSSGetUserSelectJig* m_jig;
  double m_rotation = 0.0;
  KvDocBase* m_document;
  // What the last drawing filled; valid while the second corner is dragged.
  KvSSGetFillRecord m_fill;
  bool m_hasFill = false;
};

class CKvSSGetUserSelectJig : public QyEdJig {
 public:
  explicit CKvSSGetUserSelectJig(KvDocBase* document);
  ~CKvSSGetUserSelectJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CKvSSGetUserSelectEntity*>(&m_entity); }

  struct Options {
    const TCHAR* prompt = nullptr;
    const TCHAR* rejection = nullptr;
    bool single = false;         // one pick or window ends it; a miss asks again
    bool continuing = true;      // without it the first change ends it
    bool lockedLayers = true;    // skip entities on locked layers
    bool unhighlight = true;     // take the highlight off at the end
    bool clearOnEscape = false;  // Escape empties a selection and asks again
    Kv::KvSSHighlightCallback callback = nullptr;
    void* callbackData = nullptr;
  };
  // Runs the prompts: 0 when the selection is made, -1 when nothing is selected, otherwise the
  // status that ended the prompt (a keyword number, -4 cancelled). The corners of the last
  // change go to the out points (the second may be null).
  int SelectLoop(const CKvLogicTree& filter, std::set<QyDbObjectId>& building,
                 std::map<QyDbObjectId, int32_t>& order, const Options& options, QyGePoint3d& first,
                 QyGePoint3d* second, KvSSGetSubEntity* subEntities);

  CKvSSGetUserSelectEntity& Entity() { return m_entity; }

 private:
  // Draws the fill of the rubber rectangle over the view.
  class FillOverlay : public KvTempDisplayObjectNoBuffer {
   public:
    FillOverlay(void* display, CKvSSGetUserSelectEntity* entity)
        : KvTempDisplayObjectNoBuffer(display), m_entity(entity) {}
    void Draw(CDC* dc) override;

   private:
    CKvSSGetUserSelectEntity* m_entity;
  };

  CKvSSGetUserSelectEntity m_entity;
};

namespace Kv {
// In ordered selection: ids of the old set missing from the new one leave the order map, ids
// new in the new set join it with the sequence number.
void SSSyncOrder(const std::set<QyDbObjectId>& before, const std::set<QyDbObjectId>& after,
                 std::map<QyDbObjectId, int32_t>& order, int32_t sequence);
// Takes the highlight off every entity of the building set, redraws, and empties the set and
// the order map.
void SSClearSelection(KvDocBase* document, std::set<QyDbObjectId>& building,
                      std::map<QyDbObjectId, int32_t>& order, KvSSHighlightCallback callback,
                      void* data, int32_t sequence);
// The interactive mode of the selection engine; `mode` is upper case and begins with "_".
int SSGetUserSelect(const CString& mode, const void* first, const void* second,
                    const CKvLogicTree& filter, int32_t name[2], QyGePoint3d& point1,
                    QyGePoint3d& point2, KvSSGetSubEntity* subEntities);
}  // namespace Kv

#pragma once
// What a client of the drawing library receives of a drawing's display: coloured segments and
// triangles batch by batch, three-dimensional entities that draw themselves, and the records of
// the drawn block references. A client derives from this class and overrides the four drawing
// operations; the static operations read and set the view of a control object.
#include <cstdint>
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/server/KvTypes.h"

class IKvDrawDisplayInterior;
class KvOcxObject;
class QyDbEntity;
struct stuBlockReferencePropery;

class IKvDrawDisplay {
 public:
  // From a block-record handle (0: the layout being shown) to the references drawn there.
  using BlockReferenceMap = std::map<unsigned long long, std::vector<stuBlockReferencePropery*>*>;

  // `limit` caps the primitives delivered, counted in vertices; -1 for none.
  explicit IKvDrawDisplay(int limit = -1);
  virtual ~IKvDrawDisplay();
  IKvDrawDisplay(const IKvDrawDisplay&) = delete;
  IKvDrawDisplay& operator=(const IKvDrawDisplay&) = delete;

  // Two points per segment, one colour per segment.
  virtual void drawLines(const std::vector<QyGePoint3d>& points,
                         const std::vector<KvGLColor4B>& colors, uint64_t layerHandle);
  // Three points per triangle, one colour per triangle.
  virtual void drawMesh(const std::vector<QyGePoint3d>& points,
                        const std::vector<KvGLColor4B>& colors, uint64_t layerHandle);
  virtual void drawEntity(QyDbEntity* entity, uint64_t layerHandle);
  // The map of every block reference collected; whoever keeps it sets the pointer to null,
  // otherwise it is released after the call.
  virtual void DrawBlockReferenceGraphUnit(BlockReferenceMap*& blockReferences);

  // The whole display of the control object's current layout and of its block definitions;
  // false when it has no display data.
  bool getDisplayData(KvOcxObject* control);
  // One entity's display; a null control means the active document's. False, with nothing
  // drawn, when the id names no entity.
  bool getEntityDisplayData(KvOcxObject* control, QyDbObjectId id);
  bool isMaxLimit() const;
  // 0 while the layout is delivered, the block record's handle while a block definition is.
  uint64_t getCurrentBlockRecHandle() const;

  // The logic-space corners of the view's rectangle and the twist of the active viewport.
  static bool getDisplayRange(KvOcxObject* control, QyGePoint3d& first, QyGePoint3d& second,
                              double& twist);
  // A null control means the active document's; 0 when the active viewport cannot be read.
  static double getViewTwist(KvOcxObject* control);
  static QyGeMatrix3d getDToLMatrix(KvOcxObject* control);
  static QyGeMatrix3d getLToWMatrix(KvOcxObject* control);
  static void setViewDataMatrix(KvOcxObject* control, const QyGeMatrix3d& dToL,
                                const QyGeMatrix3d& lToW);

 private:
  IKvDrawDisplayInterior* m_interior;
};

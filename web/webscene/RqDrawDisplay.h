#pragma once
// From the drawing's display to the browser: RqDrawDisplay turns what the display interface
// delivers into draw buffers; Rq::SendEntityToRender sends one entity's buffers; the display
// manager sends what a command changed and erased; the selection manager sends a picked
// entity; and the background entities make a whole background drawing into draw buffers.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <vector>

#include "server/drawcore/IKvDrawDisplay.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "web/webentity/RqDbEntities.h"
#include "web/webentity/RqEntityDrawBuffer.h"

class KvOcxObject;

class RqDrawDisplay : public IKvDrawDisplay {
 public:
  // `limit` as the display interface takes it (-1: none). With `background` set, segments and
  // triangles go into the set's compact 2-D buffers keyed by layer and block record, and block
  // references are kept; otherwise they go into the colour buffers by colour index.
  RqDrawDisplay(int limit, RqEntityDrawBuffers* buffers, bool background);
  ~RqDrawDisplay() override;

  void drawLines(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                 uint64_t layerHandle) override;
  void drawMesh(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                uint64_t layerHandle) override;
  void drawEntity(QyDbEntity* entity, uint64_t layerHandle) override;
  void DrawBlockReferenceGraphUnit(BlockReferenceMap*& blockReferences) override;
  // The database whose layers the display draws: the display names a layer by its id record,
  // the buffers' keys and the block references by the layer's handle. Other values pass as
  // they are.
  void setLayerDatabase(QyDbDatabase* database);
  // The drawing-to-logic matrix of the drawn view: the batches are in the view's logic
  // coordinates, and the placements of the drawing's own block references must end there too.
  void setPlacementView(const QyGeMatrix3d& drawingToLogic);
  // The same for the references standing in a block: the block's batches are in the logic
  // coordinates of the block's own display, its references' placements in its drawing ones.
  void setBlockPlacementView(uint64_t blockRecord, const QyGeMatrix3d& drawingToLogic);

 private:
  uint64_t handleOfLayer(uint64_t layer) const;

  RqEntityDrawBuffers* m_buffers;
  bool m_background;
  std::map<uint64_t, uint64_t> m_layerHandles;
  QyGeMatrix3d m_drawingToLogic;
  bool m_placeInView = false;
  std::map<uint64_t, QyGeMatrix3d> m_blockDrawingToLogic;
};

class RqBackgroundEntity : public RqDb3dEntity {
  QYRX_DECLARE_MEMBERS(RqBackgroundEntity)
 public:
  RqBackgroundEntity();
  // With a control object, one child that draws that control's whole drawing.
  explicit RqBackgroundEntity(KvOcxObject* ocx);
  ~RqBackgroundEntity() override;
  RqBackgroundEntity(const RqBackgroundEntity&) = delete;
  RqBackgroundEntity& operator=(const RqBackgroundEntity&) = delete;

  // The class's pseudo-constructor: an entity with no children.
  static QyRxObject* create();

  // Each child, in order, under its own key.
  bool OnCreate3D(RqEntityDrawBuffers* buffers) override;
  void clearChildren();
  // The entity owns the child from here on.
  void appendChild(RqDb3dEntity* child);
  const std::list<RqDb3dEntity*>& children() const { return m_children; }

 private:
  std::list<RqDb3dEntity*> m_children;
};

// A background entity's child: the whole drawing of one control object. Never in a database.
class Rq2dBackgroundEntity : public RqDb3dEntity {
 public:
  explicit Rq2dBackgroundEntity(KvOcxObject* ocx) : m_ocx(ocx) {}
  ~Rq2dBackgroundEntity() override;
  Rq2dBackgroundEntity(const Rq2dBackgroundEntity&) = delete;
  Rq2dBackgroundEntity& operator=(const Rq2dBackgroundEntity&) = delete;

  // False when the control has no display data.
  bool OnCreate3D(RqEntityDrawBuffers* buffers) override;

 private:
  KvOcxObject* m_ocx;
};

// Sends what a tracked command changed in the main drawing: each modified entity's buffers,
// then one packet with the erased entities' id indices.
class RqDisplayManagerImp : public RqDisplayManager {
 public:
  RqDisplayManagerImp() = default;
  ~RqDisplayManagerImp() override = default;
  void upDisplay() override;
};

class RqSelectManager {
 public:
  using Factory = std::function<RqSelectManager*()>;

  explicit RqSelectManager(uint32_t selection = 1) : m_selection(selection) {}
  RqSelectManager(const RqSelectManager&) = default;
  RqSelectManager& operator=(const RqSelectManager&) = default;
  virtual ~RqSelectManager() = default;

  static void init(bool create, Factory factory);
  static RqSelectManager* getInstance();
  static void destroyInstance();

  // The entity's display (at most 1000 vertices, then its extents box) as selection packets;
  // false when neither drawing holds the entity.
  bool select(const QyDbObjectId& id);
  uint32_t selection() const { return m_selection; }

 private:
  uint32_t m_selection;
};

namespace Rq {
// Draws the entity of the main drawing into fresh buffers and sends each non-empty colour
// buffer; the packet sizes are added to the total. True.
bool SendEntityToRender(const QyDbObjectId& id, uint32_t& total);
}  // namespace Rq

/*
 * Turns entities and whole drawings into draw buffers and sends the colour buffers to the browser
 * as packets. A caller makes the buffers, puts an RqDrawDisplay on them and starts a display call
 * of the base class, whose drawing overrides here fill the buffers. The layer map and the
 * placement matrices are read by those overrides, so they must be set before the display call.
 * Changed and picked entities are sent here once their display object is gone; a background
 * drawing is only left in the buffers its caller passed in.
 */
#include "web/webscene/RqDrawDisplay.h"

#include <map>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/view/KvViewData.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebDataTransferManager.h"
#include "web/webscene/KvWebSketch.h"
#include "web/webscene/RqSingleton.h"
#include "web/webscene/RqWebSocketSendBlob.h"

namespace {

RqSingletonState<RqSelectManager> g_selectManager;

int ColourIndex(const KvGLColor4B& colour) {
  // Red goes into the low byte and alpha is left out: r=1, g=2, b=3 gives 1 + 512 + 196608 =
  // 197121.
  return Kv::qyedRGB2Index(
      uint32_t(colour.c.r) | uint32_t(colour.c.g) << 8 | uint32_t(colour.c.b) << 16, true);
}

RqGePoint Narrow(const QyGePoint3d& point) {
  return RqGePoint(float(point.x), float(point.y), float(point.z));
}

bool TwoDimensional() {
  // Without a delegate the answer is false, so the buffers are then made for the 3-D mode.
  KvDrawAppDelegate* delegate = KvDrawAppDelegate::getInstance();
  return delegate != nullptr && delegate->is2dMode();
}

// Each non-empty colour buffer as one packet of the entity.
void SendColourBuffers(const RqEntityDrawBuffers& buffers, uint32_t idIndex, bool toSelect,
                       uint32_t selection, uint32_t& total) {
  for (const auto& [key, buffer] : buffers.getBuffers()) {
    if (buffer == nullptr || buffer->isEmpty()) continue;
    // A new blob for each buffer, so that no packet carries content of the one before.
    RqWebSocketSendBlob blob;
    if (toSelect) {
      blob.MakeDrawBufferToSelect(idIndex, buffer, selection);
    } else {
      blob.MakeDrawBuffer(idIndex, buffer);
    }
    total += blob.GetSize();
    KvWebDataTransferManager::getInstance()->SendDataPacket(&blob);
  }
}

}  // namespace

// --- RqDrawDisplay ---

RqDrawDisplay::RqDrawDisplay(int limit, RqEntityDrawBuffers* buffers, bool background)
    : IKvDrawDisplay(limit), m_buffers(buffers), m_background(background) {}

RqDrawDisplay::~RqDrawDisplay() = default;

void RqDrawDisplay::setLayerDatabase(QyDbDatabase* database) {
  // Emptied before the table is opened: when that fails, no handle of an earlier database remains
  // and handleOfLayer returns its argument unchanged.
  m_layerHandles.clear();
  QyDbSymbolTable* table = nullptr;
  if (database == nullptr || database->getLayerTable(table, QyDb::kForRead) != Qycore::eOk ||
      table == nullptr)
    return;
  QyDbSymbolTableIterator* iterator = nullptr;
  if (table->newIterator(iterator, true, true) == Qycore::eOk && iterator != nullptr) {
    for (; !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getRecordId(id) != Qycore::eOk || id.record() == nullptr) continue;
      // Keyed by the record's address, the value by which the display names a layer, so the map
      // holds only as long as those records stay where they are.
      m_layerHandles[static_cast<uint64_t>(reinterpret_cast<uintptr_t>(id.record()))] =
          id.handle().value();
    }
    // The iterator is the caller's to delete, and the table, opened for read above, has to be
    // closed on this path too, even if no iterator was made.
    delete iterator;
  }
  table->close();
}

void RqDrawDisplay::setPlacementView(const QyGeMatrix3d& drawingToLogic) {
  m_drawingToLogic = drawingToLogic;
  // Tells a matrix that was set from the default one; until then the drawing's own block
  // references keep the transform they came with.
  m_placeInView = true;
}

void RqDrawDisplay::setBlockPlacementView(uint64_t blockRecord,
                                          const QyGeMatrix3d& drawingToLogic) {
  // The key must be the value that later keys the block reference map, since
  // DrawBlockReferenceGraphUnit looks the matrix up by it. A second call for a block replaces its
  // matrix.
  m_blockDrawingToLogic[blockRecord] = drawingToLogic;
}

uint64_t RqDrawDisplay::handleOfLayer(uint64_t layer) const {
  const auto found = m_layerHandles.find(layer);
  return found != m_layerHandles.end() ? found->second : layer;
}

void RqDrawDisplay::drawLines(const std::vector<QyGePoint3d>& points,
                              const std::vector<KvGLColor4B>& colors, uint64_t layerHandle) {
  if (m_buffers == nullptr || points.size() < 2) return;
  // Two points and one colour make a segment, and the shorter list decides: 5 points with 3
  // colours give min(2, 3) = 2 segments, and the fifth point is dropped.
  const size_t segments = std::min(points.size() / 2, colors.size());
  if (m_background) {
    RqEntityDrawBuffers::stu2dBufferKey key;
    key.layer = handleOfLayer(layerHandle);
    key.block = getCurrentBlockRecHandle();
    RqEntityDraw2dPointCurveBuffer* buffer = m_buffers->get2dPointCurveBuffer(key);
    for (size_t s = 0; s < segments; ++s) {
      // The background path passes the points on in double precision with the raw colour value;
      // the other path narrows them to float and reduces the colour to an index.
      buffer->AddPoint(points[2 * s], points[2 * s + 1], colors[s].value);
    }
    return;
  }
  // Gathered by colour first, so that the buffers' current colour is switched once per index and
  // not once per segment.
  std::map<int, std::vector<RqGePoint>> byColour;
  for (size_t s = 0; s < segments; ++s) {
    std::vector<RqGePoint>& list = byColour[ColourIndex(colors[s])];
    list.push_back(Narrow(points[2 * s]));
    list.push_back(Narrow(points[2 * s + 1]));
  }
  for (const auto& [index, list] : byColour) {
    m_buffers->SetColorIndex(index);
    m_buffers->AddCurvePoints(list);
  }
}

void RqDrawDisplay::drawMesh(const std::vector<QyGePoint3d>& points,
                             const std::vector<KvGLColor4B>& colors, uint64_t layerHandle) {
  if (m_buffers == nullptr || points.size() < 3) return;
  // Three points and one colour make a triangle: 7 points with 2 colours give min(2, 2) = 2
  // triangles, and the seventh point is dropped.
  const size_t triangles = std::min(points.size() / 3, colors.size());
  if (m_background) {
    RqEntityDrawBuffers::stu2dBufferKey key;
    key.layer = handleOfLayer(layerHandle);
    key.block = getCurrentBlockRecHandle();
    RqEntityDraw2dPointMeshBuffer* buffer = m_buffers->get2dPointMeshBuffer(key);
    for (size_t t = 0; t < triangles; ++t) {
      buffer->AddPoint(points[3 * t], points[3 * t + 1], points[3 * t + 2], colors[t].value);
    }
    return;
  }
  std::map<int, std::vector<RqGePoint>> byColour;
  for (size_t t = 0; t < triangles; ++t) {
    std::vector<RqGePoint>& list = byColour[ColourIndex(colors[t])];
    for (size_t k = 0; k < 3; ++k) list.push_back(Narrow(points[3 * t + k]));
  }
  for (const auto& [index, list] : byColour) {
    m_buffers->SetColorIndex(index);
    // Read after the colour is chosen and before a point is added, so that the indices start
    // behind the points already there. With a count of 6, a list of two triangles gets the indices
    // 6 to 11.
    const int base = m_buffers->GetPointCount();
    for (size_t k = 0; k < list.size(); ++k) {
      m_buffers->AddPoint(list[k]);
      m_buffers->AddIndex(base + int(k));
    }
  }
}

// Web entities draw themselves into the buffers instead of arriving as lines and triangles. An
// entity of another class fails the cast and adds nothing. The key must be set up first, because
// OnCreate3D writes under it.
void RqDrawDisplay::drawEntity(QyDbEntity* entity, uint64_t layerHandle) {
  RqDb3dEntity* webEntity = RqDb3dEntity::cast(entity);
  if (m_buffers == nullptr || webEntity == nullptr) return;
  m_buffers->setupForEntity(webEntity, layerHandle);
  webEntity->OnCreate3D(m_buffers);
}

// On the early return the caller's pointer is left as it was; after a full run it is null, which
// tells the caller that the map has gone to the buffers.
void RqDrawDisplay::DrawBlockReferenceGraphUnit(BlockReferenceMap*& blockReferences) {
  if (!m_background || m_buffers == nullptr || blockReferences == nullptr) return;
  // The display keeps its reference properties for the next display: the map takes copies that
  // name their layers by handle, kept by the buffers.
  for (auto& entry : *blockReferences) {
    if (entry.second == nullptr) continue;
    // A reference is placed in the drawing coordinates of the space it stands in: the drawing's
    // own or its block's. The batches of that space are in the logic coordinates of its display.
    const QyGeMatrix3d* toLogic = nullptr;
    // Key 0 stands for the drawing's own space, other keys for the block record the references
    // stand in. Where no matrix was set, the placement is copied unchanged.
    if (entry.first == 0) {
      if (m_placeInView) toLogic = &m_drawingToLogic;
    } else {
      const auto found = m_blockDrawingToLogic.find(entry.first);
      if (found != m_blockDrawingToLogic.end()) toLogic = &found->second;
    }
    for (stuBlockReferencePropery*& reference : *entry.second) {
      if (reference == nullptr) continue;
      auto copy = std::make_shared<stuBlockReferencePropery>(*reference);
      copy->layer = handleOfLayer(reference->layer);
      if (toLogic != nullptr) copy->transform = *toLogic * copy->transform;
      // The map's raw pointer is taken before the move, which would leave `copy` empty. The
      // buffers then hold the shared pointer that keeps the map's entry alive.
      reference = copy.get();
      m_buffers->keep(std::move(copy));
    }
  }
  m_buffers->addBlockReferenceBuffer(blockReferences);
  blockReferences = nullptr;
}

// --- Background entities ---

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(RqBackgroundEntity)

void RqBackgroundEntity::rxInit(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  // The class is registered once; a later call returns here and its arguments have no effect.
  if (gpDesc != nullptr) return;
  gpDesc = Kv::innerNewQyRxClass(CString(_T("RqBackgroundEntity")), CString(_T("RqDb3dEntity")),
                                 &RqBackgroundEntity::create, dxfName, true, classNumber, appName);
}

QyRxObject* RqBackgroundEntity::create() { return new RqBackgroundEntity(); }

RqBackgroundEntity::RqBackgroundEntity() = default;

RqBackgroundEntity::RqBackgroundEntity(KvOcxObject* ocx) {
  // A null control gives an entity without children, the same as the default constructor.
  if (ocx != nullptr) m_children.push_back(new Rq2dBackgroundEntity(ocx));
}

RqBackgroundEntity::~RqBackgroundEntity() { clearChildren(); }

// The children's own results are not passed on: the answer is true even if a child had no display
// data, and also for null buffers.
bool RqBackgroundEntity::OnCreate3D(RqEntityDrawBuffers* buffers) {
  if (buffers == nullptr) return true;
  for (RqDb3dEntity* child : m_children) {
    // Each child needs its own setup before it draws, or its output would fall under the key of
    // the child before it.
    buffers->setupForEntity(child, 0);
    child->OnCreate3D(buffers);
  }
  return true;
}

// The children are owned through raw pointers, so each one must come from new and be appended only
// once. Emptying the list keeps the destructor from deleting them again.
void RqBackgroundEntity::clearChildren() {
  for (RqDb3dEntity* child : m_children) delete child;
  m_children.clear();
}

void RqBackgroundEntity::appendChild(RqDb3dEntity* child) {
  if (child != nullptr) m_children.push_back(child);
}

Rq2dBackgroundEntity::~Rq2dBackgroundEntity() = default;

bool Rq2dBackgroundEntity::OnCreate3D(RqEntityDrawBuffers* buffers) {
  // Drawn without a vertex limit and in background mode, so that lines and triangles go to the
  // compact buffers and block references are kept.
  RqDrawDisplay display(-1, buffers, true);
  display.setLayerDatabase(KvDraw::GetDatabase(m_ocx));
  display.setPlacementView(IKvDrawDisplay::getDToLMatrix(m_ocx));
  COcxDoc* document = m_ocx != nullptr ? m_ocx->GetDoc() : nullptr;
  if (const KvDispalyTable* table = document != nullptr ? document->DispalyTable() : nullptr) {
    // Each block that has a display of its own brings its own drawing-to-logic matrix; blocks
    // without a handle or view data are passed over, and their references stay unconverted.
    for (const auto& [record, handle] : *table->GetBlockRecordDisplayData()) {
      if (const KvViewData* view = handle != nullptr ? KvDisplay::ViewData(handle) : nullptr)
        display.setBlockPlacementView(record, view->GetMatDToL());
    }
  }
  return display.getDisplayData(m_ocx);
}

// --- Sending ---

bool Rq::SendEntityToRender(const QyDbObjectId& id, uint32_t& total) {
  // The buffers are declared outside the inner block because they must outlive the display that
  // fills them. Without a server nothing is sent and the result is still true.
  RqEntityDrawBuffers buffers(TwoDimensional());
  KvDrawServer* server = KvDraw::getServer();
  if (server == nullptr) return true;
  {
    RqDrawDisplay display(-1, &buffers, false);
    display.getEntityDisplayData(server->getOcx(), id);
  }
  SendColourBuffers(buffers, KplDbgUtils::objIdToIdIndex(id), false, 0, total);
  return true;
}

void RqDisplayManagerImp::upDisplay() {
  uint32_t total = 0;
  // Changed entities go out one by one; the erased ones are gathered into a single packet after
  // them, and none is sent when nothing was erased.
  for (const QyDbObjectId& id : modified()) Rq::SendEntityToRender(id, total);
  std::list<uint32_t> erased;
  for (const QyDbObjectId& id : deleted()) erased.push_back(KplDbgUtils::objIdToIdIndex(id));
  if (erased.empty()) return;
  RqWebSocketSendBlob blob;
  blob.MakeEntitysDelete(erased);
  KvWebDataTransferManager::getInstance()->SendDataPacket(&blob);
}

void RqSelectManager::init(bool create, Factory factory) {
  g_selectManager.init(create, std::move(factory));
}

RqSelectManager* RqSelectManager::getInstance() {
  // The lambda makes a manager with selection number 1, the number that select puts into its
  // packets.
  return g_selectManager.getInstance([] { return new RqSelectManager(1); },
                                     &RqSelectManager::destroyInstance);
}

void RqSelectManager::destroyInstance() {
  g_selectManager.destroyInstance([](RqSelectManager* manager) { delete manager; });
}

// True means that a control holding the entity was found, not that a packet went out: an entity
// that draws nothing leaves only empty buffers, which are skipped.
bool RqSelectManager::select(const QyDbObjectId& id) {
  RqEntityDrawBuffers buffers(TwoDimensional());
  KvOcxObject* control = Rq::GetOcx(id);
  if (control == nullptr) return false;
  {
    RqDrawDisplay display(1000, &buffers, false);
    display.getEntityDisplayData(control, id);
    if (display.isMaxLimit()) {
      // Cut off at the limit: the extents box shows the whole entity's place.
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      QyDbExtents extents;
      if (entity.openStatus() == Qycore::eOk && entity->getGeomExtents(extents) == Qycore::eOk) {
        const QyGePoint3d l1 = KvDraw::DocToLogic(extents.minPoint(), control);
        const QyGePoint3d l2 = KvDraw::DocToLogic(extents.maxPoint(), control);
        const RqGePoint a(float(l1.x), float(l1.y), float(l1.z));
        const RqGePoint b(float(l1.x), float(l2.y), 0.0f);
        const RqGePoint c(float(l2.x), float(l2.y), float(l2.z));
        const RqGePoint d(float(l2.x), float(l1.y), 0.0f);
        // Four sides as point pairs, added to what was drawn before the limit. With l1 = (0,0,0)
        // and l2 = (10,5,0) the corners are a (0,0), b (0,5), c (10,5) and d (10,0). If the entity
        // cannot be opened or has no extents, the cut-off display is sent without a box.
        buffers.AddCurvePoints({a, b, b, c, c, d, d, a});
      }
    }
  }
  uint32_t total = 0;
  SendColourBuffers(buffers, KplDbgUtils::objIdToIdIndex(id), true, m_selection, total);
  return true;
}

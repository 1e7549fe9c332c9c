// Drawing a block reference: the block's entities through a sink that applies the block
// transform, under the reference's traits and clip, then the attributes in world coordinates.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/KvOcs.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbMText.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/KvFamily.h"

namespace {
constexpr double kDblEpsilon = 2.220446049250313e-16;
// Deeper nesting than this is drawn as empty blocks.
constexpr size_t kMaxNesting = 64;

// The blocks being drawn further out on this thread, innermost last: a block that is already
// among them is not entered again, so blocks that hold each other's references end.
thread_local std::vector<QyDbObjectId> t_blocksBeingDrawn;

class BlockBeingDrawn {
 public:
  explicit BlockBeingDrawn(const QyDbObjectId& block) { t_blocksBeingDrawn.push_back(block); }
  ~BlockBeingDrawn() { t_blocksBeingDrawn.pop_back(); }
  BlockBeingDrawn(const BlockBeingDrawn&) = delete;
  BlockBeingDrawn& operator=(const BlockBeingDrawn&) = delete;
};

// The classes a block's entities are told apart by, looked up once per drawing; a class that is
// not registered matches nothing.
struct SkippedClasses {
  SkippedClasses()
      : definition(Kv::ClassDictionaryAt(CString(_T("QyDbAttributeDefinition")))),
        viewport(Kv::ClassDictionaryAt(CString(_T("QyDbViewport")))),
        wipeout(Kv::ClassDictionaryAt(CString(_T("QyDbWipeout")))) {}
  // The entity's class is asked once and compared with each.
  static bool Is(const QyRxClass* entityClass, const QyRxClass* cls) {
    return cls != nullptr && entityClass == cls;
  }
  const QyRxClass* definition;
  const QyRxClass* viewport;
  const QyRxClass* wipeout;
};

// The layer states an entity of the block is drawn under: layer 0 and entities without a
// readable layer count as thawed, on and plottable.
struct LayerState {
  bool frozen = false;
  bool off = false;
  bool plottable = true;
};

// The layer states of one drawing of a block, each layer read once: blocks hold many entities
// on few layers.
class LayerStates {
 public:
  explicit LayerStates(const QyDbObjectId& zeroLayer) : m_zeroLayer(zeroLayer) {}
  LayerState Of(const QyDbObjectId& layer) {
    if (layer.isNull() || layer == m_zeroLayer) return LayerState();
    for (const auto& known : m_known)
      if (known.first == layer) return known.second;
    LayerState state;
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    if (record.openStatus() == Qycore::eOk) {
      state.frozen = record->isFrozen();
      state.off = record->isOff() && !ArxData::Get().showBlockHiddenLayer;
      state.plottable = record->isPlottable();
    }
    m_known.emplace_back(layer, state);
    return state;
  }

 private:
  QyDbObjectId m_zeroLayer;
  std::vector<std::pair<QyDbObjectId, LayerState>> m_known;
};

// The records of a block's list, newest first as the block's iterator walks them, copied for
// the drawings that follow: a block is drawn once for each of its references, and walking its
// records link by link waits on memory at every step. A copy holds the erased records too
// (the drawing passes them, as the iterator does) and stands while the list's contents stamp
// is the one it was made at; the last few lists drawn on the thread are kept.
class BlockRecordCopies {
 public:
  using Records = std::vector<QyDbIdRecord*>;
  static std::shared_ptr<const Records> Of(const KvIdList& list) {
    thread_local BlockRecordCopies copies;
    return copies.Find(list);
  }

 private:
  struct Copy {
    const KvIdList* list = nullptr;
    uint64_t stamp = 0;
    uint64_t used = 0;
    std::shared_ptr<const Records> records;
  };
  static constexpr size_t kCopies = 16;

  std::shared_ptr<const Records> Find(const KvIdList& list) {
    ++m_clock;
    Copy* slot = nullptr;
    for (Copy& copy : m_copies) {
      if (copy.list == &list) {
        if (copy.stamp == list.contentsStamp()) {
          copy.used = m_clock;
          return copy.records;
        }
        slot = &copy;
        break;
      }
      if (slot == nullptr || copy.used < slot->used) slot = &copy;
    }
    if (slot == nullptr || (slot->list != &list && m_copies.size() < kCopies))
      slot = &m_copies.emplace_back();
    auto records = std::make_shared<Records>();
    for (QyDbIdRecord* r = list.head(); r != nullptr; r = r->next) records->push_back(r);
    slot->list = &list;
    slot->stamp = list.contentsStamp();
    slot->used = m_clock;
    slot->records = std::move(records);
    return slot->records;
  }

  std::vector<Copy> m_copies;
  uint64_t m_clock = 0;
};

// An entity's id record, object, property blocks and display control lie apart in the heap,
// and a block's entities are too many to stay in the cache from one reference to the next:
// the memory of the entities a few places on is asked for while this one draws, each block
// once the pointer to it is at hand (the object, then its two property blocks, then the
// display control). Only hints: nothing is read through them but the records and the block
// pointers, an entity's only once its class is known to be an entity class.
class EntityFetcher {
 public:
  explicit EntityFetcher(const std::vector<QyDbIdRecord*>& records) : m_records(records) {}
  void Ahead(size_t i) {
    const size_t n = m_records.size();
    if (i + kRecord < n) __builtin_prefetch(m_records[i + kRecord]);
    if (i + kObject < n) ObjectOf(m_records[i + kObject]);
    if (i + kBlocks < n) BlocksOf(m_records[i + kBlocks]);
    if (i + kControl < n) ControlOf(m_records[i + kControl]);
  }

 private:
  static constexpr size_t kRecord = 16;
  static constexpr size_t kObject = 12;
  static constexpr size_t kBlocks = 8;
  static constexpr size_t kControl = 4;
  static void Lines(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
  }
  static void ObjectOf(const QyDbIdRecord* r) {
    if (r != nullptr && r->object != nullptr) Lines(r->object, 128);
  }
  void BlocksOf(const QyDbIdRecord* r) {
    if (r == nullptr || r->object == nullptr) return;
    const QyDbObject* object = r->object;
    Lines(object->imp(), sizeof(QyDbObjectImp));
    const QyRxClass* cls = object->isA();
    if (cls != m_entityClass) {
      if (QyDbEntity::cast(object) == nullptr) return;
      m_entityClass = cls;
    }
    Lines(static_cast<const QyDbEntity*>(object)->entityImp(), sizeof(QyDbEntityImp));
  }
  static void ControlOf(const QyDbIdRecord* r) {
    if (r == nullptr || r->object == nullptr) return;
    if (const KvDisplayDataControl* control = r->object->imp()->displayDataControl())
      __builtin_prefetch(control);
  }
  const std::vector<QyDbIdRecord*>& m_records;
  const QyRxClass* m_entityClass = nullptr;
};

// Whether mouse input waits in the queue, which the desktop family's fast drawing gives way to;
// the server family has no such input.
bool MouseWaiting() {
  if constexpr (kv::kServerFamily) {
    return false;
  } else {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE) != FALSE;
  }
}

// Whether the desktop kernel's entity animation runs; the server family has none.
bool IsAnimating() {
  if constexpr (kv::kServerFamily) {
    return false;
  } else {
    return KvAnimationStatus::Instance()->IsAnimation();
  }
}

#ifndef KV_SERVER_FAMILY
void DropMouseMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_REMOVE) != FALSE) {
  }
}

// Pushes a clip object on the traits' stack for the life of the scope.
class ClipObjectPush {
 public:
  ClipObjectPush(QyGiSubEntityTraitsImp* traits, KvFilter* clip) : m_traits(traits) {
    if (m_traits != nullptr) m_traits->SpatialFilters().push_back(clip);
  }
  ~ClipObjectPush() {
    if (m_traits == nullptr) return;
    std::deque<KvFilter*>& stack = m_traits->SpatialFilters();
    if (!stack.empty()) stack.pop_back();
    if (stack.empty()) stack.shrink_to_fit();
  }
  ClipObjectPush(const ClipObjectPush&) = delete;
  ClipObjectPush& operator=(const ClipObjectPush&) = delete;

 private:
  QyGiSubEntityTraitsImp* m_traits;
};
#endif

// A multi-line attribute value drawn as a temporary multi-line text at the attribute's place.
void DrawParagraphs(QyDbAttribute* attribute, const CString& text, QyGiWorldDraw* draw) {
  QyDbMText temporary;
  QyDbMTextImp* imp = temporary.mtextImp();
  imp->m_contents = text;
  imp->m_location = attribute->position();
  imp->m_attachment = QyDbMText::kMiddleLeft;
  imp->m_textHeight = attribute->height();
  temporary.setTextStyle(attribute->textStyle());
  imp->RecomputeMText(&temporary);
  imp->worldDraw(draw, attribute->textStyle(), &temporary);
}

// Keeps the traits' enclosing-insert record, nesting depth and sub-entity path as they were
// around the drawing of the block.
class InsertScope {
 public:
  InsertScope(QyGiSubEntityTraitsImp* traits, QyDbIdRecord* id, bool pushId) : m_traits(traits) {
    if (m_traits == nullptr) return;
    m_traits->UpdateLineGraphProperty();
    m_snapshot = std::make_unique<CDisplayParam>(m_traits->GetDisplayParam());
    m_saved = m_traits->GetParent();
    m_traits->SetParent(m_snapshot.get());
    if (pushId) m_push = std::make_unique<KvSubEntityIdPush>(m_traits, id);
  }
  ~InsertScope() {
    if (m_traits == nullptr) return;
    m_traits->SetParent(m_saved);
    m_push.reset();
  }
  InsertScope(const InsertScope&) = delete;
  InsertScope& operator=(const InsertScope&) = delete;

 private:
  QyGiSubEntityTraitsImp* m_traits;
  std::unique_ptr<CDisplayParam> m_snapshot;
  CDisplayParam* m_saved = nullptr;
  std::unique_ptr<KvSubEntityIdPush> m_push;
};

// The attributes are drawn outside the reference's block, in the coordinates the reference
// itself is placed in; for the kernel their path names the reference that owns them first and
// then the references further out, so that a selection knows which transform to leave out.
class AttributeOwnerScope {
 public:
  AttributeOwnerScope(QyGiSubEntityTraitsImp* traits, QyDbIdRecord* owner) : m_traits(traits) {
    if (m_traits == nullptr || owner == nullptr) {
      m_traits = nullptr;
      return;
    }
    std::vector<int64_t>& references = m_traits->GetDisplayParam().subEntityReferences;
    references.insert(references.begin(), static_cast<int64_t>(reinterpret_cast<intptr_t>(owner)));
  }
  ~AttributeOwnerScope() {
    if (m_traits == nullptr) return;
    std::vector<int64_t>& references = m_traits->GetDisplayParam().subEntityReferences;
    if (!references.empty()) references.erase(references.begin());
  }
  AttributeOwnerScope(const AttributeOwnerScope&) = delete;
  AttributeOwnerScope& operator=(const AttributeOwnerScope&) = delete;

 private:
  QyGiSubEntityTraitsImp* m_traits;
};

class DepthScope {
 public:
  explicit DepthScope(QyGiSubEntityTraitsImp* traits) : m_traits(traits) {
    if (m_traits != nullptr) m_traits->AddInsertDepth(1);
  }
  ~DepthScope() {
    if (m_traits != nullptr) m_traits->AddInsertDepth(-1);
  }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  QyGiSubEntityTraitsImp* m_traits;
};

// What the stages of one draw of a block reference share: the draw, its traits and graph-unit
// writer, the block transform, and what the entities' stage leaves for the attributes'.
struct ReferenceDraw {
  QyDbBlockReference& reference;
  QyDbBlockReferenceImp& r;
  QyGiWorldDrawImp* draw;
  QyGiSubEntityTraitsImp* traits;
  GraphUnitOpt* entityMarker;
  const QyGeMatrix3d& transform;
  QyDbObjectId zeroLayer;
  bool animating;
  bool stackInverted = false;
  int32_t largestWipeoutOrder = -1;
  bool fastStopped = false;
};

// The block's entities, read straight from its list as its iterator walks them, in block order:
// those clipped away are remembered, definitions, invisible entities, viewports and entities on
// frozen (or, unclipped, off) layers are skipped, and each of the others draws after the traits
// take its properties.
void DrawBlockEntities(ReferenceDraw& s, const KvIdList* list) {
  BlockBeingDrawn scope(s.r.m_blockId);
  const std::shared_ptr<const BlockRecordCopies::Records> copy = BlockRecordCopies::Of(*list);
  const std::vector<QyDbIdRecord*>& records = *copy;
  EntityFetcher fetcher(records);
  const SkippedClasses classes;
  LayerStates layers(s.zeroLayer);
  // A block that holds this very reference draws none of its entities: the reference's
  // record is one of the block's list (and not erased, as the walk passes erased ones).
  const QyDbIdRecord* own = s.reference.objectId().record();
  const bool holdsItself =
      own != nullptr && own->isValid() && own->list == list && !own->has(KvIdFlag::kErased);
  // Blocks hold few classes: each is asked once whether it is an entity class.
  const QyRxClass* entityClass = nullptr;
  for (size_t i = 0; !holdsItself && i < records.size(); ++i) {
    if (s.r.m_fastDrawing && MouseWaiting()) {
      s.fastStopped = true;
      break;
    }
    fetcher.Ahead(i);
    if (records[i]->has(KvIdFlag::kErased)) continue;
    QyDbObjectId id;
    id.setRecord(records[i]);
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, id, QyDb::kForRead) != Qycore::eOk || opened == nullptr)
      continue;
    const QyRxClass* cls = opened->isA();
    if (cls != entityClass) {
      if (QyDbEntity::cast(opened) == nullptr) {
        opened->close();
        continue;
      }
      entityClass = cls;
    }
    QyDbObjectPointer<QyDbEntity> entity(static_cast<QyDbEntity*>(opened));
    if constexpr (!kv::kServerFamily) {
      bool clipped = false;
      if (s.traits != nullptr && !s.animating) {
        for (KvFilter* clip : s.traits->SpatialFilters()) {
          if (clip != nullptr && !clip->IsEntityInClip(entity.object(), s.transform, false)) {
            clipped = true;
            break;
          }
        }
      }
      if (clipped) {
        s.r.m_clippedEntities[id] = s.stackInverted;
        continue;
      }
    }
    // Open for read: its properties are read from its record without further checks.
    const QyDbEntityImp* properties = entity->entityImp();
    if (SkippedClasses::Is(cls, classes.definition)) continue;
    if (properties->m_visibility != 0) continue;
    if (SkippedClasses::Is(cls, classes.viewport)) continue;
    const LayerState layer = layers.Of(properties->m_layer);
    if (layer.frozen) continue;
    if constexpr (!kv::kServerFamily) {
      if (layer.off && s.r.m_clipFilter == nullptr) continue;
      if (s.draw->regenType() == kQyGiListDisplay && !layer.plottable) continue;
      if (SkippedClasses::Is(cls, classes.wipeout))
        s.largestWipeoutOrder = std::max(s.largestWipeoutOrder, entity->drawOrder());
      if (s.entityMarker != nullptr) s.entityMarker->SetDrawingEntity(records[i]);
    }
    // With colour by block the entity keeps the reference's traits but its own order.
    if (s.traits != nullptr && s.r.m_colorByBlock)
      s.traits->setDrawOrder(entity->drawOrder());
    else if (s.traits != nullptr)
      s.traits->setEntityTraits(entity.object(), true);
    entity->worldDraw(s.draw);
  }
}

// The block's entities in every cell of the reference's grid: the first cell through the
// reference's own sink, the others each through one moved by the cell's offset. A clip lies in
// the block's coordinates, the same in every cell: the entities are tested against it through
// the first cell's transform, and the boundary that cuts what is drawn, given in the drawing's
// coordinates for the first cell, moves with each cell.
void DrawCells(ReferenceDraw& s, const KvIdList* list, QyGiWorldGeometryImp* outer,
               QyGiWorldGeometryImp* own, bool uniform, double largest) {
  const std::vector<QyGePoint2d>* boundary =
      s.traits != nullptr ? s.traits->GetDisplayParam().clipPoints : nullptr;
  const bool keepOutside = s.traits != nullptr && s.traits->GetDisplayParam().clipInverted != 0;
  std::vector<QyGePoint2d> moved;
  bool first = true;
  s.r.ForEachCell(s.transform, [&](const QyGeVector3d& offset) {
    if (first) {
      first = false;
      DrawBlockEntities(s, list);
      return !s.fastStopped;
    }
    std::unique_ptr<KvSetClipPoints> cellBoundary;
    if (boundary != nullptr) {
      moved.clear();
      for (const QyGePoint2d& p : *boundary) moved.emplace_back(p.x + offset.x, p.y + offset.y);
      cellBoundary = std::make_unique<KvSetClipPoints>(s.traits, &moved, keepOutside);
    }
    QyGiWorldGeometryImpWithEcs sink(outer, QyGeMatrix3d::translation(offset) * s.transform,
                                     uniform, largest);
    s.draw->SetGeometry(&sink);
    DrawBlockEntities(s, list);
    s.draw->SetGeometry(own);
    return !s.fastStopped;
  });
}

// The attributes, in list order, each after the traits take its properties.
void DrawAttributes(ReferenceDraw& s) {
  for (const QyDbObjectId& id : s.r.m_attributeIds) {
    if (s.fastStopped || (s.r.m_fastDrawing && MouseWaiting())) break;
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk) continue;
    if (attribute->isInvisible()) continue;
    if constexpr (!kv::kServerFamily) {
      if (attribute->visibility() != 0) continue;
      if (s.traits != nullptr && s.r.m_colorByBlock)
        s.traits->setDrawOrder(attribute->drawOrder());
      else if (s.traits != nullptr)
        s.traits->setEntityTraits(attribute.object(), true);
      // Attributes stay above the wipeouts of their block.
      if (s.traits != nullptr && s.largestWipeoutOrder != -1 &&
          attribute->drawOrder() < s.largestWipeoutOrder)
        s.traits->setDrawOrder(s.largestWipeoutOrder + 1);
      if (s.entityMarker != nullptr) s.entityMarker->SetDrawingEntity(id.record());
      const CString text(attribute->textStringConst());
      if (text.Find(_T("\\P")) >= 0) {
        DrawParagraphs(attribute.object(), text, s.draw);
      } else if (!text.IsEmpty()) {
        attribute->worldDraw(s.draw);
      } else if (!attribute->getMTextAttribute().isNull()) {
        QyDbObjectPointer<QyDbMText> mtext(attribute->getMTextAttribute(), QyDb::kForRead);
        if (mtext.openStatus() == Qycore::eOk) mtext->worldDraw(s.draw);
      }
      if (s.entityMarker != nullptr) s.entityMarker->SetDrawingEntity(nullptr);
    } else {
      if (s.traits != nullptr && s.r.m_colorByBlock)
        s.traits->setDrawOrder(attribute->drawOrder());
      else if (s.traits != nullptr)
        s.traits->setEntityTraits(attribute.object(), true);
      attribute->worldDraw(s.draw);
    }
  }
}

}  // namespace

bool QyDbBlockReference::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  QyDbBlockReferenceImp& r = *m_referenceImp;
  if (r.m_blockId.isNull()) return true;
  const bool animating = IsAnimating();
  // What the clip leaves out decides the extents: a draw that changes it drops cached ones.
  struct ClippedWatch {
    QyDbBlockReferenceImp& imp;
    std::map<QyDbObjectId, bool> before;
    ~ClippedWatch() {
      if (imp.m_clippedEntities != before) imp.DropCachedExtents();
    }
  } watch{r, std::move(r.m_clippedEntities)};
  r.m_clippedEntities.clear();
  auto* draw = QyGiWorldDrawImp::cast(worldDraw);
  if (draw == nullptr || draw->GetGeometry() == nullptr) return true;
  QyGiWorldGeometryImp* outer = draw->GetGeometry();
  QyGiSubEntityTraitsImp* traits = draw->subEntityTraitsImp();
  [[maybe_unused]] GraphUnitOpt* writer = outer->GetWriter();
  // A reference of no database (a dimension's block, say) draws as part of the entity that
  // holds it: the entity being drawn stays that entity, for selecting inside references.
  [[maybe_unused]] GraphUnitOpt* entityMarker = objectId().isNull() ? nullptr : writer;

  // Curves stay curves under even scales in a plane seen square on; a tilted plane squeezes
  // them into ellipses.
  const bool uniform =
      std::fabs(r.m_scale.sx - r.m_scale.sy) <= kDblEpsilon && KvOcs::IsUpright(normal());
  const double largest = std::max(std::fabs(r.m_scale.sx), std::fabs(r.m_scale.sy));
  const QyGeMatrix3d transform = r.ComputeBlockTransform();
  QyDbDatabase* db = database();
  const QyDbObjectId zeroLayer = db != nullptr ? db->zeroLayerId() : QyDbObjectId();

  const bool entered = t_blocksBeingDrawn.size() < kMaxNesting &&
                       std::find(t_blocksBeingDrawn.begin(), t_blocksBeingDrawn.end(),
                                 r.m_blockId) == t_blocksBeingDrawn.end();
  ReferenceDraw state{*this, r, draw, traits, entityMarker, transform, zeroLayer, animating};
  {
    QyGiWorldGeometryImpWithEcs inner(outer, transform, uniform, largest);
    draw->SetGeometry(&inner);
    if constexpr (!kv::kServerFamily) {
      if (!animating) r.LoadClipFilter(transform);
      // On an off layer a clipped reference hands its block down as on layer 0.
      if (r.m_clipFilter != nullptr && !zeroLayer.isNull() && traits != nullptr) {
        QyDbObjectPointer<QyDbLayerTableRecord> own(layerId(), QyDb::kForRead);
        if (own.openStatus() == Qycore::eOk && own->isOff()) {
          own.close();
          traits->setLayer(zeroLayer);
          if (colorIndex() == 256) {
            QyDbObjectPointer<QyDbLayerTableRecord> zero(zeroLayer, QyDb::kForRead);
            if (zero.openStatus() == Qycore::eOk) traits->setTrueColor(zero->color());
          }
        }
      }
    }
    // The server family's block reference adds no sub-entity path of its own.
    const bool pushId = !kv::kServerFamily;
    InsertScope insert(traits, objectId().record(), pushId);
    bool nothingVisible = false;
#ifndef KV_SERVER_FAMILY
    std::unique_ptr<ClipObjectPush> clipPush;
    std::unique_ptr<KvSetClipPoints> clipPoints;
    if (!animating && traits != nullptr) {
      clipPush = std::make_unique<ClipObjectPush>(traits, r.m_clipFilter.get());
      if (!objectId().isNull() && !isErased() && writer != nullptr &&
          writer->isUseSearchSpaceMemPool()) {
        std::vector<QyGePoint2d> polygon;
        if (traits->GetStackClipPolygon(polygon, nothingVisible, state.stackInverted)) {
          if (polygon.size() > 4 && !nothingVisible) {
            if (std::vector<QyGePoint2d>* buffer = writer->AllocClipPoints()) {
              *buffer = polygon;
              clipPoints = std::make_unique<KvSetClipPoints>(traits, buffer, state.stackInverted);
            }
          }
        } else if (r.m_clipFilter != nullptr) {
          QyArray<QyGePoint2d> ring;
          std::vector<QyGePoint2d>* buffer = writer->AllocClipPoints();
          if (buffer != nullptr && r.m_clipFilter->GetClipPolygon(ring, true)) {
            buffer->assign(ring.begin(), ring.end());
            clipPoints =
                std::make_unique<KvSetClipPoints>(traits, buffer, r.m_clipFilter->isInverted());
          }
        }
      }
    }
#endif
    DepthScope depth(traits);
#ifndef KV_SERVER_FAMILY
    if (r.m_fastDrawing) DropMouseMessages();
    const bool instance = false;
#else
    // A world draw that builds display tables takes the block as one instance of its display
    // data (with a document to keep that data), never entity by entity.
    const bool instance = draw->isCreateBlockReferenceDisplayTable();
    if (instance && draw->getQyApDocument() != nullptr) {
      draw->SetGeometry(outer);
      r.LoadClipFilter(QyGeMatrix3d::kIdentity);
      CreateBlockReferenceDisplayTable_worldDraw(draw);
    }
#endif
    std::unique_ptr<QyDbObjectPointer<QyDbBlockTableRecord>> block;
    if (entered && !nothingVisible && !instance)
      block = std::make_unique<QyDbObjectPointer<QyDbBlockTableRecord>>(r.m_blockId);
    // The block's entities, read straight from its list as its iterator walks them.
    const KvIdList* list = nullptr;
    // In the server family the entities of an external reference's block are drawn only as an
    // instance.
    if (block != nullptr && block->openStatus() == Qycore::eOk &&
        (!kv::kServerFamily || !(*block)->isFromExternalReference())) {
      (*block)->assertReadEnabled();
      list = (*block)->blockImp()->GetIdList();
    }
    if (list != nullptr) DrawCells(state, list, outer, &inner, uniform, largest);
    draw->SetGeometry(outer);
    if constexpr (!kv::kServerFamily) {
      if (entityMarker != nullptr) entityMarker->SetDrawingEntity(nullptr);
    }
  }

  // The attributes, in world coordinates; an animation leaves them out.
  if (animating) return true;
#ifndef KV_SERVER_FAMILY
  KvSetDisplayBlockOnClosedLayer closedLayer;
  KvSetWorddrawBlockAttrib blockAttributes;
  AttributeOwnerScope attributeOwner(entityMarker != nullptr ? traits : nullptr,
                                     objectId().record());
#endif
  // A reference repeated in a grid carries its attributes to every cell.
  bool first = true;
  r.ForEachCell(transform, [&](const QyGeVector3d& offset) {
    if (first) {
      first = false;
      DrawAttributes(state);
    } else {
      QyGiWorldGeometryImpWithEcs moved(outer, QyGeMatrix3d::translation(offset), true, 1.0);
      draw->SetGeometry(&moved);
      DrawAttributes(state);
      draw->SetGeometry(outer);
    }
    return !state.fastStopped;
  });
  return true;
}

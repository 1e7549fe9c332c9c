// Exploding a block reference into transformed copies of its block's entities, which the
// desktop family also explodes into the block that owns the reference and intersects through.
// Each copy is placed through the entity's own explode transform: dimensions move with their
// blocks.
#include <cmath>
#include <memory>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbBlockReferenceExplode.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
constexpr double kDblEpsilon = 2.220446049250313e-16;

#ifndef KV_SERVER_FAMILY
// The reference's clone with clones of its attributes, added to the reference's database.
QyDbBlockReference* CloneWithAttributes(const QyDbBlockReference* reference) {
  QyDbBlockReference* copy = QyDbBlockReference::cast(reference->clone());
  if (copy == nullptr) return nullptr;
  QyDbDatabase* db = reference->database();
  if (db == nullptr) return copy;
  for (const QyDbObjectId& id : reference->referenceImp()->m_attributeIds) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk) continue;
    QyDbAttribute* made = QyDbAttribute::cast(attribute->clone());
    if (made == nullptr) continue;
    if (db->addQyDbObject(made) != Qycore::eOk) {
      delete made;
      continue;
    }
    copy->appendAttribute(made);
    made->close();
  }
  return copy;
}

// Places a nested copy so that its block transform is the outer one times its own: the
// position through the matrix, the scales by the length of the image of the X axis. Under a
// mirroring outer scale the copy's own rotation turns the other way, and the axis the outer
// insert mirrors is mirrored in the copy's scales (X with a half turn, or Y); an outer insert
// with both scales negative is a half turn, which the image of the X axis already holds.
void TransformNested(QyDbBlockReference* copy, const QyGeMatrix3d& m, const QyGeScale3d& outer) {
  QyDbBlockReferenceImp& r = *copy->referenceImp();
  r.m_position.transformBy(m);
  QyGePoint3d origin(0, 0, 0), probe(10, 0, 0);
  origin.transformBy(m);
  probe.transformBy(m);
  const QyGeVector3d v = probe - origin;
  const double a = v.angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
  const bool mirrored = outer.sx * outer.sy < 0;
  if (std::fabs(copy->normal().z + 1) <= kDblEpsilon)
    r.m_rotation -= a;
  else if (mirrored)
    r.m_rotation = a - r.m_rotation;
  else
    r.m_rotation += a;
  if (mirrored && outer.sx < 0) r.m_rotation += KvBase::kPI;
  const double factor = v.length() / 10.0;
  r.m_scale.sx *= factor;
  r.m_scale.sy *= factor;
  r.m_scale.sz *= factor;
  if (mirrored && outer.sx < 0) r.m_scale.sx = -r.m_scale.sx;
  if (mirrored && outer.sy < 0) r.m_scale.sy = -r.m_scale.sy;
  if (outer.sz < 0) r.m_scale.sz = -r.m_scale.sz;
  for (const QyDbObjectId& id : r.m_attributeIds) {
    QyDbObjectPointer<QyDbEntity> attribute(id, QyDb::kForWrite);
    if (attribute.openStatus() == Qycore::eOk) attribute->transformBy(m);
  }
}

// Entities by block, and by layer on layer 0, come out in the reference's colour.
void ApplyColourRule(QyDbEntity* copy, const QyDbEntity* source, const QyCmColor& colour,
                     const QyDbObjectId& zeroLayer) {
  const uint16_t index = source->colorIndex();
  if ((index == 256 && !zeroLayer.isNull() && source->layerId() == zeroLayer) || index == 0)
    copy->setColor(colour, true);
}
#endif

// A visible attribute as a plain text.
QyDbText* TextOfAttribute(const QyDbAttribute* attribute) {
  auto* text = new QyDbText();
  text->setLayer(attribute->layerId(), true);
  text->setColor(attribute->color(), true);
  text->setLinetype(attribute->linetypeId(), true);
  text->setLinetypeScale(attribute->linetypeScale(), true);
  text->setVisibility(attribute->visibility(), true);
  text->setLineWeight(attribute->lineWeight(), true);
  text->setTextStyle(attribute->textStyle());
  text->setNormal(attribute->normal());
  QyDbTextImp& t = *text->textImp();
  if constexpr (!kv::kServerFamily) {
    text->setThickness(attribute->thickness());
    t.m_position = attribute->position();
    t.m_alignment = attribute->alignmentPoint();
    t.m_oblique = attribute->oblique();
    t.m_rotation = attribute->rotation();
    t.m_height = attribute->height();
    t.m_widthFactor = attribute->widthFactor();
  } else {
    // The server family keeps its texts flat. The values stay doubles: rounding a position
    // through single precision moves a text far from the origin by centimetres.
    const QyGePoint3d p = attribute->position(), a = attribute->alignmentPoint();
    t.m_position = QyGePoint3d(p.x, p.y, 0);
    t.m_alignment = QyGePoint3d(a.x, a.y, 0);
    t.m_oblique = attribute->oblique();
    t.m_rotation = attribute->rotation();
    t.m_height = attribute->height();
    t.m_widthFactor = attribute->widthFactor();
  }
  text->setTextString(attribute->textStringConst());
  t.m_horz = attribute->horizontalMode();
  t.m_vert = attribute->verticalMode();
  t.m_mirrorX = attribute->isMirroredInX();
  t.m_mirrorY = attribute->isMirroredInY();
  return text;
}

bool IsExactly(const QyDbObject* object, QyRxClass* cls) { return object->isA() == cls; }
}  // namespace

ErrorStatus KvBlockReferenceExplode::Explode(const QyDbBlockReference* reference,
                                             QyArray<void*>& out, SourceMap* nested,
                                             SourceMap* sources) {
  const QyDbBlockReferenceImp& r = *reference->referenceImp();
  const QyGeMatrix3d m = r.ComputeBlockTransform();
#ifndef KV_SERVER_FAMILY
  const QyGeScale3d outer = r.m_scale;
  const QyCmColor colour = reference->color();
  QyDbDatabase* db = reference->database();
  const QyDbObjectId zeroLayer = db != nullptr ? db->zeroLayerId() : QyDbObjectId();
#else
  (void)nested;
  (void)sources;
#endif
  std::vector<QyDbObjectId> ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    if (block.openStatus() == Qycore::eOk) {
      QyDbBlockTableRecordIterator* walk = nullptr;
      block->newIterator(walk, true, true);
      std::unique_ptr<QyDbBlockTableRecordIterator> owned(walk);
      for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
        QyDbObjectId id;
        if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
      }
    }
  }
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
    if (source.openStatus() != Qycore::eOk) continue;
    if (IsExactly(source.object(), QyDbAttributeDefinition::desc()) || source->visibility() != 0)
      continue;
#ifdef KV_SERVER_FAMILY
    std::unique_ptr<QyDbEntity> copy(QyDbEntity::cast(source->clone()));
    if (copy == nullptr || copy->transformBy(m) != Qycore::eOk) continue;
    out.append(copy.release());
#else
    // The clip of the last draw keeps what has a corner inside it.
    if (r.m_clipFilter != nullptr && !r.m_clipFilter->IsEntityInClip(source.object(), m, false))
      continue;
    QyDbEntity* copy = nullptr;
    if (IsExactly(source.object(), QyDbBlockReference::desc())) {
      QyDbBlockReference* made = CloneWithAttributes(QyDbBlockReference::cast(source.object()));
      if (made == nullptr) continue;
      if (nested != nullptr) (*nested)[made] = id;
      TransformNested(made, m, outer);
      copy = made;
    } else if (IsExactly(source.object(), QyDbMline::desc())) {
      QyArray<void*> pieces;
      source->explode(pieces);
      for (void* item : pieces) {
        auto* piece = static_cast<QyDbEntity*>(item);
        if (piece->transformBy(m) != Qycore::eOk) {
          delete piece;
          continue;
        }
        ApplyColourRule(piece, source.object(), colour, zeroLayer);
        out.append(piece);
      }
      continue;
    } else {
      QyRxObject* made = source->clone();
      copy = QyDbEntity::cast(made);
      if (copy == nullptr) {
        delete made;
        continue;
      }
      if (IsExactly(copy, QyDbPolyline::desc()))
        static_cast<QyDbPolyline*>(copy)->sclaeWidth(outer.sx);
      else
        KvServices::BlockExplode().ScaleCopy(copy, outer.sx);
      // The copy places itself: a dimension, say, moves with its block.
      if (copy->transformByBlockExplode(source.object(), m, outer.sx) != Qycore::eOk) {
        delete copy;
        continue;
      }
    }
    Kv::SetEnityDrawOrder(copy, Kv::GetEnityDrawOrder(source.object()));
    // A mirroring matrix has already negated a polyline's bulges in its own transform;
    // negating them here again would turn every arc of the copy inside out.
    ApplyColourRule(copy, source.object(), colour, zeroLayer);
    out.append(copy);
    if (sources != nullptr) (*sources)[copy] = id;
#endif
  }
  for (const QyDbObjectId& id : r.m_attributeIds) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk || attribute->isInvisible()) continue;
    out.append(TextOfAttribute(attribute.object()));
  }
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  return KvBlockReferenceExplode::Explode(this, entitySet, nullptr, nullptr);
}

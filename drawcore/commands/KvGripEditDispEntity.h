#pragma once
// The preview of a grip drag: a copy of every picked entity, stretched by its picked grip under
// the cursor, and a line from the base point to the cursor. It is never added to a database, and
// neither are the copies of a block reference's attributes it draws: they are its own.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class CSetDimDragStatus;
class KvDocArx;
class QyDbAttribute;

// The copies of a block reference's attributes that its preview draws; empty for any other
// entity.
using KvPreviewAttributes = std::vector<std::unique_ptr<QyDbAttribute>>;

class KvGripEditDispEntity : public QyDbEntity {
 public:
  struct Entry {
    int32_t index = 0;
    std::unique_ptr<QyDbEntity> copy;
    QyDbObjectId id;
    KvPreviewAttributes attributes;
    // Where the copy's attributes were copied from: a block reference's position then.
    QyGePoint3d attributesAt;
  };

  KvGripEditDispEntity(const QyGePoint3d& base, const std::map<QyDbObjectId, int32_t>& picked,
                       KvDocArx* document);
  ~KvGripEditDispEntity() override;

  void UpdateDragPoint(const QyGePoint3d& point);
  bool worldDraw(QyGiWorldDraw* draw) override;

  const QyGePoint3d& CurrentPoint() const { return m_current; }
  const std::vector<QyGeVector3d>& SnapVectors() const { return m_snapVectors; }
  int XorFlag() const { return m_xor; }
  const std::vector<Entry>& Entries() const { return m_entries; }

 private:
  QyGePoint3d m_base;
  QyGePoint3d m_current;
  std::vector<Entry> m_entries;
  std::vector<QyGeVector3d> m_snapVectors;
  int m_xor = 0;
  KvDocArx* m_document;
};

// The jig of a grip drag: each sampled point stretches the preview.
class KvGripEditJig : public QyEdJig {
 public:
  explicit KvGripEditJig(KvGripEditDispEntity* preview) : m_preview(preview) {}
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_preview; }

 private:
  KvGripEditDispEntity* m_preview;
};

// The drag status the dimension block builder reads while a rotated, aligned or two-line
// angular dimension is rebuilt for one of its first four grips; null for anything else.
std::unique_ptr<CSetDimDragStatus> MakeDimDragStatus(int index, QyDbEntity* entity,
                                                     const QyDbObjectId& id);
// Copies the attributes of the source block reference for the preview, outside any database;
// nothing for other entities.
void CopyBlockAttributes(const QyDbEntity* copy, const QyDbEntity* source,
                         KvPreviewAttributes& attributes);
// Drops the preview's attribute copies.
void ClearBlockAttributes(KvPreviewAttributes& attributes);

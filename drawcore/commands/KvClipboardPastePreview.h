#pragma once
// What a paste drags: copies of the pasted entities drawn moved from the base point to the
// cursor, with the line between the two. Never added to a database.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class QyGeMatrix3d;

class KvClipboardPastePreview : public QyDbEntity {
 public:
  // Copies of the entities of the ids that open, which are hidden until the paste places them
  // (and shows them again); base and current point both the base.
  KvClipboardPastePreview(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& base);
  ~KvClipboardPastePreview() override;

  bool worldDraw(QyGiWorldDraw* draw) override;

  void SetCurrent(const QyGePoint3d& point) { m_current = point; }
  // The move from the base point to the current point; false while the two are the same.
  bool GetTransform(QyGeMatrix3d& matrix) const;

  // Moves the entity by the matrix: a paragraph text through its own transform, which keeps its
  // columns, any other entity through transformBy.
  static void Transform(QyDbEntity& entity, const QyGeMatrix3d& matrix);

 private:
  std::vector<std::unique_ptr<QyDbEntity>> m_copies;
  QyGePoint3d m_base;
  QyGePoint3d m_current;
};

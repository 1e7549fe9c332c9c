#include "drawcore/commands/KvClipboardPastePreview.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// The preview's own colour, white on dark views.
constexpr int kPreviewColour = 7;

std::unique_ptr<QyDbEntity> CopyOf(const QyDbEntity& source) {
  QyRxObject* made = source.clone();
  if (QyDbEntity* entity = QyDbEntity::cast(made)) return std::unique_ptr<QyDbEntity>(entity);
  delete made;
  return nullptr;
}

}  // namespace

KvClipboardPastePreview::KvClipboardPastePreview(const QyArray<QyDbObjectId>& ids,
                                                 const QyGePoint3d& base)
    : m_base(base), m_current(base) {
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> source(ids[i], QyDb::kForWrite);
    if (source.openStatus() != Qycore::eOk) continue;
    if (std::unique_ptr<QyDbEntity> copy = CopyOf(*source.object()))
      m_copies.push_back(std::move(copy));
    // The pasted entities stay hidden until placed; their copies show where they go.
    source->setVisibility(QyDb::kInvisible, true);
  }
}

KvClipboardPastePreview::~KvClipboardPastePreview() = default;

bool KvClipboardPastePreview::GetTransform(QyGeMatrix3d& matrix) const {
  if (m_current.isEqualTo(m_base)) return false;
  matrix = QyGeMatrix3d::translation(m_current - m_base);
  return true;
}

void KvClipboardPastePreview::Transform(QyDbEntity& entity, const QyGeMatrix3d& matrix) {
  if (entity.isA() == QyDbMText::desc())
    static_cast<QyDbMText&>(entity).InnerTransformBy(matrix);
  else
    entity.transformBy(matrix);
}

bool KvClipboardPastePreview::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return false;
  draw->subEntityTraits().setColor(kPreviewColour);
  draw->geometry().line(m_base, m_current);
  QyGeMatrix3d move;
  if (!GetTransform(move)) return true;
  for (const std::unique_ptr<QyDbEntity>& copy : m_copies) {
    std::unique_ptr<QyDbEntity> moved = CopyOf(*copy);
    if (moved == nullptr) continue;
    Transform(*moved, move);
    draw->subEntityTraits().setEntityTraits(moved.get(), true);
    moved->worldDraw(draw);
  }
  return true;
}

#include "plugins/cadtools/KvCADAnnoMatrixWorldDraw.h"

#include <algorithm>

#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"

namespace cadtools {

bool KvCADAnnoMatrixWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_comment == nullptr) return false;
  if (m_fixed) {
    m_comment->SetPosition(point);
    return m_comment->worldDraw(draw);
  }
  placeRectangle(point);
  return m_comment->worldDraw(draw);
}

void KvCADAnnoMatrixWorldDraw::placeRectangle(const QyGePoint3d& secondCorner) {
  if (m_comment == nullptr) return;
  m_secondCorner = secondCorner;
  const QyGePoint3d& a = m_firstCorner;
  const QyGePoint3d& b = m_secondCorner;
  QyArray<QyGePoint3d> corners;
  corners.append(QyGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), 0));
  corners.append(QyGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), 0));
  m_comment->SetPosition(corners[1]);
  m_comment->SetBasePoint(corners[1]);
  m_comment->setBounding(corners);
}

bool KvCADAnnoMatrixWorldDraw::buildComment(QyDbMText* text) {
  auto* comment = new QyDbComment();
  comment->copyPropFromMText(text);
  if (initComment(comment)) {
    comment->SetBoundingBoxType(QyDbComment::kBoxCloud);
    comment->SetText(m_text);
  }
  return true;
}

}  // namespace cadtools

#include "plugins/cadtools/KvCADAnnoArrowWorldDraw.h"

#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"

namespace cadtools {

bool KvCADAnnoArrowWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_comment == nullptr) return false;
  m_comment->SetBasePoint(m_basePoint);
  m_comment->SetPosition(point);
  return m_comment->worldDraw(draw);
}

bool KvCADAnnoArrowWorldDraw::buildComment(QyDbMText* text) {
  auto* comment = new QyDbComment();
  comment->copyPropFromMText(text);
  if (initComment(comment)) comment->SetText(text->contents());
  return true;
}

}  // namespace cadtools

#include "plugins/cadtools/KvCADAnnoWorldDraw.h"

#include "cadapi/text/QyDbComment.h"
#include "drawcore/control/KvDraw.h"

namespace cadtools {

KvCADAnnoWorldDraw::~KvCADAnnoWorldDraw() { delete m_comment; }

bool KvCADAnnoWorldDraw::initComment(QyDbComment* comment) {
  if (comment != m_comment) delete m_comment;
  m_comment = comment;
  if (comment == nullptr) return false;
  comment->setAlwaysShowLineWeight(true);
  comment->setLineWeight(static_cast<QyDb::LineWeight>(m_lineWeight), true);
  comment->SetTextHeight(m_textHeight);
  comment->SetArrowType(QyDbComment::kArrowOpen);
  comment->SetShapRadius(m_symbolSize);
  comment->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  comment->SetText(m_text);
  comment->setTextStyle(KvDraw::getKvDimTextStyle(nullptr));
  return true;
}

QyDbComment* KvCADAnnoWorldDraw::release() {
  QyDbComment* comment = m_comment;
  m_comment = nullptr;
  return comment;
}

}  // namespace cadtools

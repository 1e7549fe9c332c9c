#include "plugins/extools/CInsertCommentJig.h"

#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/core/ML.h"
#include "plugins/extools/KvCommentEntity.h"

namespace {

// The input controls the comment's point is read with; an empty input (Enter) is accepted and
// ends the stage as the drag reports it.
constexpr int kPointFlags = 3;

QyEdJig::DragStatus DragOnce(QyEdJig& jig) { return jig.drag(nullptr, nullptr, 0, 0, 0, 0, 0); }

}  // namespace

CInsertCommentJig::~CInsertCommentJig() = default;

QyEdJig::DragStatus CInsertCommentJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointFlags);
  if (status != kNormal) return status;
  m_comment->m_textPoint = point;
  if (m_firstStage) m_comment->m_basePoint = point;
  return kNormal;
}

QyDbEntity* CInsertCommentJig::entity() const { return m_comment; }

bool CInsertCommentJig::DragComment() {
  m_firstStage = true;
  Kv::qyutPrintf(
      ML::GetLanguageString("ID_ARX_INSERTBASEPOINT", L"\n 输入标注插入基点:").GetString());
  if (DragOnce(*this) != kNormal) return false;
  Kv::qyutPrintf(ML::GetLanguageString("ID_ARX_INSERTPOINT", L"\n 输入标注插入点:").GetString());
  m_firstStage = false;
  return DragOnce(*this) == kNormal;
}

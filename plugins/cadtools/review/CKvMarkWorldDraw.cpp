#include "plugins/cadtools/review/CKvMarkWorldDraw.h"

#include <utility>

#include "platform/ui/WinMessage.h"
#include "plugins/cadtools/review/KvSymbolNames.h"

namespace CKvReviewcomments {

CKvMarkWorldDraw::CKvMarkWorldDraw(CString* kind, DrawCallback query, DrawCallback cross,
                                   DrawCallback tick)
    : m_kind(kind), m_query(std::move(query)), m_cross(std::move(cross)), m_tick(std::move(tick)) {}

CString& CKvMarkWorldDraw::updateKind() {
  if (GetAsyncKeyState(VK_CONTROL) != 0) {
    *m_kind = kCrossSymbol;
  } else if (GetAsyncKeyState(VK_SHIFT) != 0) {
    *m_kind = kQuerySymbol;
  } else {
    *m_kind = kTickSymbol;
  }
  return *m_kind;
}

bool CKvMarkWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  const CString& kind = updateKind();
  if (kind == kQuerySymbol) {
    m_query(draw, point);
  } else if (kind == kCrossSymbol) {
    m_cross(draw, point);
  } else {
    m_tick(draw, point);
  }
  return true;
}

}  // namespace CKvReviewcomments

/*
 * Prompts for the second corner of a rectangle while drawing it under the cursor. GetCorner seeds
 * the entity with the first corner, runs the drag through the frame and hands back the corner left
 * in the entity. During the drag, sampler passes cursor points to SetPoint and worldDraw draws the
 * state they leave. The entity holds world coordinates, so GetCorner converts from user
 * coordinates on the way in and back on the way out.
 */
#include "cadapi/editor/CRectSelJig.h"

#include <algorithm>
#include <cmath>

#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

bool CRectSelEnt::worldDraw(QyGiWorldDraw* draw) {
  QyGiWorldGeometry& geometry = draw->geometry();
  if (m_placingFirst) {
    const double x = m_firstCorner.x, y = m_firstCorner.y;
    geometry.line(QyGePoint3d(x - 5, y + 5, 0), QyGePoint3d(x + 5, y - 5, 0));
    geometry.line(QyGePoint3d(x + 5, y + 5, 0), QyGePoint3d(x - 5, y - 5, 0));
    return true;
  }
  // The cursor may lie on either side of the first corner, so the edges are sorted before drawing.
  const double left = std::min(m_firstCorner.x, m_secondCorner.x);
  const double right = std::max(m_firstCorner.x, m_secondCorner.x);
  const double bottom = std::min(m_firstCorner.y, m_secondCorner.y);
  const double top = std::max(m_firstCorner.y, m_secondCorner.y);
  geometry.line(QyGePoint3d(left, top, 0), QyGePoint3d(right, top, 0));
  geometry.line(QyGePoint3d(right, top, 0), QyGePoint3d(right, bottom, 0));
  geometry.line(QyGePoint3d(right, bottom, 0), QyGePoint3d(left, bottom, 0));
  geometry.line(QyGePoint3d(left, bottom, 0), QyGePoint3d(left, top, 0));
  return true;
}

void CRectSelEnt::SetPoint(const QyGePoint3d& p) {
  if (m_placingFirst) {
    m_firstCorner = p;
    return;
  }
  // A ratio this close to 0 counts as free, which also keeps the division further down away from
  // tiny divisors.
  if (std::fabs(m_ratio) <= 0.001) {
    m_secondCorner = p;
    return;
  }
  const double x1 = m_firstCorner.x, y1 = m_firstCorner.y;
  const double dx = std::fabs(p.x - x1), dy = std::fabs(p.y - y1);
  // The longer cursor axis is kept and the other derived from it. With first corner (0,0) and
  // ratio 2, cursor (10,4) gives (10,5) and cursor (3,-8) gives (16,-8). Z is not touched here, so
  // it stays as GetCorner seeded it.
  if (dx > dy) {
    m_secondCorner.x = p.x;
    m_secondCorner.y = y1 < p.y ? y1 + dx / m_ratio : y1 - dx / m_ratio;
  } else {
    m_secondCorner.y = p.y;
    m_secondCorner.x = x1 < p.x ? x1 + m_ratio * dy : x1 - m_ratio * dy;
  }
}

CRectSelJig::~CRectSelJig() {
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CRectSelJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  if (status == kNormal) m_entity.SetPoint(point);
  return status;
}

QyEdJig::DragStatus CRectSelJig::GetCorner(const QyGePoint3d& first, QyGePoint3d& second,
                                           const TCHAR* prompt, double ratio) {
  KvPromptJigFrame frame;
  const QyGeMatrix3d ucs = KvPromptJigFrame::UcsMatrix(frame.Database());
  // Must come before SetPoint, which would otherwise write the second corner.
  m_entity.m_placingFirst = true;
  m_entity.SetPoint(ucs * first);
  m_entity.m_ratio = std::fabs(ratio);
  const bool empty = prompt == nullptr || *prompt == 0;
  KvPromptJigFrame::Print(frame.Document(), empty ? _T("\n 输入矩形第二点:") : prompt);
  frame.Prepare(*this);
  m_entity.m_placingFirst = false;
  // Starts from a zero-size rectangle, so a corner left from an earlier call is neither drawn nor
  // returned.
  m_entity.m_secondCorner = m_entity.m_firstCorner;
  DragStatus status = frame.Drag(*this, 2, nullptr);
  if (status == kNormal) {
    // Taken from the entity rather than the cursor, so the ratio is already applied; with other
    // statuses the caller's second stays unchanged.
    second = ucs.inverse() * m_entity.m_secondCorner;
  } else if (status >= 1 && status <= 20) {
    const CString keyword = getInputKeyword(status);
    if (keyword.IsEmpty())
      status = kCancel;
    else if (frame.Document() != nullptr)
      frame.Document()->SetLastInput(keyword);
  }
  return status;
}

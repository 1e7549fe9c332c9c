/*
 * Collects points in a loop of drags and fits a spline through them. While a drag runs, sampler
 * refits a temporary preview through the picks plus the cursor; the loop then keeps the last
 * sampled point as a pick. The appended spline is a separate object, fitted from the picks alone
 * after the preview is deleted.
 */
#include "drawcore/commands/CDrawSplineJig.h"

#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"
#include "geometry/api/QyGeTol.h"
#include "kernel/desktop/KvLanguage.h"

namespace {
// The drag's dynamic input: X and Y coordinates.
constexpr int kCoordinateInput = 2;
constexpr int32_t kFitPointsGrowth = 8;

// Reads the curve back to learn whether a fit produced one; a failed read or fewer than two
// control points counts as none.
bool HasCurve(const QyDbSpline& spline) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  QyArray<QyGePoint3d> controlPoints;
  QyArray<double> knots, weights;
  double controlTolerance = 0, knotTolerance = 0;
  return spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                             controlTolerance, knotTolerance) == Qycore::eOk &&
         controlPoints.length() > 1;
}
}  // namespace

CDrawSplineJig::CDrawSplineJig()
    : m_fitTolerance(QyGeContext::gTol.equalPoint()),
      m_startTangent(0, 0, 0),
      m_endTangent(0, 0, 0),
      m_fitPoints(0, kFitPointsGrowth) {}

CDrawSplineJig::~CDrawSplineJig() { delete m_preview; }

void CDrawSplineJig::Fit(QyDbSpline& spline, const QyArray<QyGePoint3d>& points) const {
  spline.setFitData(points, m_degree, m_fitTolerance, m_startTangent, m_endTangent, m_tangentOption,
                    true);
}

QyEdJig::DragStatus CDrawSplineJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  // The cursor goes into a copy, so unpicked points stay out of m_fitPoints; with three picks the
  // preview is fitted to four points.
  QyArray<QyGePoint3d> points(m_fitPoints);
  points.append(point);
  m_currentPoint = point;
  if (points.length() > 1 && m_preview != nullptr) Fit(*m_preview, points);
  return status;
}

bool CDrawSplineJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawSplineJig::entity() const { return m_preview; }

bool CDrawSplineJig::Run() {
  QyGePoint3d first;
  if (!KvDrawCurves::AskPoint(nullptr, Kv::GetLanguageString("ID_ARX_point1", L"\n 指定第一个点："),
                              first))
    return false;
  m_fitPoints.append(first);
  m_preview = new QyDbSpline();
  for (;;) {
    Kv::qyutPrompt(Kv::GetLanguageString("ID_ARX_NEXTpoint", L"\n 指定下一个点 <回车退出>:"));
    // Lets Enter end the drag without a point, which the loop takes as the finish.
    setUserInputControls(kAcceptNullInput);
    if (KvDrawCurves::Drag(*this, 0, kCoordinateInput) != kNormal) break;
    m_fitPoints.append(m_currentPoint);
  }
  // Enter and Esc both finish the spline from the points given so far.
  delete m_preview;
  // Cleared because the destructor deletes m_preview too.
  m_preview = nullptr;
  // Enter right after the first point leaves one pick and appends nothing; one more pick makes the
  // two that a fit needs.
  if (m_fitPoints.length() < 2) return false;
  auto* spline = new QyDbSpline();
  Fit(*spline, m_fitPoints);
  if (!HasCurve(*spline)) {
    // Points the fit cannot pass through (all of them on one spot) give no curve: an empty
    // spline is not put into the drawing.
    delete spline;
    Kv::qyutPrompt(Kv::GetLanguageString("ID_INVALID", L"\n *无效*"));
    return false;
  }
  KvDrawCurves::Append(spline);
  return true;
}

#include "geometry/api/QyGePolyline2d.h"

#include "base/core/KvNumeric.h"
#include "geometry/api/MyGePolyline2d.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeKnotVector.h"
#include "geometry/api/QyGeMatrix2d.h"

KV_KIT2D_BEGIN

namespace {
const QyArray<double> kNoBulges;
}  // namespace

QyGePolyline2d::QyGePolyline2d()
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kPolyline2d, nullptr)),
      m_data(new MyGePolyline2d(QyArray<QyGePoint2d>(), kNoBulges)) {}

QyGePolyline2d::QyGePolyline2d(const QyArray<QyGePoint2d>& vertices)
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kPolyline2d, nullptr)),
      m_data(new MyGePolyline2d(vertices, kNoBulges)) {}

QyGePolyline2d::QyGePolyline2d(const QyGeKnotVector& knots, const QyArray<QyGePoint2d>& vertices)
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kPolyline2d, nullptr)),
      m_data(new MyGePolyline2d(vertices, knots.knots())) {}

QyGePolyline2d::QyGePolyline2d(MyGePolyline2d* data)
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kPolyline2d, nullptr)),
      m_data(data != nullptr ? data : new MyGePolyline2d(QyArray<QyGePoint2d>(), kNoBulges)) {}

QyGePolyline2d::QyGePolyline2d(const QyGePolyline2d& other)
    : QyGeLinearEnt2d(other), m_data(new MyGePolyline2d(*other.m_data)) {}

QyGePolyline2d& QyGePolyline2d::operator=(const QyGePolyline2d& other) {
  if (this != &other) {
    QyGeEntity2d::operator=(other);
    m_data->SetData(other.m_data->Vertices(), other.m_data->Bulges());
  }
  return *this;
}

QyGePolyline2d::~QyGePolyline2d() {
  delete m_data;
  m_data = nullptr;
}

bool QyGePolyline2d::GetData(QyArray<QyGePoint2d>& vertices, QyArray<double>& bulges) const {
  vertices = m_data->Vertices();
  bulges = m_data->Bulges();
  return true;
}

bool QyGePolyline2d::GetSplitCurves(const QyArray<double>& params,
                                    std::vector<QyGePolyline2d*>& pieces) const {
  std::vector<MyGePolyline2d*> curves;
  return m_data->GetSplitCurves(params, curves) && AdoptPieces(curves, pieces);
}

bool QyGePolyline2d::GetOffsetCurves(double distance, QyGePoint3d point,
                                     std::vector<QyGePolyline2d*>& curves, bool flag) const {
  std::vector<MyGePolyline2d*> offsets;
  return m_data->GetOffsetCurves(distance, point, offsets, flag) && AdoptPieces(offsets, curves);
}

QyGeEntity2d& QyGePolyline2d::transformBy(const QyGeMatrix2d& m) {
  QyArray<QyGePoint2d> vertices = m_data->Vertices();
  QyArray<double> bulges = m_data->Bulges();
  for (QyGePoint2d& p : vertices) p.transformBy(m);
  if (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) < 0.0)
    for (double& b : bulges) b = -b;
  m_data->SetData(vertices, bulges);
  return *this;
}

bool QyGePolyline2d::intersectWith(const QyGeLinearEnt2d&, QyGePoint2d&, const QyGeTol&) const {
  return false;
}

bool QyGePolyline2d::isParallelTo(const QyGeLinearEnt2d&, const QyGeTol&) const { return false; }

bool QyGePolyline2d::HasSameData(const QyGePolyline2d& other) const {
  const MyGePolyline2d& a = *m_data;
  const MyGePolyline2d& b = *other.m_data;
  if (a.Vertices().length() != b.Vertices().length()) return false;
  for (int32_t i = 0; i < a.Vertices().length(); ++i)
    if (a.Vertices()[i] != b.Vertices()[i]) return false;
  for (int32_t i = 0; i < a.SegmentCount(); ++i)
    if (!KvT::IsEqual(a.BulgeAt(i), b.BulgeAt(i), KvBase::kDblEpsilon)) return false;
  return true;
}

KV_KIT2D_END

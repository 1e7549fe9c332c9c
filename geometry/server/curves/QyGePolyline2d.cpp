/*
 * Owns one MyGePolyline2d and leaves the geometry to it: vertices and bulges are stored there, and
 * cutting and offsetting are its work. The pieces it returns are then turned into objects of this
 * class by AdoptPieces. The held pointer may be null, after a failed allocation or when null was
 * handed in, and the methods that follow it test for that first.
 */
#include "geometry/server/curves/QyGePolyline2d.h"

#include <new>

#include "geometry/api/MyGePolyline2d.h"

QyGePolyline2d::QyGePolyline2d() : m_polyline(new (std::nothrow) MyGePolyline2d) {}

QyGePolyline2d::QyGePolyline2d(const QyArray<QyGePoint2d>& vertices)
    : m_polyline(new (std::nothrow) MyGePolyline2d(vertices, QyArray<double>())) {}

// The bulges must first be copied into a plain array, which is why the polyline is made in the
// body and not in the initialiser list.
QyGePolyline2d::QyGePolyline2d(const QyGeKnotVector& bulges, const QyArray<QyGePoint2d>& vertices) {
  QyArray<double> values;
  for (int i = 0; i < bulges.length(); ++i) values.append(bulges[i]);
  m_polyline = new (std::nothrow) MyGePolyline2d(vertices, values);
}

// The destructor deletes the data, so the caller must not delete it or hand it to a second object.
QyGePolyline2d::QyGePolyline2d(MyGePolyline2d* data) : m_polyline(data) {}

QyGePolyline2d::QyGePolyline2d(const QyGePolyline2d& other)
    : QyGeLinearEnt2d(other),
      m_polyline(other.m_polyline != nullptr ? new (std::nothrow) MyGePolyline2d(*other.m_polyline)
                                             : nullptr) {}

QyGePolyline2d& QyGePolyline2d::operator=(const QyGePolyline2d& other) {
  if (this == &other) return *this;
  QyGeLinearEnt2d::operator=(other);
  if (other.m_polyline == nullptr) {
    delete m_polyline;
    m_polyline = nullptr;
  } else if (m_polyline != nullptr) {
    // When both sides have a polyline, the existing object is refilled and not replaced, so a
    // pointer obtained from getData still points to a live curve afterwards.
    m_polyline->SetData(other.m_polyline->Vertices(), other.m_polyline->Bulges());
  } else {
    m_polyline = new (std::nothrow) MyGePolyline2d(*other.m_polyline);
  }
  return *this;
}

QyGePolyline2d::~QyGePolyline2d() { delete m_polyline; }

bool QyGePolyline2d::GetData(QyArray<QyGePoint2d>& vertices, QyArray<double>& bulges) const {
  // Having no polyline counts as being empty and not as a failure, so old contents of the arrays
  // are cleared.
  if (m_polyline == nullptr) {
    vertices.removeAll();
    bulges.removeAll();
    return true;
  }
  vertices = m_polyline->Vertices();
  bulges = m_polyline->Bulges();
  return true;
}

bool QyGePolyline2d::GetSplitCurves(const QyArray<double>& params,
                                    std::vector<QyGePolyline2d*>& result) const {
  if (m_polyline == nullptr) return false;
  std::vector<MyGePolyline2d*> curves;
  // The pieces are adopted only if the cut succeeded, since && stops at the first false; `result`
  // is not passed to the cut itself.
  return m_polyline->GetSplitCurves(params, curves) && AdoptPieces(curves, result);
}

bool QyGePolyline2d::GetOffsetCurves(double distance, QyGePoint3d sidePoint,
                                     std::vector<QyGePolyline2d*>& result, bool flag) const {
  if (m_polyline == nullptr) return false;
  std::vector<MyGePolyline2d*> offsets;
  return m_polyline->GetOffsetCurves(distance, sidePoint, offsets, flag) &&
         AdoptPieces(offsets, result);
}

CCurve* QyGePolyline2d::getData() const { return m_polyline; }

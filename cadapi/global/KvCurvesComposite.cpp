#include "cadapi/global/KvCurvesComposite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGePoint2d.h"

namespace {

struct CurveRecord {
  QyDbObjectId id;
  QyGePoint2d start;
  QyGePoint2d end;
};

double Distance(const QyGePoint2d& a, const QyGePoint2d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsUsable(const QyDbCurve* curve) {
  const QyRxClass* type = curve->isA();
  return type == QyDbLine::desc() || type == QyDbArc::desc() || type == QyDbPolyline::desc();
}

// Appends to `chain` the nearest unused record within the tolerance, again and again, starting
// at `current`. Use is kept by id, so an id given twice is chained once and the chain fails.
void Grow(const std::vector<CurveRecord>& records, std::set<QyDbObjectId>& used,
          QyGePoint2d current, double tolerance, std::vector<size_t>& chain) {
  for (;;) {
    double best = 3.4028234663852886e38;
    size_t found = records.size();
    bool startNearer = false;
    for (size_t i = 0; i < records.size(); ++i) {
      if (used.count(records[i].id) != 0) continue;
      const double toStart = Distance(current, records[i].start);
      const double toEnd = Distance(current, records[i].end);
      const double nearest = std::min(toStart, toEnd);
      if (nearest < best) {
        best = nearest;
        found = i;
        startNearer = toStart < toEnd;
      }
    }
    if (found == records.size() || best > tolerance) return;
    chain.push_back(found);
    used.insert(records[found].id);
    current = startNearer ? records[found].end : records[found].start;
  }
}

class Writer {
 public:
  explicit Writer(QyDbPolyline* polyline) : m_polyline(polyline) {}

  // Appends the curve at the current point; false when it cannot be opened as a curve.
  bool Append(const QyDbObjectId& id, bool first) {
    QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) return false;
    QyGePoint3d s3, e3;
    if (curve->getStartPoint(s3) != Qycore::eOk || curve->getEndPoint(e3) != Qycore::eOk)
      return false;
    const QyGePoint2d start(s3.x, s3.y), end(e3.x, e3.y);
    const bool startNear = Distance(m_current, start) < Distance(m_current, end);
    const QyGePoint2d nearEnd = startNear ? start : end, farEnd = startNear ? end : start;
    if (const QyDbArc* arc = QyDbArc::cast(curve.object());
        arc != nullptr && arc->isA() == QyDbArc::desc()) {
      double startAngle = arc->startAngle(), endAngle = arc->endAngle();
      if (startAngle > endAngle) endAngle += 2 * std::numbers::pi;
      double bulge = std::tan((endAngle - startAngle) / 4);
      if (!startNear) bulge = -bulge;
      if (first)
        Add(nearEnd, bulge, -1, -1);
      else
        m_polyline->setBulgeAt(Last(), bulge);
      Add(farEnd, 0, -1, -1);
    } else if (const QyDbPolyline* source = QyDbPolyline::cast(curve.object());
               source != nullptr && source->isA() == QyDbPolyline::desc()) {
      CopyVertices(source, startNear, first);
    } else {
      if (first) Add(nearEnd, 0, -1, -1);
      Add(farEnd, 0, -1, -1);
    }
    m_current = farEnd;
    return true;
  }
  void SetCurrent(const QyGePoint2d& point) { m_current = point; }

 private:
  unsigned Last() const { return m_polyline->numVerts() - 1; }
  void Add(const QyGePoint2d& point, double bulge, double startWidth, double endWidth) {
    m_polyline->addVertexAt(point, bulge, startWidth, endWidth);
  }
  // The first vertex copied joins the target's last vertex unless the polyline comes first.
  void Put(bool join, const QyGePoint2d& point, double bulge, double startWidth, double endWidth) {
    if (join) {
      m_polyline->setBulgeAt(Last(), bulge);
      m_polyline->setWidthsAt(Last(), startWidth, endWidth);
    } else {
      Add(point, bulge, startWidth, endWidth);
    }
  }
  void CopyVertices(const QyDbPolyline* source, bool forward, bool first) {
    const unsigned count = source->numVerts();
    struct Vertex {
      QyGePoint2d point;
      double bulge = 0, startWidth = 0, endWidth = 0;
    };
    std::vector<Vertex> vertices(count);
    for (unsigned i = 0; i < count; ++i) {
      source->getPointAt(i, vertices[i].point);
      source->getBulgeAt(i, vertices[i].bulge);
      if (source->getWidthsAt(i, vertices[i].startWidth, vertices[i].endWidth) != Qycore::eOk)
        vertices[i].startWidth = vertices[i].endWidth = 0;
      vertices[i].startWidth = std::max(vertices[i].startWidth, 0.0);
      vertices[i].endWidth = std::max(vertices[i].endWidth, 0.0);
    }
    for (unsigned k = 0; k < count; ++k) {
      const bool join = k == 0 && !first;
      if (forward) {
        const Vertex& v = vertices[k];
        Put(join, v.point, v.bulge, v.startWidth, v.endWidth);
      } else {
        // Backwards each segment runs the other way: the bulge of the vertex before, negated,
        // and its widths exchanged.
        const unsigned i = count - 1 - k;
        if (i == 0) {
          Put(join, vertices[i].point, 0, 0, 0);
        } else {
          const Vertex& before = vertices[i - 1];
          Put(join, vertices[i].point, -before.bulge, before.endWidth, before.startWidth);
        }
      }
    }
  }

  QyDbPolyline* m_polyline;
  QyGePoint2d m_current;
};

}  // namespace

namespace Kv {

QyDbPolyline* CurvesComposite(const QyArray<QyDbObjectId>& given, double tolerance) {
  const QyArray<QyDbObjectId> ids(given);
  if (ids.length() == 0) return nullptr;
  std::vector<CurveRecord> records;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbCurve> curve(ids[i], QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk || !IsUsable(curve.object())) continue;
    QyGePoint3d start, end;
    if (curve->getStartPoint(start) != Qycore::eOk || curve->getEndPoint(end) != Qycore::eOk)
      continue;
    records.push_back({ids[i], QyGePoint2d(start.x, start.y), QyGePoint2d(end.x, end.y)});
  }
  if (records.empty()) return nullptr;

  std::vector<size_t> chain;
  if (records.size() == 1) {
    chain.push_back(0);
  } else {
    // Start with the curve nearest to the lower-left corner of all end points.
    QyGePoint2d low = records.front().start;
    for (const CurveRecord& r : records)
      for (const QyGePoint2d& p : {r.start, r.end}) {
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
      }
    size_t startRecord = 0;
    double best = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      const double d = std::min(Distance(low, records[i].start), Distance(low, records[i].end));
      if (i == 0 || d < best) {
        best = d;
        startRecord = i;
      }
    }
    std::set<QyDbObjectId> used{records[startRecord].id};
    std::vector<size_t> before{startRecord}, after;
    Grow(records, used, records[startRecord].start, tolerance, before);
    Grow(records, used, records[startRecord].end, tolerance, after);
    chain.assign(before.rbegin(), before.rend());
    chain.insert(chain.end(), after.begin(), after.end());
  }
  if (chain.size() != records.size()) return nullptr;

  QyGePoint2d current = records[chain[0]].start;
  if (chain.size() >= 2) {
    const CurveRecord& a = records[chain[0]];
    const CurveRecord& b = records[chain[1]];
    const double fromStart = std::min(Distance(a.start, b.start), Distance(a.start, b.end));
    const double fromEnd = std::min(Distance(a.end, b.start), Distance(a.end, b.end));
    if (fromStart < fromEnd) current = a.end;
  }
  auto* polyline = new QyDbPolyline();
  Writer writer(polyline);
  writer.SetCurrent(current);
  for (size_t k = 0; k < chain.size(); ++k) {
    if (!writer.Append(records[chain[k]].id, k == 0)) {
      delete polyline;
      return nullptr;
    }
  }
  return polyline;
}

}  // namespace Kv

// The polyline's members of the desktop family: the vertex reset and extended data, the random
// access index, the plinegen, elevation, thickness and type settings, the partial undo read
// back, the continuous-linetype request and the width scaling.
#include "cadapi/entities/QyDbPolyline.h"

#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/api/QyGeTol.h"
#include "kernel/builder/KvArcBulge.h"

using Qycore::ErrorStatus;

namespace {
// The tolerance applies to each axis on its own, not to the distance between the points.
bool SameXY(const QyGePoint2d& a, const QyGePoint2d& b) {
  return std::fabs(a.x - b.x) <= KvBase::kDblEpsilon && std::fabs(a.y - b.y) <= KvBase::kDblEpsilon;
}

QyGePoint2d Flat(const QyGePoint3d& p) { return QyGePoint2d(p.x, p.y); }
}  // namespace

// The flag is ignored: the old vertices are freed in either case, so a node pointer taken before
// the call must not be used after it. With a count of 0 no vertex is appended.
void QyDbPolyline::reset(bool, unsigned int count) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->FreeAll();
  for (unsigned int i = 0; i < count; ++i) m_imp->Append(m_imp->NewVertex(0, 0, 0, -1, -1));
}

void QyDbPolyline::setPointZ(double z) {
  AssertWrite(ChangeKind::kGraphics);
  for (PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) v->z = z;
}

// Write access is asserted before any check, so even a refused call needs the polyline open for
// write. A lightweight polyline takes no vertex data at all.
ErrorStatus QyDbPolyline::setXDataAt(unsigned int index, const resbuf* chain) {
  AssertWrite(ChangeKind::kGraphics);
  if (m_imp->type == kLwPolyline) return Qycore::eInvalidInput;
  PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  // The carrier entity is made on the first write and then stays with the node, so vertices that
  // never get extended data hold none.
  if (v->carrier == nullptr) v->carrier = new QyDbEntity();
  return v->carrier->setXData(chain);
}

// Null stands for three cases alike: a lightweight polyline, an index without a vertex, and a
// vertex whose carrier was never made.
resbuf* QyDbPolyline::xDataAt(unsigned int index, const TCHAR* application) const {
  assertReadEnabled();
  if (m_imp->type == kLwPolyline) return nullptr;
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr || v->carrier == nullptr) return nullptr;
  return v->carrier->xData(application);
}

// Read access is enough here and in endBuffer, so the index can be built on a polyline that is
// open for read. The two calls belong together, as only endBuffer gives the index up.
void QyDbPolyline::beginBuffer() {
  assertReadEnabled();
  m_imp->BuildIndex();
}

void QyDbPolyline::endBuffer() {
  assertReadEnabled();
  m_imp->DropIndex();
}

ErrorStatus QyDbPolyline::setPlinegen(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->plinegen = on;
  return Qycore::eOk;
}

bool QyDbPolyline::hasPlinegen() const {
  assertReadEnabled();
  return m_imp->plinegen;
}

// The elevation is a value of the whole polyline, kept apart from the z of each vertex: this call
// leaves the nodes alone, and setPointZ changes the nodes without touching the elevation. Code
// that needs both to agree must set both.
ErrorStatus QyDbPolyline::setElevation(double elevation) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->elevation = elevation;
  return Qycore::eOk;
}

double QyDbPolyline::elevation() const {
  assertReadEnabled();
  return m_imp->elevation;
}

ErrorStatus QyDbPolyline::setThickness(double thickness) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->thickness = thickness;
  return Qycore::eOk;
}

double QyDbPolyline::thickness() const {
  assertReadEnabled();
  return m_imp->thickness;
}

ErrorStatus QyDbPolyline::sclaeWidth(double factor) {
  AssertWrite(ChangeKind::kGraphics);
  // The test comes before any width is changed, so a refused factor leaves the polyline as it was.
  // Zero and negative factors fall under it too. With a factor of 2, a segment tapering from 0.5
  // to 1 then tapers from 1 to 2.
  if (factor < 1e-7) return Qycore::eInvalidInput;
  m_imp->constantWidth *= factor;
  for (PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) {
    v->startWidth *= factor;
    v->endWidth *= factor;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::applyPartialUndo(QyDbDwgFiler* filer, QyRxClass* cls) {
  AssertWrite(ChangeKind::kGraphics);
  if (cls == desc()) {
    int32_t opcode = 0, index = -1;
    // The record is read strictly in order: opcode, vertex index, then the values. Opcode 1 brings
    // x and y, 2 brings x, y and the bulge, 3 the bulge alone.
    filer->readInt32(&opcode);
    filer->readInt32(&index);
    // A negative index is caught before the cast, which would turn -1 into a huge unsigned number.
    PolylineVertexNode* v = index < 0 ? nullptr : m_imp->At(static_cast<unsigned int>(index));
    if (v != nullptr && (opcode == 1 || v->hasBulge())) {
      if (opcode == 1 || opcode == 2) {
        filer->readDouble(&v->x);
        filer->readDouble(&v->y);
      }
      if (opcode == 2 || opcode == 3) filer->readDouble(&v->bulge);
    }
  }
  return QyDbCurve::applyPartialUndo(filer, cls);
}

bool QyDbPolyline::IsCreateCountLine() const {
  resbuf* list = xData(kContinuousLineApp);
  // The flag sits in the second node, an integer of type 1070 behind the application name, which
  // is the layout setCreateContinuousLine writes. It is read out before the list is released.
  const bool on = list != nullptr && list->rbnext != nullptr && list->rbnext->restype == 1070 &&
                  list->rbnext->resval.rint != 0;
  Kv::qyutRelRb(list);
  return on;
}

bool QyDbPolyline::setCreateContinuousLine() {
  resbuf* list = Kv::qyutNewRb(1001);
  // The name is copied into the list instead of being pointed at, because the list is released as
  // a whole at the end.
  list->resval.rstring = Kv::NewString(kContinuousLineApp);
  list->rbnext = Kv::qyutNewRb(1070);
  list->rbnext->resval.rint = 1;
  setXData(list);
  Kv::qyutRelRb(list);
  return true;
}

ErrorStatus QyDbPolylineImp::mirror(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  if (first == nullptr || first->next == nullptr) return Qycore::eInvalidInput;
  if (p1.isEqualTo(p2, QyGeContext::gTol)) return Qycore::eInvalidInput;
  const QyGeMatrix2d m = QyGeMatrix2d::mirroring(QyGeLine2d(Flat(p1), Flat(p2)));
  auto moved = [&m](QyGePoint2d p) { return p.transformBy(m); };
  // The loop moves the vertices in place. A following vertex is still unmoved when it is read, but
  // the last vertex wraps round to the first, which has moved by then, so its old position is kept
  // here.
  const QyGePoint2d firstPoint(first->x, first->y);
  for (PolylineVertexNode* v = first; v != nullptr; v = v->next) {
    const QyGePoint2d own(v->x, v->y);
    const QyGePoint2d next = v->next != nullptr ? QyGePoint2d(v->next->x, v->next->y) : firstPoint;
    const QyGePoint2d ownMoved = moved(own);
    QyGePoint2d middle;
    // Take a half circle from (0,0) to (2,0) with bulge 1: its middle is (1,-1). Mirrored in the x
    // axis the ends stay and the middle becomes (1,1), which gives bulge -1. Where the two ends
    // coincide no arc exists and the bulge is kept.
    if (v->hasBulge() && !SameXY(own, next) && KvT::GetAtArcCenPt(own, next, v->bulge, middle)) {
      // Every arc takes the bulge through its mirrored middle, so it turns round.
      double bulge = 0;
      KvT::GetArcBulge(ownMoved, moved(middle), moved(next), bulge);
      v->bulge = bulge;
    }
    v->x = ownMoved.x;
    v->y = ownMoved.y;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  return m_imp->mirror(p1, p2);
}

ErrorStatus QyDbPolyline::getFirstDeriv(double param, QyGeVector3d& deriv) const {
  assertReadEnabled();
  // The curve is built anew for each call and owned here, so it goes away on every return. The
  // vector is written only after the curve has accepted the parameter.
  const std::unique_ptr<KvPolylineCurve2d> curve(m_imp->getGeCurve2d(false, 0, 0, false));
  if (!curve) return Qycore::eInvalidInput;
  bool ok = false;
  const QyGeVector2d d = curve->getFirstDeriv(param, &ok);
  if (!ok) return Qycore::eInvalidInput;
  deriv.x = d.x;
  deriv.y = d.y;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  assertReadEnabled();
  return m_imp->getFirstDerivAtPoint(point, deriv);
}

ErrorStatus QyDbPolyline::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  // The caller's array keeps what it held; the pieces are appended.
  const int before = entitySet.length();
  const PolylineVertexNode* head = m_imp->first;
  if (head == nullptr || head->next == nullptr) return Qycore::eInvalidInput;
  for (const PolylineVertexNode* p = head; p != nullptr; p = p->next) {
    // Only a closed polyline has a segment from its last vertex back to the first: four vertices
    // give four pieces when closed and three when open.
    const PolylineVertexNode* q = p->next != nullptr ? p->next : (m_imp->closed ? head : nullptr);
    if (q == nullptr) break;
    KvPolylineArc arc;
    // A bulge that yields no arc falls through to the line branch, so the segment still gives a
    // piece. The pieces are plain heap objects; nothing here keeps them, so they are the caller's
    // to free.
    if (p->hasBulge() && KvPolylineArc::From(p->x, p->y, q->x, q->y, p->bulge, arc)) {
      entitySet.append(
          new QyDbArc(QyGePoint3d(arc.cx, arc.cy, 0), arc.radius, arc.startAngle, arc.endAngle));
    } else {
      entitySet.append(new QyDbLine(QyGePoint3d(p->x, p->y, 0), QyGePoint3d(q->x, q->y, 0)));
    }
  }
  return entitySet.length() > before ? Qycore::eOk : Qycore::eInvalidInput;
}

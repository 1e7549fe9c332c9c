/*
 * Keeps a polyline as a singly linked list of vertex nodes and edits, files, measures and
 * grip-moves it. Each node has a kind that tells whether it carries a bulge, widths, both or
 * neither, so edits that may change the kind put a new node in place of the old one. Beside the
 * list runs an index of node pointers, built on demand; an empty index means not built, and each
 * change to the list must update or drop it. Reading rebuilds the list through the same node
 * factory as editing, and grip moves rely on the numbering that the grip query produces.
 */
#include "cadapi/entities/QyDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeTol.h"
#include "kernel/builder/KvArcBulge.h"
#include "kernel/core/KvKernelKitCurves.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
// The geometry kit's arc, under its name in each family.
using KitArc2d = QyOdCircArc2d;

QyRxObject* NewPolyline() { return new QyDbPolyline(); }

// Bulges this close to zero count as straight, both when a node's kind is chosen and when a
// segment is classified.
bool IsZeroBulge(double bulge) { return std::fabs(bulge) <= KvBase::kDblEpsilon; }

#ifndef KV_SERVER_FAMILY
// A new carrier holding copies of the map's chains; null when no chain has a node to copy. A
// chain of nodes that cannot be copied would leave its name with an empty chain, filed as an
// entry without nodes that reads back as no entry at all.
QyDbEntity* NewCarrier(const KvEntityXDataMap& map) {
  QyDbEntity* carrier = nullptr;
  for (const auto& [name, chain] : map) {
    resbuf* copy = Kv::DuplicateResBuf(chain);
    if (copy == nullptr) continue;
    if (carrier == nullptr) carrier = new QyDbEntity();
    // The copy now belongs to the carrier; the chains in the map stay with the caller, who still
    // has to release them.
    carrier->entityImp()->m_xdata[name] = copy;
  }
  return carrier;
}
#endif

// Whether a byte archive has been read to its end: the server family reads polylines from
// container files, whose data may end anywhere.
bool AtEndOfData(QyDbDwgFiler* filer) {
  // Other filers fail the cast and give false, so the reading loops must also stop at the closing
  // 0 or on a filer error.
  const auto* archive = dynamic_cast<const KvDataArchiveFiler*>(filer);
  return archive != nullptr && archive->isEnd();
}

// Hands a vertex's extended data (the desktop family's carrier) over to the vertex that
// replaces it.
void HandOverCarrier([[maybe_unused]] PolylineVertexNode* from,
                     [[maybe_unused]] PolylineVertexNode* to) {
#ifndef KV_SERVER_FAMILY
  // The source pointer must be cleared, because FreeVertex deletes the carrier of the node being
  // replaced and would take the handed-over data with it.
  to->carrier = from->carrier;
  from->carrier = nullptr;
#endif
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbPolyline, QyDbCurve, &NewPolyline)

// --- Implementation object ---

QyDbPolylineImp::~QyDbPolylineImp() { FreeAll(); }

// Chooses the kind from the values: 1 has neither bulge nor widths, 2 has widths, 3 a bulge, 4
// both. The node is not linked yet, and the caller owns it until Append, Insert or Replace takes
// it. It sets no z, so callers that have one must assign it.
PolylineVertexNode* QyDbPolylineImp::NewVertex(double x, double y, double bulge, double startWidth,
                                               double endWidth) const {
  // A width of -1 means not given. Under a constant width of 5 it becomes 5; without a constant
  // width it becomes 0, like any other negative value.
  auto resolve = [this](double width) {
    if (width == -1 && constantWidth > 0) return constantWidth;
    return width > 0 ? width : 0.0;
  };
  auto* vertex = new PolylineVertexNode();
  vertex->x = x;
  vertex->y = y;
  const double start = resolve(startWidth), end = resolve(endWidth);
  // Under a constant width a vertex without widths stands for the constant width (it is read
  // back so), so widths given as 0 there are kept as widths of their own.
  const bool given = startWidth != -1 || endWidth != -1;
  // With a constant width of 5, the widths 0, 0 resolve to 0, 0 but still produce a node with
  // widths, while -1, -1 produces one with 5, 5. Without a constant width both calls give a node
  // without widths.
  const bool widths = start > 0 || end > 0 || (constantWidth > 0 && given);
  if (IsZeroBulge(bulge)) {
    vertex->kind = widths ? 2 : 1;
  } else {
    vertex->kind = widths ? 4 : 3;
    vertex->bulge = bulge;
  }
  if (widths) {
    vertex->startWidth = start;
    vertex->endWidth = end;
  }
  return vertex;
}

// Releases a node and its carrier without touching the list, so the node must already be unlinked
// or never have been linked.
void QyDbPolylineImp::FreeVertex(PolylineVertexNode* vertex) {
#ifndef KV_SERVER_FAMILY
  delete vertex->carrier;
#endif
  delete vertex;
}

void QyDbPolylineImp::FreeAll() {
  // The index holds pointers to the nodes about to be freed, so it goes first.
  DropIndex();
  for (PolylineVertexNode* v = first; v != nullptr;) {
    // The successor is read before the node is freed; afterwards v->next is gone.
    PolylineVertexNode* next = v->next;
    FreeVertex(v);
    v = next;
  }
  first = last = nullptr;
  count = 0;
}

// Takes ownership of the node and adds it at the end in constant time through last.
void QyDbPolylineImp::Append(PolylineVertexNode* vertex) {
  vertex->next = nullptr;
  if (last == nullptr) {
    first = last = vertex;
  } else {
    last->next = vertex;
    last = vertex;
  }
  // An index that is not built must stay empty. Adding one pointer to it would make it look built,
  // and Locate would then take that single entry for the whole list.
  if (!index.empty()) index.push_back(vertex);
  ++count;
}

// Positions run from 0 to count, where count means append. On false the node is not linked and the
// caller still owns it.
bool QyDbPolylineImp::Insert(unsigned int at, PolylineVertexNode* vertex) {
  if (at > count) return false;
  if (at == count) {
    Append(vertex);
    return true;
  }
  if (at == 0) {
    // A new first record: dropping the index keeps a run of these linear.
    DropIndex();
    vertex->next = first;
    first = vertex;
  } else {
    // Here the position lies between 1 and count - 1, so a predecessor exists and last does not
    // change. With 4 vertices, inserting at 2 links the node after vertex 1.
    PolylineVertexNode* before = Locate(at - 1);
    vertex->next = before->next;
    before->next = vertex;
    if (!index.empty()) index.insert(index.begin() + at, vertex);
  }
  ++count;
  return true;
}

void QyDbPolylineImp::BuildIndex() const {
  // Does nothing when the index is already there, so repeated calls cost no second walk.
  if (!index.empty() || count == 0) return;
  index.reserve(count);
  for (PolylineVertexNode* v = first; v != nullptr; v = v->next) index.push_back(v);
}

// Finds a node without ever building the index: the two ends come straight from first and last,
// the rest from the index if there is one, otherwise by walking from the start. Gives null for a
// position outside.
PolylineVertexNode* QyDbPolylineImp::Locate(unsigned int at) const {
  if (at >= count) return nullptr;
  if (at == 0) return first;
  if (at + 1 == count) return last;
  if (!index.empty()) return index[at];
  PolylineVertexNode* v = first;
  for (unsigned int i = 0; i < at; ++i) v = v->next;
  return v;
}

PolylineVertexNode* QyDbPolylineImp::AtWithoutIndex(unsigned int at) const {
  // Only inner positions are worth an index, since Locate reaches both ends directly. With 5
  // vertices, positions 1 to 3 build it, and 0 and 4 do not.
  if (at > 0 && at + 1 < count) BuildIndex();
  return Locate(at);
}

// Takes ownership of the replacement in either case: it is linked, or freed when the position is
// outside. On success the old node is freed, so pointers to it held by the caller are dead
// afterwards.
bool QyDbPolylineImp::Replace(unsigned int at, PolylineVertexNode* replacement) {
  PolylineVertexNode* old = Locate(at);
  if (old == nullptr) {
    FreeVertex(replacement);
    return false;
  }
  PolylineVertexNode* before = at == 0 ? nullptr : Locate(at - 1);
  // NewVertex sets neither z nor the carrier, so both are taken over here; otherwise a change of
  // bulge or width would lose them.
  replacement->z = old->z;
  HandOverCarrier(old, replacement);
  replacement->next = old->next;
  (before != nullptr ? before->next : first) = replacement;
  if (last == old) last = replacement;
  // Positions do not shift, so the index stays usable once this one entry is exchanged.
  if (!index.empty()) index[at] = replacement;
  FreeVertex(old);
  return true;
}

bool QyDbPolylineImp::Remove(unsigned int at) {
  PolylineVertexNode* v = Locate(at);
  if (v == nullptr) return false;
  PolylineVertexNode* before = at == 0 ? nullptr : Locate(at - 1);
  (before != nullptr ? before->next : first) = v->next;
  // Removing the end makes the predecessor last. For a single vertex that is null, and first has
  // just become null too, so the list is properly empty.
  if (last == v) last = before;
  if (at == 0) {
    // As for a new first record: a run of these stays linear.
    DropIndex();
  } else if (!index.empty()) {
    index.erase(index.begin() + at);
  }
  --count;
  FreeVertex(v);
  return true;
}

// --- Public object ---

QyDbPolyline::QyDbPolyline(PolylineType type) : m_imp(new QyDbPolylineImp(type)) {}

QyDbPolyline::QyDbPolyline(unsigned int count) : m_imp(new QyDbPolylineImp(kLwPolyline)) {
  for (unsigned int i = 0; i < count; ++i) m_imp->Append(m_imp->NewVertex(0, 0, 0, -1, -1));
}

QyDbPolyline::~QyDbPolyline() { delete m_imp; }

void QyDbPolyline::setType(PolylineType type) {
  AssertWrite(ChangeKind::kProperty);
  // Only the type value changes; the vertices are not converted.
  m_imp->type = type;
}

QyDbPolyline::PolylineType QyDbPolyline::getType() const {
  assertReadEnabled();
  return m_imp->type;
}

unsigned int QyDbPolyline::numVerts() const {
  assertReadEnabled();
  return m_imp->Count();
}

ErrorStatus QyDbPolyline::getPointAt(unsigned int index, QyGePoint2d& point) const {
  assertReadEnabled();
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  point.set(v->x, v->y);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getPointAt(unsigned int index, QyGePoint3d& point) const {
  assertReadEnabled();
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  point.set(v->x, v->y, v->z);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::setPointAt(unsigned int index, const QyGePoint2d& point) {
  AssertWrite(ChangeKind::kGraphics);
  PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  // This form leaves the z of the vertex as it was; the one taking a 3D point sets it too.
  v->x = point.x;
  v->y = point.y;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::setPointAt(unsigned int index, const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  v->x = point.x;
  v->y = point.y;
  v->z = point.z;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  assertReadEnabled();
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  // The kind decides whether the bulge field counts, so a node without one reports 0.
  bulge = v->hasBulge() ? v->bulge : 0;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                      double& endWidth) const {
  assertReadEnabled();
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  startWidth = v->hasWidths() ? v->startWidth : 0;
  endWidth = v->hasWidths() ? v->endWidth : 0;
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  AssertWrite(ChangeKind::kGraphics);
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  const double start = v->hasWidths() ? v->startWidth : 0;
  const double end = v->hasWidths() ? v->endWidth : 0;
  // A new bulge may change the kind, for example from 1 to 3, so the node is rebuilt instead of
  // assigned to. NewVertex has copied x and y before Replace frees v, and v must not be used after
  // this call.
  m_imp->Replace(index, m_imp->NewVertex(v->x, v->y, bulge, start, end));
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  AssertWrite(ChangeKind::kGraphics);
  const PolylineVertexNode* v = m_imp->At(index);
  if (v == nullptr) return Qycore::eInvalidIndex;
  const double bulge = v->hasBulge() ? v->bulge : 0;
  // A width of -1 can be passed here and is resolved against the constant width by NewVertex.
  m_imp->Replace(index, m_imp->NewVertex(v->x, v->y, bulge, startWidth, endWidth));
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::addVertexAt(unsigned int index, const QyGePoint2d& point, double bulge,
                                      double startWidth, double endWidth) {
  // A 2D point gives a vertex with z 0.
  return addVertexAt(index, QyGePoint3d(point.x, point.y, 0), bulge, startWidth, endWidth);
}

ErrorStatus QyDbPolyline::addVertexAt(const QyGePoint2d& point, double bulge, double startWidth,
                                      double endWidth) {
  return addVertexAt(QyGePoint3d(point.x, point.y, 0), bulge, startWidth, endWidth);
}

ErrorStatus QyDbPolyline::addVertexAt(unsigned int index, const QyGePoint3d& point, double bulge,
                                      double startWidth, double endWidth) {
  AssertWrite(ChangeKind::kGraphics);
  PolylineVertexNode* v = m_imp->NewVertex(point.x, point.y, bulge, startWidth, endWidth);
  v->z = point.z;
  // A refused position leaves the node with this method, which has to free it. An index equal to
  // the vertex count is accepted and appends.
  if (!m_imp->Insert(index, v)) {
    QyDbPolylineImp::FreeVertex(v);
    return Qycore::eInvalidIndex;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::addVertexAt(const QyGePoint3d& point, double bulge, double startWidth,
                                      double endWidth) {
  AssertWrite(ChangeKind::kGraphics);
  PolylineVertexNode* v = m_imp->NewVertex(point.x, point.y, bulge, startWidth, endWidth);
  v->z = point.z;
  m_imp->Append(v);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::removeVertexAt(unsigned int index) {
  AssertWrite(ChangeKind::kGraphics);
  return m_imp->Remove(index) ? Qycore::eOk : Qycore::eInvalidIndex;
}

QyDbPolyline::SegType QyDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  const unsigned int n = m_imp->Count();
  if (n == 0 || index >= n) return kEmpty;
  if (n == 1) return kPoint;
  // The last vertex of an open polyline starts no segment. With 3 vertices, index 2 gives kPoint
  // when open, and kLine or kArc back to the first vertex when closed.
  if (index == n - 1 && !m_imp->closed) return kPoint;
  const PolylineVertexNode* v = m_imp->At(index);
  return v->hasBulge() && !IsZeroBulge(v->bulge) ? kArc : kLine;
}

ErrorStatus QyDbPolyline::setClosed(bool closed) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->closed = closed;
  return Qycore::eOk;
}

bool QyDbPolyline::isClosed() const {
  assertReadEnabled();
  return m_imp->closed;
}

ErrorStatus QyDbPolyline::setConstantWidth(double width) {
  AssertWrite(ChangeKind::kGraphics);
  // The loop below may replace any node, which would leave the index pointing at freed ones.
  m_imp->DropIndex();
  // Must be set before the loop, because NewVertex reads it. With an old width of 5 still in
  // place, the 0, 0 passed when widths are removed would count as given and yield kind 2 where
  // kind 1 is wanted.
  m_imp->constantWidth = width;
  // Every record is rebuilt in place; a record of the wrong kind for the new width gets a
  // successor of the right kind that keeps its position, z and extended data.
  const bool wide = width > 0;
  PolylineVertexNode* before = nullptr;
  for (PolylineVertexNode* v = m_imp->first; v != nullptr;) {
    // Read now, since v may be freed before the loop moves on.
    PolylineVertexNode* next = v->next;
    if (wide) {
      // Kind 1 becomes 2 and kind 3 becomes 4; nodes that already have widths are simply
      // overwritten, which also replaces widths of their own.
      if (!v->hasWidths()) {
        PolylineVertexNode* r =
            m_imp->NewVertex(v->x, v->y, v->hasBulge() ? v->bulge : 0, width, width);
        r->z = v->z;
        HandOverCarrier(v, r);
        r->next = next;
        (before != nullptr ? before->next : m_imp->first) = r;
        if (m_imp->last == v) m_imp->last = r;
        QyDbPolylineImp::FreeVertex(v);
        v = r;
      } else {
        v->startWidth = v->endWidth = width;
      }
    } else if (v->hasWidths()) {
      // The way back: kind 2 becomes 1 and kind 4 becomes 3, with the bulge kept.
      PolylineVertexNode* r = m_imp->NewVertex(v->x, v->y, v->hasBulge() ? v->bulge : 0, 0, 0);
      r->z = v->z;
      HandOverCarrier(v, r);
      r->next = next;
      (before != nullptr ? before->next : m_imp->first) = r;
      if (m_imp->last == v) m_imp->last = r;
      QyDbPolylineImp::FreeVertex(v);
      v = r;
    }
    // By now v is the node that is really in the list, the successor if one was made, so the next
    // replacement is linked behind a live node.
    before = v;
    v = next;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  width = m_imp->constantWidth;
  return Qycore::eOk;
}

// --- Filing ---

ErrorStatus QyDbPolyline::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  // Bulge first, then the two widths, each only if the kind has them. The reader knows from the
  // kind how many numbers follow, so both sides must agree on this order.
  auto writeValues = [filer](const PolylineVertexNode* v) {
    if (v->hasBulge()) filer->writeDouble(v->bulge);
    if (v->hasWidths()) {
      filer->writeDouble(v->startWidth);
      filer->writeDouble(v->endWidth);
    }
  };
#ifdef KV_SERVER_FAMILY
  // The closed flag's byte carries the type above it: a file from before reads as a
  // lightweight polyline.
  filer->writeUInt8(static_cast<uint8_t>((m_imp->closed ? 1 : 0) | (m_imp->type & 3) << 1));
  // The constant width must precede the vertices, because the reader builds nodes with NewVertex,
  // which resolves missing widths against it.
  filer->writeDouble(m_imp->constantWidth);
  for (const PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) {
    filer->writeUInt8(static_cast<uint8_t>(v->kind));
    filer->writeDouble(v->x);
    filer->writeDouble(v->y);
    filer->writeDouble(v->z);
    writeValues(v);
  }
  // No vertex has kind 0, so a 0 in place of a kind ends the list; no count is filed.
  filer->writeUInt8(0);
#else
  filer->writeInt(m_imp->closed ? 1 : 0);
  filer->writeInt(m_imp->plinegen ? 1 : 0);
  filer->writeDouble(m_imp->elevation);
  filer->writeDouble(m_imp->thickness);
  filer->writeDouble(m_imp->constantWidth);
  for (const PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) {
    filer->writeInt(v->kind);
    filer->writeDouble(v->x);
    filer->writeDouble(v->y);
    writeValues(v);
  }
  filer->writeInt(0);
  // The type and the z values follow the finished list, and only for entity versions above 4. Up
  // to version 4 the data ends at the closing 0, without z.
  if (filer->getEntityVersion() > 4) {
    filer->writeInt(m_imp->type);
    // Vertex extended data is left out for the file and custom entity filers. The reader makes the
    // same test, and the two must stay alike, or it would look for maps that were not written.
    const bool xdata =
        filer->filerType() != QyDb::kFileFiler && filer->filerType() != QyDb::kCustomEntityFiler;
    for (const PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) {
      filer->writeDouble(v->z);
      if (!xdata) continue;
      if (v->carrier != nullptr) {
        filer->writeXdataTempToFile(v->carrier->entityImp()->m_xdata);
      } else {
        // A vertex without a carrier still writes an empty map, so the reader can take exactly one
        // map per vertex.
        filer->writeXdataTempToFile(KvEntityXDataMap());
      }
    }
  }
#endif
  return filer->filerStatus();
}

ErrorStatus QyDbPolyline::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  // The old vertices go only once the base part has been read; if that fails, they stay.
  m_imp->FreeAll();
  // Reads one vertex of the kind after its position; false (nothing added) for an unknown
  // kind.
  auto readVertex = [this, filer](int kind, double x, double y) -> PolylineVertexNode* {
    // The widths start at -1, meaning not given. A node filed without widths under a constant
    // width of 5 thus comes back with 5, 5, and its kind turns from 1 to 2 or from 3 to 4.
    double bulge = 0, start = -1, end = -1;
    if (kind < 1 || kind > 4) return nullptr;
    if (kind == 3 || kind == 4) filer->readDouble(&bulge);
    if (kind == 2 || kind == 4) {
      filer->readDouble(&start);
      filer->readDouble(&end);
    }
    return m_imp->NewVertex(x, y, bulge, start, end);
  };
#ifdef KV_SERVER_FAMILY
  uint8_t flag = 0;
  filer->readUInt8(&flag);
  // Bit 0 is the closed flag and the next two bits are the type: 5 gives closed and type 2. A type
  // above k3dPolyline falls back to kLwPolyline.
  m_imp->closed = (flag & 1) != 0;
  const int type = (flag >> 1) & 3;
  m_imp->type = type <= k3dPolyline ? static_cast<PolylineType>(type) : kLwPolyline;
  filer->readDouble(&m_imp->constantWidth);
  // Container files may end anywhere: the list ends at its 0, at the end of the data or at
  // a filer error, whichever comes first.
  while (!AtEndOfData(filer)) {
    uint8_t kind = 0;
    if (filer->readUInt8(&kind) != Qycore::eOk || filer->filerStatus() != Qycore::eOk || kind == 0)
      break;
    double x = 0, y = 0, z = 0;
    filer->readDouble(&x);
    filer->readDouble(&y);
    filer->readDouble(&z);
    PolylineVertexNode* v = readVertex(kind, x, y);
    // The data failed inside this vertex, so its values may be incomplete. The node is not in the
    // list yet and has to be freed here; the vertices before it are kept.
    if (filer->filerStatus() != Qycore::eOk) {
      if (v != nullptr) QyDbPolylineImp::FreeVertex(v);
      break;
    }
    // An unknown kind adds nothing, but its position has been consumed and reading goes on with
    // the next kind.
    if (v == nullptr) continue;
    v->z = z;
    m_imp->Append(v);
  }
#else
  int value = 0;
  filer->readInt(&value);
  // Only the value 1 sets the flag; any other number reads as open.
  m_imp->closed = value == 1;
  value = 0;
  filer->readInt(&value);
  m_imp->plinegen = value == 1;
  filer->readDouble(&m_imp->elevation);
  filer->readDouble(&m_imp->thickness);
  filer->readDouble(&m_imp->constantWidth);
  while (!AtEndOfData(filer) && filer->filerStatus() == Qycore::eOk) {
    int kind = 0;
    filer->readInt(&kind);
    if (kind == 0 || filer->filerStatus() != Qycore::eOk) break;
    double x = 0, y = 0;
    filer->readDouble(&x);
    filer->readDouble(&y);
    // The z stays unset here, because in this format all z values come after the list.
    if (PolylineVertexNode* v = readVertex(kind, x, y)) m_imp->Append(v);
  }
  if (filer->getEntityVersion() > 4 && filer->filerStatus() == Qycore::eOk) {
    int32_t type = m_imp->type;
    filer->readInt(&type);
    m_imp->type = static_cast<PolylineType>(type);
    const bool xdata =
        filer->filerType() != QyDb::kFileFiler && filer->filerType() != QyDb::kCustomEntityFiler;
    // One z (and map) for each vertex the list above added, not for each kind read.
    for (PolylineVertexNode* v = m_imp->first; v != nullptr; v = v->next) {
      // A failure part way keeps all the vertices; those not reached just get no z or extended
      // data from the filer.
      if (filer->filerStatus() != Qycore::eOk) break;
      filer->readDouble(&v->z);
      if (!xdata) continue;
      KvEntityXDataMap map;
      filer->readXdataTempToFile(map);
      // The old carrier is deleted before its pointer is overwritten. NewCarrier copies the
      // chains, so those in the local map are released right after.
      delete v->carrier;
      v->carrier = NewCarrier(map);
      for (auto& entry : map) Kv::qyutRelRb(entry.second);
    }
  }
#endif
  return filer->filerStatus();
}

ErrorStatus QyDbPolyline::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                        QyArray<int>&) const {
  assertReadEnabled();
  const PolylineVertexNode* head = m_imp->first;
  // Fewer than two vertices give no grips, and moveGripPointsAt returns early for the same case.
  if (head == nullptr || head->next == nullptr) return Qycore::eOk;
  points.append(QyGePoint3d(head->x, head->y, head->z));
  // The order of the grips is a contract with moveGripPointsAt: the first vertex, then for each
  // segment the middle of its arc, if it has one, and its end. With 3 vertices and an arc first,
  // grip 0 is vertex 0, 1 the arc's middle, 2 vertex 1 and 3 vertex 2. The closing segment adds
  // none.
  for (const PolylineVertexNode* p = head; p->next != nullptr; p = p->next) {
    const PolylineVertexNode* q = p->next;
    if (p->hasBulge()) {
      QyGePoint2d middle(p->x, p->y);
      KvT::GetAtArcCenPt(QyGePoint2d(p->x, p->y), QyGePoint2d(q->x, q->y), p->bulge, middle);
      points.append(QyGePoint3d(middle.x, middle.y, p->z));
    }
    points.append(QyGePoint3d(q->x, q->y, q->z));
  }
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbIdRecord* record = objectId().record();
  double* box = m_imp->extents;
  // The stored box holds minimum x and y, then maximum x and y. As it has no z, the heights come
  // from the extents the caller passed in.
  if (record != nullptr && (record->flags & KvIdFlag::kExtentsValid) != 0)
    return extents.set(QyGePoint3d(box[0], box[1], extents.minPoint().z),
                       QyGePoint3d(box[2], box[3], extents.maxPoint().z));
  const PolylineVertexNode* head = m_imp->first;
  if (head == nullptr || head->next == nullptr) return Qycore::eInvalidInput;
  // The box starts at the first vertex, so each segment below only has to add its far end or its
  // arc.
  double minX = head->x, minY = head->y, maxX = head->x, maxY = head->y;
  auto add = [&](double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  };
  for (const PolylineVertexNode* p = head; p != nullptr; p = p->next) {
    // On the last vertex of a closed polyline the segment runs back to the first; on an open one
    // the walk ends.
    const PolylineVertexNode* q = p->next != nullptr ? p->next : (m_imp->closed ? head : nullptr);
    if (q == nullptr) break;
    if (!p->hasBulge()) {
      add(q->x, q->y);
    } else if (p->x != q->x || p->y != q->y) {
      // An arc can reach beyond its ends: a bulge of 1 from (0, 0) to (2, 0) is a half circle that
      // leaves the chord by 1, which the end points alone would miss. Segments whose ends coincide
      // are left out, as they span no arc.
      const KitArc2d arc(QyGePoint2d(p->x, p->y), QyGePoint2d(q->x, q->y), p->bulge, false);
      QyGePoint2d low, high;
      arc.orthoBoundBlock().getMinMaxPoints(low, high);
      add(low.x, low.y);
      add(high.x, high.y);
    }
  }
  box[0] = minX;
  box[1] = minY;
  box[2] = maxX;
  box[3] = maxY;
  // Marked valid only after the four values are stored; without a record the box is worked out on
  // each call.
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  return extents.set(QyGePoint3d(minX, minY, extents.minPoint().z),
                     QyGePoint3d(maxX, maxY, extents.maxPoint().z));
}

namespace {
QyGePoint2d Middle(const PolylineVertexNode* p, const PolylineVertexNode* q) {
  QyGePoint2d middle(p->x, p->y);
  KvT::GetAtArcCenPt(QyGePoint2d(p->x, p->y), QyGePoint2d(q->x, q->y), p->bulge, middle);
  return middle;
}

// Gives the bulge of the arc from start to end that passes through a given point; grip moves use
// it to rebuild an arc after one of its three points has moved.
double BulgeThrough(const QyGePoint2d& start, const QyGePoint2d& onArc, const QyGePoint2d& end) {
  double bulge = 0;
  KvT::GetArcBulge(start, onArc, end, bulge);
  return bulge;
}
}  // namespace

// Writes the old values of one vertex, so it must be called before that vertex is changed. Opcode
// 1 files the position, 2 the position and the bulge, 3 the bulge alone. It writes nothing without
// a database, an undo filer or active recording, and nothing in the server family.
void QyDbPolyline::RecordPartialUndo(int opcode, unsigned int index, const PolylineVertexNode* v) {
  if constexpr (!kv::kServerFamily) {
    QyDbDatabase* db = database();
    QyDbUndoFiler* filer = undoFiler();
    if (db == nullptr || filer == nullptr || !KvServices::DatabaseLink().undoRecording(db)) return;
    filer->writeString(desc()->name());
    filer->writeInt32(opcode);
    filer->writeInt32(static_cast<int32_t>(index));
    if (opcode != 3) {
      filer->writeDouble(v->x);
      filer->writeDouble(v->y);
    }
    if (opcode != 1) filer->writeDouble(v->bulge);
  }
}

ErrorStatus QyDbPolyline::moveGripPointsAt(const QyArray<int>& indices,
                                           const QyGeVector3d& offset) {
  // Grip moves record their own partial undo instead of the whole object.
  assertWriteEnabled(false, true);
  PolylineVertexNode* head = m_imp->first;
  if (head == nullptr || head->next == nullptr || indices.isEmpty()) return Qycore::eOk;
  // An offset within the tolerance changes nothing and leaves no undo record.
  if (std::hypot(offset.x, offset.y, offset.z) <= QyGeContext::gTol.equalVector())
    return Qycore::eOk;
  // Only the first index is acted on, so one call moves one grip.
  const int wanted = indices[0];
  int grip = 0;
  PolylineVertexNode* before = nullptr;
  unsigned int k = 0;
  // Counts grips in the order getGripPoints appends them, with the arc's middle ahead of the arc's
  // end. k is the index of v, so the segment leading to v belongs to vertex k - 1.
  for (PolylineVertexNode* v = head; v != nullptr; before = v, v = v->next, ++k) {
    if (before != nullptr && before->hasBulge()) {
      if (grip++ == wanted) {
        // Dragging the middle of an arc keeps both ends and changes only the bulge, to that of the
        // arc through the shifted middle.
        const QyGePoint2d m = Middle(before, v);
        RecordPartialUndo(3, k - 1, before);
        before->bulge =
            BulgeThrough(QyGePoint2d(before->x, before->y),
                         QyGePoint2d(m.x + offset.x, m.y + offset.y), QyGePoint2d(v->x, v->y));
        return Qycore::eOk;
      }
    }
    if (grip++ != wanted) continue;
    const QyGePoint2d moved(v->x + offset.x, v->y + offset.y);
    if (before != nullptr && before->hasBulge()) {
      // The arc leading to the moved vertex is refitted through its old middle, so the middle must
      // be taken while v still has its old position.
      const QyGePoint2d m = Middle(before, v);
      RecordPartialUndo(3, k - 1, before);
      before->bulge = BulgeThrough(QyGePoint2d(before->x, before->y), m, moved);
    }
    // The last vertex has no following node to refit an arc to, so its move is recorded as a
    // change of position alone.
    if (v->hasBulge() && v->next != nullptr) {
      const QyGePoint2d m = Middle(v, v->next);
      RecordPartialUndo(2, k, v);
      v->bulge = BulgeThrough(moved, m, QyGePoint2d(v->next->x, v->next->y));
    } else {
      RecordPartialUndo(1, k, v);
    }
    // The position is assigned last, because the undo records and the arc middles above need the
    // old one. In the 3-vertex example with an arc first, moving grip 2 records opcode 3 for
    // vertex 0, then opcode 1 for vertex 1, and only then moves vertex 1.
    v->x = moved.x;
    v->y = moved.y;
    return Qycore::eOk;
  }
  // Reached when the index is beyond the last grip; nothing has been changed or recorded.
  return Qycore::eOk;
}

#include "cadapi/entities/QyDb3dPolyline.h"

#include <algorithm>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* New3dPolyline() { return new QyDb3dPolyline(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDb3dPolyline, QyDbCurve, &New3dPolyline)

QyDb3dPolyline::QyDb3dPolyline(QyDb::Poly3dType type, QyArray<QyGePoint3d>& vertices, bool closed)
    : m_closed(closed), m_polyType(type) {
  m_vertices.reserve(static_cast<size_t>(vertices.length()));
  for (int i = 0; i < vertices.length(); ++i)
    m_vertices.push_back({vertices[i], QyDb::k3dSimpleVertex});
}

ErrorStatus QyDb3dPolyline::makeClosed() {
  AssertWrite(ChangeKind::kGraphics);
  m_closed = true;
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::makeOpen() {
  AssertWrite(ChangeKind::kGraphics);
  m_closed = false;
  return Qycore::eOk;
}

void QyDb3dPolyline::setClosed(bool closed) {
  AssertWrite(ChangeKind::kGraphics);
  m_closed = closed;
}

bool QyDb3dPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}

QyDb::Poly3dType QyDb3dPolyline::polyType() const {
  assertReadEnabled();
  return m_polyType;
}

ErrorStatus QyDb3dPolyline::setPolyType(QyDb::Poly3dType type) {
  AssertWrite(ChangeKind::kGraphics);
  m_polyType = type;
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::appendVertex(const QyGePoint3d& position, QyDb::Vertex3dType type) {
  AssertWrite(ChangeKind::kGraphics);
  m_vertices.push_back({position, type});
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::getVertexAt(unsigned index, QyGePoint3d& position) const {
  assertReadEnabled();
  if (index >= m_vertices.size()) return Qycore::eInvalidIndex;
  position = m_vertices[index].position;
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::getVertexTypeAt(unsigned index, QyDb::Vertex3dType& type) const {
  assertReadEnabled();
  if (index >= m_vertices.size()) return Qycore::eInvalidIndex;
  type = m_vertices[index].type;
  return Qycore::eOk;
}

unsigned QyDb3dPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned>(m_vertices.size());
}

ErrorStatus QyDb3dPolyline::removeVertexAt(unsigned index) {
  AssertWrite(ChangeKind::kGraphics);
  if (index >= m_vertices.size()) return Qycore::eInvalidIndex;
  m_vertices.erase(m_vertices.begin() + index);
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::removeAll(unsigned) {
  AssertWrite(ChangeKind::kGraphics);
  m_vertices.clear();
  return Qycore::eOk;
}

bool QyDb3dPolyline::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  for (size_t i = 1; i < m_vertices.size(); ++i)
    worldDraw->geometry().line(m_vertices[i - 1].position, m_vertices[i].position);
  return true;
}

ErrorStatus QyDb3dPolyline::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  // Refused before anything is written: a wrapped count would read back as another polyline.
  if (m_vertices.size() > kMaxFiledVertices) return Qycore::eInvalidInput;
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeBoolean(m_closed);
  filer->writeUInt16(static_cast<uint16_t>(m_polyType));
  filer->writeUInt16(static_cast<uint16_t>(m_vertices.size()));
  for (const Vertex& vertex : m_vertices) {
    filer->writePoint3d(vertex.position);
    filer->writeUInt16(static_cast<uint16_t>(vertex.type));
  }
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  m_closed = false;
  filer->readBoolean(&m_closed);
  uint16_t type = 0, count = 0;
  filer->readUInt16(&type);
  m_polyType = static_cast<QyDb::Poly3dType>(type);
  filer->readUInt16(&count);
  m_vertices.clear();
  for (uint16_t i = 0; i < count; ++i) {
    Vertex vertex{QyGePoint3d(0, 0, 0), QyDb::k3dSimpleVertex};
    uint16_t vertexType = 0;
    filer->readPoint3d(&vertex.position);
    filer->readUInt16(&vertexType);
    vertex.type = static_cast<QyDb::Vertex3dType>(vertexType);
    m_vertices.push_back(vertex);
  }
  return Qycore::eOk;
}

ErrorStatus QyDb3dPolyline::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  if (m_vertices.empty()) return Qycore::eNotApplicable;
  QyGePoint3d low = m_vertices.front().position, high = low;
  for (const Vertex& vertex : m_vertices) {
    const QyGePoint3d& p = vertex.position;
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  return extents.set(low, high);
}

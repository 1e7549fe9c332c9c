#pragma once
// The server family's three-dimensional polyline: an ordered list of 3d vertices, each with a
// vertex type, and a polyline type and an open or closed flag. The vertices are values inside
// the entity, not sub-objects. Neither type is interpreted here: they are kept, filed and
// handed back, and the drawing joins the vertices by straight segments whatever they say (no
// closing segment either). Registered as "POLYLINE", file class number 103.
#include <cstdint>
#include <vector>

#include "cadapi/entities/QyDbCurve.h"

namespace QyDb {
enum Poly3dType : int32_t { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex3dType : int32_t { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace QyDb

class QyDb3dPolyline : public QyDbCurve {
  QYRX_DECLARE_MEMBERS(QyDb3dPolyline)
 public:
  // The file form counts vertices in 16 bits: a polyline with more is refused by
  // dwgOutFields rather than filed with a wrapped count.
  static constexpr size_t kMaxFiledVertices = 65535;

  // No vertices, open, type 0.
  QyDb3dPolyline() = default;
  // The type and closed flag, and the points in order, each of vertex type 0.
  QyDb3dPolyline(QyDb::Poly3dType type, QyArray<QyGePoint3d>& vertices, bool closed);
  QyDb3dPolyline(const QyDb3dPolyline&) = delete;
  QyDb3dPolyline& operator=(const QyDb3dPolyline&) = delete;
  ~QyDb3dPolyline() override = default;

  Qycore::ErrorStatus makeClosed();
  Qycore::ErrorStatus makeOpen();
  void setClosed(bool closed);
  bool isClosed() const;
  QyDb::Poly3dType polyType() const;
  Qycore::ErrorStatus setPolyType(QyDb::Poly3dType type);

  Qycore::ErrorStatus appendVertex(const QyGePoint3d& position,
                                   QyDb::Vertex3dType type = QyDb::k3dSimpleVertex);
  // 24 when the index is not below the vertex count; the output is then left alone.
  Qycore::ErrorStatus getVertexAt(unsigned index, QyGePoint3d& position) const;
  Qycore::ErrorStatus getVertexTypeAt(unsigned index, QyDb::Vertex3dType& type) const;
  unsigned numVerts() const;
  // The later vertices move down by one; 24 out of range (the polyline is still marked changed).
  Qycore::ErrorStatus removeVertexAt(unsigned index);
  // Removes every vertex; the argument has no meaning.
  Qycore::ErrorStatus removeAll(unsigned unused);

  // Segment by segment from the first vertex to the last; nothing below two vertices. True.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // After the curve part: closed (boolean), the type, the vertex count and per vertex its
  // position and type (16 bits each).
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The box of the vertices; 291, the extents untouched, without vertices.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;

 private:
  struct Vertex {
    QyGePoint3d position;
    QyDb::Vertex3dType type;
  };
  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  QyDb::Poly3dType m_polyType = QyDb::k3dSimplePoly;
};

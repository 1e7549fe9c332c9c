#pragma once
// The multiline: a style, a justification, a scale, vertices with the parameters of every
// style element at each vertex, and closed and cap flags, kept and filed as drawings define
// them. The multiline does not compute graphics from its style: those are carried by a
// companion proxy entity that the drawing reader fills, and drawing, extents, explode and
// colour changes go to it. Without one it draws nothing and has no extents (291).
//
// In the server family the justification is a signed char, and explode and colour changes do
// not reach the proxy entity.
#include <list>
#include <utility>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

// The parameters of one style element at one vertex: its segment parameters, then its
// area-fill parameters.
class QyMLSegment {
 public:
  QyArray<double> m_segParams{0, 8};
  QyArray<double> m_areaFillParams{0, 8};
};

class QyDbMline;

class QyDbMlineImp {
 public:
#ifdef KV_SERVER_FAMILY
  using Justification = signed char;
#else
  using Justification = char;
#endif
  struct Vertex {
    QyGePoint3d position{0, 0, 0};
    QyArray<QyMLSegment> segments;
  };

  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  explicit QyDbMlineImp(QyDbMline* owner) : m_owner(owner) {}
  // Vertices and their element lists are copied, not shared.
  QyDbMlineImp(const QyDbMlineImp&) = default;
  QyDbMlineImp& operator=(const QyDbMlineImp&) = default;

  // Appends copies of the entries to the vertex's element list; 3 for an index outside.
  Qycore::ErrorStatus setParametersAtEx(int index, const QyArray<QyMLSegment>& segments);
  // One element entry per pair of (segment parameters, area-fill parameters), appended; a
  // null list counts as empty. 3 for an index outside.
  using ListPairs =
      std::vector<const std::pair<const std::vector<double>*, const std::vector<double>*>*>;
  Qycore::ErrorStatus setParametersAtEx(int index, const ListPairs& pairs);
  // Read access to the vertex's own element list; 3 for an index outside.
  Qycore::ErrorStatus getParametersAt(int index, const QyArray<QyMLSegment>*& segments) const;
  // The id of the proxy entity that carries the graphics, made and added to the multiline's
  // database when there is none; null for a multiline outside a database or when the
  // database refuses the proxy.
  QyDbObjectId CreateProxyEntity();
  static Qycore::ErrorStatus dwgOutFieldsDoubleArray(const QyArray<double>& list,
                                                     QyDbDwgFiler* filer);
  // Refuses (3) a count beyond the maximum or beyond what the filer holds.
  static Qycore::ErrorStatus dwgInFieldsDoubleArray(QyArray<double>& list, QyDbDwgFiler* filer);

  QyDbObjectId m_style;
  Justification m_justification = 2;
  double m_scale = 1.0;
  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  bool m_suppressStartCaps = false;
  bool m_suppressEndCaps = false;
  QyDbMline* m_owner;
  QyDbObjectId m_proxy;
  double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
  // Rebuilt by every GetInnerListId.
  std::list<QyDbObjectId> m_innerIds;
};

class QyDbMline : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbMline)
 public:
  // The most vertices, element entries per vertex and numbers per list that filed data may
  // hold.
  static constexpr int kMaxVertices = 65535;
  static constexpr int kMaxElements = 16;
  static constexpr int kMaxParameters = 1024;

  QyDbMline();
  QyDbMline(const QyDbMline&) = delete;
  QyDbMline& operator=(const QyDbMline&) = delete;
  ~QyDbMline() override;

  // The proxy entity's drawing; false without one or when it cannot be opened.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The entity part, then style, justification, scale, flags, vertices and their lists.
  // Reading refuses counts beyond the maxima or beyond what the filer holds with 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The proxy entity's extents, cached; 291 without a proxy entity.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
#ifndef KV_SERVER_FAMILY
  // The proxy entity's sub-entities get the colour first; then the multiline's own.
  Qycore::ErrorStatus setColor(const QyCmColor& color, bool doSubents = true) override;
  Qycore::ErrorStatus setColorIndex(uint16_t index, bool doSubents = true) override;
  // The proxy entity's explode; 0 and nothing added without one.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
#endif
  // A list (std::list<QyDbObjectId>) holding the proxy id when it refers to an object.
  void* GetInnerListId() const override;
  // The first id of a non-empty list becomes the proxy id, its object owned by the multiline.
  void SetInnerListId(void* list) override;

  QyDbObjectId style() const;
  Qycore::ErrorStatus setStyle(const QyDbObjectId& id);
  QyDbMlineImp::Justification justification() const;
  Qycore::ErrorStatus setJustification(QyDbMlineImp::Justification justification);
  double scale() const;
  Qycore::ErrorStatus setScale(double scale);
  Qycore::ErrorStatus appendSeg(const QyGePoint3d& point);
  bool closedMline() const;
  Qycore::ErrorStatus setClosedMline(bool closed);
  bool supressStartCaps() const;
  void setSupressStartCaps(bool suppress);
  bool supressEndCaps() const;
  void setSupressEndCaps(bool suppress);
  int numVertices() const;
  // The origin for an index outside.
  QyGePoint3d vertexAt(int index) const;
  // Replaces the array's content with a copy of the vertex's list; 3 for an index outside.
  Qycore::ErrorStatus getParametersAt(int index, QyArray<QyMLSegment>& segments) const;
  // Replaces the vertex's list with a copy of the array; 3 for an index outside.
  Qycore::ErrorStatus setParametersAt(int index, const QyArray<QyMLSegment>& segments);

  QyDbMlineImp* mlineImp() const { return m_imp; }

 private:
  QyDbMlineImp* m_imp;
};

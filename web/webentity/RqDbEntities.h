#pragma once
// The drawing entities of the web back end. They live in a drawing database like any other
// entity and are stored with it, but draw themselves straight into draw buffers
// (OnCreate3D) instead of into the kernel's display units:
//   RqDb3dEntity        the base: a material name (of the drawing's material dictionary)
//   RqDbLinear          a curve of points with one bulge each; black at construction
//     RqDbLine          two points: start and end
//     RqDbCircle        one point, the centre, whose bulge is the radius
//     RqDbPolyline      the vertices, each with the bulge of the segment that starts at it
//   RqDbMesh            vertices with one normal each and triangle indices (three a triangle,
//                       counted from the mesh's first vertex)
//   RqDbBlockReference, RqDbBlockRecord: no data of their own
// Stored after the entity's common fields: the web data version (one Int8, 1), then the class's
// items through RqDataIO: material; for curves the point count and each point with its bulge;
// for meshes the vertex, normal and index lists.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/RqColor.h"
#include "platform/win/KvStringA.h"
#include "web/geom/RqGeTypes.h"

class RqDataIO;
class RqEntityDrawBuffers;

// A curve point shown to be moved: its index, place, colour and kind.
class RqGeSamplePoint {
 public:
  enum Type : int32_t { kPoint = 0 };

  RqGeSamplePoint() = default;
  explicit RqGeSamplePoint(const RqGePoint& p) : point(p) {}
  RqGeSamplePoint(int32_t i, const RqGePoint& p, const RqColor& c, Type t)
      : index(i), point(p), colour(c), type(t) {}

  int32_t index = -1;
  RqGePoint point;
  RqColor colour = RqColor::Blue;
  Type type = kPoint;
};

class RqDb3dEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(RqDb3dEntity)
 public:
  RqDb3dEntity();
  ~RqDb3dEntity() override;

  // Read-asserts. Web entities are collected from the display data as whole entities and drawn
  // through OnCreate3D; they add no graph units of their own.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The entity's fields, then the version byte and the class's items; 3 when the web data
  // step fails, the base's status when the base fails.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Writes the entity's geometry into the current buffer of the set (the caller chooses it
  // with setupForEntity); false when the class has nothing to draw.
  virtual bool OnCreate3D(RqEntityDrawBuffers* buffers);

  void SetMaterial(const KvStringA& material);
  const KvStringA& GetMaterial() const;
  void SetColor(RqColor colour);
  RqColor GetColor() const;
  void SetColorIndex(int colorIndex);
  int GetColorIndex() const;
  // A copy in no database; null when the object cannot be cloned or the copy is no web entity.
  RqDb3dEntity* Clone() const;

 protected:
  virtual bool DataOut(RqDataIO* io) const;
  virtual bool DataIn(RqDataIO* io);

 private:
  KvStringA m_material;
};

class RqDbLinear : public RqDb3dEntity {
  QYRX_DECLARE_MEMBERS(RqDbLinear)
 public:
  RqDbLinear();
  ~RqDbLinear() override;

  // Hands the curve to the set's AddCurve; true.
  bool OnCreate3D(RqEntityDrawBuffers* buffers) override;
  // Appends (i, point i, blue, kPoint) for every point; the list is not emptied first. True.
  virtual bool OnShowSamplePoints(std::vector<RqGeSamplePoint>& samples);
  // Moves the sample's point; the curve's answer (false for an index it does not hold).
  virtual bool OnSetSamplePoint(const RqGeSamplePoint& sample);

 protected:
  bool DataOut(RqDataIO* io) const override;
  bool DataIn(RqDataIO* io) override;

  RqGeCurve* m_curve;
};

class RqDbLine : public RqDbLinear {
  QYRX_DECLARE_MEMBERS(RqDbLine)
 public:
  // Start and end at the origin, straight.
  RqDbLine();

  void SetStartPoint(const RqGePoint& point);
  RqGePoint GetStartPoint() const;
  void SetEndPoint(const RqGePoint& point);
  RqGePoint GetEndPoint() const;
};

class RqDbCircle : public RqDbLinear {
  QYRX_DECLARE_MEMBERS(RqDbCircle)
 public:
  // Centre at the origin, radius 1.
  RqDbCircle();

  void SetCenter(const RqGePoint& center);
  RqGePoint GetCenter() const;
  void SetRadius(float radius);
  float GetRadius() const;
};

class RqDbPolyline : public RqDbLinear {
  QYRX_DECLARE_MEMBERS(RqDbPolyline)
 public:
  RqDbPolyline() = default;

  // The index operations answer as the curve does: false for an index it does not hold.
  void AddPoint(const RqGePoint& point, float bulge);
  bool SetPointAt(int index, const RqGePoint& point);
  bool SetBulgeAt(int index, float bulge);
  int GetPointCount() const;
  bool GetPointAt(int index, RqGePoint& point) const;
  bool GetBulgeAt(int index, float& bulge) const;
  // Removes every point.
  void Reset();
};

class RqDbMesh : public RqDb3dEntity {
  QYRX_DECLARE_MEMBERS(RqDbMesh)
 public:
  RqDbMesh();
  ~RqDbMesh() override;

  // The vertices after those the current buffer holds, with their normals, and the indices
  // shifted by that many; true.
  bool OnCreate3D(RqEntityDrawBuffers* buffers) override;

  void AddVertex(const RqGePoint& vertex, const RqGeVector& normal);
  void AddIndex(int index);

 protected:
  bool DataOut(RqDataIO* io) const override;
  bool DataIn(RqDataIO* io) override;

 private:
  struct Mesh {
    std::vector<RqGePoint> vertices;
    std::vector<RqGeVector> normals;
    std::vector<int> indices;
  };
  Mesh* m_mesh;
};

class RqDbBlockReference : public RqDb3dEntity {
  QYRX_DECLARE_MEMBERS(RqDbBlockReference)
 public:
  RqDbBlockReference() = default;
  ~RqDbBlockReference() override;
};

class RqDbBlockRecord : public QyDbObject {
  QYRX_DECLARE_MEMBERS(RqDbBlockRecord)
 public:
  RqDbBlockRecord() = default;
  ~RqDbBlockRecord() override;
};

namespace Rq {
// Registers the web entity classes with the run-time class tree (each once); true.
bool InitRqEntity();
}  // namespace Rq

#pragma once
// The geometry value types of the web back end. Everything is single precision, because the
// browser draws with 32-bit floats and the draw buffers send these values as they are: points
// and vectors are exactly three floats (12 bytes, no other state), so that arrays of them can be
// handed on as packed coordinate arrays.
#include <cstddef>
#include <vector>

class RqGePoint {
 public:
  static const RqGePoint kOrign;  // (0, 0, 0)

  RqGePoint() = default;
  RqGePoint(float px, float py, float pz) : x(px), y(py), z(pz) {}
  RqGePoint(const RqGePoint&) = default;
  RqGePoint& operator=(const RqGePoint&) = default;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class RqGeVector {
 public:
  RqGeVector() = default;
  RqGeVector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  RqGeVector(const RqGeVector&) = default;
  RqGeVector& operator=(const RqGeVector&) = default;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

static_assert(sizeof(RqGePoint) == 12, "points are packed into coordinate arrays");
static_assert(sizeof(RqGeVector) == 12, "vectors are packed into coordinate arrays");

// Sixteen floats in memory order; the identity at construction.
class RqGeMatrix {
 public:
  RqGeMatrix() = default;

  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

static_assert(sizeof(RqGeMatrix) == 64, "a matrix is its sixteen floats");

// An axis-aligned box given by its centre and its size along each axis.
class RqGeBoundingBox {
 public:
  void SetCenter(const RqGePoint& center) { m_center = center; }
  void SetSize(float sx, float sy, float sz) { m_size = RqGeVector(sx, sy, sz); }
  const RqGePoint& GetCenter() const { return m_center; }
  const RqGeVector& GetSize() const { return m_size; }

 private:
  RqGePoint m_center;
  RqGeVector m_size;
};

// An ordered list of points, each with the bulge of the segment that starts at it (0 for a
// straight segment, tan of a quarter of the included angle for an arc, positive counter-
// clockwise). Web entities give the list their own meaning (a circle keeps its radius in the
// bulge of its one point).
class RqGeCurve {
 public:
  RqGeCurve() = default;
  RqGeCurve(const RqGeCurve&) = default;
  RqGeCurve& operator=(const RqGeCurve&) = default;
  virtual ~RqGeCurve();

  void AddPoint(const RqGePoint& point, float bulge);
  int GetPointCount() const;
  // False, and nothing read or changed, for an index outside 0 to count - 1.
  bool GetPointAt(int index, RqGePoint& point) const;
  bool SetPointAt(int index, const RqGePoint& point);
  bool GetBulgeAt(int index, float& bulge) const;
  bool SetBulgeAt(int index, float bulge);
  void RemoveAll();

 private:
  struct Vertex {
    RqGePoint point;
    float bulge;
  };
  bool Holds(int index) const { return index >= 0 && std::size_t(index) < m_vertices.size(); }

  std::vector<Vertex> m_vertices;
};

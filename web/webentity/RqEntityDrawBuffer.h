#pragma once
// The draw buffers: the geometry the browser draws with WebGL, kept in the byte form in which
// it is sent. A buffer holds one colour, material and layer, and three arrays of little-endian
// 32-bit values without padding:
//   vertex array  RqEntityDrawBuffer: x, y, z, normal x, y, z, texture u, v (8 floats a vertex)
//                 RqEntity2dDrawBuffer: x, y (2 floats a vertex)
//   index array   int32 vertex indices, three a triangle
//   segment array RqEntityDrawBuffer: x1, y1, z1, x2, y2, z2 (6 floats a segment)
//                 RqEntity2dDrawBuffer: x1, y1, x2, y2 (4 floats a segment)
// RqEntityDrawBuffers is the set of buffers of one drawing or one entity, one buffer per key
// (colour index, layer, material), walked in key order by every sender; besides them it keeps
// compact 2-D segment and triangle records per (layer, block record) and the block reference
// maps of the display data it was filled from.
//
// Coordinates are narrowed to 32-bit floats as they enter, so that the arrays go out as they
// are. Nothing is reported: the only results are the bool and index values below.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/KvStringA.h"
#include "web/geom/RqGeTypes.h"

class QyGePoint3d;
class RqColor;
class RqDb3dEntity;
struct stuBlockReferencePropery;

class RqEntityDrawBuffer {
 public:
  enum BufferType : int32_t { kBuffer3d = 0, kBuffer2d = 1 };

  RqEntityDrawBuffer();
  RqEntityDrawBuffer(const RqEntityDrawBuffer&) = delete;
  RqEntityDrawBuffer& operator=(const RqEntityDrawBuffer&) = delete;
  virtual ~RqEntityDrawBuffer();

  // The colour index of the colour (RqColor::ToColorIndex).
  virtual void SetColor(const RqColor& colour);
  virtual void SetColorIndex(int colorIndex);
  virtual int GetColorIndex() const;
  // Sets the box around every vertex and segment point (centre and size per axis); an empty
  // buffer gives centre 0 and size -2e10 on each axis. True.
  virtual bool CalcuBoundaryBox(RqGeBoundingBox* box);
  // No vertex and no segment (indices alone do not count).
  virtual bool isEmpty() const;
  virtual void SetMaterial(const KvStringA& material);
  virtual const KvStringA& GetMaterial() const;
  virtual void SetLayer(uint64_t layer);
  virtual const uint64_t& GetLayer() const;
  // Appends a vertex with a zero normal and texture coordinate; returns its index.
  virtual int AddPoint(const RqGePoint& point);
  // Write the normal or texture coordinate of an existing vertex; false, and nothing written,
  // for an index that is not below GetPointCount().
  virtual bool SetNormalAt(int vertex, const RqGeVector& normal);
  virtual bool SetTexCoord(int vertex, float u, float v);
  virtual int GetPointCount() const;
  // Appends the curve as segments: one point is a circle (point 0 its centre, bulge 0 its
  // radius) in 64 segments; two or more points are straight or, where a point's bulge is not
  // 0 within 0.001, sampled arcs to the next point (32 segments each). Nothing for null.
  virtual void AddCurve(RqGeCurve* curve);
  // Appends the quad p1 p2 p3 p4 with one normal as the triangles (p1, p2, p3), (p1, p3, p4).
  virtual void AddRectangle(const RqGePoint& p1, const RqGePoint& p2, const RqGePoint& p3,
                            const RqGePoint& p4, const RqGeVector& normal);
  // Appends points 0-1, 2-3, ... as segments; a last point without a partner is left out.
  virtual void AddCurvePoints(const std::vector<RqGePoint>& points);
  virtual BufferType GetType() const;

  void AddIndex(int index);
  // The first element of the array and its length in bytes; null and 0 when it is empty.
  float* GetPointsBuffer(int& bytes);
  int* GetIndexBuffer(int& bytes);
  float* GetCurvePointsBuffer(int& bytes);

 protected:
  struct Data {
    int32_t colorIndex = 0;
    std::vector<float> vertices;
    std::vector<int32_t> indices;
    std::vector<float> segments;
    KvStringA material;
    uint64_t layer = 0;
  };

  // One segment from a to b into the segment array, in this buffer's layout.
  virtual void AddSegment(const RqGePoint& a, const RqGePoint& b);
  // The segments of a curve, through AddSegment.
  void AddCurveSegments(RqGeCurve* curve);
  // The box over points of `stride` floats in the vertex and segment arrays, with `axes` axes.
  void SetBox(RqGeBoundingBox* box, size_t vertexStride, size_t segmentStride, int axes) const;

  std::unique_ptr<Data> m_data;
};

class RqEntity2dDrawBuffer : public RqEntityDrawBuffer {
 public:
  RqEntity2dDrawBuffer() = default;

  // As the 3-D buffer over x and y; the box's z centre and size are 0.
  bool CalcuBoundaryBox(RqGeBoundingBox* box) override;
  // Appends x and y.
  int AddPoint(const RqGePoint& point) override;
  // A 2-D vertex has no normal or texture coordinate: nothing, false.
  bool SetNormalAt(int vertex, const RqGeVector& normal) override;
  bool SetTexCoord(int vertex, float u, float v) override;
  int GetPointCount() const override;
  void AddCurve(RqGeCurve* curve) override;
  void AddCurvePoints(const std::vector<RqGePoint>& points) override;
  BufferType GetType() const override;

 protected:
  void AddSegment(const RqGePoint& a, const RqGePoint& b) override;
};

// Compact 2-D segments: 20-byte records x1, y1, x2, y2 (float32), colour (uint32, the bytes of
// a KvGLColor4B: red, green, blue, alpha).
class RqEntityDraw2dPointCurveBuffer {
 public:
  RqEntityDraw2dPointCurveBuffer() = default;
  RqEntityDraw2dPointCurveBuffer(const RqEntityDraw2dPointCurveBuffer&) = default;
  RqEntityDraw2dPointCurveBuffer& operator=(const RqEntityDraw2dPointCurveBuffer&) = default;
  // Moving leaves the source empty.
  RqEntityDraw2dPointCurveBuffer(RqEntityDraw2dPointCurveBuffer&& other) noexcept;
  RqEntityDraw2dPointCurveBuffer& operator=(RqEntityDraw2dPointCurveBuffer&& other) noexcept;

  // x and y of each point narrowed to float, z dropped.
  void AddPoint(const QyGePoint3d& a, const QyGePoint3d& b, unsigned int colour);
  // The first record and the byte length (records times 20); null and 0 when empty.
  const void* GetBuffer(int& bytes) const;
  unsigned int getSize() const;
  // Gives the records' memory back once they are sent: the buffer is empty afterwards.
  void release();

 private:
  struct Record {
    float x1, y1, x2, y2;
    uint32_t colour;
  };
  static_assert(sizeof(Record) == 20, "segment records are sent as they are");
  std::vector<Record> m_records;
};

// Compact 2-D triangles: 28-byte records x1, y1, x2, y2, x3, y3 (float32), colour (uint32).
class RqEntityDraw2dPointMeshBuffer {
 public:
  RqEntityDraw2dPointMeshBuffer() = default;
  RqEntityDraw2dPointMeshBuffer(const RqEntityDraw2dPointMeshBuffer&) = default;
  RqEntityDraw2dPointMeshBuffer& operator=(const RqEntityDraw2dPointMeshBuffer&) = default;
  RqEntityDraw2dPointMeshBuffer(RqEntityDraw2dPointMeshBuffer&& other) noexcept;
  RqEntityDraw2dPointMeshBuffer& operator=(RqEntityDraw2dPointMeshBuffer&& other) noexcept;

  void AddPoint(const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& c,
                unsigned int colour);
  // The first record and the byte length (records times 28); null and 0 when empty.
  const void* GetBuffer(int& bytes) const;
  unsigned int getSize() const;
  // As the segment buffer's.
  void release();

 private:
  struct Record {
    float x1, y1, x2, y2, x3, y3;
    uint32_t colour;
  };
  static_assert(sizeof(Record) == 28, "triangle records are sent as they are");
  std::vector<Record> m_records;
};

class RqEntityDrawBuffers : public RqEntityDrawBuffer {
 public:
  // The key of a colour buffer. Order: colour index (signed), then layer (unsigned), then the
  // material's bytes (a proper prefix first).
  struct stuBufferKey {
    int32_t colorIndex = 7;
    KvStringA material;
    uint64_t layer = 0;
    bool operator<(const stuBufferKey& other) const;
  };
  // The key of the 2-D record buffers: the layer value the display interface passes with a
  // batch, then the handle of the block record being drawn; both unsigned.
  struct stu2dBufferKey {
    uint64_t layer = 0;
    uint64_t block = 0;
    bool operator<(const stu2dBufferKey& other) const;
  };
  using BufferMap = std::map<stuBufferKey, RqEntityDrawBuffer*>;
  using MeshBufferMap = std::map<stu2dBufferKey, RqEntityDraw2dPointMeshBuffer*>;
  using CurveBufferMap = std::map<stu2dBufferKey, RqEntityDraw2dPointCurveBuffer*>;
  // Block record handle -> the references drawn in it. The set owns the maps and the lists,
  // the kernel's display data the records.
  using BlockReferenceMap = std::map<unsigned long long, std::vector<stuBlockReferencePropery*>*>;

  // One buffer (2-D when `twoDimensional`) for the key (7, empty material, layer 0), current.
  explicit RqEntityDrawBuffers(bool twoDimensional = false);
  ~RqEntityDrawBuffers() override;

  // The colour buffer of the current key, made (with the key's colour, material and layer)
  // when there is none.
  RqEntityDrawBuffer* chageBuffer();

  // Each changes its part of the current key and makes that key's buffer current.
  void SetColor(const RqColor& colour) override;
  void SetColorIndex(int colorIndex) override;
  void SetMaterial(const KvStringA& material) override;
  void SetLayer(uint64_t layer) override;
  // The whole key from an entity: its colour's index, its material and `layer`, or the handle
  // of the entity's own layer when `layer` is 0. Nothing for a null entity.
  void setupForEntity(RqDb3dEntity* entity, uint64_t layer);

  // The current key's values.
  int GetColorIndex() const override;
  const KvStringA& GetMaterial() const override;
  const uint64_t& GetLayer() const override;
  // Forwarded to the current buffer. After clearColorBuffer the adds make the current key's
  // buffer again (so nothing added is lost); SetNormalAt and SetTexCoord then give false and
  // GetPointCount 0 until something is added.
  int AddPoint(const RqGePoint& point) override;
  bool SetNormalAt(int vertex, const RqGeVector& normal) override;
  bool SetTexCoord(int vertex, float u, float v) override;
  int GetPointCount() const override;
  void AddCurve(RqGeCurve* curve) override;
  void AddRectangle(const RqGePoint& p1, const RqGePoint& p2, const RqGePoint& p3,
                    const RqGePoint& p4, const RqGeVector& normal) override;
  void AddCurvePoints(const std::vector<RqGePoint>& points) override;
  void AddIndex(int index);
  // CalcuBoundaryBox, isEmpty and GetType are the set's own (its record stays empty): the box
  // of nothing, true and 0.

  // Deletes every colour buffer; none is current until the next key change or add.
  void clearColorBuffer();
  // The 2-D record buffer of a key, made empty when there is none.
  RqEntityDraw2dPointMeshBuffer* get2dPointMeshBuffer(const stu2dBufferKey& key);
  RqEntityDraw2dPointCurveBuffer* get2dPointCurveBuffer(const stu2dBufferKey& key);

  const BufferMap& getBuffers() const { return m_buffers; }
  const MeshBufferMap& get2dPointMeshBuffers() const { return m_meshBuffers; }
  const CurveBufferMap& get2dPointCurveBuffers() const { return m_curveBuffers; }
  // Takes the map over (null is ignored).
  void addBlockReferenceBuffer(BlockReferenceMap* map);
  const std::vector<BlockReferenceMap*>& getBlockReferenceBuffer() const {
    return m_blockReferences;
  }
  // Keeps an object alive as long as these buffers: the reference properties that a taken-over
  // map points to when they are the buffers' own copies rather than the display's.
  void keep(std::shared_ptr<void> owned) { m_kept.push_back(std::move(owned)); }

 private:
  // The current buffer, made again for the current key after clearColorBuffer.
  RqEntityDrawBuffer* current();

  BufferMap m_buffers;
  stuBufferKey m_key;
  bool m_twoDimensional;
  RqEntityDrawBuffer* m_current = nullptr;
  MeshBufferMap m_meshBuffers;
  CurveBufferMap m_curveBuffers;
  std::vector<BlockReferenceMap*> m_blockReferences;
  std::vector<std::shared_ptr<void>> m_kept;
};

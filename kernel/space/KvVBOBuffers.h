#pragma once
// The seven buffer formats. Codes 1 to 7 are the format codes of the factory and the file.
#include <cstdint>

#include "kernel/space/KvSpaceGeometry.h"
#include "kernel/space/KvVBOObject.h"
#include "platform/win/KvStringA.h"

// 1: line list of two-dimensional vertices.
class KvVBOV2F_C4B : public KvVBORun<KvVBO::_kvV2F_C4B> {
 public:
  void Draw(KvVboDrawInterface* drawer, uint64_t layerKey, const QyGeMatrix3d* matrix) override;
  bool IsCrossRect(const double* minX, const double* minY, const double* maxX,
                   const double* maxY) override;
  // Whether both ends of the first segment that IsCrossRect tests lie in the rectangle,
  // border included: IsCrossRect then answers yes for every rectangle that holds this one.
  bool FirstSegmentInside(double minX, double minY, double maxX, double maxY) const {
    const KvVBO::_kvV2F_C4B* v = RunVertices();
    if (v == nullptr || m_record->count < 2 || uint64_t{m_record->start} + 1 >= Block::c_uiCapacity)
      return false;
    auto inside = [&](const KvVBO::_kvV2F_C4B& p) {
      return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
    };
    return inside(v[0]) && inside(v[1]);
  }
};

// 2: line list of three-dimensional vertices.
class KvVBOV3F_C4B : public KvVBORun<KvVBO::_kvV3F_C4B> {};

// 3: indexed triangles, three-dimensional.
class KvVBOV3F_C4B_TRIANGLE : public KvVBOTriangleRun<KvVBO::_kvV3F_C4B_TRIANGLE> {};

// 4: indexed triangles, two-dimensional.
class KvVBOV2F_C4B_TRIANGLE : public KvVBOTriangleRun<KvVBO::_kvV2F_C4B_TRIANGLE> {
 public:
  void Draw(KvVboDrawInterface* drawer, uint64_t layerKey, const QyGeMatrix3d* matrix) override;
  bool IsCrossRect(const double* minX, const double* minY, const double* maxX,
                   const double* maxY) override;
};

// 5: points, two-dimensional.
class KvVBOV2F_C4B_POINT : public KvVBORun<KvVBO::_kvV2F_C4B_POINT> {
 public:
  bool IsCrossRect(const double* minX, const double* minY, const double* maxX,
                   const double* maxY) override;
};

// 6: points, three-dimensional.
class KvVBOV3F_C4B_POINT : public KvVBORun<KvVBO::_kvV3F_C4B_POINT> {};

// 7: indexed textured triangles; filled only by AllocateCopy.
class KvVBOV2F_C4B_T2F : public KvVBOTriangleRun<KvVBO::_kvV2F_C4B_T2F> {
 public:
  void* Allocate(uint64_t count, SpaceData* spaceData, uint64_t layerKey) override;
  bool AddIndex() override { return true; }
  bool IsCrossRect(const double* minX, const double* minY, const double* maxX,
                   const double* maxY) override;
  virtual void SetTexCoord(void* vertices, int index, double u, double v);

  // Texture state for the loader: the second word must be non-zero for the buffer to be hit.
  uint32_t GetTextureState(int word) const {
    return word >= 0 && word < 3 ? m_textureState[word] : 0;
  }
  void SetTextureState(int word, uint32_t value) {
    if (word >= 0 && word < 3) m_textureState[word] = value;
  }
  double GetTextureReal() const { return m_textureReal; }
  void SetTextureReal(double value) { m_textureReal = value; }
  const QyGePoint2d& GetTexturePoint() const { return m_texturePoint; }
  void SetTexturePoint(const QyGePoint2d& point) { m_texturePoint = point; }
  const KvStringA& GetTextureName() const { return m_textureName; }
  void SetTextureName(const KvStringA& name) { m_textureName = name; }
  // Frees the index array and clears it with the texture fields that follow it.
  void ClearTexture();

 private:
  uint32_t m_textureState[3] = {0, 0, 0};
  double m_textureReal = 0.0;
  QyGePoint2d m_texturePoint;
  KvStringA m_textureName;
};

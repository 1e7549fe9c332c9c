#pragma once
// Vertex layouts of the kernel's vertex buffers and the records that tie a run of vertices to
// the pool block that holds it. Coordinates are logic-space coordinates in single precision;
// the colour is the primitive's 4-byte colour, stored as it was given.
#include <cstdint>
#include <type_traits>

#include "platform/server/KvTypes.h"

namespace KvVBO {

// Two floats position, four bytes colour: line lists.
struct _kvV2F_C4B {
  float x;
  float y;
  KvGLColor4B colors;
};

// Three floats position, four bytes colour: line lists.
struct _kvV3F_C4B {
  float x;
  float y;
  float z;
  KvGLColor4B colors;
};

// The same vertices for indexed triangles and for points: distinct types, so that each kind of
// primitive keeps pools of its own.
struct _kvV3F_C4B_TRIANGLE {
  float x;
  float y;
  float z;
  KvGLColor4B colors;
};

struct _kvV2F_C4B_TRIANGLE {
  float x;
  float y;
  KvGLColor4B colors;
};

struct _kvV2F_C4B_POINT {
  float x;
  float y;
  KvGLColor4B colors;
};

struct _kvV3F_C4B_POINT {
  float x;
  float y;
  float z;
  KvGLColor4B colors;
};

// Two floats position, four bytes colour and two floats texture coordinates.
struct _kvV2F_C4B_T2F {
  float x;
  float y;
  KvGLColor4B colors;
  float u;
  float v;
};

static_assert(sizeof(_kvV2F_C4B) == 12 && sizeof(_kvV2F_C4B_TRIANGLE) == 12 &&
              sizeof(_kvV2F_C4B_POINT) == 12);
static_assert(sizeof(_kvV3F_C4B) == 16 && sizeof(_kvV3F_C4B_TRIANGLE) == 16 &&
              sizeof(_kvV3F_C4B_POINT) == 16);
static_assert(sizeof(_kvV2F_C4B_T2F) == 20);
static_assert(std::is_trivially_copyable_v<_kvV2F_C4B_T2F>);

// Block size and largest single run, per layout.
template <class V>
struct VertexTraits;

template <>
struct VertexTraits<_kvV2F_C4B> {
  static constexpr uint32_t kCapacity = 20480, kMaxAllocate = 5120;
  static constexpr int16_t kFormat = 1;
};
template <>
struct VertexTraits<_kvV3F_C4B> {
  static constexpr uint32_t kCapacity = 20480, kMaxAllocate = 5120;
  static constexpr int16_t kFormat = 2;
};
template <>
struct VertexTraits<_kvV3F_C4B_TRIANGLE> {
  static constexpr uint32_t kCapacity = 10240, kMaxAllocate = 2048;
  static constexpr int16_t kFormat = 3;
};
template <>
struct VertexTraits<_kvV2F_C4B_TRIANGLE> {
  static constexpr uint32_t kCapacity = 10240, kMaxAllocate = 2048;
  static constexpr int16_t kFormat = 4;
};
template <>
struct VertexTraits<_kvV2F_C4B_POINT> {
  static constexpr uint32_t kCapacity = 10240, kMaxAllocate = 1024;
  static constexpr int16_t kFormat = 5;
};
template <>
struct VertexTraits<_kvV3F_C4B_POINT> {
  static constexpr uint32_t kCapacity = 10240, kMaxAllocate = 1024;
  static constexpr int16_t kFormat = 6;
};
template <>
struct VertexTraits<_kvV2F_C4B_T2F> {
  static constexpr uint32_t kCapacity = 10240, kMaxAllocate = 2048;
  static constexpr int16_t kFormat = 7;
};

// The index list of a block: indices of the vertices to draw in this pass. The counters are
// 16 bits wide because the drawer takes 16-bit counts; the list never grows past 65535
// entries.
struct stuVBOIndexList {
  uint16_t* indices;
  uint16_t capacity;
  uint16_t count;
};

class SpaceDataVBOMemPoolBase;

// One run of vertices inside a pool block, owned by the buffer that holds the run.
struct stuVBOMemUnit {
  stuVBOIndexList* indexList;
  uint16_t start;
  uint64_t count;
  SpaceDataVBOMemPoolBase* block;
};

}  // namespace KvVBO

// Triangulation of a region with holes through the GLU polygon tessellator. The driver
// cleans and orients the rings, collects the triangles the tessellator reports as
// triangles, strips or fans, and returns them as a flat list. All state lives in one
// object per call, handed to the tessellator as polygon data.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "platform/server/KvRing.h"
#include "platform/server/KvTriangulation.h"

namespace {

// Indices are 16 bits wide: the flat list can address at most this many vertices.
constexpr size_t kMaxVertices = 65535;

struct Triple {
  float c[3];
};

struct TessState {
  GLenum primitive = GL_TRIANGLES;
  std::vector<const Triple*> current;
  std::vector<const Triple*> triangles;  // three per triangle
  std::deque<Triple> vertexData;         // one per ring vertex, stable addresses
  std::deque<Triple> combined;           // vertices the tessellator creates
  bool failed = false;
};

// The callbacks below are called by the tessellator, a C library: no exception may unwind
// through its frames. Each one catches whatever its own work raises (it only allocates, so in
// practice std::bad_alloc) and marks the call failed, which the driver then reports.
void GLAPIENTRY OnBegin(GLenum type, void* data) {
  auto* s = static_cast<TessState*>(data);
  s->primitive = type;
  s->current.clear();
}

void GLAPIENTRY OnVertex(void* vertex, void* data) {
  auto* s = static_cast<TessState*>(data);
  try {
    s->current.push_back(static_cast<const Triple*>(vertex));
  } catch (...) {
    s->failed = true;
  }
}

void GLAPIENTRY OnEnd(void* data) {
  auto* s = static_cast<TessState*>(data);
  const auto& v = s->current;
  const size_t m = v.size();
  try {
    switch (s->primitive) {
      case GL_TRIANGLES:
        for (size_t i = 0; i + 2 < m; i += 3)
          s->triangles.insert(s->triangles.end(), {v[i], v[i + 1], v[i + 2]});
        break;
      case GL_TRIANGLE_STRIP:
        for (size_t i = 2; i < m; ++i)
          s->triangles.insert(s->triangles.end(), {v[i - 2], v[i - 1], v[i]});
        break;
      case GL_TRIANGLE_FAN:
        for (size_t i = 1; i + 1 < m; ++i)
          s->triangles.insert(s->triangles.end(), {v[0], v[i], v[i + 1]});
        break;
      default:
        break;
    }
  } catch (...) {
    s->failed = true;
  }
  s->current.clear();
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                          void** out, void* data) {
  auto* s = static_cast<TessState*>(data);
  try {
    s->combined.push_back(Triple{{float(coords[0]), float(coords[1]), float(coords[2])}});
    *out = &s->combined.back();
  } catch (...) {
    s->failed = true;
    *out = nullptr;
  }
}

void GLAPIENTRY OnError(GLenum /*code*/, void* data) {
  static_cast<TessState*>(data)->failed = true;
}

struct TessDeleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

// The ring's points in single precision, without duplicates; empty when the ring has
// fewer than 3 distinct points or a coordinate that is not finite.
std::vector<Kv2dPointGL> CleanRing(const Kv2dPoint* points, int count) {
  std::vector<Kv2dPointGL> ring;
  if (points == nullptr || count <= 0) return ring;
  std::vector<Kv2dPointGL> narrow(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    narrow[size_t(i)].x = float(points[i].x);
    narrow[size_t(i)].y = float(points[i].y);
    if (!std::isfinite(narrow[size_t(i)].x) || !std::isfinite(narrow[size_t(i)].y)) return ring;
  }
  ring = KvT::RemoveDuplicatePoints(narrow.data(), count);
  if (ring.size() < 3) ring.clear();
  return ring;
}

void FeedContour(GLUtesselator* tess, TessState& state, const std::vector<Kv2dPointGL>& ring,
                 bool reversed) {
  gluTessBeginContour(tess);
  const size_t n = ring.size();
  for (size_t k = 0; k < n; ++k) {
    const Kv2dPointGL& p = ring[reversed ? n - 1 - k : k];
    state.vertexData.push_back(Triple{{p.x, p.y, 0.0f}});
    GLdouble where[3] = {p.x, p.y, 0.0};
    gluTessVertex(tess, where, &state.vertexData.back());
  }
  gluTessEndContour(tess);
}

bool Output(const std::vector<const Triple*>& list, Kv2dPointGL*& vertices, int& vertexCount,
            unsigned short*& indices, int& indexCount) {
  const size_t m = list.size();
  if (m == 0 || m > kMaxVertices) return false;
  auto* outVertices = static_cast<Kv2dPointGL*>(std::malloc(m * sizeof(Kv2dPointGL)));
  auto* outIndices = static_cast<unsigned short*>(std::malloc(m * sizeof(unsigned short)));
  if (outVertices == nullptr || outIndices == nullptr) {
    std::free(outVertices);
    std::free(outIndices);
    return false;
  }
  for (size_t k = 0; k < m; ++k) {
    outVertices[k].x = list[k]->c[0];
    outVertices[k].y = list[k]->c[1];
    outIndices[k] = static_cast<unsigned short>(k);
  }
  vertices = outVertices;
  indices = outIndices;
  vertexCount = int(m);
  indexCount = int(m);
  return true;
}

bool Tessellate(Kv2dPoint* points, int count, const std::vector<Kv2dPoint*>& holes,
                const std::vector<int>& holeCounts, Kv2dPointGL*& vertices, int& vertexCount,
                unsigned short*& indices, int& indexCount) {
  std::vector<Kv2dPointGL> outer = CleanRing(points, count);
  if (outer.empty()) return false;

  if (outer.size() == 3 && holes.empty()) {
    std::vector<const Triple*> list;
    std::deque<Triple> data;
    for (const auto& p : outer) {
      data.push_back(Triple{{p.x, p.y, 0.0f}});
      list.push_back(&data.back());
    }
    return Output(list, vertices, vertexCount, indices, indexCount);
  }

  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) return false;
  TessState state;
  GLUtesselator* t = tess.get();
  gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
  gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
  gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));

  // Under the positive winding rule the outer ring must run counter-clockwise and every
  // hole clockwise; the sense is decided by the signed area.
  gluTessBeginPolygon(t, &state);
  FeedContour(t, state, outer, KvT::RingOrientation(outer.data(), int(outer.size())) == 1);
  for (size_t i = 0; i < holes.size(); ++i) {
    if (i >= holeCounts.size()) break;
    std::vector<Kv2dPointGL> hole = CleanRing(holes[i], holeCounts[i]);
    if (hole.empty()) continue;
    FeedContour(t, state, hole, KvT::RingOrientation(hole.data(), int(hole.size())) != 1);
  }
  gluTessEndPolygon(t);
  tess.reset();

  if (state.failed) return false;
  return Output(state.triangles, vertices, vertexCount, indices, indexCount);
}

}  // namespace

namespace KvT {

bool DoTriangulation2(Kv2dPoint* points, int count, const std::vector<Kv2dPoint*>& holes,
                      const std::vector<int>& holeCounts, Kv2dPointGL*& vertices, int& vertexCount,
                      unsigned short*& indices, int& indexCount) {
  vertices = nullptr;
  indices = nullptr;
  indexCount = 0;
  return Tessellate(points, count, holes, holeCounts, vertices, vertexCount, indices, indexCount);
}

}  // namespace KvT

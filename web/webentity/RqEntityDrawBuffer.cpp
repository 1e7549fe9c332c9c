/*
 * Collects geometry as flat arrays of numbers, sorted into one buffer for each combination of
 * colour index, material and layer. RqEntityDrawBuffers holds the current key and passes drawing
 * calls to the buffer of that key, creating it on first use. Curves are broken into straight
 * segments, while faces are vertices plus indices; the 2-D buffer stores the same things with x
 * and y alone. Separate record buffers hold coloured 2-D segments and triangles by layer and
 * block. The set owns all these buffers, and the pointers it hands out end with it or, for the
 * keyed buffers, with clearColorBuffer.
 */
#include "web/webentity/RqEntityDrawBuffer.h"

#include <algorithm>
#include <cmath>

#include "cadapi/runtime/RqColor.h"
#include "geometry/api/QyGePoint3d.h"
#include "web/geom/RqMathsFuctions.h"
#include "web/webentity/RqDbEntities.h"

namespace {

// Floats 0 to 2 are the position, 3 to 5 the normal, 6 and 7 the texture coordinates. The setters
// below use these offsets directly, so the layout can only change together with them.
constexpr size_t kFloatsPerVertex3d = 8;
constexpr size_t kFloatsPerSegmentPoint3d = 3;
// A circle goes out as this many segments, an arc of a bulged segment as this many samples.
constexpr int kCircleSegments = 64;
constexpr int kArcSamples = 32;

// The size is given in bytes, not elements: two 3-D vertices are 16 floats, or 64 bytes. The
// pointer leads into the vector itself and is no longer valid once an addition makes the vector
// reallocate.
template <class T>
T* FirstOf(std::vector<T>& values, int& bytes) {
  bytes = int(values.size() * sizeof(T));
  return values.empty() ? nullptr : values.data();
}

}  // namespace

// --- RqEntityDrawBuffer ---

RqEntityDrawBuffer::RqEntityDrawBuffer() : m_data(std::make_unique<Data>()) {}

RqEntityDrawBuffer::~RqEntityDrawBuffer() = default;

// The colour is reduced to its index, and only the index is kept.
void RqEntityDrawBuffer::SetColor(const RqColor& colour) { SetColorIndex(colour.ToColorIndex()); }

void RqEntityDrawBuffer::SetColorIndex(int colorIndex) { m_data->colorIndex = colorIndex; }

int RqEntityDrawBuffer::GetColorIndex() const { return m_data->colorIndex; }

bool RqEntityDrawBuffer::CalcuBoundaryBox(RqGeBoundingBox* box) {
  SetBox(box, kFloatsPerVertex3d, kFloatsPerSegmentPoint3d, 3);
  return true;
}

// Indices are not consulted, since without vertices they refer to nothing.
bool RqEntityDrawBuffer::isEmpty() const {
  return m_data->vertices.empty() && m_data->segments.empty();
}

void RqEntityDrawBuffer::SetMaterial(const KvStringA& material) { m_data->material = material; }

const KvStringA& RqEntityDrawBuffer::GetMaterial() const { return m_data->material; }

void RqEntityDrawBuffer::SetLayer(uint64_t layer) { m_data->layer = layer; }

const uint64_t& RqEntityDrawBuffer::GetLayer() const { return m_data->layer; }

// Normal and texture coordinates start at zero and are filled in later by the index returned here.
int RqEntityDrawBuffer::AddPoint(const RqGePoint& point) {
  std::vector<float>& v = m_data->vertices;
  v.insert(v.end(), {point.x, point.y, point.z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  return GetPointCount() - 1;
}

// Vertex 2 starts at float 16, so its normal goes to floats 19 to 21. The range check comes first
// because the pointer arithmetic below has no check of its own.
bool RqEntityDrawBuffer::SetNormalAt(int vertex, const RqGeVector& normal) {
  if (vertex < 0 || vertex >= GetPointCount()) return false;
  float* at = m_data->vertices.data() + size_t(vertex) * kFloatsPerVertex3d;
  at[3] = normal.x;
  at[4] = normal.y;
  at[5] = normal.z;
  return true;
}

bool RqEntityDrawBuffer::SetTexCoord(int vertex, float u, float v) {
  if (vertex < 0 || vertex >= GetPointCount()) return false;
  float* at = m_data->vertices.data() + size_t(vertex) * kFloatsPerVertex3d;
  at[6] = u;
  at[7] = v;
  return true;
}

int RqEntityDrawBuffer::GetPointCount() const {
  return int(m_data->vertices.size() / kFloatsPerVertex3d);
}

void RqEntityDrawBuffer::AddCurve(RqGeCurve* curve) { AddCurveSegments(curve); }

// The corners must run around the outline, since the two triangles share the diagonal from p1 to
// p3. With four vertices already present, a is 4 and the indices are 4, 5, 6 and 4, 6, 7.
void RqEntityDrawBuffer::AddRectangle(const RqGePoint& p1, const RqGePoint& p2, const RqGePoint& p3,
                                      const RqGePoint& p4, const RqGeVector& normal) {
  const int a = AddPoint(p1);
  AddPoint(p2);
  AddPoint(p3);
  AddPoint(p4);
  for (int i = 0; i < 4; ++i) SetNormalAt(a + i, normal);
  m_data->indices.insert(m_data->indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

// The points are taken in separate pairs, not as a connected line: five points give segments 0-1
// and 2-3, and the fifth is left out. Writing the test as a sum avoids subtracting from the
// unsigned size of an empty list.
void RqEntityDrawBuffer::AddCurvePoints(const std::vector<RqGePoint>& points) {
  for (size_t k = 0; 2 * k + 1 < points.size(); ++k) AddSegment(points[2 * k], points[2 * k + 1]);
}

RqEntityDrawBuffer::BufferType RqEntityDrawBuffer::GetType() const { return kBuffer3d; }

void RqEntityDrawBuffer::AddIndex(int index) { m_data->indices.push_back(index); }

float* RqEntityDrawBuffer::GetPointsBuffer(int& bytes) { return FirstOf(m_data->vertices, bytes); }

int* RqEntityDrawBuffer::GetIndexBuffer(int& bytes) { return FirstOf(m_data->indices, bytes); }

float* RqEntityDrawBuffer::GetCurvePointsBuffer(int& bytes) {
  return FirstOf(m_data->segments, bytes);
}

// Both ends are stored for each segment, so a point where two segments meet appears twice.
void RqEntityDrawBuffer::AddSegment(const RqGePoint& a, const RqGePoint& b) {
  m_data->segments.insert(m_data->segments.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
}

// Decides by the number of points: none gives nothing, one gives a circle, more give an open chain
// of straight or bulged segments.
void RqEntityDrawBuffer::AddCurveSegments(RqGeCurve* curve) {
  if (curve == nullptr) return;
  const int n = curve->GetPointCount();
  // With a single point there is no segment to bend, so its bulge is read as the radius, as
  // RqDbCircle stores it. The circle lies parallel to the XY plane at the centre's z.
  if (n == 1) {
    RqGePoint c;
    float r = 0.0f;
    curve->GetPointAt(0, c);
    curve->GetBulgeAt(0, r);
    // The step is pi/32 in single precision, as the browser's own circles are made.
    const float step = 0.09817477f;
    RqGePoint previous(c.x + r, c.y, c.z);
    for (int i = 1; i <= kCircleSegments; ++i) {
      // The angle is computed from i rather than summed up, so rounding does not build up around
      // the circle. At i = 64 it is about 6.283185, a full turn, which closes the outline.
      const float angle = float(i) * step;
      const RqGePoint next(c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z);
      AddSegment(previous, next);
      previous = next;
    }
    return;
  }
  // Four points give three segments; the last point is not joined to the first, so a closed
  // outline has to repeat its first point.
  for (int i = 0; i + 1 < n; ++i) {
    RqGePoint a, b;
    float bulge = 0.0f;
    curve->GetPointAt(i, a);
    curve->GetPointAt(i + 1, b);
    curve->GetBulgeAt(i, bulge);
    // A straight segment has no finite radius, so a bulge this close to zero must not reach the
    // arc calculation.
    if (RqMathsFuctions::IsEqual(bulge, 0.0f, 0.001f)) {
      AddSegment(a, b);
      continue;
    }
    RqGePoint center;
    float radius = 0.0f, startAngle = 0.0f, sweep = 0.0f;
    RqMathsFuctions::CalcuArcParams(a, b, bulge, center, radius, startAngle, sweep);
    std::vector<RqGePoint> samples;
    std::vector<RqGeVector> tangents;
    RqMathsFuctions::GetXYPointsSet_Arc(center, radius, startAngle, sweep, kArcSamples, samples,
                                        tangents);
    // Starting at 1 joins each sample to the one before it, and yields nothing for fewer than two
    // samples. The tangents are filled by the call above but not needed here.
    for (size_t j = 1; j < samples.size(); ++j) AddSegment(samples[j - 1], samples[j]);
  }
}

// Vertices and segment ends both count towards the box. The strides skip the normal and texture
// floats, which would otherwise be taken for coordinates. With nothing stored, the starting limits
// remain, giving centre 0 and a size of -2e10 on each axis in use.
void RqEntityDrawBuffer::SetBox(RqGeBoundingBox* box, size_t vertexStride, size_t segmentStride,
                                int axes) const {
  if (box == nullptr) return;
  float lo[3] = {1e10f, 1e10f, 1e10f};
  float hi[3] = {-1e10f, -1e10f, -1e10f};
  auto take = [&](const std::vector<float>& values, size_t stride) {
    // The test covers all the axes to be read, so a position is taken only if it is complete.
    for (size_t at = 0; at + size_t(axes) <= values.size(); at += stride) {
      for (int k = 0; k < axes; ++k) {
        lo[k] = std::min(lo[k], values[at + size_t(k)]);
        hi[k] = std::max(hi[k], values[at + size_t(k)]);
      }
    }
  };
  take(m_data->vertices, vertexStride);
  take(m_data->segments, segmentStride);
  // In 2-D the z limits were never touched and still hold the starting values, so they are set to
  // a flat zero.
  if (axes < 3) lo[2] = hi[2] = 0.0f;
  box->SetCenter(RqGePoint((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2));
  box->SetSize(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
}

// --- RqEntity2dDrawBuffer ---

bool RqEntity2dDrawBuffer::CalcuBoundaryBox(RqGeBoundingBox* box) {
  // Here a vertex and a segment end are both two floats, hence the same stride for both arrays.
  SetBox(box, 2, 2, 2);
  return true;
}

// z is dropped; the returned index counts pairs of floats.
int RqEntity2dDrawBuffer::AddPoint(const RqGePoint& point) {
  m_data->vertices.insert(m_data->vertices.end(), {point.x, point.y});
  return GetPointCount() - 1;
}

// A 2-D vertex has no room for a normal or texture coordinates, so both setters refuse and write
// nothing.
bool RqEntity2dDrawBuffer::SetNormalAt(int, const RqGeVector&) { return false; }

bool RqEntity2dDrawBuffer::SetTexCoord(int, float, float) { return false; }

int RqEntity2dDrawBuffer::GetPointCount() const { return int(m_data->vertices.size() / 2); }

void RqEntity2dDrawBuffer::AddCurve(RqGeCurve* curve) { AddCurveSegments(curve); }

void RqEntity2dDrawBuffer::AddCurvePoints(const std::vector<RqGePoint>& points) {
  RqEntityDrawBuffer::AddCurvePoints(points);
}

RqEntityDrawBuffer::BufferType RqEntity2dDrawBuffer::GetType() const { return kBuffer2d; }

void RqEntity2dDrawBuffer::AddSegment(const RqGePoint& a, const RqGePoint& b) {
  m_data->segments.insert(m_data->segments.end(), {a.x, a.y, b.x, b.y});
}

// --- 2-D record buffers ---

RqEntityDraw2dPointCurveBuffer::RqEntityDraw2dPointCurveBuffer(
    RqEntityDraw2dPointCurveBuffer&& other) noexcept
    : m_records(std::move(other.m_records)) {
  other.m_records.clear();
}

RqEntityDraw2dPointCurveBuffer& RqEntityDraw2dPointCurveBuffer::operator=(
    RqEntityDraw2dPointCurveBuffer&& other) noexcept {
  // Without this test, assigning a buffer to itself would reach the clear below and lose its
  // records.
  if (this != &other) {
    m_records = std::move(other.m_records);
    // A vector that was moved from by assignment may hold anything valid; clearing it makes the
    // source report a size of 0.
    other.m_records.clear();
  }
  return *this;
}

// One call adds one whole segment with its colour; z is dropped and the coordinates are narrowed
// to float.
void RqEntityDraw2dPointCurveBuffer::AddPoint(const QyGePoint3d& a, const QyGePoint3d& b,
                                              unsigned int colour) {
  m_records.push_back({float(a.x), float(a.y), float(b.x), float(b.y), colour});
}

// Gives the size in bytes, whereas getSize counts records. The pointer is valid until the records
// are next changed.
const void* RqEntityDraw2dPointCurveBuffer::GetBuffer(int& bytes) const {
  bytes = int(m_records.size() * sizeof(Record));
  return m_records.empty() ? nullptr : m_records.data();
}

unsigned int RqEntityDraw2dPointCurveBuffer::getSize() const {
  return static_cast<unsigned int>(m_records.size());
}

// Swapping with an empty temporary gives the memory back, which clear alone would not do.
void RqEntityDraw2dPointCurveBuffer::release() { std::vector<Record>().swap(m_records); }

RqEntityDraw2dPointMeshBuffer::RqEntityDraw2dPointMeshBuffer(
    RqEntityDraw2dPointMeshBuffer&& other) noexcept
    : m_records(std::move(other.m_records)) {
  other.m_records.clear();
}

RqEntityDraw2dPointMeshBuffer& RqEntityDraw2dPointMeshBuffer::operator=(
    RqEntityDraw2dPointMeshBuffer&& other) noexcept {
  if (this != &other) {
    m_records = std::move(other.m_records);
    other.m_records.clear();
  }
  return *this;
}

// One call adds one whole triangle, so getSize counts triangles here.
void RqEntityDraw2dPointMeshBuffer::AddPoint(const QyGePoint3d& a, const QyGePoint3d& b,
                                             const QyGePoint3d& c, unsigned int colour) {
  m_records.push_back(
      {float(a.x), float(a.y), float(b.x), float(b.y), float(c.x), float(c.y), colour});
}

const void* RqEntityDraw2dPointMeshBuffer::GetBuffer(int& bytes) const {
  bytes = int(m_records.size() * sizeof(Record));
  return m_records.empty() ? nullptr : m_records.data();
}

unsigned int RqEntityDraw2dPointMeshBuffer::getSize() const {
  return static_cast<unsigned int>(m_records.size());
}

void RqEntityDraw2dPointMeshBuffer::release() { std::vector<Record>().swap(m_records); }

// --- RqEntityDrawBuffers ---

bool RqEntityDrawBuffers::stuBufferKey::operator<(const stuBufferKey& other) const {
  // Colour decides first, then layer, then material: colour 1 on layer 9 comes before colour 2 on
  // layer 3. All three fields must take part, because keys that compare equal share one buffer.
  if (colorIndex != other.colorIndex) return colorIndex < other.colorIndex;
  if (layer != other.layer) return layer < other.layer;
  // std::string compares bytes as unsigned characters, a proper prefix first.
  return material.compare(other.material) < 0;
}

bool RqEntityDrawBuffers::stu2dBufferKey::operator<(const stu2dBufferKey& other) const {
  if (layer != other.layer) return layer < other.layer;
  return block < other.block;
}

RqEntityDrawBuffers::RqEntityDrawBuffers(bool twoDimensional) : m_twoDimensional(twoDimensional) {
  // The choice between 2-D and 3-D is already stored at this point, which chageBuffer needs to
  // create the right kind. A buffer for the initial key therefore exists before anything is drawn
  // and may stay empty.
  m_current = chageBuffer();
}

// The block reference maps belong to the set as well, so both their entries and the maps
// themselves are deleted.
RqEntityDrawBuffers::~RqEntityDrawBuffers() {
  clearColorBuffer();
  for (auto& entry : m_meshBuffers) delete entry.second;
  for (auto& entry : m_curveBuffers) delete entry.second;
  for (BlockReferenceMap* map : m_blockReferences) {
    for (auto& entry : *map) delete entry.second;
    delete map;
  }
}

// Finds the buffer for the current key or creates it, so returning to an earlier key continues the
// earlier buffer. The map holds pointers, so adding further keys does not move existing buffers.
RqEntityDrawBuffer* RqEntityDrawBuffers::chageBuffer() {
  auto found = m_buffers.find(m_key);
  if (found != m_buffers.end()) return found->second;
  RqEntityDrawBuffer* buffer =
      m_twoDimensional ? new RqEntity2dDrawBuffer() : new RqEntityDrawBuffer();
  buffer->SetColorIndex(m_key.colorIndex);
  buffer->SetMaterial(m_key.material);
  buffer->SetLayer(m_key.layer);
  m_buffers.emplace(m_key, buffer);
  return buffer;
}

void RqEntityDrawBuffers::SetColor(const RqColor& colour) { SetColorIndex(colour.ToColorIndex()); }

// Each single setter switches at once. Changing colour and then material passes through a key with
// the new colour and the old material, and leaves a buffer for it.
void RqEntityDrawBuffers::SetColorIndex(int colorIndex) {
  m_key.colorIndex = colorIndex;
  m_current = chageBuffer();
}

void RqEntityDrawBuffers::SetMaterial(const KvStringA& material) {
  m_key.material = material;
  m_current = chageBuffer();
}

void RqEntityDrawBuffers::SetLayer(uint64_t layer) {
  m_key.layer = layer;
  m_current = chageBuffer();
}

// Sets all three parts of the key before switching, so no buffer is created for a combination in
// between. A null entity leaves the current buffer selected.
void RqEntityDrawBuffers::setupForEntity(RqDb3dEntity* entity, uint64_t layer) {
  if (entity == nullptr) return;
  m_key.colorIndex = entity->color().getRqColor().ToColorIndex();
  m_key.material = entity->GetMaterial();
  // A layer of 0 means that the entity's own layer is used, by the value of its handle.
  m_key.layer = layer != 0 ? layer : entity->layerId().handle().value();
  m_current = chageBuffer();
}

int RqEntityDrawBuffers::GetColorIndex() const { return m_key.colorIndex; }

const KvStringA& RqEntityDrawBuffers::GetMaterial() const { return m_key.material; }

const uint64_t& RqEntityDrawBuffers::GetLayer() const { return m_key.layer; }

// After clearColorBuffer there is no current buffer; the key is still there, so the buffer is
// created again for the same colour, material and layer.
RqEntityDrawBuffer* RqEntityDrawBuffers::current() {
  if (m_current == nullptr) m_current = chageBuffer();
  return m_current;
}

int RqEntityDrawBuffers::AddPoint(const RqGePoint& point) { return current()->AddPoint(point); }

// Does not create a buffer, unlike AddPoint: without one there is no vertex whose normal could be
// set.
bool RqEntityDrawBuffers::SetNormalAt(int vertex, const RqGeVector& normal) {
  return m_current != nullptr && m_current->SetNormalAt(vertex, normal);
}

bool RqEntityDrawBuffers::SetTexCoord(int vertex, float u, float v) {
  return m_current != nullptr && m_current->SetTexCoord(vertex, u, v);
}

int RqEntityDrawBuffers::GetPointCount() const {
  return m_current != nullptr ? m_current->GetPointCount() : 0;
}

void RqEntityDrawBuffers::AddCurve(RqGeCurve* curve) { current()->AddCurve(curve); }

void RqEntityDrawBuffers::AddRectangle(const RqGePoint& p1, const RqGePoint& p2,
                                       const RqGePoint& p3, const RqGePoint& p4,
                                       const RqGeVector& normal) {
  current()->AddRectangle(p1, p2, p3, p4, normal);
}

void RqEntityDrawBuffers::AddCurvePoints(const std::vector<RqGePoint>& points) {
  current()->AddCurvePoints(points);
}

void RqEntityDrawBuffers::AddIndex(int index) { current()->AddIndex(index); }

void RqEntityDrawBuffers::clearColorBuffer() {
  for (auto& entry : m_buffers) delete entry.second;
  m_buffers.clear();
  // The pointer led to a buffer that has just been deleted, and null is what tells current to make
  // a new one. The key and the 2-D record buffers are left as they are.
  m_current = nullptr;
}

RqEntityDraw2dPointMeshBuffer* RqEntityDrawBuffers::get2dPointMeshBuffer(
    const stu2dBufferKey& key) {
  // The lookup inserts a null pointer for a new key, and the reference lets the next line store
  // the new buffer straight into the map. The set keeps ownership of what it returns.
  RqEntityDraw2dPointMeshBuffer*& buffer = m_meshBuffers[key];
  if (buffer == nullptr) buffer = new RqEntityDraw2dPointMeshBuffer();
  return buffer;
}

RqEntityDraw2dPointCurveBuffer* RqEntityDrawBuffers::get2dPointCurveBuffer(
    const stu2dBufferKey& key) {
  RqEntityDraw2dPointCurveBuffer*& buffer = m_curveBuffers[key];
  if (buffer == nullptr) buffer = new RqEntityDraw2dPointCurveBuffer();
  return buffer;
}

// The set takes over the map and its entries and deletes them in its destructor, so a map must
// come from new and be added only once.
void RqEntityDrawBuffers::addBlockReferenceBuffer(BlockReferenceMap* map) {
  if (map != nullptr) m_blockReferences.push_back(map);
}

/*
 * Implements entities that file their own data behind the base entity's fields and draw themselves
 * into a set of draw buffers. Filing runs from dwgOutFields or dwgInFields through the base class
 * and a version byte to the virtual DataOut or DataIn, where a derived class handles its parent's
 * items before its own. Lines, circles and polylines are the same owned curve with different rules
 * for its points, so RqDbLinear files and draws all three. Accessors assert read or write access
 * before they touch the data. InitRqEntity registers the classes.
 */
#include "web/webentity/RqDbEntities.h"

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"
#include "web/webentity/RqDataIO.h"
#include "web/webentity/RqEntityDrawBuffer.h"

namespace {

// The web data version written after the entity's common fields.
constexpr int8_t kWebDataVersion = 1;

// Gives each concrete class a plain function that can be registered as its creation function; the
// new object belongs to whoever calls it.
template <class T>
QyRxObject* Make() {
  return new T();
}

}  // namespace

// Each class registers under its parent with the set-modify flag and its file id; a class
// registered before is kept.
#define RQ_DEFINE_MEMBERS(CLASS, PARENT, CREATE)                                               \
  QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CLASS)                                                       \
  void CLASS::rxInit(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {                    \
    if (gpDesc != nullptr) return;                                                             \
    gpDesc = Kv::innerNewQyRxClass(CString(_T(#CLASS)), CString(_T(#PARENT)), CREATE, dxfName, \
                                   true, classNumber, appName);                                \
  }

// The names reach the registration as text, so the second argument has to match the C++ base
// class. RqDb3dEntity and RqDbLinear pass no creation function and serve as bases here.
RQ_DEFINE_MEMBERS(RqDb3dEntity, QyDbEntity, nullptr)
RQ_DEFINE_MEMBERS(RqDbLinear, RqDb3dEntity, nullptr)
RQ_DEFINE_MEMBERS(RqDbLine, RqDbLinear, &Make<RqDbLine>)
RQ_DEFINE_MEMBERS(RqDbCircle, RqDbLinear, &Make<RqDbCircle>)
RQ_DEFINE_MEMBERS(RqDbPolyline, RqDbLinear, &Make<RqDbPolyline>)
RQ_DEFINE_MEMBERS(RqDbMesh, RqDb3dEntity, &Make<RqDbMesh>)
RQ_DEFINE_MEMBERS(RqDbBlockReference, RqDb3dEntity, &Make<RqDbBlockReference>)
RQ_DEFINE_MEMBERS(RqDbBlockRecord, QyDbObject, &Make<RqDbBlockRecord>)

bool Rq::InitRqEntity() {
  // A parent is named by text, so the order matters: RqDb3dEntity comes before the classes under
  // it, and RqDbLinear before circle, line and polyline.
  RqDb3dEntity::rxInit(_T(""), 200, nullptr);
  RqDbBlockRecord::rxInit(_T(""), 201, nullptr);
  RqDbBlockReference::rxInit(_T(""), 203, nullptr);
  RqDbLinear::rxInit(_T("3DLINEAR"), 206, nullptr);
  RqDbCircle::rxInit(_T("3DCIRCLE"), 204, nullptr);
  RqDbLine::rxInit(_T("3DLINE"), 205, nullptr);
  RqDbMesh::rxInit(_T("3DMESH"), 207, nullptr);
  RqDbPolyline::rxInit(_T("3DPOLYLINE"), 208, nullptr);
  return true;
}

// --- RqDb3dEntity ---

RqDb3dEntity::RqDb3dEntity() = default;

RqDb3dEntity::~RqDb3dEntity() = default;

bool RqDb3dEntity::worldDraw(QyGiWorldDraw*) {
  assertReadEnabled();
  return true;
}

// The base fields go first and end the call if they fail, so no version byte follows a failed
// base. DataOut is virtual: for a mesh this one call files the material and then the three lists.
Qycore::ErrorStatus RqDb3dEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeInt8(kWebDataVersion);
  RqDataIO io(filer, kWebDataVersion);
  return DataOut(&io) ? Qycore::eOk : Qycore::eInvalidInput;
}

// Mirrors dwgOutFields step by step; an item added on one side needs its counterpart at the same
// place on the other, or every later item is read from the wrong position.
Qycore::ErrorStatus RqDb3dEntity::dwgInFields(QyDbDwgFiler* filer) {
  const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  int8_t version = 0;
  filer->readInt8(&version);
  // Version 0 is never written: it is what a filer gives when it has no byte there.
  RqDataIO io(filer, version != 0 ? version : kWebDataVersion);
  return DataIn(&io) ? Qycore::eOk : Qycore::eInvalidInput;
}

// A class that does not override this, such as RqDbBlockReference, reports that it has nothing to
// draw.
bool RqDb3dEntity::OnCreate3D(RqEntityDrawBuffers*) { return false; }

// Derived classes call this before filing their own items, which makes the material the first item
// after the version byte.
bool RqDb3dEntity::DataOut(RqDataIO* io) const {
  *io << m_material;
  return true;
}

bool RqDb3dEntity::DataIn(RqDataIO* io) {
  *io >> m_material;
  return true;
}

void RqDb3dEntity::SetMaterial(const KvStringA& material) {
  assertWriteEnabled();
  m_material = material;
}

const KvStringA& RqDb3dEntity::GetMaterial() const {
  assertReadEnabled();
  return m_material;
}

// No colour is kept in this class; the colour setters and getters forward to the base entity.
void RqDb3dEntity::SetColor(RqColor colour) { setColor(QyCmColor(colour), true); }

RqColor RqDb3dEntity::GetColor() const { return color().getRqColor(); }

// The index is narrowed to 16 bits, so values from 0 to 65535 pass unchanged.
void RqDb3dEntity::SetColorIndex(int colorIndex) {
  setColorIndex(static_cast<uint16_t>(colorIndex), true);
}

int RqDb3dEntity::GetColorIndex() const { return colorIndex(); }

// The caller owns the returned entity.
RqDb3dEntity* RqDb3dEntity::Clone() const {
  assertReadEnabled();
  QyRxObject* copy = clone();
  if (copy == nullptr) return nullptr;
  RqDb3dEntity* entity = RqDb3dEntity::cast(copy);
  // A copy that is not a web entity is handed to nobody, so it has to be deleted here.
  if (entity == nullptr) delete copy;
  return entity;
}

// --- RqDbLinear ---

RqDbLinear::RqDbLinear() : m_curve(new RqGeCurve()) { SetColor(RqColor::Black); }

// The curve belongs to this object; derived classes change it through m_curve but do not delete
// it.
RqDbLinear::~RqDbLinear() { delete m_curve; }

bool RqDbLinear::OnCreate3D(RqEntityDrawBuffers* buffers) {
  assertReadEnabled();
  buffers->AddCurve(m_curve);
  return true;
}

// The index put into a sample is the one OnSetSamplePoint uses to find the point again, so it has
// to be the curve's own index.
bool RqDbLinear::OnShowSamplePoints(std::vector<RqGeSamplePoint>& samples) {
  assertReadEnabled();
  for (int i = 0; i < m_curve->GetPointCount(); ++i) {
    RqGePoint point;
    m_curve->GetPointAt(i, point);
    samples.emplace_back(i, point, RqColor::Blue, RqGeSamplePoint::kPoint);
  }
  return true;
}

// The index and the place are taken from the sample; its colour and kind play no part. On a line,
// index 0 moves the start and index 1 the end.
bool RqDbLinear::OnSetSamplePoint(const RqGeSamplePoint& sample) {
  assertWriteEnabled();
  return m_curve->SetPointAt(sample.index, sample.point);
}

// A line files six items here: the material, the count 2, and two points each followed by its
// bulge.
bool RqDbLinear::DataOut(RqDataIO* io) const {
  RqDb3dEntity::DataOut(io);
  const int count = m_curve->GetPointCount();
  *io << count;
  for (int i = 0; i < count; ++i) {
    RqGePoint point;
    float bulge = 0.0f;
    m_curve->GetPointAt(i, point);
    m_curve->GetBulgeAt(i, bulge);
    *io << point << bulge;
  }
  return true;
}

bool RqDbLinear::DataIn(RqDataIO* io) {
  RqDb3dEntity::DataIn(io);
  int count = 0;
  *io >> count;
  // The constructors of lines and circles have already added points. Without this, a line read
  // with two points would end up with four.
  m_curve->RemoveAll();
  // A count beyond what the filer holds comes from damaged data: no point is read then.
  if (count <= 0 || !Kv::FiledCountFits(io->getDwgFiler(), count)) return true;
  for (int i = 0; i < count; ++i) {
    RqGePoint point;
    float bulge = 0.0f;
    *io >> point >> bulge;
    m_curve->AddPoint(point, bulge);
  }
  return true;
}

// --- RqDbLine ---

RqDbLine::RqDbLine() {
  // Both points must exist from the start, because the setters replace points 0 and 1 by index and
  // do not add any.
  m_curve->AddPoint(RqGePoint::kOrign, 0.0f);
  m_curve->AddPoint(RqGePoint::kOrign, 0.0f);
}

void RqDbLine::SetStartPoint(const RqGePoint& point) {
  assertWriteEnabled();
  m_curve->SetPointAt(0, point);
}

RqGePoint RqDbLine::GetStartPoint() const {
  assertReadEnabled();
  RqGePoint point;
  m_curve->GetPointAt(0, point);
  return point;
}

void RqDbLine::SetEndPoint(const RqGePoint& point) {
  assertWriteEnabled();
  m_curve->SetPointAt(1, point);
}

RqGePoint RqDbLine::GetEndPoint() const {
  assertReadEnabled();
  RqGePoint point;
  m_curve->GetPointAt(1, point);
  return point;
}

// --- RqDbCircle ---

RqDbCircle::RqDbCircle() { m_curve->AddPoint(RqGePoint::kOrign, 1.0f); }

void RqDbCircle::SetCenter(const RqGePoint& center) {
  assertWriteEnabled();
  m_curve->SetPointAt(0, center);
}

RqGePoint RqDbCircle::GetCenter() const {
  assertReadEnabled();
  RqGePoint center;
  m_curve->GetPointAt(0, center);
  return center;
}

void RqDbCircle::SetRadius(float radius) {
  assertWriteEnabled();
  // The radius is kept as the bulge of point 0, so the inherited DataOut and DataIn file it
  // without code of their own for circles.
  m_curve->SetBulgeAt(0, radius);
}

float RqDbCircle::GetRadius() const {
  assertReadEnabled();
  float radius = 0.0f;
  m_curve->GetBulgeAt(0, radius);
  return radius;
}

// --- RqDbPolyline ---

void RqDbPolyline::AddPoint(const RqGePoint& point, float bulge) {
  assertWriteEnabled();
  m_curve->AddPoint(point, bulge);
}

bool RqDbPolyline::SetPointAt(int index, const RqGePoint& point) {
  assertWriteEnabled();
  return m_curve->SetPointAt(index, point);
}

// Bulge i shapes the segment from vertex i to vertex i + 1; the bulge of the last vertex is filed
// but starts no drawn segment.
bool RqDbPolyline::SetBulgeAt(int index, float bulge) {
  assertWriteEnabled();
  return m_curve->SetBulgeAt(index, bulge);
}

int RqDbPolyline::GetPointCount() const {
  assertReadEnabled();
  return m_curve->GetPointCount();
}

bool RqDbPolyline::GetPointAt(int index, RqGePoint& point) const {
  assertReadEnabled();
  return m_curve->GetPointAt(index, point);
}

bool RqDbPolyline::GetBulgeAt(int index, float& bulge) const {
  assertReadEnabled();
  return m_curve->GetBulgeAt(index, bulge);
}

void RqDbPolyline::Reset() {
  assertWriteEnabled();
  m_curve->RemoveAll();
}

// --- RqDbMesh ---

RqDbMesh::RqDbMesh() : m_mesh(new Mesh()) {}

RqDbMesh::~RqDbMesh() { delete m_mesh; }

bool RqDbMesh::OnCreate3D(RqEntityDrawBuffers* buffers) {
  assertReadEnabled();
  // Taken before the loop, since each AddPoint raises the count. If the buffer already holds 10
  // vertices, the mesh's index 2 is written as 12.
  const int base = buffers->GetPointCount();
  for (size_t i = 0; i < m_mesh->vertices.size(); ++i) {
    const int at = buffers->AddPoint(m_mesh->vertices[i]);
    // Stored data may carry fewer normals than vertices; those vertices keep a zero normal.
    if (i < m_mesh->normals.size()) buffers->SetNormalAt(at, m_mesh->normals[i]);
  }
  for (int k : m_mesh->indices) buffers->AddIndex(base + k);
  return true;
}

// Vertex and normal are appended together, which keeps normal i belonging to vertex i.
void RqDbMesh::AddVertex(const RqGePoint& vertex, const RqGeVector& normal) {
  assertWriteEnabled();
  m_mesh->vertices.push_back(vertex);
  m_mesh->normals.push_back(normal);
}

void RqDbMesh::AddIndex(int index) {
  assertWriteEnabled();
  m_mesh->indices.push_back(index);
}

// Each list files its own count, so the three lengths are independent of one another in the stored
// data.
bool RqDbMesh::DataOut(RqDataIO* io) const {
  RqDb3dEntity::DataOut(io);
  *io << m_mesh->vertices << m_mesh->normals << m_mesh->indices;
  return true;
}

// The list operators empty their target first, so reading replaces the mesh rather than adding to
// it.
bool RqDbMesh::DataIn(RqDataIO* io) {
  RqDb3dEntity::DataIn(io);
  *io >> m_mesh->vertices >> m_mesh->normals >> m_mesh->indices;
  return true;
}

// --- Block reference and record ---

RqDbBlockReference::~RqDbBlockReference() = default;

RqDbBlockRecord::~RqDbBlockRecord() = default;

#include "dwgbridge/sdk/OdResBuf.h"

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject, 0, "", nullptr)

OdResBufPtr OdResBuf::newRb(int restype) {
  OdResBufPtr rb = createObject();
  rb->m_type = restype;
  return rb;
}

OdResBufPtr OdResBuf::setNext(OdResBufPtr next) {
  OdResBufPtr old = m_next;
  m_next = std::move(next);
  return old;
}

OdResBufPtr OdResBuf::last() {
  OdResBuf* p = this;
  while (p->m_next) p = p->m_next.get();
  return OdResBufPtr(p);
}

OdResBufPtr OdResBuf::insert(OdResBufPtr rb) {
  if (!rb) return OdResBufPtr(this);
  OdResBufPtr tail = rb->last();
  tail->m_next = m_next;
  m_next = rb;
  return tail;
}

void OdResBuf::need(bool ok) const {
  if (!ok) throw OdError(eInvalidResBuf, "group " + std::to_string(m_type));
}

bool OdResBuf::getBool() const {
  need(kind() == OdDxfCode::Bool);
  return m_int != 0;
}
int8_t OdResBuf::getInt8() const {
  need(kind() == OdDxfCode::Integer8 || kind() == OdDxfCode::Bool);
  return static_cast<int8_t>(m_int);
}
int16_t OdResBuf::getInt16() const {
  need(kind() == OdDxfCode::Integer16 || kind() == OdDxfCode::Integer8 ||
       kind() == OdDxfCode::Bool);
  return static_cast<int16_t>(m_int);
}
int32_t OdResBuf::getInt32() const {
  need(kind() == OdDxfCode::Integer32 || kind() == OdDxfCode::Integer16);
  return static_cast<int32_t>(m_int);
}
int64_t OdResBuf::getInt64() const {
  need(kind() == OdDxfCode::Integer64 || kind() == OdDxfCode::Integer32);
  return m_int;
}
double OdResBuf::getDouble() const {
  need(kind() == OdDxfCode::Double || kind() == OdDxfCode::Angle);
  return m_double;
}
const OdGePoint3d& OdResBuf::getPoint3d() const {
  need(kind() == OdDxfCode::Point);
  return m_point;
}
const OdString& OdResBuf::getString() const {
  const OdDxfCode::Type k = kind();
  need(k == OdDxfCode::String || k == OdDxfCode::Name || k == OdDxfCode::LayerName ||
       k == OdDxfCode::Handle || k == OdDxfCode::Unknown);
  return m_string;
}
const std::vector<uint8_t>& OdResBuf::getBinaryChunk() const {
  need(kind() == OdDxfCode::BinaryChunk);
  return m_bytes;
}
OdDbHandle OdResBuf::getHandle() const {
  if (kind() == OdDxfCode::Handle) return OdDbHandle(m_string.bytes());
  need(OdDxfCode::isReference(kind()));
  return m_id.getHandle();
}
OdDbObjectId OdResBuf::getObjectId() const {
  need(OdDxfCode::isReference(kind()));
  return m_id;
}

void OdResBuf::setBool(bool v) {
  m_int = v ? 1 : 0;
  m_hasValue = true;
}
void OdResBuf::setInt8(int8_t v) {
  m_int = v;
  m_hasValue = true;
}
void OdResBuf::setInt16(int16_t v) {
  m_int = v;
  m_hasValue = true;
}
void OdResBuf::setInt32(int32_t v) {
  m_int = v;
  m_hasValue = true;
}
void OdResBuf::setInt64(int64_t v) {
  m_int = v;
  m_hasValue = true;
}
void OdResBuf::setDouble(double v) {
  m_double = v;
  m_hasValue = true;
}
void OdResBuf::setPoint3d(const OdGePoint3d& v) {
  m_point = v;
  m_hasValue = true;
}
void OdResBuf::setString(const OdString& v) {
  m_string = v;
  m_hasValue = true;
}
void OdResBuf::setBinaryChunk(std::vector<uint8_t> v) {
  m_bytes = std::move(v);
  m_hasValue = true;
}
void OdResBuf::setHandle(OdDbHandle v) {
  m_string = OdString(v.ascii());
  m_hasValue = true;
}
void OdResBuf::setObjectId(OdDbObjectId v) {
  m_id = v;
  m_hasValue = true;
}

void OdResBuf::setValue(int v) {
  switch (kind()) {
    case OdDxfCode::Bool:
      setBool(v != 0);
      break;
    case OdDxfCode::Integer8:
      setInt8(static_cast<int8_t>(v));
      break;
    case OdDxfCode::Integer16:
      setInt16(static_cast<int16_t>(v));
      break;
    case OdDxfCode::Integer64:
      setInt64(v);
      break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      setDouble(v);
      break;
    default:
      setInt32(v);
      break;
  }
}

OdResBufPtr OdResBuf::copyChain() const {
  OdResBufPtr head, tail;
  for (const OdResBuf* p = this; p; p = p->m_next.get()) {
    OdResBufPtr rb = newRb(p->m_type);
    rb->m_hasValue = p->m_hasValue;
    rb->m_int = p->m_int;
    rb->m_double = p->m_double;
    rb->m_point = p->m_point;
    rb->m_string = p->m_string;
    rb->m_bytes = p->m_bytes;
    rb->m_id = p->m_id;
    if (tail)
      tail->m_next = rb;
    else
      head = rb;
    tail = rb;
  }
  return head;
}

bool OdResBuf::sameChain(const OdResBuf* a, const OdResBuf* b) {
  for (; a && b; a = a->m_next.get(), b = b->m_next.get()) {
    if (a->m_type != b->m_type || a->m_int != b->m_int || a->m_double != b->m_double ||
        a->m_point.x != b->m_point.x || a->m_point.y != b->m_point.y ||
        a->m_point.z != b->m_point.z || a->m_string != b->m_string || a->m_bytes != b->m_bytes ||
        a->m_id != b->m_id)
      return false;
  }
  return a == b;
}

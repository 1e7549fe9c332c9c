/*
 * Turns each value into a run of filer items and reads it back by the mirrored run. The items go
 * out without a name or type mark added here, so a reader must extract the same types in the same
 * order in which the writer inserted them. The operators return the stream itself, which lets
 * calls be chained into one record. Lists put their count in front, and reading them goes through
 * ReadCount before memory is sized.
 */
#include "web/webentity/RqDataIO.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/RqColor.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

RqDataIO& RqDataIO::operator<<(int value) {
  m_filer->writeInt(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(unsigned int value) {
  m_filer->writeUInt32(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(unsigned long value) {
  m_filer->writeUInt64(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(long value) {
  m_filer->writeInt64(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(long long value) {
  m_filer->writeInt64(value);
  return *this;
}

// The bits go out unsigned: -1 is filed as 65535, and the cast in the matching operator>> turns
// 65535 back into -1.
RqDataIO& RqDataIO::operator<<(short value) {
  m_filer->writeUInt16(static_cast<uint16_t>(value));
  return *this;
}

RqDataIO& RqDataIO::operator<<(unsigned char value) {
  m_filer->writeUInt8(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(bool value) {
  m_filer->writeBool(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(float value) {
  m_filer->writeFloat(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(double value) {
  m_filer->writeDouble(value);
  return *this;
}

RqDataIO& RqDataIO::operator<<(const KvStringA& value) {
  m_filer->writeString(value.c_str());
  return *this;
}

RqDataIO& RqDataIO::operator<<(const std::string& value) {
  m_filer->writeString(value.c_str());
  return *this;
}

RqDataIO& RqDataIO::operator<<(const RqGePoint& value) {
  m_filer->write3dPoint3d(QyGePoint3d(value.x, value.y, value.z));
  return *this;
}

RqDataIO& RqDataIO::operator<<(const RqGeVector& value) {
  m_filer->writeVector3d(QyGeVector3d(value.x, value.y, value.z));
  return *this;
}

// No count is filed, because the array has a fixed length; the reader relies on that same length.
RqDataIO& RqDataIO::operator<<(const RqGeMatrix& value) {
  for (float f : value.m) m_filer->writeFloat(f);
  return *this;
}

RqDataIO& RqDataIO::operator<<(const RqColor& value) {
  for (float f : {value.red, value.green, value.blue, value.alpha}) m_filer->writeFloat(f);
  return *this;
}

// Elements use the point operator, so a list of three points is four filer items: the count 3 and
// three points.
RqDataIO& RqDataIO::operator<<(const std::vector<RqGePoint>& value) {
  m_filer->writeInt(int(value.size()));
  for (const RqGePoint& p : value) *this << p;
  return *this;
}

RqDataIO& RqDataIO::operator<<(const std::vector<RqGeVector>& value) {
  m_filer->writeInt(int(value.size()));
  for (const RqGeVector& v : value) *this << v;
  return *this;
}

RqDataIO& RqDataIO::operator<<(const std::vector<int>& value) {
  m_filer->writeInt(int(value.size()));
  for (int v : value) m_filer->writeInt(v);
  return *this;
}

// The local starts at 0 and is assigned afterwards, so the old content of value never survives the
// call, even if the filer stores nothing.
RqDataIO& RqDataIO::operator>>(int& value) {
  int read = 0;
  m_filer->readInt(&read);
  value = read;
  return *this;
}

RqDataIO& RqDataIO::operator>>(unsigned int& value) {
  uint32_t read = 0;
  m_filer->readUInt32(&read);
  value = read;
  return *this;
}

RqDataIO& RqDataIO::operator>>(unsigned long& value) {
  uint64_t read = 0;
  m_filer->readUInt64(&read);
  value = read;
  return *this;
}

RqDataIO& RqDataIO::operator>>(long& value) {
  int64_t read = 0;
  m_filer->readInt64(&read);
  value = read;
  return *this;
}

// The local also bridges the types: long long and int64_t are distinct types here, so the address
// of value could not be passed to readInt64 directly.
RqDataIO& RqDataIO::operator>>(long long& value) {
  int64_t read = 0;
  m_filer->readInt64(&read);
  value = read;
  return *this;
}

RqDataIO& RqDataIO::operator>>(short& value) {
  uint16_t read = 0;
  m_filer->readUInt16(&read);
  value = static_cast<short>(read);
  return *this;
}

RqDataIO& RqDataIO::operator>>(unsigned char& value) {
  uint8_t read = 0;
  m_filer->readUInt8(&read);
  value = read;
  return *this;
}

// The filer gets the caller's variable itself, so if it stores nothing the previous value stays,
// unlike with the integers above.
RqDataIO& RqDataIO::operator>>(bool& value) {
  m_filer->readBool(&value);
  return *this;
}

RqDataIO& RqDataIO::operator>>(float& value) {
  m_filer->readFloat(&value);
  return *this;
}

RqDataIO& RqDataIO::operator>>(double& value) {
  m_filer->readDouble(&value);
  return *this;
}

RqDataIO& RqDataIO::operator>>(KvStringA& value) {
  const char* text = nullptr;
  m_filer->readString(text);
  if (text != nullptr) value = text;
  return *this;
}

RqDataIO& RqDataIO::operator>>(std::string& value) {
  const char* text = nullptr;
  m_filer->readString(text);
  // Assignment copies the characters, so the string does not depend on the filer's text
  // afterwards.
  if (text != nullptr) value = text;
  return *this;
}

// Widening a float to double is exact, so narrowing here gives back the float that was written,
// provided the filer kept the double.
RqDataIO& RqDataIO::operator>>(RqGePoint& value) {
  QyGePoint3d read(0, 0, 0);
  m_filer->read3dPoint3d(&read);
  value = RqGePoint(float(read.x), float(read.y), float(read.z));
  return *this;
}

RqDataIO& RqDataIO::operator>>(RqGeVector& value) {
  QyGeVector3d read(0, 0, 0);
  m_filer->readVector3d(&read);
  value = RqGeVector(float(read.x), float(read.y), float(read.z));
  return *this;
}

RqDataIO& RqDataIO::operator>>(RqGeMatrix& value) {
  for (float& f : value.m) m_filer->readFloat(&f);
  return *this;
}

RqDataIO& RqDataIO::operator>>(RqColor& value) {
  for (float* f : {&value.red, &value.green, &value.blue, &value.alpha}) m_filer->readFloat(f);
  return *this;
}

// The sign is tested before the count reaches FiledCountFits or a cast. A stored -1 returns 0
// here; cast to size_t it would ask resize for an enormous list.
int RqDataIO::ReadCount() {
  int count = 0;
  m_filer->readInt(&count);
  if (count <= 0 || !Kv::FiledCountFits(m_filer, count)) return 0;
  return count;
}

RqDataIO& RqDataIO::operator>>(std::vector<RqGePoint>& value) {
  value.clear();
  const int count = ReadCount();
  // The list gets its full size first, and the loop then fills the elements in place.
  value.resize(size_t(count));
  for (RqGePoint& p : value) *this >> p;
  return *this;
}

RqDataIO& RqDataIO::operator>>(std::vector<RqGeVector>& value) {
  value.clear();
  const int count = ReadCount();
  value.resize(size_t(count));
  for (RqGeVector& v : value) *this >> v;
  return *this;
}

RqDataIO& RqDataIO::operator>>(std::vector<int>& value) {
  value.clear();
  const int count = ReadCount();
  value.resize(size_t(count));
  for (int& v : value) *this >> v;
  return *this;
}

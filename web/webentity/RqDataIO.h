#pragma once
// The stream through which the web entities write and read their own data: it sits on the
// drawing filer that the database hands to dwgOutFields and dwgInFields and turns each value
// into one or more filer items, so the stored form of a web entity is that item stream.
//
//   int                      writeInt / readInt
//   unsigned int             writeUInt32 / readUInt32
//   64-bit integer           writeInt64 / readInt64
// The system's 32-bit long and unsigned long are int32_t and uint32_t here, so they file as int
// and unsigned int. The C++ long type is 64 bits wide here (it is int64_t) and files as the
// 64-bit integer; unsigned long, as wide, files whole by writeUInt64 / readUInt64.
//   short                    writeUInt16 / readUInt16
//   unsigned char            writeUInt8 / readUInt8
//   bool                     writeBool / readBool
//   float                    writeFloat / readFloat (also InDouble / OutDouble)
//   double                   writeDouble / readDouble
//   KvStringA, std::string   writeString / readString (a text that reads back as null leaves
//                            the string as it was)
//   RqGePoint, RqGeVector    write3dPoint3d / writeVector3d of the values widened to double,
//                            read back and narrowed to float
//   RqGeMatrix               16 floats in memory order
//   RqColor                  4 floats: red, green, blue, alpha
//   lists (points, vectors,  the count by writeInt, then each element; reading empties the
//   ints)                    list first, and a count of 0 or below, or one larger than the
//                            items the filer has left, reads no element
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/KvStringA.h"
#include "web/geom/RqGeTypes.h"

class QyDbDwgFiler;
class RqColor;

class RqDataIO {
 public:
  // The filer is not owned. The version is the web data version of the stored data.
  explicit RqDataIO(QyDbDwgFiler* filer, int8_t version = 1) : m_filer(filer), m_version(version) {}
  RqDataIO(const RqDataIO&) = default;
  RqDataIO& operator=(const RqDataIO&) = default;
  ~RqDataIO() = default;

  QyDbDwgFiler* getDwgFiler() const { return m_filer; }
  int16_t getVersion() const { return m_version; }

  RqDataIO& operator<<(int value);
  RqDataIO& operator<<(unsigned int value);
  RqDataIO& operator<<(unsigned long value);
  RqDataIO& operator<<(long value);
  RqDataIO& operator<<(long long value);
  RqDataIO& operator<<(short value);
  RqDataIO& operator<<(unsigned char value);
  RqDataIO& operator<<(bool value);
  RqDataIO& operator<<(float value);
  RqDataIO& operator<<(double value);
  RqDataIO& operator<<(const KvStringA& value);
  RqDataIO& operator<<(const std::string& value);
  RqDataIO& operator<<(const RqGePoint& value);
  RqDataIO& operator<<(const RqGeVector& value);
  RqDataIO& operator<<(const RqGeMatrix& value);
  RqDataIO& operator<<(const RqColor& value);
  RqDataIO& operator<<(const std::vector<RqGePoint>& value);
  RqDataIO& operator<<(const std::vector<RqGeVector>& value);
  RqDataIO& operator<<(const std::vector<int>& value);

  RqDataIO& operator>>(int& value);
  RqDataIO& operator>>(unsigned int& value);
  RqDataIO& operator>>(unsigned long& value);
  RqDataIO& operator>>(long& value);
  RqDataIO& operator>>(long long& value);
  RqDataIO& operator>>(short& value);
  RqDataIO& operator>>(unsigned char& value);
  RqDataIO& operator>>(bool& value);
  RqDataIO& operator>>(float& value);
  RqDataIO& operator>>(double& value);
  RqDataIO& operator>>(KvStringA& value);
  RqDataIO& operator>>(std::string& value);
  RqDataIO& operator>>(RqGePoint& value);
  RqDataIO& operator>>(RqGeVector& value);
  RqDataIO& operator>>(RqGeMatrix& value);
  RqDataIO& operator>>(RqColor& value);
  RqDataIO& operator>>(std::vector<RqGePoint>& value);
  RqDataIO& operator>>(std::vector<RqGeVector>& value);
  RqDataIO& operator>>(std::vector<int>& value);

  void InDouble(float value) { *this << value; }
  void OutDouble(float& value) { *this >> value; }

 private:
  // The element count of a list being read: 0 when the stored count is not positive or more
  // than the filer can still give (such a count comes from damaged data; the filer is ended).
  int ReadCount();

  QyDbDwgFiler* m_filer;
  int8_t m_version;
};

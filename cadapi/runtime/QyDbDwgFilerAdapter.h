#pragma once
// The base of the filers that keep their items somewhere else than the item chain (a stream, a
// byte archive, a count of bytes, a set of ids). Every typed operation of the filer interface
// comes down to one of a few kinds of item, and a filer overrides the kinds it keeps:
//   reals: points, vectors and scales (a count of doubles), and the server's reals;
//   fixed-width values: the integers, floats and doubles, and the colour's word;
//   flags: both boolean forms;
//   ids: every kind of reference, with its kind.
// Texts, chunks and the server's extended data are operations of their own. Whatever a filer
// leaves alone is neither written nor read: the write succeeds, the read leaves the value as it
// was, both with eOk.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyDbDwgFiler.h"

class QyDbDwgFilerAdapter : public QyDbDwgFiler {
 public:
  // The kind of reference an id is filed as.
  enum class IdKind { kPlain, kHardOwnership, kSoftOwnership, kHardPointer, kSoftPointer };
  // The type of a fixed-width value; the value's bytes are those of that type.
  enum class Fixed {
    kInt,
    kLong,
    kInt32,
    kUInt32,
    kInt16,
    kUInt16,
    kUInt8,
    kInt8,
    kInt64,
    kUInt64,
    kFloat,
    kDouble
  };
  // The bytes a value of the type takes.
  static int WidthOf(Fixed type);

  Qycore::ErrorStatus readVector3d(QyGeVector3d* value) override {
    return readThree(value->x, value->y, value->z);
  }
  Qycore::ErrorStatus writeVector3d(const QyGeVector3d& value) override {
    return writeThree(value.x, value.y, value.z);
  }
  Qycore::ErrorStatus readVector2d(QyGeVector2d* value) override {
    return readTwo(value->x, value->y);
  }
  Qycore::ErrorStatus writeVector2d(const QyGeVector2d& value) override {
    return writeTwo(value.x, value.y);
  }
  Qycore::ErrorStatus readPoint3d(QyGePoint3d* value) override {
    return readThree(value->x, value->y, value->z);
  }
  Qycore::ErrorStatus writePoint3d(const QyGePoint3d& value) override {
    return writeThree(value.x, value.y, value.z);
  }
  Qycore::ErrorStatus readPoint2d(QyGePoint2d* value) override {
    return readTwo(value->x, value->y);
  }
  Qycore::ErrorStatus writePoint2d(const QyGePoint2d& value) override {
    return writeTwo(value.x, value.y);
  }
  Qycore::ErrorStatus readScale3d(QyGeScale3d* value) override {
    return readThree(value->sx, value->sy, value->sz);
  }
  Qycore::ErrorStatus writeScale3d(const QyGeScale3d& value) override {
    return writeThree(value.sx, value.sy, value.sz);
  }

  Qycore::ErrorStatus readInt(int* value) override { return readFixed(value, Fixed::kInt); }
  Qycore::ErrorStatus writeInt(int value) override { return writeFixed(&value, Fixed::kInt); }
  Qycore::ErrorStatus readLong(int32_t* value) override { return readFixed(value, Fixed::kLong); }
  Qycore::ErrorStatus writeLong(int32_t value) override { return writeFixed(&value, Fixed::kLong); }
  Qycore::ErrorStatus readInt32(int32_t* value) override { return readFixed(value, Fixed::kInt32); }
  Qycore::ErrorStatus writeInt32(int32_t value) override {
    return writeFixed(&value, Fixed::kInt32);
  }
  Qycore::ErrorStatus readUInt32(uint32_t* value) override {
    return readFixed(value, Fixed::kUInt32);
  }
  Qycore::ErrorStatus writeUInt32(uint32_t value) override {
    return writeFixed(&value, Fixed::kUInt32);
  }
  Qycore::ErrorStatus readInt16(int16_t* value) override { return readFixed(value, Fixed::kInt16); }
  Qycore::ErrorStatus writeInt16(int16_t value) override {
    return writeFixed(&value, Fixed::kInt16);
  }
  Qycore::ErrorStatus readUInt16(uint16_t* value) override {
    return readFixed(value, Fixed::kUInt16);
  }
  Qycore::ErrorStatus writeUInt16(uint16_t value) override {
    return writeFixed(&value, Fixed::kUInt16);
  }
  Qycore::ErrorStatus readUInt8(uint8_t* value) override { return readFixed(value, Fixed::kUInt8); }
  Qycore::ErrorStatus writeUInt8(uint8_t value) override {
    return writeFixed(&value, Fixed::kUInt8);
  }
  Qycore::ErrorStatus readDouble(double* value) override {
    return readFixed(value, Fixed::kDouble);
  }
  Qycore::ErrorStatus writeDouble(double value) override {
    return writeFixed(&value, Fixed::kDouble);
  }
  Qycore::ErrorStatus readBoolean(bool* value) override { return readFlag(value); }
  Qycore::ErrorStatus writeBoolean(bool value) override { return writeFlag(value); }
  Qycore::ErrorStatus readBool(bool* value) override { return readFlag(value); }
  Qycore::ErrorStatus writeBool(bool value) override { return writeFlag(value); }
  // The colour's word as a fixed-width value; setting it forgets the colour's cached index.
  Qycore::ErrorStatus readColor(QyCmColor& value) override;
  Qycore::ErrorStatus writeColor(const QyCmColor& value) override;

  Qycore::ErrorStatus readObjectId(QyDbObjectId* value) override {
    return readId(value, IdKind::kPlain);
  }
  Qycore::ErrorStatus writeObjectId(const QyDbObjectId& value) override {
    return writeId(value, IdKind::kPlain);
  }
  Qycore::ErrorStatus readHardOwnershipId(QyDbHardOwnershipId* value) override {
    return readId(value, IdKind::kHardOwnership);
  }
  Qycore::ErrorStatus writeHardOwnershipId(const QyDbHardOwnershipId& value) override {
    return writeId(value, IdKind::kHardOwnership);
  }
  Qycore::ErrorStatus readSoftOwnershipId(QyDbSoftOwnershipId* value) override {
    return readId(value, IdKind::kSoftOwnership);
  }
  Qycore::ErrorStatus writeSoftOwnershipId(const QyDbSoftOwnershipId& value) override {
    return writeId(value, IdKind::kSoftOwnership);
  }
  Qycore::ErrorStatus readHardPointerId(QyDbHardPointerId* value) override {
    return readId(value, IdKind::kHardPointer);
  }
  Qycore::ErrorStatus writeHardPointerId(const QyDbHardPointerId& value) override {
    return writeId(value, IdKind::kHardPointer);
  }
  Qycore::ErrorStatus readSoftPointerId(QyDbSoftPointerId* value) override {
    return readId(value, IdKind::kSoftPointer);
  }
  Qycore::ErrorStatus writeSoftPointerId(const QyDbSoftPointerId& value) override {
    return writeId(value, IdKind::kSoftPointer);
  }

  using QyDbDwgFiler::readString;
  using QyDbDwgFiler::writeString;
  Qycore::ErrorStatus readString(const TCHAR*& value) override;
  Qycore::ErrorStatus readString(TCHAR** value) override;
  Qycore::ErrorStatus writeString(const TCHAR* value) override;
  Qycore::ErrorStatus readBChunk(qds_binary* value) override;
  Qycore::ErrorStatus writeBChunk(const qds_binary& value) override;

#ifdef KV_SERVER_FAMILY
  Qycore::ErrorStatus readFloat(float* value) override { return readFixed(value, Fixed::kFloat); }
  Qycore::ErrorStatus writeFloat(float value) override { return writeFixed(&value, Fixed::kFloat); }
  Qycore::ErrorStatus readInt64(int64_t* value) override { return readFixed(value, Fixed::kInt64); }
  Qycore::ErrorStatus writeInt64(int64_t value) override {
    return writeFixed(&value, Fixed::kInt64);
  }
  Qycore::ErrorStatus readUInt64(uint64_t* value) override {
    return readFixed(value, Fixed::kUInt64);
  }
  Qycore::ErrorStatus writeUInt64(uint64_t value) override {
    return writeFixed(&value, Fixed::kUInt64);
  }
  Qycore::ErrorStatus readInt8(int8_t* value) override { return readFixed(value, Fixed::kInt8); }
  Qycore::ErrorStatus writeInt8(int8_t value) override { return writeFixed(&value, Fixed::kInt8); }
  // A real is a count of one.
  Qycore::ErrorStatus readReal(double* value) override { return readReals(value, 1); }
  Qycore::ErrorStatus writeReal(double value) override { return writeReals(&value, 1); }
  // Three coordinates whatever the file's points take.
  Qycore::ErrorStatus read3dPoint3d(QyGePoint3d* value) override {
    return readThree(value->x, value->y, value->z);
  }
  Qycore::ErrorStatus write3dPoint3d(const QyGePoint3d& value) override {
    return writeThree(value.x, value.y, value.z);
  }
  Qycore::ErrorStatus writeXdata(const std::map<CString, resbuf*>& map) override;
  Qycore::ErrorStatus readXdata(std::map<CString, resbuf*>& map) override;
#endif

 protected:
  QyDbDwgFilerAdapter(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version)
      : QyDbDwgFiler(type, version) {}

  // `count` reals into or out of `values`; a read that reads nothing leaves them as they were.
  virtual Qycore::ErrorStatus readReals(double* values, int count);
  virtual Qycore::ErrorStatus writeReals(const double* values, int count);
  // One value of the type at `value`, in the machine's own representation.
  virtual Qycore::ErrorStatus readFixed(void* value, Fixed type);
  virtual Qycore::ErrorStatus writeFixed(const void* value, Fixed type);
  virtual Qycore::ErrorStatus readFlag(bool* value);
  virtual Qycore::ErrorStatus writeFlag(bool value);
  virtual Qycore::ErrorStatus readId(QyDbObjectId* value, IdKind kind);
  virtual Qycore::ErrorStatus writeId(const QyDbObjectId& value, IdKind kind);

  // The bits of a value `width` bytes wide (1, 2, 4 or 8) at `value`, and the value set from
  // them, for a filer that files every value by its width.
  static uint64_t BitsOf(const void* value, int width);
  static void SetBits(void* value, int width, uint64_t bits);

 private:
  // Three or two reals through readReals and writeReals, the values kept on a read of nothing.
  Qycore::ErrorStatus readThree(double& a, double& b, double& c);
  Qycore::ErrorStatus writeThree(double a, double b, double c);
  Qycore::ErrorStatus readTwo(double& a, double& b);
  Qycore::ErrorStatus writeTwo(double a, double b);
};

/*
 * Gives derived filers their do-nothing defaults and the small conversions that turn many typed
 * calls into a few hooks. Two or three coordinates are packed into an array for readReals or
 * writeReals, and a colour travels as one kUInt32 word through readFixed or writeFixed. The
 * default hooks return eOk without touching their arguments. WidthOf, BitsOf and SetBits hold no
 * state; a filer can chain them to store a fixed value by its width alone.
 */
#include "cadapi/runtime/QyDbDwgFilerAdapter.h"

#include <cstring>

#include "cadapi/runtime/QyCmColor.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

// kLong is 4 because readLong and writeLong carry an int32_t, not the platform's long. A value
// outside the enumeration gives 0, which is not a width BitsOf or SetBits accepts.
int QyDbDwgFilerAdapter::WidthOf(Fixed type) {
  switch (type) {
    case Fixed::kUInt8:
    case Fixed::kInt8:
      return 1;
    case Fixed::kInt16:
    case Fixed::kUInt16:
      return 2;
    case Fixed::kInt:
    case Fixed::kLong:
    case Fixed::kInt32:
    case Fixed::kUInt32:
    case Fixed::kFloat:
      return 4;
    case Fixed::kInt64:
    case Fixed::kUInt64:
    case Fixed::kDouble:
      return 8;
  }
  return 0;
}

// Copying through memcpy avoids alignment and aliasing trouble. The result is zero-extended, not
// sign-extended: an int8_t of -1 gives 0xFF.
uint64_t QyDbDwgFilerAdapter::BitsOf(const void* value, int width) {
  switch (width) {
    case 1: {
      uint8_t bits = 0;
      std::memcpy(&bits, value, 1);
      return bits;
    }
    case 2: {
      uint16_t bits = 0;
      std::memcpy(&bits, value, 2);
      return bits;
    }
    case 4: {
      uint32_t bits = 0;
      std::memcpy(&bits, value, 4);
      return bits;
    }
    default: {
      uint64_t bits = 0;
      std::memcpy(&bits, value, 8);
      return bits;
    }
  }
}

// The cast drops the bits above the width: 0x12345 at width 2 stores 0x2345. That is why 0xFF at
// width 1 becomes an int8_t of -1 again.
void QyDbDwgFilerAdapter::SetBits(void* value, int width, uint64_t bits) {
  switch (width) {
    case 1: {
      const auto narrow = static_cast<uint8_t>(bits);
      std::memcpy(value, &narrow, 1);
      break;
    }
    case 2: {
      const auto narrow = static_cast<uint16_t>(bits);
      std::memcpy(value, &narrow, 2);
      break;
    }
    case 4: {
      const auto narrow = static_cast<uint32_t>(bits);
      std::memcpy(value, &narrow, 4);
      break;
    }
    default:
      std::memcpy(value, &bits, 8);
      break;
  }
}

ErrorStatus QyDbDwgFilerAdapter::readThree(double& a, double& b, double& c) {
  // Seeded with the current values because readReals may store nothing; the copy back would
  // otherwise put indeterminate numbers into the caller's coordinates.
  double reals[3] = {a, b, c};
  const ErrorStatus status = readReals(reals, 3);
  a = reals[0];
  b = reals[1];
  c = reals[2];
  return status;
}
ErrorStatus QyDbDwgFilerAdapter::writeThree(double a, double b, double c) {
  const double reals[3] = {a, b, c};
  return writeReals(reals, 3);
}
ErrorStatus QyDbDwgFilerAdapter::readTwo(double& a, double& b) {
  double reals[2] = {a, b};
  const ErrorStatus status = readReals(reals, 2);
  a = reals[0];
  b = reals[1];
  return status;
}
ErrorStatus QyDbDwgFilerAdapter::writeTwo(double a, double b) {
  const double reals[2] = {a, b};
  return writeReals(reals, 2);
}

ErrorStatus QyDbDwgFilerAdapter::readColor(QyCmColor& value) {
  uint32_t word = 0;
  const ErrorStatus status = readFixed(&word, Fixed::kUInt32);
  value.setColor(word);
  return status;
}
ErrorStatus QyDbDwgFilerAdapter::writeColor(const QyCmColor& value) {
  const uint32_t word = value.color();
  return writeFixed(&word, Fixed::kUInt32);
}

// An eOk from these defaults does not mean a text was delivered, so a caller needs an initialised
// pointer before it asks.
ErrorStatus QyDbDwgFilerAdapter::readString(const TCHAR*& /*value*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::readString(TCHAR** /*value*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::writeString(const TCHAR* /*value*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::readBChunk(qds_binary* /*value*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::writeBChunk(const qds_binary& /*value*/) { return eOk; }

ErrorStatus QyDbDwgFilerAdapter::readReals(double* /*values*/, int /*count*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::writeReals(const double* /*values*/, int /*count*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::readFixed(void* /*value*/, Fixed /*type*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::writeFixed(const void* /*value*/, Fixed /*type*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::readFlag(bool* /*value*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::writeFlag(bool /*value*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::readId(QyDbObjectId* /*value*/, IdKind /*kind*/) { return eOk; }
ErrorStatus QyDbDwgFilerAdapter::writeId(const QyDbObjectId& /*value*/, IdKind /*kind*/) {
  return eOk;
}

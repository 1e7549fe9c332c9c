#pragma once
// The bytes of the server's drawing container: the head record with its extents block, the end
// block of the inner object stream, the index entries and the flag bits, with little-endian
// helpers for them. Everything here is plain data: the streams and the writer and reader build
// on it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cadapi/runtime/QyDbTypes.h"

namespace KvFileFormat {

// The first 8 bytes of every file: the seven letters and their NUL.
inline constexpr char kMagic[] = "KvWeb10";
inline constexpr char kEndText[] = "KvWeb10End";
inline constexpr char kInvalidVersion[] = "InvalidVersion";

inline constexpr size_t kHeadSize = 96;
inline constexpr size_t kExtentsSize = 80;
inline constexpr size_t kEndSize = 48;
inline constexpr size_t kDisplayBlockSize = 32;

// Flags byte of the head record (offset 80).
inline constexpr uint8_t kModeMask = 0x03;
inline constexpr uint8_t kFlagProtected = 0x04;
inline constexpr uint8_t kFlagWideIds = 0x08;
inline constexpr uint8_t kFlagSingleReals = 0x10;
inline constexpr uint8_t kFlagFlatPoints = 0x20;

inline constexpr int kModePlain = 0;
inline constexpr int kModeCompressed = 1;
inline constexpr int kModeReserved = 2;

// The format level written, and the oldest one read.
inline constexpr int kLevel = 3;
inline constexpr int kOldestLevel = 1;

// Texts: an int16 byte count and the bytes. A text over 32767 bytes, which that count cannot
// carry, has the count -1 followed by a uint32 byte count; any other negative count is not a
// text.
inline constexpr int16_t kLongTextCount = -1;
inline constexpr size_t kShortTextBytes = 32767;

// Statuses of the container besides those of the CAD API.
// A write of the file failed (disk full, device error), or its flush or close did.
inline constexpr Qycore::ErrorStatus kWriteFailed = static_cast<Qycore::ErrorStatus>(3290);
// A count or length does not fit the field the format gives it (more records than a uint16
// holds, a stream longer than uint32 positions address): writing it would wrap and corrupt the
// file.
inline constexpr Qycore::ErrorStatus kCountTooLarge = static_cast<Qycore::ErrorStatus>(3291);
// Reading: a count or length from the file is negative or larger than the bytes left.
inline constexpr Qycore::ErrorStatus kBadLength = static_cast<Qycore::ErrorStatus>(3292);

// Little-endian fields at a byte address.
inline void PutU16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutU64(uint8_t* at, uint64_t v) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }
inline uint32_t GetU32(const uint8_t* at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | at[i];
  return v;
}
inline uint64_t GetU64(const uint8_t* at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | at[i];
  return v;
}
void PutDouble(uint8_t* at, double v);
double GetDouble(const uint8_t* at);

// "60.3.1.20150127": the program's version text.
std::string ProgramVersion();
// The head record's version text: the program version, a point and the mode.
std::string HeadVersion(int mode);

}  // namespace KvFileFormat

// The head record (96 bytes) and the extents block (80 bytes) that follows it.
struct KvFileHeadRecord {
  std::string version = KvFileFormat::kInvalidVersion;  // at most 31 bytes are kept
  uint8_t level = KvFileFormat::kLevel;
  uint8_t secondLevel = 1;
  uint8_t entityFileVersion = 1;
  uint64_t highestHandle = 0;
  uint8_t flags = 0;
  int32_t contentHash = 0;
  bool hasExtents = false;
  double minPoint[3] = {0, 0, 0};
  double maxPoint[3] = {0, 0, 0};

  int mode() const { return flags & KvFileFormat::kModeMask; }

  static constexpr size_t kSize = KvFileFormat::kHeadSize + KvFileFormat::kExtentsSize;
  // The 176 bytes of head and extents block; reserved bytes are zero.
  void Encode(uint8_t* bytes) const;
  // Takes head and extents block from 176 bytes; false when the first 8 bytes are not the
  // magic (the fields are then left as they were).
  bool Decode(const uint8_t* bytes);
};

// The end block (48 bytes), the last bytes of an inner stream.
struct KvFileEndBlock {
  uint32_t entryCount = 0;
  uint32_t displayLength = 0;

  void Encode(uint8_t* bytes) const;
  // False when the text up to its first NUL is not "KvWeb10End".
  bool Decode(const uint8_t* bytes);
};

// One index entry in the 8-byte id layout (16 bytes): data length, 4 reserved bytes, file id.
struct KvFileIndexEntry {
  uint32_t length = 0;
  int64_t fileId = 0;

  static constexpr size_t kWideSize = 16;
  static constexpr size_t kNarrowSize = 8;
  // 16 bytes with wide ids, else 8 (the low 32 bits of the id).
  void Encode(uint8_t* bytes, bool wideIds) const;
  void Decode(const uint8_t* bytes, bool wideIds);
};

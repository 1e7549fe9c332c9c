/*
 * Turns the container's plain structs into fixed byte layouts and back, with an encoding and a
 * decoding routine for each. Encoders write at set offsets and decoders read the same ones, so an
 * offset changed on one side has to change on the other. Callers supply buffers of the full block
 * size, since no length is passed in.
 */
#include "server/fileio/KvFileFormat.h"

#include <cstdio>
#include <cstring>

namespace KvFileFormat {

void PutDouble(uint8_t* at, double v) {
  uint64_t bits = 0;
  // Copying the bits avoids an aliasing violation; 1.0 becomes 0x3FF0000000000000 and is stored
  // low byte first.
  std::memcpy(&bits, &v, sizeof bits);
  PutU64(at, bits);
}

double GetDouble(const uint8_t* at) {
  const uint64_t bits = GetU64(at);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string ProgramVersion() {
  char text[64];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", 60, 3, 1, 20150127);
  return text;
}

std::string HeadVersion(int mode) { return ProgramVersion() + "." + std::to_string(mode); }

}  // namespace KvFileFormat

using namespace KvFileFormat;

void KvFileHeadRecord::Encode(uint8_t* bytes) const {
  std::memset(bytes, 0, kSize);
  std::memcpy(bytes, kMagic, sizeof kMagic);
  // Takes at most 31 bytes, so the byte at offset 63 stays zero from the memset and ends the text.
  std::memcpy(bytes + 32, version.data(), version.size() < 31 ? version.size() : 31);
  bytes[64] = level;
  bytes[65] = secondLevel;
  bytes[66] = entityFileVersion;
  PutU64(bytes + 72, highestHandle);
  bytes[80] = flags;
  PutU32(bytes + 84, static_cast<uint32_t>(contentHash));
  uint8_t* extents = bytes + kHeadSize;
  PutU16(extents, static_cast<uint16_t>(kExtentsSize));
  PutU32(extents + 4, hasExtents ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    PutDouble(extents + 32 + 8 * i, hasExtents ? minPoint[i] : 0.0);
    PutDouble(extents + 56 + 8 * i, hasExtents ? maxPoint[i] : 0.0);
  }
}

bool KvFileHeadRecord::Decode(const uint8_t* bytes) {
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return false;
  const char* text = reinterpret_cast<const char*>(bytes + 32);
  // The bound of 32 keeps the scan inside the field when it holds no NUL.
  version.assign(text, strnlen(text, 32));
  level = bytes[64];
  secondLevel = bytes[65];
  entityFileVersion = bytes[66];
  highestHandle = GetU64(bytes + 72);
  flags = bytes[80];
  contentHash = static_cast<int32_t>(GetU32(bytes + 84));
  const uint8_t* extents = bytes + kHeadSize;
  hasExtents = (GetU32(extents + 4) & 1) != 0;
  for (int i = 0; i < 3; ++i) {
    minPoint[i] = GetDouble(extents + 32 + 8 * i);
    maxPoint[i] = GetDouble(extents + 56 + 8 * i);
  }
  return true;
}

void KvFileEndBlock::Encode(uint8_t* bytes) const {
  std::memset(bytes, 0, kEndSize);
  std::memcpy(bytes, kEndText, sizeof kEndText);
  PutU32(bytes + 32, entryCount);
  PutU32(bytes + 36, displayLength);
}

bool KvFileEndBlock::Decode(const uint8_t* bytes) {
  const char* text = reinterpret_cast<const char*>(bytes);
  // The length is compared first, so "KvWeb10EndX" with its 11 bytes is refused although it starts
  // with the right 10.
  if (strnlen(text, 32) != sizeof kEndText - 1 || std::memcmp(text, kEndText, sizeof kEndText - 1))
    return false;
  entryCount = GetU32(bytes + 32);
  displayLength = GetU32(bytes + 36);
  return true;
}

void KvFileIndexEntry::Encode(uint8_t* bytes, bool wideIds) const {
  PutU32(bytes, length);
  if (wideIds) {
    PutU32(bytes + 4, 0);
    PutU64(bytes + 8, static_cast<uint64_t>(fileId));
  } else {
    PutU32(bytes + 4, static_cast<uint32_t>(fileId));
  }
}

void KvFileIndexEntry::Decode(const uint8_t* bytes, bool wideIds) {
  length = GetU32(bytes);
  // A narrow id is sign-extended: 0xFFFFFFFF comes back as -1, not as 4294967295.
  fileId = wideIds ? static_cast<int64_t>(GetU64(bytes + 8))
                   : static_cast<int64_t>(static_cast<int32_t>(GetU32(bytes + 4)));
}

#pragma once
// What the archive fuzz targets share: an object read from an archive that holds a prefix (the
// parts a plain object writes before its class's own part) and then the input's bytes, so that
// the input lands in the class's own part; and an object's bytes, written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cadapi/runtime/QyDbRoadFilers.h"

namespace kvfuzz {

// What `object` writes, into `out`; a write that fails stops the run.
template <class T>
void WriteAll(const T& object, CKvDataMemBlockArchive& out) {
  out.SetUpForWriting();
  KvDataArchiveFiler filer(&out);
  if (object.dwgOutFields(&filer) != Qycore::eOk) std::abort();
}

// Reads the archive's bytes into `object`; the read's status.
template <class T>
Qycore::ErrorStatus ReadArchive(T& object, const CKvDataMemBlockArchive& archive) {
  CKvDataMemBlockArchive in;
  in.SetUpForReading(archive);
  KvDataArchiveFiler reader(&in);
  return object.dwgInFields(&reader);
}

// Reads `object` from what `prefix` writes through a filer followed by the input's bytes; the
// read's status.
template <class T, class Prefix>
Qycore::ErrorStatus ReadAfterPrefix(T& object, const uint8_t* data, size_t size, Prefix&& prefix) {
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&out);
    prefix(filer);
    for (size_t i = 0; i < size; ++i) filer.writeUInt8(data[i]);
  }
  return ReadArchive(object, out);
}

// Reads what `object` writes into `copy`; the read's status.
template <class T>
Qycore::ErrorStatus ReadBack(const T& object, T& copy) {
  CKvDataMemBlockArchive written;
  WriteAll(object, written);
  return ReadArchive(copy, written);
}

// Whether the two archives hold the same bytes.
inline bool SameBytes(const CKvDataMemBlockArchive& a, const CKvDataMemBlockArchive& b) {
  return a.usedLength() == b.usedLength() &&
         std::memcmp(a.data(), b.data(), static_cast<size_t>(a.usedLength())) == 0;
}

}  // namespace kvfuzz

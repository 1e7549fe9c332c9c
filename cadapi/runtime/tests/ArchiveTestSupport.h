#pragma once
// An object's filed state as the bytes of a byte archive, and a read of such bytes, for tests
// that change the bytes (a count, the end) before they are read back.
#include <cstdint>
#include <cstring>
#include <vector>

#include "cadapi/runtime/QyDbRoadFilers.h"

namespace kvtest {

template <class T>
std::vector<unsigned char> ArchiveBytes(const T& object) {
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  KvDataArchiveFiler filer(&out);
  object.dwgOutFields(&filer);
  return std::vector<unsigned char>(out.data(), out.data() + out.usedLength());
}

template <class T>
Qycore::ErrorStatus ReadArchiveBytes(T& object, const std::vector<unsigned char>& bytes) {
  CKvDataMemBlockArchive in;
  in.SetUpForReading(bytes.data(), static_cast<int32_t>(bytes.size()));
  KvDataArchiveFiler filer(&in);
  return object.dwgInFields(&filer);
}

// Overwrites the four bytes at `at` with the value, as the archive files a count.
inline void PutInt32(std::vector<unsigned char>& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

}  // namespace kvtest

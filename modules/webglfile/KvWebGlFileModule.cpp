#include "modules/webglfile/KvWebGlFileModule.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "server/fileio/KvFileFiler.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileStream.h"

namespace {

using Qycore::ErrorStatus;

// The body in memory: the filer writes into it, or reads from it with the bytes left known.
class KvMemoryStream : public KvStream {
 public:
  explicit KvMemoryStream(std::vector<uint8_t>& bytes)
      : KvStream(true, false, false), m_bytes(bytes) {}

  ErrorStatus write(const void* data, uint32_t count) override {
    if (count > UINT32_MAX - m_bytes.size()) return KvFileFormat::kCountTooLarge;
    const auto* from = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), from, from + count);
    m_position = uint32_t(m_bytes.size());
    return Qycore::eOk;
  }
  ErrorStatus read(void* data, uint32_t count) override {
    if (count > bytesLeft()) return Qycore::eEndOfFile;
    if (count > 0) std::memcpy(data, m_bytes.data() + m_position, count);
    m_position += count;
    return Qycore::eOk;
  }
  bool seek(int64_t offset, int origin) override {
    const int64_t base = origin == 0   ? 0
                         : origin == 1 ? int64_t{m_position}
                                       : int64_t(m_bytes.size());
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(m_bytes.size())) return false;
    m_position = uint32_t(target);
    return true;
  }
  uint32_t tell() const override { return m_position; }
  bool isOpen() const override { return true; }
  uint64_t bytesLeft() const override { return m_bytes.size() - m_position; }

 private:
  std::vector<uint8_t>& m_bytes;
  uint32_t m_position = 0;
};

// The container filer with long strings: a 32-bit byte count, then the bytes.
class KvWebGlFiler : public KvFileFiler {
 public:
  KvWebGlFiler() : KvFileFiler(nullptr, 0) {}

  ErrorStatus writeBigString(const KvStringA& value) override {
    const ErrorStatus status = writeUInt32(uint32_t(value.size()));
    if (status != Qycore::eOk || value.empty()) return status;
    return stream()->write(value.data(), uint32_t(value.size()));
  }
  ErrorStatus readBigString(KvStringA& value) override {
    value.clear();
    uint32_t count = 0;
    const ErrorStatus status = readUInt32(&count);
    if (status != Qycore::eOk) return status;
    if (count > stream()->bytesLeft()) return KvFileFormat::kBadLength;
    value.resize(count);
    return count == 0 ? Qycore::eOk : stream()->read(value.data(), count);
  }
};

// Makes the filer's stream current for one pass and puts back what the module held before.
class CurrentStream {
 public:
  CurrentStream(KvStream* stream, bool forWrite) : m_saved(KvFileModule::Current()) {
    if (forWrite)
      KvFileModule::SetForWrite(stream, nullptr, nullptr, nullptr, 1);
    else
      KvFileModule::SetForRead(stream, nullptr, nullptr, nullptr, 1);
  }
  CurrentStream(const CurrentStream&) = delete;
  CurrentStream& operator=(const CurrentStream&) = delete;
  ~CurrentStream() { KvFileModule::Current() = m_saved; }

 private:
  KvFileModuleState m_saved;
};

void putWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(word >> (8 * i));
}

uint32_t getWord(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t checksum(const uint8_t* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  return uint32_t(crc32(crc, data, uInt(size)));
}

bool readWhole(const char* path, std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  ok = ok && length >= 0 && uint64_t(length) <= UINT32_MAX && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(size_t(length));
    ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return ok;
}

KvWebGlFileOpt g_opt;

}  // namespace

int KvWebGlFileOpt::writeContent(const char* path, KvWebGlFileContent* content) {
  if (path == nullptr || *path == '\0' || content == nullptr) return 1;
  std::vector<uint8_t> file(kHeadBytes, 0);
  {
    std::vector<uint8_t> body;
    KvMemoryStream stream(body);
    CurrentStream current(&stream, true);
    KvWebGlFiler filer;
    if (content->writeData(&filer) != 0 || filer.filerStatus() != Qycore::eOk) return 2;
    if (body.size() > UINT32_MAX - kHeadBytes) return 2;
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    putWord(file, 8, kFormat);
    putWord(file, 12, uint32_t(body.size()));
    putWord(file, 16, checksum(body.data(), body.size()));
    file.insert(file.end(), body.begin(), body.end());
  }
  const std::string partial = std::string(path) + ".partial";
  std::remove(partial.c_str());
  FILE* out = std::fopen(partial.c_str(), "wb");
  if (out == nullptr) return 3;
  bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(partial.c_str(), path) != 0) {
    std::remove(partial.c_str());
    return 3;
  }
  return 0;
}

int KvWebGlFileOpt::readContent(const char* path, KvWebGlFileContent* content, int /*flags*/) {
  if (path == nullptr || content == nullptr) return 1;
  std::vector<uint8_t> file;
  if (!readWhole(path, file)) return 1;
  if (file.size() < kHeadBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 ||
      getWord(file.data() + 8) != kFormat ||
      getWord(file.data() + 12) != file.size() - kHeadBytes ||
      getWord(file.data() + 16) != checksum(file.data() + kHeadBytes, file.size() - kHeadBytes))
    return 2;
  std::vector<uint8_t> body(file.begin() + kHeadBytes, file.end());
  file.clear();
  KvMemoryStream stream(body);
  CurrentStream current(&stream, false);
  KvWebGlFiler filer;
  if (content->readData(&filer) != 0 || filer.filerStatus() != Qycore::eOk) return 2;
  // Bytes after the last value are no file this module wrote.
  if (stream.bytesLeft() != 0) return 2;
  return 0;
}

extern "C" __attribute__((visibility("default"))) void Init() { IKvFileWebGlOpt::Init(&g_opt); }

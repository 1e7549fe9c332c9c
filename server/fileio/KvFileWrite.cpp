#include "server/fileio/KvFileWrite.h"

#include <cstdio>
#include <memory>

#include "base/KvLzma.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileStream.h"

using Qycore::ErrorStatus;

// ---- KvFileHead

KvFileHead::~KvFileHead() = default;

void KvFileHead::Encode(uint8_t* bytes, uint8_t streamFlags, uint64_t highestHandle,
                        const QyDbExtents* extents) const {
  KvFileHeadRecord record;
  record.version = version + "." + std::to_string(mode);
  record.level = static_cast<uint8_t>(level);
  record.secondLevel = static_cast<uint8_t>(secondLevel);
  record.entityFileVersion = 1;
  record.highestHandle = highestHandle;
  uint8_t modeBits = 0;
  if (mode == KvFileFormat::kModeCompressed) modeBits = 0x01;
  if (mode == KvFileFormat::kModeReserved) modeBits = 0x02;
  record.flags = static_cast<uint8_t>(
      modeBits | (protection ? KvFileFormat::kFlagProtected : 0) |
      (streamFlags & (KvFileFormat::kFlagWideIds | KvFileFormat::kFlagSingleReals |
                      KvFileFormat::kFlagFlatPoints)));
  record.contentHash = contentHash;
  record.hasExtents = extents != nullptr;
  if (extents != nullptr) {
    const QyGePoint3d low = extents->minPoint(), high = extents->maxPoint();
    const double lows[3] = {low.x, low.y, low.z}, highs[3] = {high.x, high.y, high.z};
    for (int i = 0; i < 3; ++i) {
      record.minPoint[i] = lows[i];
      record.maxPoint[i] = highs[i];
    }
  }
  record.Encode(bytes);
}

ErrorStatus KvFileHead::Write(KvStream* stream, uint64_t highestHandle,
                              const QyDbExtents* extents) const {
  uint8_t bytes[KvFileHeadRecord::kSize];
  Encode(bytes, stream->flagBits(), highestHandle, extents);
  return stream->write(bytes, sizeof bytes);
}

// ---- KvFileWrite

KvFileWrite::KvFileWrite(KvFileWriteStream* stream, QyDbDatabase* database)
    : m_stream(stream), m_database(database) {}

KvFileWrite::~KvFileWrite() = default;

void KvFileWrite::AddIndexEntry(int64_t fileId, uint32_t length) {
  if (fileId == 0) return;
  KvFileIndexEntry entry;
  entry.fileId = fileId;
  entry.length = length;
  m_index.push_back(entry);
}

void KvFileWrite::MakeCurrent() {
  KvFileModule::SetForWrite(m_stream, this, m_database,
                            m_database != nullptr ? m_database->imp() : nullptr, 1);
}

ErrorStatus KvFileWrite::WriteHead(int32_t contentHash, const QyDbExtents* extents) {
  KvFileHead head;
  head.mode = KvFileFormat::kModePlain;
  head.version = KvFileFormat::ProgramVersion();
  head.contentHash = contentHash;
  uint64_t highest = 0;
  if (m_database != nullptr && m_database->imp() != nullptr) {
    uint32_t low = 0, high = 0;
    m_database->imp()->GetCurrentMaxHandle(low, high);
    highest = (uint64_t{high} << 32) | low;
  }
  ErrorStatus status = head.Write(m_stream, highest, extents);
  // The preview: a byte 0 and the length 0.
  const uint8_t preview[3] = {0, 0, 0};
  if (status == Qycore::eOk) status = m_stream->write(preview, sizeof preview);
  return status;
}

ErrorStatus KvFileWrite::WriteEnd() {
  // The end block counts the entries in 32 bits.
  if (m_index.size() > UINT32_MAX) return KvFileFormat::kCountTooLarge;
  const bool wide = m_stream->wideIds();
  const size_t width = wide ? KvFileIndexEntry::kWideSize : KvFileIndexEntry::kNarrowSize;
  uint8_t bytes[KvFileIndexEntry::kWideSize];
  for (const KvFileIndexEntry& entry : m_index) {
    entry.Encode(bytes, wide);
    const ErrorStatus status = m_stream->write(bytes, static_cast<uint32_t>(width));
    if (status != Qycore::eOk) return status;
  }
  KvFileEndBlock end;
  end.entryCount = static_cast<uint32_t>(m_index.size());
  end.displayLength = m_displayLength;
  uint8_t endBytes[KvFileFormat::kEndSize];
  end.Encode(endBytes);
  return m_stream->write(endBytes, sizeof endBytes);
}

// ---- KvFile7Z

int KvFile7Z::Compress(const std::string& innerPath, KvFileWriteStream& out, const KvFileHead& head,
                       int compressionMode) {
  std::unique_ptr<FILE, int (*)(FILE*)> inner(std::fopen(innerPath.c_str(), "rb"), &std::fclose);
  if (!inner) {
    out.close();
    return 30;
  }
  long size = -1;
  if (std::fseek(inner.get(), 0, SEEK_END) == 0) size = std::ftell(inner.get());
  if (size < 0 || std::fseek(inner.get(), 0, SEEK_SET) != 0) {
    out.close();
    return 30;
  }
  uint8_t bytes[KvFileHeadRecord::kSize];
  head.Encode(bytes, out.flagBits(), 0, nullptr);
  const uint8_t preview[3] = {0, 0, 0};
  int result = 0;
  if (out.write(bytes, sizeof bytes) != Qycore::eOk ||
      out.write(preview, sizeof preview) != Qycore::eOk) {
    result = KvLzma::kWriteError;
  } else {
    FILE* from = inner.get();
    const KvLzma::Reader reader = [from](void* buffer, size_t* want) {
      *want = std::fread(buffer, 1, *want, from);
      return !std::ferror(from);
    };
    const KvLzma::Writer writer = [&out](const void* data, size_t count) {
      const char* at = static_cast<const char*>(data);
      while (count > 0) {
        const uint32_t piece = static_cast<uint32_t>(count < 0x400000 ? count : 0x400000);
        if (out.write(at, piece) != Qycore::eOk) return false;
        at += piece;
        count -= piece;
      }
      return true;
    };
    result = KvLzma::Encode(reader, static_cast<uint64_t>(size), writer, compressionMode);
  }
  if (out.close() != Qycore::eOk && result == 0) result = KvLzma::kWriteError;
  return result;
}

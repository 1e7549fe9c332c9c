#include "web/wire/KvWireMessage.h"

#include "web/wire/KvWireColumns.h"
#include "web/wire/KvWireGzip.h"

namespace kvwire {

namespace {

const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::string AsIs(const std::uint8_t* bytes, std::size_t size) {
  return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

}  // namespace

std::string PackPacket(const std::uint8_t* packet, std::size_t size, bool columns,
                       std::uint32_t* inflated) {
  std::string column;
  std::string packed;
  if (columns && ToColumns(packet, size, column) && Gzip(Bytes(column), column.size(), packed)) {
    // The packet's own stream is taken when it is no longer than the column stream; finding
    // out deflates it no further than that length.
    std::string plain;
    const GzipFit fit = GzipWithin(packet, size, packed.size(), plain);
    if (fit == GzipFit::kFits) {
      if (inflated != nullptr) *inflated = static_cast<std::uint32_t>(size);
      return plain;
    }
    if (fit == GzipFit::kLonger) {
      if (inflated != nullptr) *inflated = static_cast<std::uint32_t>(column.size());
      return packed;
    }
  }
  if (!Gzip(packet, size, packed)) return std::string();
  if (inflated != nullptr) *inflated = static_cast<std::uint32_t>(size);
  return packed;
}

bool SentAsIs(KvWireForm form, bool columns) {
  return (form == KvWireForm::kPlain && !columns) || (form == KvWireForm::kColumns && columns);
}

std::string MessageFor(KvWireForm form, const std::uint8_t* bytes, std::size_t size, bool columns) {
  if (form == KvWireForm::kPacket) return PackPacket(bytes, size, columns);
  if (SentAsIs(form, columns)) return AsIs(bytes, size);
  std::string inflated;
  if (!Gunzip(bytes, size, kMostPacketBytes, inflated)) return AsIs(bytes, size);
  std::string other;
  std::string packed;
  if (form == KvWireForm::kPlain) {
    // Only a segment or triangle packet has a column form, taken when it packs smaller than
    // the message as it came.
    if (!ToColumns(Bytes(inflated), inflated.size(), other) ||
        !Gzip(Bytes(other), other.size(), packed) || packed.size() >= size)
      return AsIs(bytes, size);
    return packed;
  }
  // A column message that is not in the column form is the packet's own stream already.
  if (!FromColumns(Bytes(inflated), inflated.size(), other) ||
      !Gzip(Bytes(other), other.size(), packed))
    return AsIs(bytes, size);
  return packed;
}

}  // namespace kvwire

#include "web/host/KvWebHostWire.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace kvwebhost {

namespace {

constexpr std::uint32_t kHeadBytes = 28;
constexpr std::uint32_t kBlockHeadBytes = 24;
constexpr std::uint32_t kBlockMarker = 0xFFFFFFFFu;
// A packet is at most a few megabytes; anything that inflates past this is not one.
constexpr std::size_t kMostUnpacked = std::size_t{1} << 30;

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

void PutWord(std::string& out, std::uint32_t word) {
  const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8),
                         static_cast<char>(word >> 16), static_cast<char>(word >> 24)};
  out.append(bytes, 4);
}

// The packet inside one whole gzip stream, nothing after it; false for anything else.
bool Gunzip(const unsigned char* bytes, std::uint32_t size, std::string& out) {
  if (bytes == nullptr || size < 18 || bytes[0] != 0x1f || bytes[1] != 0x8b) return false;
  z_stream z{};
  if (inflateInit2(&z, 31) != Z_OK) return false;
  // The trailer's length (modulo 2^32) sizes the first try.
  std::uint32_t hint = 0;
  std::memcpy(&hint, bytes + size - 4, 4);
  out.resize(hint > 0 && hint < kMostUnpacked ? hint : 4096);
  z.next_in = const_cast<Bytef*>(bytes);
  z.avail_in = size;
  int result = Z_OK;
  std::size_t produced = 0;
  while (result == Z_OK) {
    if (produced == out.size()) {
      if (out.size() >= kMostUnpacked) break;
      out.resize(out.size() * 2);
    }
    z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    z.avail_out = static_cast<uInt>(out.size() - produced);
    result = inflate(&z, Z_NO_FLUSH);
    produced = out.size() - z.avail_out;
  }
  const bool whole = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  out.resize(produced);
  return whole;
}

bool Gzip(const std::string& raw, std::string& out) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  out.resize(deflateBound(&z, static_cast<uLong>(raw.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return result == Z_STREAM_END;
}

// The column packet of a whole order-12 or order-13 packet; false when it is not one.
bool Columns(const std::string& packet, std::string& out) {
  if (packet.size() < kHeadBytes || packet.size() % 4 != 0) return false;
  const std::uint32_t order = WordAt(packet, 0);
  if ((order != 12 && order != 13) || (WordAt(packet, 4) & kColumnsMark) != 0 ||
      WordAt(packet, 24) != kHeadBytes)
    return false;
  const std::size_t fields = order == 12 ? 5 : 7;
  const std::uint32_t blocks = WordAt(packet, 20);
  out.clear();
  out.reserve(packet.size());
  out.append(packet, 0, kHeadBytes);
  const std::uint32_t version = WordAt(packet, 4) | kColumnsMark;
  std::memcpy(out.data() + 4, &version, 4);
  std::size_t at = kHeadBytes;
  std::vector<std::uint32_t> words;
  for (std::uint32_t b = 0; b < blocks; ++b) {
    if (packet.size() - at < kBlockHeadBytes || WordAt(packet, at) != kBlockMarker) return false;
    const std::size_t n = WordAt(packet, at + 12);
    if ((packet.size() - at - kBlockHeadBytes) / (4 * fields) < n) return false;
    out.append(packet, at, kBlockHeadBytes);
    at += kBlockHeadBytes;
    words.resize(n * fields);
    if (n > 0) std::memcpy(words.data(), packet.data() + at, n * fields * 4);
    at += n * fields * 4;
    auto field = [&](std::size_t i, std::size_t f) { return words[i * fields + f]; };
    std::size_t first = 0;
    if (order == 12) {
      std::vector<bool> joined(n, false);
      for (std::size_t i = 1; i < n; ++i)
        joined[i] = field(i, 0) == field(i - 1, 2) && field(i, 1) == field(i - 1, 3);
      for (std::size_t i = 0; i < n; ++i) out.push_back(joined[i] ? 1 : 0);
      out.append((4 - n % 4) % 4, '\0');
      for (std::size_t f = 0; f < 2; ++f)
        for (std::size_t i = 0; i < n; ++i)
          if (!joined[i]) PutWord(out, field(i, f));
      first = 2;
    }
    for (std::size_t f = first; f < fields; ++f)
      for (std::size_t i = 0; i < n; ++i) PutWord(out, field(i, f));
  }
  return at == packet.size();
}

}  // namespace

bool OffersProtocol(std::string_view header, std::string_view protocol) {
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    std::string_view name = header.substr(0, comma);
    const std::size_t from = name.find_first_not_of(" \t");
    const std::size_t to = name.find_last_not_of(" \t");
    if (from != std::string_view::npos && name.substr(from, to - from + 1) == protocol) return true;
    if (comma == std::string_view::npos) break;
    header.remove_prefix(comma + 1);
  }
  return false;
}

std::string ColumnPacketMessage(const unsigned char* bytes, std::uint32_t size) {
  const std::string asIs(reinterpret_cast<const char*>(bytes), bytes != nullptr ? size : 0);
  std::string packet;
  std::string columns;
  std::string packed;
  if (!Gunzip(bytes, size, packet) || !Columns(packet, columns) || !Gzip(columns, packed) ||
      packed.size() >= asIs.size())
    return asIs;
  return packed;
}

}  // namespace kvwebhost

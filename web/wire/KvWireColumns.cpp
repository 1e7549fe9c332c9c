#include "web/wire/KvWireColumns.h"

#include <cstring>
#include <vector>

#include "web/wire/KvWireStrokes.h"
#include "web/wire/KvWireWords.h"

namespace kvwire {

namespace {

constexpr std::size_t kHeadBytes = 28;
constexpr std::size_t kBlockHeadBytes = 24;
constexpr std::uint32_t kBlockMarker = 0xFFFFFFFFu;

std::size_t FieldsOf(std::uint32_t order) { return order == 12 ? 5 : 7; }

// The head of either form: order 12 or 13, the head's length 28, the mark as asked (the
// stroke mark only with the column mark, on segments).
bool HeadFits(const std::uint8_t* bytes, std::size_t size, bool marked) {
  if (bytes == nullptr || size < kHeadBytes || size % 4 != 0) return false;
  const std::uint32_t order = WordAt(bytes, 0);
  const std::uint32_t version = WordAt(bytes, 4);
  if (marked && (version & kStrokesMark) != 0 && order != 12) return false;
  return (order == 12 || order == 13) && ((version & kColumnsMark) != 0) == marked &&
         WordAt(bytes, 24) == kHeadBytes;
}

// One block's records, field by field, from the records one after another; segments in the
// stroke form.
void BlockToColumns(const std::uint8_t* records, std::size_t n, std::size_t fields, bool segments,
                    std::string& out) {
  auto field = [&](std::size_t i, std::size_t f) { return WordAt(records, 4 * (i * fields + f)); };
  if (segments) {
    StrokesToColumns(records, n, out);
    return;
  }
  for (std::size_t f = 0; f < fields; ++f)
    for (std::size_t i = 0; i < n; ++i) PutWord(out, field(i, f));
}

// One block's records one after another, from the column form at `at` that packets of segments
// had before the stroke form (stored files keep it); false when the block runs past the end or
// its flags are not 0 or 1 (the first always 0), its padding not zero.
bool BlockFromColumns(const std::uint8_t* bytes, std::size_t size, std::size_t& at, std::size_t n,
                      std::size_t fields, bool segments, std::vector<std::uint32_t>& words) {
  words.assign(n * fields, 0);
  std::size_t loose = n;
  std::vector<bool> joined(n, false);
  if (segments) {
    const std::size_t flagBytes = n + (4 - n % 4) % 4;
    if (size - at < flagBytes) return false;
    loose = 0;
    for (std::size_t i = 0; i < flagBytes; ++i) {
      const std::uint8_t flag = bytes[at + i];
      if (flag > 1 || (flag == 1 && (i == 0 || i >= n))) return false;
      if (i >= n) continue;
      joined[i] = flag == 1;
      if (flag == 0) ++loose;
    }
    at += flagBytes;
  }
  const std::size_t columnWords = segments ? 2 * loose + 3 * n : fields * n;
  if ((size - at) / 4 < columnWords) return false;
  std::size_t first = 0;
  if (segments) {
    for (std::size_t f = 0; f < 2; ++f)
      for (std::size_t i = 0; i < n; ++i)
        if (!joined[i]) {
          words[i * fields + f] = WordAt(bytes, at);
          at += 4;
        }
    first = 2;
  }
  for (std::size_t f = first; f < fields; ++f)
    for (std::size_t i = 0; i < n; ++i, at += 4) words[i * fields + f] = WordAt(bytes, at);
  // A joined segment starts where the one before it ended.
  for (std::size_t i = 1; segments && i < n; ++i)
    if (joined[i]) {
      words[i * fields] = words[(i - 1) * fields + 2];
      words[i * fields + 1] = words[(i - 1) * fields + 3];
    }
  return true;
}

}  // namespace

bool IsColumnPacket(const std::uint8_t* bytes, std::size_t size) {
  return HeadFits(bytes, size, true);
}

bool IsFieldByFieldSegments(const std::uint8_t* bytes, std::size_t size) {
  return HeadFits(bytes, size, true) && WordAt(bytes, 0) == 12 &&
         (WordAt(bytes, 4) & kStrokesMark) == 0;
}

bool ToColumns(const std::uint8_t* packet, std::size_t size, std::string& out) {
  out.clear();
  if (!HeadFits(packet, size, false)) return false;
  const std::uint32_t order = WordAt(packet, 0);
  const std::size_t fields = FieldsOf(order);
  const std::uint32_t blocks = WordAt(packet, 20);
  out.reserve(size);
  out.append(reinterpret_cast<const char*>(packet), kHeadBytes);
  SetWord(out, 4, WordAt(packet, 4) | kColumnsMark | (order == 12 ? kStrokesMark : 0));
  std::size_t at = kHeadBytes;
  for (std::uint32_t b = 0; b < blocks; ++b) {
    if (size - at < kBlockHeadBytes || WordAt(packet, at) != kBlockMarker) return false;
    const std::size_t n = WordAt(packet, at + 12);
    if ((size - at - kBlockHeadBytes) / (4 * fields) < n) return false;
    out.append(reinterpret_cast<const char*>(packet) + at, kBlockHeadBytes);
    at += kBlockHeadBytes;
    BlockToColumns(packet + at, n, fields, order == 12, out);
    at += n * fields * 4;
  }
  if (at != size) {
    out.clear();
    return false;
  }
  return true;
}

bool FromColumns(const std::uint8_t* columns, std::size_t size, std::string& out) {
  out.clear();
  if (!HeadFits(columns, size, true)) return false;
  const std::uint32_t order = WordAt(columns, 0);
  const std::size_t fields = FieldsOf(order);
  const std::uint32_t blocks = WordAt(columns, 20);
  const bool strokes = (WordAt(columns, 4) & kStrokesMark) != 0;
  std::string packet(reinterpret_cast<const char*>(columns), kHeadBytes);
  SetWord(packet, 4, WordAt(columns, 4) & ~(kColumnsMark | kStrokesMark));
  std::size_t at = kHeadBytes;
  std::vector<std::uint32_t> words;
  for (std::uint32_t b = 0; b < blocks; ++b) {
    if (size - at < kBlockHeadBytes || WordAt(columns, at) != kBlockMarker) return false;
    const std::size_t n = WordAt(columns, at + 12);
    // Every record takes at least its colour word, and its last three words before strokes.
    if ((size - at - kBlockHeadBytes) / (strokes ? 4 : 12) < n) return false;
    packet.append(reinterpret_cast<const char*>(columns) + at, kBlockHeadBytes);
    at += kBlockHeadBytes;
    const bool read = strokes ? StrokesFromColumns(columns, size, at, n, words)
                              : BlockFromColumns(columns, size, at, n, fields, order == 12, words);
    if (!read) return false;
    for (std::uint32_t word : words) PutWord(packet, word);
  }
  if (at != size) return false;
  out = std::move(packet);
  return true;
}

}  // namespace kvwire

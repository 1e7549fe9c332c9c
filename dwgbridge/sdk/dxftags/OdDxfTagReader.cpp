// The groups of a DXF file, text or binary.
#include "dwgbridge/sdk/dxftags/OdDxfTagReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "dwgbridge/sdk/dxftags/OdDxfCode.h"
#include "geometry/kit/OdError.h"

namespace {

// The sentinel after the writer's name ("AutoCAD ", eight bytes).
constexpr char kSentinelTail[] = "Binary DXF\r\n\x1a";
constexpr std::size_t kSentinelTailSize = sizeof kSentinelTail;  // with its zero byte
constexpr std::size_t kBlockSize = 64 * 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool IsPointCode(int c) {
  // The point codes whose y and z follow as code + 10 and code + 20.
  return (c >= 10 && c <= 18) || (c >= 110 && c <= 112) || (c >= 210 && c <= 213) ||
         (c >= 1010 && c <= 1013);
}

// How a binary file holds the value of a group code.
enum class BinaryValue { kString, kByte, kInt16, kInt32, kInt64, kDouble, kChunk };

BinaryValue BinaryValueOf(int c) {
  auto in = [c](int lo, int hi) { return c >= lo && c <= hi; };
  if (in(290, 299)) return BinaryValue::kByte;
  if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return BinaryValue::kInt16;
  if (in(90, 99) || in(420, 429) || in(440, 459) || c == 1071) return BinaryValue::kInt32;
  if (in(160, 169)) return BinaryValue::kInt64;
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059))
    return BinaryValue::kDouble;
  if (in(310, 319) || c == 1004) return BinaryValue::kChunk;
  return BinaryValue::kString;
}

template <class T>
T Little(const char* p) {
  // Little-endian, whatever the machine's order.
  uint64_t v = 0;
  for (std::size_t k = 0; k < sizeof(T); ++k)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
  if constexpr (std::is_same_v<T, double>) {
    double d = 0.0;
    std::memcpy(&d, &v, sizeof d);
    return d;
  } else {
    return static_cast<T>(v);
  }
}

}  // namespace

bool NeedsCarets(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (static_cast<unsigned char>(c) < 0x20) return true;
    if (c == '^' && i + 1 < s.size() && ((s[i + 1] >= '@' && s[i + 1] <= '_') || s[i + 1] == ' '))
      return true;
  }
  return false;
}

std::string EncodeCarets(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (static_cast<unsigned char>(c) < 0x20) {
      out += '^';
      out += static_cast<char>(c + 64);
    } else if (c == '^' && i + 1 < s.size() &&
               ((s[i + 1] >= '@' && s[i + 1] <= '_') || s[i + 1] == ' ')) {
      out += "^ ";
    } else {
      out += c;
    }
  }
  return out;
}

bool OdDxfTagReader::isBinary(const char* data, std::size_t size) {
  return size >= kBinarySentinelSize && std::memcmp(data + kBinarySentinelSize - kSentinelTailSize,
                                                    kSentinelTail, kSentinelTailSize) == 0;
}

OdDxfTagReader::OdDxfTagReader(const char* data, std::size_t size) : m_data(data), m_size(size) {
  if (isBinary(data, size)) {
    m_binary = true;
    m_pos = kBinarySentinelSize;
    // The first group is a 0 group (SECTION or EOF). In two-byte codes its second byte is zero;
    // in one-byte codes that byte is the first letter of the name. The layout tells the width,
    // whatever version the file names.
    m_oneByteCodes = !(size > m_pos + 1 && data[m_pos] == 0 && data[m_pos + 1] == 0);
  } else if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
    m_pos = 3;
  }
}

void OdDxfTagReader::failAt(std::size_t at, const std::string& what) const {
  throw OdError(eBadDxfFile, what + (m_binary ? " at byte " : " at line ") + std::to_string(at));
}

void OdDxfTagReader::fail(const OdDxfTag& tag, const std::string& what) const {
  failAt(tag.at != 0 ? tag.at : (m_binary ? m_pos : m_line), what);
}

std::string OdDxfTagReader::where(const OdDxfTag& tag) const {
  const std::size_t at = tag.at != 0 ? tag.at : (m_binary ? m_pos : m_line);
  return (m_binary ? " at byte " : " at line ") + std::to_string(at);
}

double OdDxfTagReader::toDouble(const OdDxfTag& tag) const {
  std::string_view v = Trim(tag.value);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double value = 0.0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value))
    fail(tag, "a number expected for group " + std::to_string(tag.code));
  return value;
}

std::size_t OdDxfTagReader::groupsAfter(const OdDxfTag& tag) const {
  const std::size_t from = tag.end != 0 && tag.end <= m_size ? tag.end : m_pos;
  // A text group takes at least four bytes (two one-character lines); a binary one its code
  // and one byte (an empty string's zero, a flag, a chunk's length).
  const std::size_t least = !m_binary ? 4 : m_oneByteCodes ? 2 : 3;
  return (m_size - from) / least + 1;
}

std::string_view OdDxfTagReader::keep(std::string_view text) {
  if (m_blocks.empty() || m_blockSize - m_blockUsed < text.size()) {
    m_blockSize = std::max(kBlockSize, text.size());
    m_blocks.push_back(std::make_unique<char[]>(m_blockSize));
    m_blockUsed = 0;
  }
  char* at = m_blocks.back().get() + m_blockUsed;
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  m_blockUsed += text.size();
  return std::string_view(at, text.size());
}

// One line: its text without the line end. False at the end of the data; `whole` tells
// whether the line has its line feed. Every carriage return before the line feed belongs to the
// line end: a file whose line ends were converted twice has "\r\r\n", and a value kept as read
// would otherwise lose one more each time it was written and read again.
static bool NextLine(const char* data, std::size_t size, std::size_t& pos, std::string_view& line,
                     bool& whole) {
  if (pos >= size) return false;
  const void* nl = std::memchr(data + pos, '\n', size - pos);
  const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - data) : size;
  line = std::string_view(data + pos, end - pos);
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = nl ? end + 1 : size;
  whole = nl != nullptr;
  return true;
}

bool OdDxfTagReader::rawText(Raw& raw) {
  std::string_view codeLine, value;
  bool whole = false;
  if (!NextLine(m_data, m_size, m_pos, codeLine, whole)) return false;
  raw.at = ++m_line;
  codeLine = Trim(codeLine);
  int code = 0;
  auto [end, ec] = std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
  if (codeLine.empty() || ec != std::errc() || end != codeLine.data() + codeLine.size())
    failAt(raw.at, "a group code expected");
  if (!NextLine(m_data, m_size, m_pos, value, whole))
    failAt(raw.at, "the file ends inside a group");
  // A last line without its line end may be the start of a longer value; only the end of the
  // file may stand without one.
  if (!whole && !(code == 0 && Trim(value) == "EOF"))
    failAt(raw.at, "the file ends inside a group");
  ++m_line;
  raw.code = code;
  raw.value = value;
  raw.end = static_cast<std::size_t>(value.data() + value.size() - m_data);
  return true;
}

bool OdDxfTagReader::rawBinary(Raw& raw) {
  if (m_pos >= m_size) return false;
  raw.at = m_pos;
  std::size_t p = m_pos;
  auto need = [&](std::size_t n) {
    if (m_size - p < n) failAt(raw.at, "the file ends inside a group");
  };
  int code = 0;
  if (m_oneByteCodes) {
    code = static_cast<unsigned char>(m_data[p++]);
    if (code == 255) {  // a code above one byte's range follows in two
      need(2);
      code = Little<uint16_t>(m_data + p);
      p += 2;
    }
  } else {
    need(2);
    code = Little<uint16_t>(m_data + p);
    p += 2;
  }
  char text[32];
  auto number = [&](auto v) {
    const auto r = std::to_chars(text, text + sizeof text, v);
    return keep(std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
  };
  switch (BinaryValueOf(code)) {
    case BinaryValue::kString: {
      const void* zero = std::memchr(m_data + p, 0, m_size - p);
      if (zero == nullptr) failAt(raw.at, "the file ends inside a group");
      const std::string_view s(
          m_data + p, static_cast<std::size_t>(static_cast<const char*>(zero) - m_data) - p);
      raw.value = NeedsCarets(s) ? keep(EncodeCarets(s)) : s;
      p += s.size() + 1;
      break;
    }
    case BinaryValue::kByte:
      need(1);
      raw.value = number(static_cast<unsigned>(static_cast<unsigned char>(m_data[p])));
      p += 1;
      break;
    case BinaryValue::kInt16:
      need(2);
      raw.value = number(static_cast<int16_t>(Little<uint16_t>(m_data + p)));
      p += 2;
      break;
    case BinaryValue::kInt32:
      need(4);
      raw.value = number(static_cast<int32_t>(Little<uint32_t>(m_data + p)));
      p += 4;
      break;
    case BinaryValue::kInt64:
      need(8);
      raw.value = number(static_cast<int64_t>(Little<uint64_t>(m_data + p)));
      p += 8;
      break;
    case BinaryValue::kDouble:
      need(8);
      raw.value = number(Little<double>(m_data + p));
      p += 8;
      break;
    case BinaryValue::kChunk: {
      need(1);
      const std::size_t n = static_cast<unsigned char>(m_data[p++]);
      need(n);
      static const char kHex[] = "0123456789ABCDEF";
      std::string hex(2 * n, '0');
      for (std::size_t k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(m_data[p + k]);
        hex[2 * k] = kHex[b >> 4];
        hex[2 * k + 1] = kHex[b & 15];
      }
      raw.value = keep(hex);
      p += n;
      break;
    }
  }
  raw.code = code;
  raw.end = p;
  m_pos = p;
  return true;
}

bool OdDxfTagReader::coordinate(const OdDxfTag& tag, int axis, double& value) {
  const std::size_t pos = m_pos, line = m_line;
  Raw r;
  bool more = raw(r);
  while (more && r.code == 999) more = raw(r);  // comments, wherever they stand
  if (more && r.code == tag.code + 10 * axis) {
    OdDxfTag part;
    part.code = r.code;
    part.value = Trim(r.value);
    part.at = r.at;
    value = toDouble(part);
    return true;
  }
  m_pos = pos;
  m_line = line;
  return false;
}

bool OdDxfTagReader::next(OdDxfTag& tag) {
  Raw r;
  do {
    if (!raw(r)) return false;
  } while (r.code == 999);  // comments
  tag.code = r.code;
  tag.value = r.value;
  tag.at = r.at;
  tag.end = r.end;
  tag.dims = 0;
  tag.point = OdGePoint3d();
  if (tag.code == 0 || OdDxfCode::_getType(tag.code) != OdDxfCode::String)
    tag.value = Trim(tag.value);
  if (!IsPointCode(tag.code)) return true;
  tag.point.x = toDouble(tag);
  tag.dims = 1;
  // y must follow; z may.
  if (!coordinate(tag, 1, tag.point.y)) fail(tag, "a point without its y");
  tag.dims = 2;
  if (coordinate(tag, 2, tag.point.z)) tag.dims = 3;
  return true;
}

/*
 * Walks a stream of sized, typed primitives and turns each one the kit knows into a call on the
 * geometry sink or the traits of a world-draw object. The walk at the end cuts out one primitive
 * at a time and gives its body to a reader that cannot see past it. One switch picks the fields to
 * read by type, and drawing calls wait until their reads have succeeded. Failure is sticky in the
 * reader, so a run of reads needs only one check at its end. Traits and transforms live in the
 * draw object, so they carry over from one primitive to those after it.
 */
#include "dwgbridge/sdk/OdGi.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dwgbridge/sdk/OdDbDatabase.h"

namespace {

// Reads little-endian values of one primitive; any read past its end makes it fail.
class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool ok() const { return m_ok; }
  std::size_t left() const { return m_size - m_at; }
  // Gives 0 once the reader has failed, because the buffer starts zeroed and a failed read leaves
  // it so. Callers must check ok() before they trust a zero.
  uint32_t u32() {
    uint8_t b[4] = {};
    bytes(b, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  double real() {
    uint8_t b[8] = {};
    bytes(b, 8);
    uint64_t bits = 0;
    // The bits are assembled from the highest byte down, so the result does not depend on the byte
    // order of the host.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  OdGePoint3d point() {
    // Separate declarators are evaluated in order, while constructor arguments need not be;
    // reading inside the call could swap the coordinates.
    const double x = real(), y = real(), z = real();
    return OdGePoint3d(x, y, z);
  }
  OdGeVector3d vector() { return point().asVector(); }
  // A zero-terminated string padded to four bytes: bytes, or UTF-16 units for a wide one.
  std::string narrow() {
    std::string text;
    if (!m_ok) return text;
    const auto* end = static_cast<const uint8_t*>(std::memchr(m_data + m_at, 0, m_size - m_at));
    // The search stops at the end of the primitive, so an unterminated string fails here instead
    // of running into the next one.
    if (end == nullptr) {
      m_ok = false;
      return text;
    }
    text.assign(reinterpret_cast<const char*>(m_data + m_at), end - (m_data + m_at));
    skipPadded(text.size() + 1);
    return text;
  }
  std::wstring wide() {
    std::wstring text;
    std::size_t at = m_at;
    for (; m_ok && at + 2 <= m_size; at += 2) {
      const unsigned unit = m_data[at] | m_data[at + 1] << 8;
      if (unit == 0) break;
      // A surrogate pair becomes one character: units D83D and DE00 give 10000 + (3D << 10) + 200
      // = 1F600, all in hex. The extra step of two bytes passes the low unit. An unpaired
      // surrogate is kept as it stands.
      if (unit >= 0xD800 && unit < 0xDC00 && at + 4 <= m_size) {
        const unsigned low = m_data[at + 2] | m_data[at + 3] << 8;
        if (low >= 0xDC00 && low < 0xE000) {
          text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
          at += 2;
          continue;
        }
      }
      text.push_back(static_cast<wchar_t>(unit));
    }
    // The loop also ends when the data does. Only a position with a whole unit still left means
    // that the terminating zero was found.
    if (!m_ok || at + 2 > m_size) {
      m_ok = false;
      return std::wstring();
    }
    skipPadded(at + 2 - m_at);
    return text;
  }
  // A count of items of the size each that the data left can hold; 0 and failed otherwise.
  std::size_t count(std::size_t itemSize) {
    const uint32_t n = u32();
    // Dividing avoids the overflow that multiplying n by the item size could bring. With 100 bytes
    // left and items of 24, a count of 4 passes and 5 fails, so callers can reserve memory for the
    // count without a huge allocation from a bad number.
    if (!m_ok || n > left() / itemSize) {
      m_ok = false;
      return 0;
    }
    return n;
  }

 private:
  void bytes(uint8_t* out, std::size_t n) {
    // A short read consumes nothing and fails the reader for good, so later, smaller reads cannot
    // succeed on misaligned data.
    if (!m_ok || left() < n) {
      m_ok = false;
      return;
    }
    std::memcpy(out, m_data + m_at, n);
    m_at += n;
  }
  // Past n bytes and the padding up to the next multiple of four of the primitive's data.
  void skipPadded(std::size_t n) { m_at = std::min(m_size, (m_at + n + 3) & ~std::size_t{3}); }
  const uint8_t* m_data;
  std::size_t m_size, m_at = 0;
  bool m_ok = true;
};

// Without a database this converts with code page 0, whereas Narrowed builds the string straight
// from the bytes.
std::wstring Widened(const std::string& bytes, OdDbDatabase* database) {
  const int codePage = database != nullptr ? database->getDWGCODEPAGE() : 0;
  return OdString::fromCodePage(bytes, codePage).wide();
}

OdString Narrowed(const std::string& bytes, OdDbDatabase* database) {
  return database != nullptr ? OdString::fromCodePage(bytes, database->getDWGCODEPAGE())
                             : OdString(bytes);
}

std::string ToUtf8(const std::wstring& text) { return OdString(text.c_str()).utf8(); }

// The styled text primitives: the message, length, raw flag and style after the placement.
void StyledText(bool wide, Reader& in, OdGiWorldGeometry& geometry, OdDbDatabase* database) {
  const OdGePoint3d position = in.point();
  const OdGeVector3d normal = in.vector(), direction = in.vector();
  const std::wstring message = wide ? in.wide() : Widened(in.narrow(), database);
  const int32_t length = in.i32();
  const bool raw = in.i32() != 0;
  OdGiTextStyle style;
  style.textSize = in.real();
  style.xScale = in.real();
  style.obliquingAngle = in.real();
  style.trackingPercent = in.real();
  style.backwards = in.u32() != 0;
  style.upsideDown = in.u32() != 0;
  style.vertical = in.u32() != 0;
  style.underlined = in.u32() != 0;
  style.overlined = in.u32() != 0;
  // The narrow form stores none of these fields, so its typeface stays empty and isShxFont() holds
  // for it.
  if (wide) {
    style.bold = in.u32() != 0;
    style.italic = in.u32() != 0;
    style.charset = static_cast<int>(in.u32());
    style.pitchAndFamily = static_cast<int>(in.u32());
    style.typeface = OdString(ToUtf8(in.wide()));
    style.fileName = OdString(ToUtf8(in.wide()));
    style.bigFontFileName = OdString(ToUtf8(in.wide()));
  } else {
    style.fileName = Narrowed(in.narrow(), database);
    style.bigFontFileName = Narrowed(in.narrow(), database);
  }
  if (in.ok()) geometry.text(position, normal, direction, message.c_str(), length, raw, &style);
}

// The index is a position in the table's record order, not a stored identifier. A missing
// database, table or record gives a null id, which the callers pass on to the traits.
OdDbObjectId RecordAt(OdDbDatabase* database, OdDbObjectId tableId, uint32_t index) {
  if (database == nullptr || tableId.isNull()) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull()) return OdDbObjectId();
  const std::vector<OdDbObjectId> ids = table->recordIds();
  return index < ids.size() ? ids[index] : OdDbObjectId();
}

// One primitive; false when its data runs short.
bool DrawOne(uint32_t type, Reader& in, OdGiWorldDraw& draw, OdDbDatabase* database) {
  OdGiWorldGeometry& geometry = draw.geometry();
  OdGiSubEntityTraits& traits = draw.subEntityTraits();
  switch (type) {
    case 2: {
      const OdGePoint3d center = in.point();
      const double radius = in.real();
      const OdGeVector3d normal = in.vector();
      if (in.ok()) geometry.circle(center, radius, normal);
      break;
    }
    case 3: {
      const OdGePoint3d a = in.point(), b = in.point(), c = in.point();
      if (in.ok()) geometry.circle(a, b, c);
      break;
    }
    case 4: {
      const OdGePoint3d center = in.point();
      const double radius = in.real();
      const OdGeVector3d normal = in.vector(), start = in.vector();
      const double sweep = in.real();
      const int32_t kind = in.i32();
      if (in.ok()) geometry.circularArc(center, radius, normal, start, sweep, kind);
      break;
    }
    case 5: {
      const OdGePoint3d a = in.point(), b = in.point(), c = in.point();
      const int32_t kind = in.i32();
      if (in.ok()) geometry.circularArc(a, b, c, kind);
      break;
    }
    case 6:
    case 7:
    case 32: {
      // A point is three doubles, 24 bytes.
      const std::size_t n = in.count(24);
      std::vector<OdGePoint3d> points;
      points.reserve(n);
      for (std::size_t i = 0; i < n; ++i) points.push_back(in.point());
      OdGeVector3d normal(0, 0, 1);
      if (type == 32) normal = in.vector();
      if (!in.ok()) break;
      if (type == 7)
        geometry.polygon(points.size(), points.data());
      else
        geometry.polyline(points.size(), points.data(), type == 32 ? &normal : nullptr);
      break;
    }
    case 9: {
      const std::size_t n = in.count(24);
      std::vector<OdGePoint3d> vertices;
      vertices.reserve(n);
      for (std::size_t i = 0; i < n; ++i) vertices.push_back(in.point());
      const std::size_t entries = in.count(4);
      std::vector<int32_t> faces;
      faces.reserve(entries);
      for (std::size_t at = 0; at < entries && in.ok();) {
        const int32_t edges = in.i32();
        // Negating in unsigned arithmetic is defined even for the lowest int32_t, where a signed
        // negation would overflow.
        const uint32_t size = edges < 0 ? 0u - static_cast<uint32_t>(edges) : edges;
        // The entry just read is taken off as well: with 5 entries and at 0, a face of 4 fits,
        // while one of 5 is refused. The reader itself has not failed here, so false must be
        // returned outright.
        if (size > entries - at - 1) return false;
        faces.push_back(edges);
        for (uint32_t k = 0; k < size; ++k) {
          const int32_t index = in.i32();
          // Sinks receive only indices that lie within the vertex array.
          if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return false;
          faces.push_back(index);
        }
        at += 1 + size;
      }
      if (in.ok()) geometry.shell(vertices.size(), vertices.data(), faces.size(), faces.data());
      break;
    }
    case 10:
    case 36: {
      const OdGePoint3d position = in.point();
      const OdGeVector3d normal = in.vector(), direction = in.vector();
      const double height = in.real(), width = in.real(), oblique = in.real();
      const OdString message =
          type == 36 ? OdString(ToUtf8(in.wide())) : Narrowed(in.narrow(), database);
      if (in.ok()) geometry.text(position, normal, direction, height, width, oblique, message);
      break;
    }
    case 11:
    case 38:
      StyledText(type == 38, in, geometry, database);
      break;
    case 14:
      traits.setColor(static_cast<uint16_t>(in.u32()));
      break;
    case 16: {
      const uint32_t index = in.u32();
      if (in.ok())
        traits.setLayer(
            RecordAt(database, database ? database->getLayerTableId() : OdDbObjectId(), index));
      break;
    }
    case 18: {
      const uint32_t index = in.u32();
      // The two highest indices stand for by-layer and by-block.
      if (in.ok() && index < 32766)
        traits.setLineType(
            RecordAt(database, database ? database->getLinetypeTableId() : OdDbObjectId(), index));
      break;
    }
    case 22: {
      const uint32_t word = in.u32();
      if (in.ok()) traits.setTrueColor(word);
      break;
    }
    case 24: {
      const double scale = in.real();
      if (in.ok()) traits.setLineTypeScale(scale);
      break;
    }
    case 29:
    case 30: {
      double m[16];
      for (double& v : m) v = in.real();
      if (in.ok()) geometry.pushModelTransform(m);
      break;
    }
    case 31:
      geometry.popModelTransform();
      break;
    default:
      // Counts as read, and the walk steps over it by its stored size.
      return true;  // not drawn by the kit
  }
  return in.ok();
}

}  // namespace

namespace OdGiProxyGraphics {

std::size_t draw(const std::vector<uint8_t>& data, OdGiWorldDraw& worldDraw,
                 OdDbDatabase* database) {
  std::size_t drawn = 0;
  // The first 8 bytes are the stream's header; its values are not consulted, and the data's real
  // size bounds the walk.
  std::size_t at = 8;
  while (at + 8 <= data.size()) {
    Reader head(data.data() + at, 8);
    const uint32_t size = head.u32(), type = head.u32();
    // A size includes its own 8-byte header. Below 8, size - 8 would wrap round, and a size of 0
    // would never advance. The upper bound keeps at within the data, so the subtraction cannot
    // wrap: with 40 bytes and at 8, a size of 32 passes and 33 ends the walk.
    if (size < 8 || size > data.size() - at) break;
    Reader body(data.data() + at + 8, size - 8);
    // A primitive that runs short is not counted, but what was drawn before it stays drawn.
    if (!DrawOne(type, body, worldDraw, database)) break;
    ++drawn;
    // The step uses the stored size, not what the body's reader consumed, so unread trailing bytes
    // do no harm.
    at += size;
  }
  return drawn;
}

}  // namespace OdGiProxyGraphics

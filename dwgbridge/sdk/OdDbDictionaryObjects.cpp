#include "dwgbridge/sdk/OdDbDictionaryObjects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int kMaxElements = 16;

void WriteColor(int code, const OdCmColor& color, OdDxfOut& out) {
  out.writeInt(code, color.colorIndex());
  if (color.isByColor() && out.version() >= OdDb::kDHL_1018)
    out.writeInt(420, (color.red() << 16) | (color.green() << 8) | color.blue());
}

void ReadTrueColor(OdCmColor& color, int32_t value) {
  color.setRGB(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
               static_cast<uint8_t>(value));
}
}  // namespace

struct OdDbGroupCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    if (tag.code != 340) return false;
    auto* g = static_cast<OdDbGroup*>(obj);
    g->m_members.emplace_back();
    in.deferReference(&g->m_members.back(), tag.value);
    return true;
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    for (const OdDbObjectId& id : static_cast<const OdDbGroup*>(obj)->m_members)
      if (out.isWritten(id)) out.writeReference(340, id);
  }
};

struct OdDbMlineStyleCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* s = static_cast<OdDbMlineStyle*>(obj);
    switch (tag.code) {
      case 62:
        if (!s->m_readCount) {
          s->m_fillColor.setColorIndex(in.toInt16(tag));
        } else if (!s->m_elements.empty()) {
          s->m_elements.back().color.setColorIndex(in.toInt16(tag));
        }
        return true;
      case 420:
        if (!s->m_readCount) {
          ReadTrueColor(s->m_fillColor, in.toInt32(tag));
        } else if (!s->m_elements.empty()) {
          ReadTrueColor(s->m_elements.back().color, in.toInt32(tag));
        }
        return true;
      case 51:
        s->m_startAngle = in.toDouble(tag) * kDegree;
        return true;
      case 52:
        s->m_endAngle = in.toDouble(tag) * kDegree;
        return true;
      case 71: {
        const int32_t count = in.toInt32(tag);
        if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag))
          in.fail(tag, "an element count beyond the data");
        s->m_readCount = true;
        return true;
      }
      case 49:
        if (!s->m_readCount) return false;
        s->m_elements.emplace_back();
        s->m_elements.back().offset = in.toDouble(tag);
        return true;
      case 6:
        if (!s->m_readCount || s->m_elements.empty()) return false;
        in.deferLinetypeName(&s->m_elements.back().linetype, in.toString(tag), obj);
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* s = static_cast<const OdDbMlineStyle*>(obj);
    WriteColor(62, s->m_fillColor, out);
    out.writeDouble(51, s->m_startAngle / kDegree);
    out.writeDouble(52, s->m_endAngle / kDegree);
    out.writeInt(71, static_cast<long long>(s->m_elements.size()));
    for (const auto& e : s->m_elements) {
      out.writeDouble(49, e.offset);
      WriteColor(62, e.color, out);
      out.writeLinetypeName(6, e.linetype);
    }
  }
};

#define ODDB_CURRENT_CLASS OdDbGroup
ODDB_DEFINE_FIELDS(OdDbGroup, ODDB_GROUP_FIELDS, &OdDbGroupCodec::read, &OdDbGroupCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbGroup, OdDbObject, 72, "GROUP", OdDbGroup::fieldTable())
#define ODDB_CURRENT_CLASS OdDbMlineStyle
ODDB_DEFINE_FIELDS(OdDbMlineStyle, ODDB_MLINESTYLE_FIELDS, &OdDbMlineStyleCodec::read,
                   &OdDbMlineStyleCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbMlineStyle, OdDbObject, 73, "MLINESTYLE", OdDbMlineStyle::fieldTable())
#define ODDB_CURRENT_CLASS OdDbRasterImageDef
ODDB_DEFINE_FIELDS(OdDbRasterImageDef, ODDB_IMAGEDEF_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbRasterImageDef, OdDbObject, 0, "IMAGEDEF", OdDbRasterImageDef::fieldTable())

void OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const {
  ids.clear();
  for (const OdDbObjectId& id : m_members)
    if (id.isValid() && !id.isErased()) ids.push_back(id);
}

unsigned OdDbGroup::numEntities() const {
  OdDbObjectIdArray ids;
  allEntityIds(ids);
  return static_cast<unsigned>(ids.size());
}

void OdDbGroup::append(OdDbObjectId id) {
  if (id.isNull() || std::find(m_members.begin(), m_members.end(), id) != m_members.end()) return;
  m_members.push_back(id);
}

void OdDbMlineStyle::initMlineStyle() {
  m_styleFlags = 0;
  m_description = OdString();
  m_fillColor = OdCmColor();
  m_startAngle = m_endAngle = 90 * kDegree;
  m_elements.clear();
}

void OdDbMlineStyle::setName(const OdString& name) {
  if (!OdDbSymbolTableRecord::isValidName(name) || name.bytes().size() > 31)
    throw OdError(eInvalidName, name.utf8());
  m_name = name;
}

namespace {
void CheckAngle(double angle) {
  if (!std::isfinite(angle) || angle < 10 * kDegree - 1e-9 || angle > 170 * kDegree + 1e-9)
    throw OdError(eInvalidInput, "multiline style angle");
}
}  // namespace

void OdDbMlineStyle::setStartAngle(double angle) {
  CheckAngle(angle);
  m_startAngle = angle;
}

void OdDbMlineStyle::setEndAngle(double angle) {
  CheckAngle(angle);
  m_endAngle = angle;
}

void OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color,
                                  OdDbObjectId& linetype) const {
  if (index < 0 || index >= numElements()) throw OdError(eInvalidIndex, "multiline element");
  const auto& e = m_elements[static_cast<std::size_t>(index)];
  offset = e.offset;
  color = e.color;
  linetype = e.linetype;
}

int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, OdDbObjectId linetype, bool) {
  if (!std::isfinite(offset)) throw OdError(eInvalidInput, "multiline element offset");
  if (numElements() >= kMaxElements) throw OdError(eInvalidInput, "more than 16 elements");
  // Elements run from the largest offset down.
  auto at = std::find_if(m_elements.begin(), m_elements.end(),
                         [&](const OdDbMlineStyleElement& e) { return e.offset < offset; });
  at = m_elements.insert(at, {offset, color, linetype});
  return static_cast<int>(at - m_elements.begin());
}

namespace {
uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t LittleEndian(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// JPEG: the markers are walked by their lengths up to the first frame header.
bool JpegSize(std::ifstream& file, int32_t& width, int32_t& height) {
  file.seekg(2);
  for (int markers = 0; markers < 4096; ++markers) {
    unsigned char head[4];
    if (!file.read(reinterpret_cast<char*>(head), 4) || head[0] != 0xFF) return false;
    const unsigned marker = head[1];
    const unsigned length = (unsigned{head[2]} << 8) | head[3];
    if (length < 2) return false;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      unsigned char sof[5];
      if (length < 7 || !file.read(reinterpret_cast<char*>(sof), 5)) return false;
      height = static_cast<int32_t>((unsigned{sof[1]} << 8) | sof[2]);
      width = static_cast<int32_t>((unsigned{sof[3]} << 8) | sof[4]);
      return width > 0 && height > 0;
    }
    file.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
  }
  return false;
}
}  // namespace

bool OdDbRasterImageDef::readImageSize(const OdString& path, int32_t& width, int32_t& height) {
  std::ifstream file(path.utf8(), std::ios::binary);
  if (!file) return false;
  std::array<unsigned char, 26> h{};
  file.read(reinterpret_cast<char*>(h.data()), h.size());
  const std::streamsize got = file.gcount();
  file.clear();
  uint32_t w = 0, v = 0;
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got >= 24 && std::equal(h.begin(), h.begin() + 8, kPng)) {
    w = BigEndian(&h[16]);
    v = BigEndian(&h[20]);
  } else if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    w = LittleEndian(&h[18]);
    const auto signedHeight = static_cast<int32_t>(LittleEndian(&h[22]));
    v = static_cast<uint32_t>(signedHeight < 0 ? -static_cast<int64_t>(signedHeight)
                                               : signedHeight);
  } else if (got >= 10 && h[0] == 'G' && h[1] == 'I' && h[2] == 'F' && h[3] == '8') {
    w = h[6] | (uint32_t{h[7]} << 8);
    v = h[8] | (uint32_t{h[9]} << 8);
  } else if (got >= 4 && h[0] == 0xFF && h[1] == 0xD8) {
    return JpegSize(file, width, height);
  } else {
    return false;
  }
  if (w == 0 || v == 0 || w > 0x7FFFFFFF || v > 0x7FFFFFFF) return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(v);
  return true;
}

void OdDbRasterImageDef::load() {
  if (!std::ifstream(m_sourceFileName.utf8(), std::ios::binary))
    throw OdError(eFileNotFound, m_sourceFileName.utf8());
  int32_t width = 0, height = 0;
  if (!readImageSize(m_sourceFileName, width, height))
    throw OdError(eInvalidInput, "not an image: " + m_sourceFileName.utf8());
  m_sizePoint_ = OdGePoint2d(width, height);
  m_isLoaded = true;
}

#include "dwgbridge/sdk/OdDbProxyEntity.h"

#include <algorithm>
#include <string>

#include "dwgbridge/sdk/OdDxfCodec.h"
#include "dwgbridge/sdk/OdGi.h"

namespace {

constexpr std::size_t kChunkBytes = 127;
// The first class number the CLASSES section gives.
constexpr int32_t kFirstClassNumber = 500;

void WriteChunks(OdDxfOut& out, const std::vector<uint8_t>& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (std::size_t at = 0; at < bytes.size(); at += kChunkBytes) {
    std::string hex;
    const std::size_t end = std::min(bytes.size(), at + kChunkBytes);
    for (std::size_t k = at; k < end; ++k) {
      hex += kHex[bytes[k] >> 4];
      hex += kHex[bytes[k] & 15];
    }
    out.write(310, hex);
  }
}

// The value of the group of the code in the file's class entry the number names.
OdString ClassEntryValue(const OdDbDatabase* database, int32_t number, int code) {
  if (database == nullptr || number < kFirstClassNumber) return OdString();
  const auto& classes = database->dxfClasses();
  const auto index = static_cast<std::size_t>(number - kFirstClassNumber);
  if (index >= classes.size()) return OdString();
  for (const OdDbExtraTag& tag : classes[index])
    if (tag.code == code) return OdString(tag.value);
  return OdString();
}

}  // namespace

struct OdDbProxyEntityCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* proxy = static_cast<OdDbProxyEntity*>(obj);
    switch (tag.code) {
      case 92:
      case 160:
      case 93: {
        const int32_t size = in.toInt32(tag);
        // The entity data's size is in bits.
        const std::size_t bytes =
            tag.code == 93 ? (static_cast<uint32_t>(size) + 7) / 8 : static_cast<uint32_t>(size);
        if (size < 0 || bytes > in.groupsLeft(tag) * kChunkBytes)
          in.fail(tag, "a size beyond the data left");
        proxy->m_reading = tag.code == 93 ? &proxy->m_data : &proxy->m_graphics;
        if (tag.code == 93) proxy->m_dataBits = static_cast<uint32_t>(size);
        proxy->m_declared = bytes;
        proxy->m_reading->clear();
        proxy->m_reading->reserve(bytes);
        return true;
      }
      case 310: {
        std::vector<uint8_t>* target = proxy->m_reading;
        if (target == nullptr) in.fail(tag, "binary data without its size");
        if (tag.value.size() % 2 != 0) in.fail(tag, "a binary chunk of odd length");
        if (target->size() + tag.value.size() / 2 > proxy->m_declared)
          in.fail(tag, "binary data beyond its size");
        for (std::size_t k = 0; k + 1 < tag.value.size(); k += 2) {
          uint64_t b = 0;
          if (!OdDbHandle::parse(tag.value.substr(k, 2), b))
            in.fail(tag, "a binary chunk that is not hexadecimal");
          target->push_back(static_cast<uint8_t>(b));
        }
        return true;
      }
      case 330:
      case 340:
      case 350:
      case 360:
        proxy->m_references.emplace_back(tag.code, std::string(tag.value));
        return true;
      case 94:
        proxy->m_reading = nullptr;
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* proxy = static_cast<const OdDbProxyEntity*>(obj);
    if (!proxy->m_graphics.empty()) {
      out.writeInt(out.version() >= OdDb::kDHL_1027 ? 160 : 92,
                   static_cast<long long>(proxy->m_graphics.size()));
      WriteChunks(out, proxy->m_graphics);
    }
    out.writeInt(93, proxy->m_dataBits);
    WriteChunks(out, proxy->m_data);
    for (const auto& [code, handle] : proxy->m_references) out.write(code, handle);
    out.writeInt(94, 0);
  }
  // A proxy written by the kit keeps only as many bits as its data holds.
  static void end(OdDbObject* obj, OdDxfIn&) {
    auto* proxy = static_cast<OdDbProxyEntity*>(obj);
    proxy->m_reading = nullptr;
    proxy->m_dataBits = std::min<uint32_t>(proxy->m_dataBits, proxy->m_data.size() * 8);
  }
};

const OdDbFieldTable* OdDbProxyEntity::fieldTable() {
#define ODDB_CURRENT_CLASS OdDbProxyEntity
  static const OdDbFieldDef defs[] = {
      ODDB_PROXYENTITY_FIELDS(ODDB_TABLE_F_, ODDB_TABLE_B_, ODDB_TABLE_S_, ODDB_TABLE_H_)};
#undef ODDB_CURRENT_CLASS
  static const OdDbFieldTable table{defs, sizeof defs / sizeof defs[0], &OdDbProxyEntityCodec::read,
                                    &OdDbProxyEntityCodec::write, &OdDbProxyEntityCodec::end};
  return &table;
}
ODRX_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity, 0, "ACAD_PROXY_ENTITY",
                    OdDbProxyEntity::fieldTable())

OdString OdDbProxyEntity::originalClassName() const {
  return m_className.isEmpty() ? ClassEntryValue(database(), m_applicationEntityClassId, 2)
                               : m_className;
}

OdString OdDbProxyEntity::originalDxfName() const {
  return m_dxfName.isEmpty() ? ClassEntryValue(database(), m_applicationEntityClassId, 1)
                             : m_dxfName;
}

bool OdDbProxyEntity::worldDraw(OdGiWorldDraw* worldDraw) const {
  if (worldDraw != nullptr) OdGiProxyGraphics::draw(m_graphics, *worldDraw, database());
  return true;
}

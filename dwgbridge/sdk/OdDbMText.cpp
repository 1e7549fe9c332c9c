#include "dwgbridge/sdk/OdDbMText.h"

#include "dwgbridge/sdk/OdDxfCodec.h"

// The contents travel in 3 groups of at most 250 bytes and a last 1 group.
struct OdDbMTextCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* m = static_cast<OdDbMText*>(obj);
    if (tag.code == 3) {
      m->m_pendingChunks += in.toString(tag).utf8();
      return true;
    }
    if (tag.code == 1) {
      m->m_contents = OdString(m->m_pendingChunks + in.toString(tag).utf8());
      m->m_pendingChunks.clear();
      return true;
    }
    return false;
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const std::string text = static_cast<const OdDbMText*>(obj)->m_contents.utf8();
    std::size_t at = 0;
    while (text.size() - at > 250) {
      // A chunk ends before a UTF-8 continuation byte, never inside a character.
      std::size_t end = at + 250;
      while (end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
      out.writeString(3, OdString(text.substr(at, end - at)));
      at = end;
    }
    out.writeString(1, OdString(text.substr(at)));
  }
};

#define ODDB_CURRENT_CLASS OdDbMText
ODDB_DEFINE_FIELDS(OdDbMText, ODDB_MTEXT_FIELDS, &OdDbMTextCodec::read, &OdDbMTextCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbMText, OdDbEntity, 44, "MTEXT", OdDbMText::fieldTable())

void OdDbMText::explodeFragments(OdDbMTextEnum, void*) const {
  throw OdError(eNotImplemented, "the kit lays no multi-line text out");
}

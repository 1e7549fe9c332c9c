// The multiline text's members of the desktop family: 16-bit contents and the width and height
// of the extents.
#include "cadapi/text/QyDbMText.h"

#include <cstdint>
#include <string>

#include "cadapi/runtime/QyDbExtents.h"

// Mirror is defined with the mirror rules of the texts.

int QyDbMText::_setContents(const unsigned short* text) {
  Change();
  std::wstring wide;
  if (text != nullptr) {
    // 16-bit text: pairs of surrogates make one character.
    for (const unsigned short* p = text; *p != 0; ++p) {
      uint32_t c = *p;
      if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
        ++p;
      }
      wide.push_back(static_cast<wchar_t>(c));
    }
  }
  m_mtextImp->m_contents = wide.c_str();
  return 1;
}

double QyDbMText::actualWidth() {
  QyDbExtents extents;
  if (getGeomExtents(extents) != Qycore::eOk) return 0.0;
  return extents.maxPoint().x - extents.minPoint().x;
}

double QyDbMText::actualHeight(QyGiWorldDraw*) {
  QyDbExtents extents;
  if (getGeomExtents(extents) != Qycore::eOk) return 0.0;
  return extents.maxPoint().y - extents.minPoint().y;
}

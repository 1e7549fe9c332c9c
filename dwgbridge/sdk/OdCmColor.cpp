/*
 * Reads and rewrites the packed colour word: setColorIndex() and setRGB() replace all of it,
 * setColorMethod() only the top byte.
 */
#include "dwgbridge/sdk/OdCmColor.h"

void OdCmEntityColor::setColorMethod(ColorMethod method) {
  m_value = (m_value & 0x00FFFFFFu) | (static_cast<uint32_t>(method) << 24);
}

int16_t OdCmEntityColor::colorIndex() const {
  switch (colorMethod()) {
    case kByACI:
      return static_cast<int16_t>(m_value & 0xFFFF);
    case kByLayer:
      return 256;
    case kByBlock:
      return 0;
    case kForeground:
      return 7;
    case kNone:
      return 257;
    // A true colour has no index and reads as 256, just like by layer; colorMethod() tells them
    // apart.
    default:
      return 256;
  }
}

// Index 5 is stored as 0xC3000005. The 16-bit cast keeps a negative index out of the method byte.
void OdCmEntityColor::setColorIndex(int16_t index) {
  if (index == 256)
    m_value = static_cast<uint32_t>(kByLayer) << 24;
  else if (index == 0)
    m_value = static_cast<uint32_t>(kByBlock) << 24;
  else if (index == 257)
    m_value = static_cast<uint32_t>(kNone) << 24;
  else
    m_value = (static_cast<uint32_t>(kByACI) << 24) | static_cast<uint16_t>(index);
}

void OdCmEntityColor::setRGB(uint8_t red, uint8_t green, uint8_t blue) {
  m_value = (static_cast<uint32_t>(kByColor) << 24) | (static_cast<uint32_t>(red) << 16) |
            (static_cast<uint32_t>(green) << 8) | blue;
}

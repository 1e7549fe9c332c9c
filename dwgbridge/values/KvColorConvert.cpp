#include "dwgbridge/values/KvColorConvert.h"

#include <cstdint>

namespace {

// QyDb colour methods this conversion produces beyond the enumeration of the class.
constexpr uint8_t kQyNone = 9;

QyCmColor FromKit(const OdCmEntityColor& color) {
  QyCmColor result;
  result.setRGB(color.red(), color.green(), color.blue());
  uint8_t method = QyCmColor::kByColor;
  switch (color.colorMethod()) {
    case OdCmEntityColor::kByLayer:
      method = QyCmColor::kByLayer;
      break;
    case OdCmEntityColor::kByBlock:
      method = QyCmColor::kByBlock;
      break;
    case OdCmEntityColor::kByACI:
      // 256 and 0 give by layer and by block, 1-255 the palette colour by colour.
      result.setColorIndex(static_cast<uint16_t>(color.colorIndex()));
      return result;
    case OdCmEntityColor::kForeground:
      method = QyCmColor::kForeground;
      break;
    case OdCmEntityColor::kNone:
      method = kQyNone;
      break;
    default:
      // True colours, by pen, layer off and layer frozen: the RGB bytes are the colour.
      break;
  }
  result.setColorMethod(static_cast<QyCmColor::ColorMethod>(method));
  return result;
}

}  // namespace

QyCmColor OdColorToQyColor(const OdCmColor& color) { return FromKit(color.entityColor()); }

QyCmColor OdEntityColorToQyColor(const OdCmEntityColor& color) { return FromKit(color); }

OdCmColor QyColorToOdColor(const QyCmColor& color) {
  OdCmColor result;
  switch (color.colorMethod()) {
    case QyCmColor::kByLayer:
      result.setColorMethod(OdCmEntityColor::kByLayer);
      break;
    case QyCmColor::kByBlock:
      result.setColorMethod(OdCmEntityColor::kByBlock);
      break;
    case QyCmColor::kByColor: {
      // The key is a Windows COLORREF: red in the low byte.
      uint32_t rgb =
          uint32_t{color.red()} | (uint32_t{color.green()} << 8) | (uint32_t{color.blue()} << 16);
      int index = Kv::qyedRGB2Index(rgb, false);
      if (index >= 0) {
        result.setColorIndex(static_cast<int16_t>(index));
      } else {
        result.setRGB(color.red(), color.green(), color.blue());
      }
      break;
    }
    case QyCmColor::kByACI:
      result.setColorIndex(static_cast<int16_t>(color.colorIndex()));
      break;
    case QyCmColor::kForeground:
      result.setColorMethod(OdCmEntityColor::kForeground);
      break;
    case kQyNone:
      result.setColorMethod(OdCmEntityColor::kNone);
      break;
    default:
      result.setRGB(color.red(), color.green(), color.blue());
      break;
  }
  return result;
}

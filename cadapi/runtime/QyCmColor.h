#pragma once
// Colour and transparency values, the 256-entry colour-index table and the search from RGB to
// index. An index is turned into its RGB value when it is set and found back from the RGB
// value when it is asked for.
//
// The families lay the colour out differently. Desktop: one word, method x 2^24 + red x 2^16 +
// green x 2^8 + blue. Server: red, green and blue in bytes 0 to 2 and the method in byte 3 of
// the word, plus an N byte (web colours keep their alpha there) and the index the colour was
// set from (0xFFFF for none). The table differs in entries 10 and 255 (see KvColorTable).
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/CString.h"

class QyDbDwgFiler;
class RqColor;

class QyCmColor {
 public:
  enum ColorMethod : uint8_t {
    kByLayer = 1,
    kByBlock = 2,
    kByColor = 3,
    kByACI = 4,
    kByPen = 5,
    kForeground = 6,
  };
  static constexpr uint16_t MaxColorIndex = 255;

  QyCmColor();
  QyCmColor(const QyCmColor&) = default;
  QyCmColor& operator=(const QyCmColor&) = default;
  virtual ~QyCmColor() = default;

  bool operator==(const QyCmColor& other) const;
  bool operator!=(const QyCmColor& other) const { return !(*this == other); }

  uint8_t colorMethod() const { return static_cast<uint8_t>(m_word >> 24); }
  Qycore::ErrorStatus setColorMethod(ColorMethod method);
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isByPen() const { return colorMethod() == kByPen; }
  bool isForeground() const { return colorMethod() == kForeground; }

  // The whole word, method included.
  uint32_t color() const { return m_word; }
  Qycore::ErrorStatus setColor(uint32_t word);
  // The three bytes, method "by colour".
  Qycore::ErrorStatus setRGB(uint8_t red, uint8_t green, uint8_t blue);
  Qycore::ErrorStatus setRed(uint8_t red);
  Qycore::ErrorStatus setGreen(uint8_t green);
  Qycore::ErrorStatus setBlue(uint8_t blue);
  uint8_t red() const;
  uint8_t green() const;
  uint8_t blue() const;

  // 256 by layer and 0 by block (both with RGB FF FF FF), 1 to 255 the table entry by colour,
  // anything else black by colour.
  Qycore::ErrorStatus setColorIndex(uint16_t index);
  // 256 by layer, 0 by block, else the nearest index of the RGB value (black answers 7).
  uint16_t colorIndex() const;

  Qycore::ErrorStatus dwgIn(QyDbDwgFiler* filer);
  Qycore::ErrorStatus dwgOut(QyDbDwgFiler* filer) const;

#ifdef KV_SERVER_FAMILY
  uint8_t getN() const { return m_n; }
  void setN(uint8_t n) { m_n = n; }
  // By colour from the web colour's components times 255 (truncated; only the low 8 bits are
  // kept, so components outside 0 to 1 wrap), its alpha in the N byte, and no index.
  QyCmColor(const RqColor& colour);
  // The bytes and the N byte over 255, whatever the method.
  RqColor getRqColor() const;
#endif

 private:
  void SetRgbWord(uint32_t rgb, uint8_t method);
  // The colour as the 24-bit key red + green x 2^8 + blue x 2^16.
  uint32_t RgbKey() const;

  uint32_t m_word;
#ifdef KV_SERVER_FAMILY
  static constexpr uint16_t kNoIndex = 0xFFFF;
  uint8_t m_n = 255;
  uint16_t m_index = kNoIndex;
#endif
};

class QyCmTransparency {
 public:
  enum transparencyMethod : uint8_t { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };

  QyCmTransparency() = default;
  explicit QyCmTransparency(uint8_t alpha) { setAlpha(alpha); }
  explicit QyCmTransparency(double fraction) { setAlphaPercent(fraction); }

  bool operator==(const QyCmTransparency& o) const { return m_word == o.m_word; }
  bool operator!=(const QyCmTransparency& o) const { return m_word != o.m_word; }

  void setAlpha(uint8_t alpha) { m_word = (uint32_t{kByAlpha} << 24) | alpha; }
  uint8_t alpha() const { return static_cast<uint8_t>(m_word & 0xFF); }
  // Clamped into 0..1; alpha = fraction x 255 truncated; not-a-number gives 0.
  void setAlphaPercent(double fraction);
  double alphaPercent() const { return alpha() / 255.0; }
  transparencyMethod method() const { return static_cast<transparencyMethod>(m_word >> 24); }
  // The alpha becomes 0.
  void setMethod(transparencyMethod method) { m_word = uint32_t{method} << 24; }
  bool isByAlpha() const { return method() == kByAlpha; }
  bool isByBlock() const { return method() == kByBlock; }
  bool isByLayer() const { return method() == kByLayer; }
  bool isClear() const { return isByAlpha() && alpha() == 0; }
  bool isSolid() const { return isByAlpha() && alpha() == 255; }
  uint32_t serializeOut() const { return m_word; }
  void serializeIn(uint32_t word) { m_word = word; }
  Qycore::ErrorStatus dwgIn(QyDbDwgFiler* filer);
  Qycore::ErrorStatus dwgOut(QyDbDwgFiler* filer) const;

 private:
  uint32_t m_word = 0;
};

namespace KvColorTable {
// The table entry of an index as 0xRRGGBB.
uint32_t Entry(int index);
// Fills the reverse map (key red + green x 2^8 + blue x 2^16 -> lowest index) and the colour
// names with their default texts.
void FillReverseMap(std::map<uint32_t, int>& map);
void FillColorNames(std::map<int, CString>& names);
}  // namespace KvColorTable

namespace Kv {
// The index of an RGB key (red + green x 2^8 + blue x 2^16): black is 7; an exact entry of the
// reverse map gives its lowest index; else -1, or with `nearest` the first index of the
// smallest distance. The map is filled at start-up, so before it only black and the nearest
// search find an index.
int qyedRGB2Index(uint32_t rgb, bool nearest);
// Replaces entry 7 (white) of the table with 0xRRGGBB.
void qyedSetWhiteColor(uint32_t rgb);
}  // namespace Kv

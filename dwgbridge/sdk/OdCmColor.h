#pragma once
// Colours and transparency of the kit. A colour is one 32-bit word: blue in byte 0, green in
// byte 1, red in byte 2 and the colour method in byte 3 (the DWG method codes); a colour-index
// colour keeps its index in the low 16 bits.
#include <cstdint>

class OdCmEntityColor {
 public:
  enum ColorMethod : uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8,
  };
  OdCmEntityColor() = default;
  explicit OdCmEntityColor(uint32_t value) : m_value(value) {}
  OdCmEntityColor(uint8_t red, uint8_t green, uint8_t blue) { setRGB(red, green, blue); }

  uint32_t color() const { return m_value; }
  void setColor(uint32_t value) { m_value = value; }
  ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_value >> 24); }
  void setColorMethod(ColorMethod method);
  // The colour index: the stored index for kByACI, 256 by layer, 0 by block, 7 foreground.
  int16_t colorIndex() const;
  // 256 gives by layer, 0 by block, 257 none, 1-255 an index colour.
  void setColorIndex(int16_t index);
  void setRGB(uint8_t red, uint8_t green, uint8_t blue);
  uint8_t red() const { return static_cast<uint8_t>(m_value >> 16); }
  uint8_t green() const { return static_cast<uint8_t>(m_value >> 8); }
  uint8_t blue() const { return static_cast<uint8_t>(m_value); }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool operator==(const OdCmEntityColor&) const = default;

 private:
  uint32_t m_value = static_cast<uint32_t>(kByLayer) << 24;
};

// The colour object the entities hand out: the same word behind virtual-free accessors.
class OdCmColor : public OdCmEntityColor {
 public:
  using OdCmEntityColor::OdCmEntityColor;
  OdCmColor() = default;
  OdCmColor(const OdCmEntityColor& c) : OdCmEntityColor(c) {}
  OdCmEntityColor entityColor() const { return *this; }
};

// Transparency: alpha in bits 0-7, method in bits 24-31 (0 by layer, 1 by block, 2 by alpha).
class OdCmTransparency {
 public:
  enum Method : uint8_t { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };
  OdCmTransparency() = default;
  explicit OdCmTransparency(uint32_t word) : m_word(word) {}
  static OdCmTransparency fromAlpha(uint8_t alpha) {
    return OdCmTransparency((static_cast<uint32_t>(kByAlpha) << 24) | alpha);
  }
  uint32_t serializeOut() const { return m_word; }
  void serializeIn(uint32_t word) { m_word = word; }
  Method method() const { return static_cast<Method>(m_word >> 24); }
  uint8_t alpha() const { return static_cast<uint8_t>(m_word); }
  bool isByLayer() const { return method() == kByLayer; }
  bool operator==(const OdCmTransparency&) const = default;

 private:
  uint32_t m_word = 0;
};

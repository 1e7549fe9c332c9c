#include "cadapi/runtime/RqColor.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "cadapi/runtime/QyCmColor.h"

namespace {

// Index 10 + 10k + 2l + h: hue group k (24 groups round the colour circle in six sextants of
// four steps), level l (five brightness values) and h = 1 for the pale half, which lies midway
// between the full colour and white of its level.
constexpr uint32_t HueEntry(int index) {
  constexpr int kLevels[5] = {255, 204, 153, 127, 76};
  const int k = (index - 10) / 10;
  const int l = ((index - 10) % 10) / 2;
  const bool pale = ((index - 10) % 2) == 1;
  const int sextant = k / 4;
  const double f = (k % 4) / 4.0;
  const double units[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                              {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
  const double* u = units[sextant];
  const int v = kLevels[l];
  uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) {
    int byte = static_cast<int>(v * u[c]);
    if (pale) byte = (byte + v) / 2;
    rgb = (rgb << 8) | static_cast<uint32_t>(byte);
  }
  return rgb;
}

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  constexpr uint32_t kFirst[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                   0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  constexpr uint32_t kGreys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 10; ++i) table[i] = kFirst[i];
  for (int i = 10; i < 250; ++i) table[i] = HueEntry(i);
  for (int i = 0; i < 6; ++i) table[250 + i] = kGreys[i] * 0x010101u;
  return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();
static_assert(kTable[10] == 0xFF0000 && kTable[11] == 0xFF7F7F && kTable[20] == 0xFF3F00 &&
              kTable[21] == 0xFF9F7F && kTable[249] == 0x4C262F && kTable[255] == 0xFFFFFF);

uint8_t LowByte(float component) {
  return static_cast<uint8_t>(static_cast<uint32_t>(KvWebColor::Scaled(component)) & 0xFF);
}

}  // namespace

namespace KvWebColor {

uint32_t Entry(int index) { return index >= 0 && index < 256 ? kTable[index] : 0; }

int Scaled(float component) {
  const float product = component * 255.0f;
  if (std::isnan(product)) return 0;
  if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (product <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

}  // namespace KvWebColor

const RqColor RqColor::ZERO(0.0f, 0.0f, 0.0f, 1.0f);
const RqColor RqColor::Black(0.0f, 0.0f, 0.0f, 1.0f);
const RqColor RqColor::White(1.0f, 1.0f, 1.0f, 1.0f);
const RqColor RqColor::Red(1.0f, 0.0f, 0.0f, 1.0f);
const RqColor RqColor::Green(0.0f, 1.0f, 0.0f, 1.0f);
const RqColor RqColor::Blue(0.0f, 0.0f, 1.0f, 1.0f);
const RqColor RqColor::Error(-1.0f, -1.0f, -1.0f, 0.0f);
const RqColor RqColor::Mask(1.0f, 0.5f, 0.25f, 1.0f);
const RqColor RqColor::Gray(0.7f, 0.7f, 0.7f, 1.0f);

int RqColor::GetIntR() const { return KvWebColor::Scaled(red); }
int RqColor::GetIntG() const { return KvWebColor::Scaled(green); }
int RqColor::GetIntB() const { return KvWebColor::Scaled(blue); }
int RqColor::GetIntA() const { return KvWebColor::Scaled(alpha); }

int RqColor::ToColorIndex() const {
  int r = GetIntR(), g = GetIntG(), b = GetIntB();
  if (r == 0 && g == 0 && b == 0) r = g = b = 255;
  int best = 1;
  long long bestDistance = -1;
  for (int i = 1; i < 256; ++i) {
    const uint32_t e = kTable[i];
    // Components far outside 0 to 1 must not overflow the sum.
    const long long distance = std::llabs(static_cast<long long>(r) - ((e >> 16) & 0xFF)) +
                               std::llabs(static_cast<long long>(g) - ((e >> 8) & 0xFF)) +
                               std::llabs(static_cast<long long>(b) - (e & 0xFF));
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void RqColor::SetFromColorIndex(int colorIndex) {
  const uint32_t e = KvWebColor::Entry(colorIndex);
  red = static_cast<float>((e >> 16) & 0xFF) / 255.0f;
  green = static_cast<float>((e >> 8) & 0xFF) / 255.0f;
  blue = static_cast<float>(e & 0xFF) / 255.0f;
  alpha = 1.0f;
}

// --- The colour's conversions to and from the web colour (server family) ---

QyCmColor::QyCmColor(const RqColor& colour) {
  SetRgbWord((uint32_t{LowByte(colour.red)} << 16) | (uint32_t{LowByte(colour.green)} << 8) |
                 LowByte(colour.blue),
             kByColor);
  m_n = LowByte(colour.alpha);
}

RqColor QyCmColor::getRqColor() const {
  return RqColor(red() / 255.0f, green() / 255.0f, blue() / 255.0f, m_n / 255.0f);
}

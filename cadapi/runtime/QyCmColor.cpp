/*
 * Packs a colour into one 32-bit word, method in the top byte, and converts between its RGB bytes
 * and a position in a 256-entry table. Setting an index copies the RGB value the table holds at
 * that moment. Asking for the index searches the other way, first in the reverse map kept in
 * ArxData and then by distance, unless the server family still remembers it. The reverse map is
 * derived from the table, so a change of the table has to rebuild it. Transparency is a separate
 * word with its own method and alpha.
 */
#include "cadapi/runtime/QyCmColor.h"

#include <cmath>
#include <cstdlib>

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "platform/win/KvFamily.h"

namespace {

// The colour-index table as 0xRRGGBB. Entries 10 and 255 differ between the families.
uint32_t s_palette[256] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080,
    0xC0C0C0, 0xFE0000, 0xFF7F7F, 0xCC0000, 0xCC6666, 0x990000, 0x994C4C, 0x7F0000, 0x7F3F3F,
    0x4C0000, 0x4C2626, 0xFF3F00, 0xFF9F7F, 0xCC3300, 0xCC7F66, 0x992600, 0x995F4C, 0x7F1F00,
    0x7F4F3F, 0x4C1300, 0x4C2F26, 0xFF7F00, 0xFFBF7F, 0xCC6600, 0xCC9966, 0x994C00, 0x99724C,
    0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0xFFBF00, 0xFFDF7F, 0xCC9900, 0xCCB266, 0x997200,
    0x99854C, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0xFFFF00, 0xFFFF7F, 0xCCCC00, 0xCCCC66,
    0x999900, 0x99994C, 0x7F7F00, 0x7F7F3F, 0x4C4C00, 0x4C4C26, 0xBFFF00, 0xDFFF7F, 0x99CC00,
    0xB2CC66, 0x729900, 0x85994C, 0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x7FFF00, 0xBFFF7F,
    0x66CC00, 0x99CC66, 0x4C9900, 0x72994C, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x3FFF00,
    0x9FFF7F, 0x33CC00, 0x7FCC66, 0x269900, 0x5F994C, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26,
    0x00FF00, 0x7FFF7F, 0x00CC00, 0x66CC66, 0x009900, 0x4C994C, 0x007F00, 0x3F7F3F, 0x004C00,
    0x264C26, 0x00FF3F, 0x7FFF9F, 0x00CC33, 0x66CC7F, 0x009926, 0x4C995F, 0x007F1F, 0x3F7F4F,
    0x004C13, 0x264C2F, 0x00FF7F, 0x7FFFBF, 0x00CC66, 0x66CC99, 0x00994C, 0x4C9972, 0x007F3F,
    0x3F7F5F, 0x004C26, 0x264C39, 0x00FFBF, 0x7FFFDF, 0x00CC99, 0x66CCB2, 0x009972, 0x4C9985,
    0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00FFFF, 0x7FFFFF, 0x00CCCC, 0x66CCCC, 0x009999,
    0x4C9999, 0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x00BFFF, 0x7FDFFF, 0x0099CC, 0x66B2CC,
    0x007299, 0x4C8599, 0x005F7F, 0x3F6F7F, 0x00394C, 0x26424C, 0x007FFF, 0x7FBFFF, 0x0066CC,
    0x6699CC, 0x004C99, 0x4C7299, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26394C, 0x003FFF, 0x7F9FFF,
    0x0033CC, 0x667FCC, 0x002699, 0x4C5F99, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F4C, 0x0000FF,
    0x7F7FFF, 0x0000CC, 0x6666CC, 0x000099, 0x4C4C99, 0x00007F, 0x3F3F7F, 0x00004C, 0x26264C,
    0x3F00FF, 0x9F7FFF, 0x3300CC, 0x7F66CC, 0x260099, 0x5F4C99, 0x1F007F, 0x4F3F7F, 0x13004C,
    0x2F264C, 0x7F00FF, 0xBF7FFF, 0x6600CC, 0x9966CC, 0x4C0099, 0x724C99, 0x3F007F, 0x5F3F7F,
    0x26004C, 0x39264C, 0xBF00FF, 0xDF7FFF, 0x9900CC, 0xB266CC, 0x720099, 0x854C99, 0x5F007F,
    0x6F3F7F, 0x39004C, 0x42264C, 0xFF00FF, 0xFF7FFF, 0xCC00CC, 0xCC66CC, 0x990099, 0x994C99,
    0x7F007F, 0x7F3F7F, 0x4C004C, 0x4C264C, 0xFF00BF, 0xFF7FDF, 0xCC0099, 0xCC66B2, 0x990072,
    0x994C85, 0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0xFF007F, 0xFF7FBF, 0xCC0066, 0xCC6699,
    0x99004C, 0x994C72, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0xFF003F, 0xFF7F9F, 0xCC0033,
    0xCC667F, 0x990026, 0x994C5F, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x333333, 0x5B5B5B,
    0x848484, 0xADADAD, 0xD6D6D6, 0xFEFEFE,
};

// Adjusts the table once, during static initialisation. In the server family entry 10 becomes the
// same red as entry 1 and entry 255 the same white as entry 7, so while entry 7 is still white a
// search from RGB answers 1 and 7 for them.
struct PaletteFamilyEntries {
  PaletteFamilyEntries() {
    if constexpr (kv::kServerFamily) {
      s_palette[10] = 0xFF0000;
      s_palette[255] = 0xFFFFFF;
    }
  }
};
const PaletteFamilyEntries s_familyEntries;

constexpr uint32_t kWhite = 0xFFFFFF;

// 0xRRGGBB to the key red + green x 2^8 + blue x 2^16 and back.
uint32_t RgbToKey(uint32_t rgb) {
  // Swapping the outer bytes is its own inverse, so one function serves both directions: 0xFF7F00
  // becomes 0x007FFF and that becomes 0xFF7F00 again. Bits above the low 24 are dropped.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace

// --- QyCmColor ---
// A new colour is by layer on the desktop and by colour in the server family.
QyCmColor::QyCmColor() : m_word(uint32_t{kv::kServerFamily ? kByColor : kByLayer} << 24) {}
// The desktop keeps the RGB value as 0xRRGGBB, the server family as the key red + green x 2^8
// + blue x 2^16.
uint8_t QyCmColor::red() const {
  if constexpr (kv::kServerFamily) {
    return static_cast<uint8_t>(m_word);
  } else {
    return static_cast<uint8_t>(m_word >> 16);
  }
}
uint8_t QyCmColor::green() const { return static_cast<uint8_t>(m_word >> 8); }
uint8_t QyCmColor::blue() const {
  if constexpr (kv::kServerFamily) {
    return static_cast<uint8_t>(m_word >> 16);
  } else {
    return static_cast<uint8_t>(m_word);
  }
}
// The server family's colour also keeps its index and an extra byte (members of its own), which
// take part in the comparison; a change of the RGB value forgets the index.
#ifndef KV_SERVER_FAMILY
bool QyCmColor::operator==(const QyCmColor& other) const { return m_word == other.m_word; }
Qycore::ErrorStatus QyCmColor::setRed(uint8_t v) {
  // The method byte is kept, so setting one component of a by-layer colour does not make it by
  // colour.
  m_word = (m_word & ~0x00FF0000u) | (uint32_t{v} << 16);
  return Qycore::eOk;
}
Qycore::ErrorStatus QyCmColor::setGreen(uint8_t v) {
  m_word = (m_word & ~0x0000FF00u) | (uint32_t{v} << 8);
  return Qycore::eOk;
}
Qycore::ErrorStatus QyCmColor::setBlue(uint8_t v) {
  m_word = (m_word & ~0x000000FFu) | uint32_t{v};
  return Qycore::eOk;
}
Qycore::ErrorStatus QyCmColor::setColor(uint32_t word) {
  m_word = word;
  return Qycore::eOk;
}
void QyCmColor::SetRgbWord(uint32_t rgb, uint8_t method) {
  m_word = (uint32_t{method} << 24) | (rgb & 0xFFFFFF);
}
#else
// Equal RGB values are not enough here: after setRGB(255, 0, 0) there is no index and after
// setColorIndex(1) there is, so the two colours differ although their words match.
bool QyCmColor::operator==(const QyCmColor& other) const {
  return m_word == other.m_word && m_n == other.m_n && m_index == other.m_index;
}
Qycore::ErrorStatus QyCmColor::setRed(uint8_t v) {
  m_word = (m_word & ~0x000000FFu) | uint32_t{v};
  m_index = kNoIndex;
  return Qycore::eOk;
}
Qycore::ErrorStatus QyCmColor::setGreen(uint8_t v) {
  m_word = (m_word & ~0x0000FF00u) | (uint32_t{v} << 8);
  m_index = kNoIndex;
  return Qycore::eOk;
}
Qycore::ErrorStatus QyCmColor::setBlue(uint8_t v) {
  m_word = (m_word & ~0x00FF0000u) | (uint32_t{v} << 16);
  m_index = kNoIndex;
  return Qycore::eOk;
}
Qycore::ErrorStatus QyCmColor::setColor(uint32_t word) {
  // The word is taken as it comes, method byte included. The N byte has no place in the word and
  // keeps its value.
  m_word = word;
  m_index = kNoIndex;
  return Qycore::eOk;
}
// Callers pass 0xRRGGBB in either family. Pure red by colour is stored here as 0x030000FF, on the
// desktop as 0x03FF0000.
void QyCmColor::SetRgbWord(uint32_t rgb, uint8_t method) {
  m_word = (uint32_t{method} << 24) | RgbToKey(rgb);
  m_index = kNoIndex;
}
#endif

uint32_t QyCmColor::RgbKey() const {
  // Goes through the component readers, so the key is the same in both families although the words
  // are laid out differently.
  return uint32_t{red()} | (uint32_t{green()} << 8) | (uint32_t{blue()} << 16);
}

Qycore::ErrorStatus QyCmColor::setColorMethod(ColorMethod method) {
  // The RGB bytes stay, and so does an index the server family remembers.
  m_word = (m_word & 0x00FFFFFFu) | (uint32_t{method} << 24);
  return Qycore::eOk;
}

Qycore::ErrorStatus QyCmColor::setRGB(uint8_t r, uint8_t g, uint8_t b) {
  SetRgbWord((uint32_t{r} << 16) | (uint32_t{g} << 8) | b, kByColor);
  return Qycore::eOk;
}

Qycore::ErrorStatus QyCmColor::setColorIndex(uint16_t index) {
  // 256 and 0 are taken out before the table is used: 256 lies past its end, and entry 0 holds
  // black, not the white that by block is stored with.
  if (index == 256)
    SetRgbWord(kWhite, kByLayer);
  else if (index == 0)
    SetRgbWord(kWhite, kByBlock);
  else if (index <= MaxColorIndex)
    SetRgbWord(s_palette[index], kByColor);
  else
    SetRgbWord(0, kByColor);
#ifdef KV_SERVER_FAMILY
  // Has to come after SetRgbWord, which clears the index. A value above 256, say 300, is not
  // remembered: it is stored as black, and colorIndex() then answers 7.
  if (index <= 256) m_index = index;
#endif
  return Qycore::eOk;
}

uint16_t QyCmColor::colorIndex() const {
#ifdef KV_SERVER_FAMILY
  // The remembered index goes before the search, so a colour set from 255 answers 255 even though
  // its white would be found at 7.
  if (m_index != kNoIndex) return m_index;
#endif
  if (isByLayer()) return 256;
  if (isByBlock()) return 0;
  // The remaining methods are looked up by their RGB bytes. With the nearest search on, the answer
  // is not -1, so the cast is harmless.
  return static_cast<uint16_t>(Kv::qyedRGB2Index(RgbKey(), true));
}

Qycore::ErrorStatus QyCmColor::dwgIn(QyDbDwgFiler* filer) {
  int32_t word = 0;
  filer->readLong(&word);
  // Going through setColor means that a server colour read from a filer has no index. If the read
  // supplies nothing the word is 0, whose method byte is none of the ColorMethod values.
  return setColor(static_cast<uint32_t>(word));
}

Qycore::ErrorStatus QyCmColor::dwgOut(QyDbDwgFiler* filer) const {
  // Only the word is filed; the server family's N byte and index are not.
  filer->writeLong(static_cast<int32_t>(m_word));
  return Qycore::eOk;
}

// --- QyCmTransparency ---
void QyCmTransparency::setAlphaPercent(double fraction) {
  // Not-a-number needs its own test because comparisons with it are false: it would slip past both
  // limits and reach the cast to int, which is undefined for it.
  if (std::isnan(fraction) || fraction < 0.0) {
    setAlpha(0);
  } else if (fraction > 1.0) {
    setAlpha(255);
  } else {
    // 0.5 gives 127.5 and so alpha 127, which alphaPercent() reports as about 0.498.
    setAlpha(static_cast<uint8_t>(static_cast<int>(fraction * 255.0) % 256));
  }
}

Qycore::ErrorStatus QyCmTransparency::dwgIn(QyDbDwgFiler* filer) {
  filer->readUInt32(&m_word);
  return Qycore::eOk;
}

Qycore::ErrorStatus QyCmTransparency::dwgOut(QyDbDwgFiler* filer) const {
  filer->writeUInt32(m_word);
  return Qycore::eOk;
}

// --- The table ---
namespace KvColorTable {

// An index outside the table gives black; that includes 256, by layer.
uint32_t Entry(int index) { return index >= 0 && index < 256 ? s_palette[index] : 0; }

void FillReverseMap(std::map<uint32_t, int>& map) {
  map.clear();
  // emplace does not overwrite, so a colour that occurs twice keeps its lowest index: yellow
  // stands at 2 and at 50, and its key 0x00FFFF maps to 2.
  for (int i = 0; i < 256; ++i) map.emplace(RgbToKey(s_palette[i]), i);
}

void FillColorNames(std::map<int, CString>& names) {
  struct Row {
    int index;
    const wchar_t* text;
  };
  static const Row kRows[] = {{0, L"随块"}, {256, L"随层"}, {1, L"红"},   {2, L"黄"}, {3, L"绿"},
                              {4, L"青"},   {5, L"蓝"},     {6, L"洋红"}, {7, L"白"}};
  // Names under other indices stay, as the map is not cleared. The wide literals go through
  // CStringW so that CString can convert them where TCHAR is narrow.
  for (const Row& row : kRows) names[row.index] = CString(CStringW(row.text));
}

}  // namespace KvColorTable

namespace Kv {

int qyedRGB2Index(uint32_t rgb, bool nearest) {
  const uint32_t key = rgb & 0xFFFFFF;
  // Black is answered before the map is asked: the map would give entry 0, and 0 as an index means
  // by block.
  if (key == 0) return 7;
  const std::map<uint32_t, int>& map = ArxData::Get().rgbToIndex;
  // A stored -1 counts as not found, like a missing key.
  auto it = map.find(key);
  // Before start-up the map is empty: only the nearest search can find an index then.
  if (it != map.end() && it->second != -1) return it->second;
  if (!nearest) return -1;
  const int r = static_cast<int>(key & 0xFF), g = static_cast<int>((key >> 8) & 0xFF),
            b = static_cast<int>((key >> 16) & 0xFF);
  // The distance is the sum of the three channel differences, and bestSum is -1 until the first
  // entry has been measured. Entry 0 is left out because 0 means by block, so a near-black such as
  // key 0x010000 (blue 1) gets 178, the dark blue 0x00004C at distance 75. The strict comparison
  // keeps the lower index on a tie.
  int best = 1;
  int bestSum = -1;
  for (int i = 1; i < 256; ++i) {
    const uint32_t e = s_palette[i];
    const int sum = std::abs(r - static_cast<int>((e >> 16) & 0xFF)) +
                    std::abs(g - static_cast<int>((e >> 8) & 0xFF)) +
                    std::abs(b - static_cast<int>(e & 0xFF));
    if (bestSum < 0 || sum < bestSum) {
      best = i;
      bestSum = sum;
    }
  }
  return best;
}

void qyedSetWhiteColor(uint32_t rgb) {
  std::map<uint32_t, int>& map = ArxData::Get().rgbToIndex;
  // The table changes first because the rebuild reads it; without the rebuild the old white would
  // still be found at 7. An empty map stays empty until it is filled. Colours set from index 7
  // earlier keep the RGB value they copied.
  s_palette[7] = rgb & 0xFFFFFF;
  if (!map.empty()) KvColorTable::FillReverseMap(map);
}

}  // namespace Kv

/*
 * Turns text into a QR code matrix at error-correction level L. EncodeText drives it:
 * BuildSegments cuts the text into runs of one mode and writes their bits to m_data, the smallest
 * version that holds them is chosen, and the padded data is split into blocks that get their
 * correction bytes and are interleaved in m_codewords. Function patterns are then drawn first,
 * because the codewords fill what they leave free. Finally eight masks are scored and the best is
 * kept. The steps share the members, so their order matters, and a negative m_bitCount marks data
 * that did not fit.
 */
#include "cadapi/qrencoder/KvQrEncoder.h"

#include <cstring>

namespace {

// Error-correction codewords per block and number of blocks at level L, versions 1 to 40.
constexpr uint8_t kEccPerBlockL[41] = {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26,
                                       30, 22, 24, 28, 30, 28, 28, 28, 28, 30, 30, 26, 28, 30,
                                       30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
constexpr uint8_t kBlocksL[41] = {0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,
                                  4,  6,  6,  6,  6,  7,  8,  8,  9,  9,  10, 12, 12, 12,
                                  13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25};
// Count-indicator lengths by mode (numeric, alphanumeric, 8-bit, Kanji) and version group.
constexpr int kCountBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
// A count indicator has the same length for all versions of a group, so the text is cut and
// measured once per group and not once per version.
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};
constexpr int kMaxDataBits = KvQrEncoder::kMaxDataBytes * 8;

// Modules of a version that carry data and error correction (all but the function patterns).
int RawDataModules(int version) {
  // Version 1 gives 16 + 128 + 64 = 208 modules. Version 7 gives 1744, less 140 for alignment
  // patterns and what they share with the timing lines, less 36 for the two version blocks: 1568.
  int result = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int align = version / 7 + 2;
    result -= (25 * align - 10) * align - 55;
    if (version >= 7) result -= 36;
  }
  return result;
}

// The division drops up to 7 modules that make no full codeword: version 2 has 359 modules, so 44
// codewords and 7 modules over.
int TotalCodewords(int version) { return RawDataModules(version) / 8; }

int DataCodewords(int version) {
  return TotalCodewords(version) - kEccPerBlockL[version] * kBlocksL[version];
}

// The centres of the alignment patterns in either direction, ascending; their count.
int AlignmentPositions(int version, int* out) {
  if (version == 1) return 0;
  const int count = version / 7 + 2;
  // The centres run back from side - 7 in even steps, and any unevenness falls in the gap after 6.
  // Version 7 has count 3 and step 35 / 4 * 2 = 16, so 6, 22, 38. Version 32 does not follow the
  // formula and has its step written out.
  const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
  out[0] = 6;
  for (int i = count - 1, pos = version * 4 + 10; i >= 1; --i, pos -= step) out[i] = pos;
  return count;
}

int AlphanumericValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  switch (c) {
    case ' ':
      return 36;
    case '$':
      return 37;
    case '%':
      return 38;
    case '*':
      return 39;
    case '+':
      return 40;
    case '-':
      return 41;
    case '.':
      return 42;
    case '/':
      return 43;
    case ':':
      return 44;
    default:
      // Lower-case letters end here too, so they are left to the 8-bit mode.
      return -1;
  }
}

bool IsKanjiPair(const uint8_t* text, int at, int length) {
  // A lead byte at the very end of the text has no partner and is encoded as an 8-bit character.
  if (at + 1 >= length) return false;
  const uint8_t lead = text[at], trail = text[at + 1];
  if (trail < 0x40) return false;
  if (lead >= 0x81 && lead <= 0x9F) return trail <= 0xFC;
  if (lead >= 0xE0 && lead <= 0xEB) return trail <= 0xBF;
  return false;
}

// Exponents and logarithms of GF(256) with the polynomial x^8 + x^4 + x^3 + x^2 + 1.
struct GaloisTables {
  // Twice the cycle of 255, so the sum of two logarithms, at most 254 + 254 = 508, is looked up
  // without a modulo.
  uint8_t exp[512];
  uint8_t log[256];
  constexpr GaloisTables() : exp(), log() {
    int value = 1;
    for (int i = 0; i < 255; ++i) {
      exp[i] = static_cast<uint8_t>(value);
      log[value] = static_cast<uint8_t>(i);
      value <<= 1;
      if (value & 0x100) value ^= 0x11D;
    }
    for (int i = 255; i < 512; ++i) exp[i] = exp[i - 255];
  }
};
constexpr GaloisTables kGalois;

uint8_t GfMultiply(uint8_t x, uint8_t y) {
  // Zero has no logarithm; its entry in the table is just the initial 0 and would give a wrong
  // product.
  if (x == 0 || y == 0) return 0;
  return kGalois.exp[kGalois.log[x] + kGalois.log[y]];
}

}  // namespace

// Size of a segment with its header of mode and count. The count is in bytes in all modes, so a
// Kanji character counts 2. Eight digits in group 0 take 4 + 10 + (2 * 10 + 7) = 41 bits.
int KvQrEncoder::SegmentBits(int mode, int count, int group) {
  int data = 0;
  switch (mode) {
    case kNumeric:
      data = count / 3 * 10 + (count % 3 == 1 ? 4 : count % 3 == 2 ? 7 : 0);
      break;
    case kAlphanumeric:
      data = count / 2 * 11 + (count % 2) * 6;
      break;
    case kByte:
      data = count * 8;
      break;
    default:
      data = count / 2 * 13;
      break;
  }
  return 4 + kCountBits[mode][group] + data;
}

// Writes the value with its highest bit first. Bits are only ever set, so m_data has to be zero
// beyond m_bitCount. A value that does not fit is not written at all and sets m_bitCount to -1,
// which turns the later calls into no-ops until BuildSegments starts again.
void KvQrEncoder::AppendBits(uint32_t value, int width) {
  if (m_bitCount < 0) return;
  if (m_bitCount + width > kMaxDataBits) {
    m_bitCount = -1;
    return;
  }
  for (int i = width - 1; i >= 0; --i, ++m_bitCount) {
    if (((value >> i) & 1) != 0)
      m_data[m_bitCount >> 3] |= static_cast<uint8_t>(0x80 >> (m_bitCount & 7));
  }
}

// Joins segment at + 1 into segment at.
void KvQrEncoder::MergeSegments(int at) {
  // The joined segment keeps the mode of segment at, so a caller that wants another mode sets it
  // itself. Segment at + 1 has to exist; when it is the last one, nothing is moved.
  m_segments[at].count = static_cast<uint16_t>(m_segments[at].count + m_segments[at + 1].count);
  std::memmove(&m_segments[at + 1], &m_segments[at + 2],
               sizeof(Segment) * static_cast<size_t>(m_segmentCount - at - 2));
  --m_segmentCount;
}

// Leaves the encoded text in m_data and its length in m_bitCount. Returns 0 when the text is too
// long, a run exceeds the count indicator of the group, or the bits overflow.
int KvQrEncoder::BuildSegments(const uint8_t* text, int length, int group) {
  m_segmentCount = 0;
  m_bitCount = 0;
  std::memset(m_data, 0, sizeof(m_data));
  if (length > kMaxText) return 0;

  // First cut: runs of one mode.
  for (int at = 0; at < length;) {
    int mode = kByte;
    int step = 1;
    if (m_kanjiInput && IsKanjiPair(text, at, length)) {
      mode = kKanji;
      step = 2;
    } else if (text[at] >= '0' && text[at] <= '9') {
      mode = kNumeric;
    } else if (AlphanumericValue(text[at]) >= 0) {
      mode = kAlphanumeric;
    }
    if (m_segmentCount > 0 && m_segments[m_segmentCount - 1].mode == mode) {
      m_segments[m_segmentCount - 1].count =
          static_cast<uint16_t>(m_segments[m_segmentCount - 1].count + step);
    } else {
      m_segments[m_segmentCount++] =
          Segment{static_cast<uint8_t>(mode), static_cast<uint16_t>(step)};
    }
    at += step;
  }

  auto bits = [group](const Segment& s) { return SegmentBits(s.mode, s.count, group); };
  auto bitsAs = [group](int mode, int count) { return SegmentBits(mode, count, group); };

  // First pass: a numeric run beside alphanumeric text joins it where that saves bits, or
  // goes into a neighbouring 8-bit run where that saves more.
  for (int i = 0; i + 1 < m_segmentCount;) {
    Segment& a = m_segments[i];
    Segment& b = m_segments[i + 1];
    const bool mixed = (a.mode == kAlphanumeric && b.mode == kNumeric) ||
                       (a.mode == kNumeric && b.mode == kAlphanumeric);
    if (!mixed) {
      ++i;
      continue;
    }
    // In group 0, "A" and "12" cost 19 + 21 = 40 bits apart and 30 as one alphanumeric run, so
    // they join. "A" before twenty digits costs 19 + 81 = 100 apart but 129 together, so that pair
    // stays.
    const int sep = bits(a) + bits(b);
    const int al = bitsAs(kAlphanumeric, a.count + b.count);
    if (al >= sep) {
      ++i;
      continue;
    }
    bool left = false, right = false;
    int leftCost = 0, rightCost = 0;
    if (i > 0 && m_segments[i - 1].mode == kByte) {
      const Segment& l = m_segments[i - 1];
      leftCost = bitsAs(kByte, l.count + a.count) + bits(b);
      // Both sides of the comparison cover the same three runs: the 8-bit run before the pair and
      // the pair itself.
      left = leftCost <= al + bits(l);
    }
    if (i + 2 < m_segmentCount && m_segments[i + 2].mode == kByte) {
      const Segment& r = m_segments[i + 2];
      rightCost = bits(a) + bitsAs(kByte, b.count + r.count);
      right = rightCost <= al + bits(r);
    }
    if (left && (!right || leftCost < rightCost)) {
      MergeSegments(i - 1);  // the pair's left segment joins the 8-bit run before it
    } else if (right) {
      b.mode = kByte;
      MergeSegments(i + 1);  // the pair's right segment, now 8-bit, takes in the run after it
    } else {
      a.mode = kAlphanumeric;
      MergeSegments(i);
      // The new alphanumeric run may touch others of its mode on either side, and these are taken
      // in at once. The index does not advance, so the grown run is next compared with what
      // follows it.
      if (i + 1 < m_segmentCount && m_segments[i + 1].mode == kAlphanumeric) MergeSegments(i);
      if (i > 0 && m_segments[i - 1].mode == kAlphanumeric) {
        MergeSegments(i - 1);
        --i;
      }
    }
  }

  // Second pass: neighbours join into one 8-bit run where that saves bits, counting the
  // headers saved on 8-bit runs beside them.
  const int byteHeader = kCountBits[kByte][group] + 4;
  for (int i = 0; i + 1 < m_segmentCount;) {
    const Segment& a = m_segments[i];
    const Segment& b = m_segments[i + 1];
    const int sep = bits(a) + bits(b);
    const bool leftByte = i > 0 && m_segments[i - 1].mode == kByte;
    const bool rightByte = i + 2 < m_segmentCount && m_segments[i + 2].mode == kByte;
    int by = bitsAs(kByte, a.count + b.count);
    // An 8-bit run beside the pair will absorb it, and one header disappears. For "a1b" in group 0
    // the pair "a", "1" costs 20 + 18 = 38 apart and 28 - 12 = 16 as 8-bit, so all three become
    // one run of 36 bits.
    if (leftByte) by -= byteHeader;
    if (rightByte) by -= byteHeader;
    if (by < sep) {
      m_segments[i].mode = kByte;
      MergeSegments(i);
      // The right neighbour is joined before the left one, while i still names the merged run.
      // Stepping back afterwards lets the grown run be weighed against the segment before it.
      if (rightByte) MergeSegments(i);
      if (leftByte) MergeSegments(--i);
      if (i > 0) --i;
    } else {
      ++i;
    }
  }

  // The data bits.
  const uint8_t* p = text;
  for (int s = 0; s < m_segmentCount; ++s) {
    const Segment& seg = m_segments[s];
    const int characters = seg.mode == kKanji ? seg.count / 2 : seg.count;
    // The indicator holds characters, not bytes. In group 0 an 8-bit run may have 255 of them; a
    // longer one fails here, and EncodeText goes on to the next group with its wider indicator.
    if (characters >= (1 << kCountBits[seg.mode][group])) return 0;
    // The mode indicators are 1, 2, 4 and 8, so the values of the modes have to stay 0 to 3 in the
    // order of kCountBits.
    AppendBits(1u << seg.mode, 4);
    AppendBits(static_cast<uint32_t>(characters), kCountBits[seg.mode][group]);
    int n = seg.count;
    switch (seg.mode) {
      case kNumeric:
        for (; n >= 3; n -= 3, p += 3)
          AppendBits(static_cast<uint32_t>((p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0')),
                     10);
        if (n == 2) AppendBits(static_cast<uint32_t>((p[0] - '0') * 10 + (p[1] - '0')), 7);
        if (n == 1) AppendBits(static_cast<uint32_t>(p[0] - '0'), 4);
        p += n;
        break;
      case kAlphanumeric:
        for (; n >= 2; n -= 2, p += 2)
          AppendBits(static_cast<uint32_t>(AlphanumericValue(p[0]) * 45 + AlphanumericValue(p[1])),
                     11);
        if (n == 1) AppendBits(static_cast<uint32_t>(AlphanumericValue(p[0])), 6);
        p += n;
        break;
      case kByte:
        for (; n > 0; --n, ++p) AppendBits(*p, 8);
        break;
      default:
        for (; n >= 2; n -= 2, p += 2) {
          // Closes the gap between the two ranges of lead bytes and packs the rest in base 0xC0.
          // For 0x935F: less 0x8140 is 0x121F, and 0x12 * 0xC0 + 0x1F = 0xD9F, which fits 13 bits.
          int code = (p[0] << 8) | p[1];
          code -= code <= 0x9FFC ? 0x8140 : 0xC140;
          AppendBits(static_cast<uint32_t>((code >> 8) * 0xC0 + (code & 0xFF)), 13);
        }
        break;
    }
  }
  return m_bitCount >= 0 ? 1 : 0;
}

void KvQrEncoder::MakeEccBytes(const uint8_t* block, int dataCount, int eccCount, uint8_t* ecc) {
  // The generator polynomial of degree eccCount, highest coefficient (always 1) left out.
  uint8_t* divisor = m_rsWork;
  std::memset(divisor, 0, sizeof(m_rsWork));
  // Starts as the polynomial 1 and is multiplied by (x - root) for the roots 1, 2, 4 and so on.
  // With eccCount 2 it goes from {0, 1} to {1, 1} and then {3, 2}, which is x^2 + 3x + 2.
  divisor[eccCount - 1] = 1;
  uint8_t root = 1;
  for (int i = 0; i < eccCount; ++i) {
    for (int j = 0; j < eccCount; ++j) {
      divisor[j] = GfMultiply(divisor[j], root);
      if (j + 1 < eccCount) divisor[j] ^= divisor[j + 1];
    }
    root = GfMultiply(root, 0x02);
  }
  std::memset(ecc, 0, static_cast<size_t>(eccCount));
  for (int i = 0; i < dataCount; ++i) {
    // Polynomial division with ecc as a shift register. The factor has to be taken before the
    // shift drops the first byte, and after the last data byte ecc holds the remainder.
    const uint8_t factor = block[i] ^ ecc[0];
    std::memmove(ecc, ecc + 1, static_cast<size_t>(eccCount - 1));
    ecc[eccCount - 1] = 0;
    for (int j = 0; j < eccCount; ++j) ecc[j] ^= GfMultiply(divisor[j], factor);
  }
}

void KvQrEncoder::SetFunction(int x, int y, bool dark) {
  // Bits of a module while the code is being built: 0x20 belongs to a function pattern, 0x10 is
  // dark in it, 0x02 is a data bit and 0x01 is that data bit dark after masking. A module is
  // therefore dark if any bit of 0x11 is set.
  At(x, y) = static_cast<uint8_t>(0x20 | (dark ? 0x10 : 0));
}

void KvQrEncoder::DrawFinder(int x, int y) {
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int xx = x + dx, yy = y + dy;
      if (xx < 0 || yy < 0 || xx >= m_side || yy >= m_side) continue;
      // The distance in square rings around the centre. Ring 4 is the light separator, which
      // partly falls outside the matrix and is cut off above.
      const int dist = dx * dx > dy * dy ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
      SetFunction(xx, yy, dist != 2 && dist != 4);
    }
}

void KvQrEncoder::DrawAlignment(int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int dist = dx * dx > dy * dy ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
      SetFunction(x + dx, y + dy, dist != 1);
    }
}

void KvQrEncoder::DrawFormatBits(int mask) {
  // Level L is 01.
  const int levelBits[4] = {1, 0, 3, 2};
  const int data = (levelBits[m_level] << 3) | mask;
  int rem = data;
  // Ten check bits by division with 0x537, then a fixed pattern over all fifteen. Level L with
  // mask 0 has data 8 and remainder 0x3D6, so 0x23D6, which becomes 0x77C4.
  for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
  const int bits = ((data << 10) | rem) ^ 0x5412;
  auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
  // The fifteen bits are written twice, around the upper left finder and split between the other
  // two. The first copy steps over row 6 and column 6, which belong to the timing lines.
  for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
  SetFunction(8, 7, bit(6));
  SetFunction(8, 8, bit(7));
  SetFunction(7, 8, bit(8));
  for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
  for (int i = 0; i < 8; ++i) SetFunction(m_side - 1 - i, 8, bit(i));
  for (int i = 8; i < 15; ++i) SetFunction(8, m_side - 15 + i, bit(i));
  SetFunction(8, m_side - 8, true);  // the dark module
}

void KvQrEncoder::DrawFunctionPatterns() {
  DrawFinder(3, 3);
  DrawFinder(m_side - 4, 3);
  DrawFinder(3, m_side - 4);
  DrawFormatBits(0);  // reserves the areas; the chosen mask writes them again
  if (m_version >= 7) {
    int rem = m_version;
    // Twelve check bits by division with 0x1F25; version 7 gives 0x07C94. The block is drawn
    // twice, mirrored across the diagonal.
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    const long bits = (static_cast<long>(m_version) << 12) | rem;
    for (int i = 0; i < 18; ++i) {
      const bool dark = ((bits >> i) & 1) != 0;
      const int a = m_side - 11 + i % 3, b = i / 3;
      SetFunction(a, b, dark);
      SetFunction(b, a, dark);
    }
  }
  int centres[7];
  const int count = AlignmentPositions(m_version, centres);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j)
      if ((At(centres[i], centres[j]) & 0x20) == 0) DrawAlignment(centres[i], centres[j]);
  for (int i = 0; i < m_side; ++i) {
    if ((At(6, i) & 0x20) == 0) SetFunction(6, i, i % 2 == 0);
    if ((At(i, 6) & 0x20) == 0) SetFunction(i, 6, i % 2 == 0);
  }
}

void KvQrEncoder::DrawCodewords() {
  const int totalBits = m_codewordCount * 8;
  int i = 0;
  for (int right = m_side - 1; right >= 1; right -= 2) {
    // Column 6 is the vertical timing line, so the pairs of columns to its left shift by one.
    if (right == 6) right = 5;
    // The side is 4 * version + 17, so right + 1 starts at a multiple of 4 plus 1 and the first
    // pair runs upward; the direction then alternates, also across the shift at column 6.
    const bool upward = ((right + 1) & 2) == 0;
    for (int vert = 0; vert < m_side; ++vert)
      for (int j = 0; j < 2; ++j) {
        const int x = right - j;
        const int y = upward ? m_side - 1 - vert : vert;
        if ((At(x, y) & 0x20) != 0) continue;
        // Just the 1 bits are written, which relies on a cleared matrix. Modules left over after
        // the last codeword stay 0 but are still masked later.
        if (i < totalBits && ((m_codewords[i >> 3] >> (7 - (i & 7))) & 1) != 0) At(x, y) = 0x02;
        ++i;
      }
  }
}

void KvQrEncoder::ApplyMask(int mask) {
  for (int x = 0; x < m_side; ++x)
    for (int y = 0; y < m_side; ++y) {
      uint8_t& m = At(x, y);
      if ((m & 0x20) != 0) continue;
      const int i = y, j = x;
      bool invert = false;
      switch (mask) {
        case 0:
          invert = (i + j) % 2 == 0;
          break;
        case 1:
          invert = i % 2 == 0;
          break;
        case 2:
          invert = j % 3 == 0;
          break;
        case 3:
          invert = (i + j) % 3 == 0;
          break;
        case 4:
          invert = (i / 2 + j / 3) % 2 == 0;
          break;
        case 5:
          invert = (i * j) % 2 + (i * j) % 3 == 0;
          break;
        case 6:
          invert = ((i * j) % 2 + (i * j) % 3) % 2 == 0;
          break;
        default:
          invert = ((i + j) % 2 + (i * j) % 3) % 2 == 0;
          break;
      }
      const bool data = (m & 0x02) != 0;
      // The data bit in 0x02 is kept and 0x01 is worked out afresh, so one mask can follow another
      // without undoing the first.
      m = static_cast<uint8_t>((m & 0x02) | ((data != invert) ? 0x01 : 0));
    }
}

namespace {

// Runs of five or more and finder-like patterns along one line of modules (1 dark).
int LinePenalty(const uint8_t* line, int n) {
  int score = 0;
  int run = 1;
  // Goes one step past the end so that a run reaching the edge is closed and counted too. Five
  // equal modules cost 3 points, six cost 4.
  for (int k = 1; k <= n; ++k) {
    if (k < n && line[k] == line[k - 1]) {
      ++run;
    } else {
      if (run >= 5) score += run - 2;
      run = 1;
    }
  }
  // Positions outside the line count as light, so a pattern at the edge finds its light margin
  // there.
  auto light = [line, n](int k) { return k < 0 || k >= n || line[k] == 0; };
  for (int k = 0; k + 7 <= n; ++k) {
    if (!(line[k] && !line[k + 1] && line[k + 2] && line[k + 3] && line[k + 4] && !line[k + 5] &&
          line[k + 6]))
      continue;
    if (!light(k - 1) || !light(k + 7)) continue;
    const bool before = light(k - 2) && light(k - 3) && light(k - 4);
    const bool after = light(k + 8) && light(k + 9) && light(k + 10);
    // Charged once per pattern, even with four light modules on both sides.
    if (before || after) score += 40;
  }
  return score;
}

}  // namespace

// Judges the matrix as it stands, so the mask and its format bits have to be in place before the
// call. The lower score is the better one.
int KvQrEncoder::PenaltyScore() const {
  const int n = m_side;
  uint8_t column[kMaxSide], next[kMaxSide], row[kMaxSide];
  int score = 0;
  int darkCount = 0;
  // Columns are contiguous in the matrix; each is compared with the one after it for the
  // blocks of 2 x 2.
  for (int y = 0; y < n; ++y) next[y] = (At(0, y) & 0x11) != 0 ? 1 : 0;
  for (int x = 0; x < n; ++x) {
    std::memcpy(column, next, static_cast<size_t>(n));
    if (x + 1 < n)
      for (int y = 0; y < n; ++y) next[y] = (At(x + 1, y) & 0x11) != 0 ? 1 : 0;
    score += LinePenalty(column, n);
    for (int y = 0; y < n; ++y) darkCount += column[y];
    if (x + 1 < n)
      for (int y = 0; y + 1 < n; ++y) {
        const uint8_t c = column[y];
        // The blocks overlap: a uniform square of 3 x 3 holds four of them and costs 12.
        if (c == column[y + 1] && c == next[y] && c == next[y + 1]) score += 3;
      }
  }
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) row[x] = (m_matrix[x * kMaxSide + y] & 0x11) != 0 ? 1 : 0;
    score += LinePenalty(row, n);
  }
  // The share of light modules serves as well as that of dark ones, since the distance from 50 is
  // what counts. At 43 percent it is 7, which is one full step of 5 and costs 10.
  const int percent = (n * n - darkCount) * 100 / (n * n);
  const int off = percent > 50 ? percent - 50 : 50 - percent;
  return score + 10 * (off / 5);
}

// Returns 1 with the finished matrix, or 0 for a null or empty text or one that does not fit, with
// m_version and m_side left at 0. A length below 1 means a zero-terminated text; Kanji pairs are
// looked for in code page 932 only.
int KvQrEncoder::EncodeText(const char* text, int length, int codePage) {
  m_level = 0;
  m_mask = -1;
  m_version = 0;
  m_side = 0;
  m_kanjiInput = codePage == 932;
  if (text == nullptr) return 0;
  if (length < 1) length = static_cast<int>(std::strlen(text));
  if (length < 1 || length > kMaxText) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);

  int version = 0;
  for (int group = 0; group < 3 && version == 0; ++group) {
    if (BuildSegments(bytes, length, group) == 0) continue;
    for (int v = kGroupFirst[group]; v <= kGroupLast[group]; ++v)
      if (DataCodewords(v) >= (m_bitCount + 7) / 8) {
        version = v;
        break;
      }
  }
  if (version == 0) return 0;
  m_version = version;
  m_side = 4 * version + 17;

  // Terminator, byte boundary and pad bytes.
  const int capacity = DataCodewords(version) * 8;
  const int free = capacity - m_bitCount;
  // The terminator is cut short when fewer than 4 bits are free. The pad bytes 0xEC and 0x11 then
  // alternate, starting on a byte boundary, until the capacity is reached exactly.
  AppendBits(0, free > 4 ? 4 : (free > 0 ? free : 0));
  AppendBits(0, (8 - m_bitCount % 8) % 8);
  for (uint32_t pad = 0xEC; m_bitCount < capacity; pad ^= 0xEC ^ 0x11) AppendBits(pad, 8);

  // Blocks with their error correction, interleaved.
  const int blocks = kBlocksL[version];
  const int eccLength = kEccPerBlockL[version];
  const int total = TotalCodewords(version);
  // Blocks differ by at most one data byte, the shorter ones first. Version 10 has 346 codewords
  // in 4 blocks with 18 for correction: two blocks of 68 data bytes and two of 69, 274 in all.
  const int shortBlocks = blocks - total % blocks;
  const int shortData = total / blocks - eccLength;
  m_codewordCount = total;
  uint8_t ecc[32];
  int dataAt = 0;
  for (int b = 0; b < blocks; ++b) {
    const int dataCount = shortData + (b < shortBlocks ? 0 : 1);
    MakeEccBytes(m_data + dataAt, dataCount, eccLength, ecc);
    for (int k = 0; k < dataCount; ++k) {
      // Codeword k of every block in block order; the longer blocks' last one after them all.
      const int index = k < shortData ? k * blocks + b : shortData * blocks + (b - shortBlocks);
      m_codewords[index] = m_data[dataAt + k];
    }
    for (int k = 0; k < eccLength; ++k)
      m_codewords[DataCodewords(version) + k * blocks + b] = ecc[k];
    dataAt += dataCount;
  }

  // Both the reserved flags and the data bits rely on starting from zero, also when the encoder is
  // used a second time.
  std::memset(m_matrix, 0, sizeof(m_matrix));
  DrawFunctionPatterns();
  DrawCodewords();
  int best = 0;
  int bestScore = -1;
  for (int mask = 0; mask < 8; ++mask) {
    ApplyMask(mask);
    // The format bits name the mask and count in the score, so they are rewritten before it is
    // taken.
    DrawFormatBits(mask);
    const int score = PenaltyScore();
    // On a tie the lower mask number stays.
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = mask;
    }
  }
  m_mask = best;
  // The loop leaves mask 7 in the matrix, so the chosen one has to be applied again with its own
  // format bits.
  ApplyMask(best);
  DrawFormatBits(best);
  // Reduces the working flags to 1 for dark and 0 for light. The reserved flags are lost with
  // this, so it has to be the last step.
  for (int i = 0; i < kMaxSide * kMaxSide; ++i) m_matrix[i] = (m_matrix[i] & 0x11) != 0 ? 1 : 0;
  return 1;
}

/*
 * Turns a byte string into a finished matrix of dark and light modules. EncodeText drives it:
 * BuildSegments cuts the text into runs by mode and packs them into m_data, the smallest version
 * that fits is chosen, and the padded data is split into blocks, given error correction and
 * interleaved into m_codewords. The function patterns must be drawn before the codewords, because
 * DrawCodewords and ApplyMask find their cells by skipping those marked as function modules. The
 * mask is settled last, by trying all eight on the same matrix. The steps share the object's
 * buffers and m_bits, so their order is fixed.
 */
#include "cadapi/layout/KvQrEncoder.h"

#include <cstring>

namespace {

// Level L: error-correction codewords per block and the number of blocks, versions 1 to 40.
constexpr uint8_t kEccPerBlock[40] = {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30,
                                      22, 24, 28, 30, 28, 28, 28, 28, 30, 30, 26, 28, 30, 30,
                                      30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
constexpr uint8_t kBlocks[40] = {1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,
                                 6,  6,  6,  6,  7,  8,  8,  9,  9,  10, 12, 12, 12, 13,
                                 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25};
// Count-indicator lengths by mode and group of versions.
constexpr int kCountBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
// The count indicator grows at versions 10 and 27, so segments built for one group are valid for
// its versions alone. EncodeText searches just this range before it rebuilds the bits for the next
// group.
constexpr int kFirstVersion[3] = {1, 10, 27};
constexpr int kLastVersion[3] = {9, 26, 40};
constexpr int kDataBitCapacity = KvQrEncoder::kMaxDataBytes * 8;

// Modules of a version that carry codewords (data and error correction, remainder bits too).
int RawDataModules(int version) {
  // Starts from the whole square less the finder, format and timing areas, then takes off
  // alignment patterns and, from version 7, the two version blocks of 18 modules. Version 1 gives
  // 208 modules, or 26 codewords; version 7 gives 1744 - 140 - 36 = 1568, or 196.
  int result = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int align = version / 7 + 2;
    result -= (25 * align - 10) * align - 55;
    if (version >= 7) result -= 36;
  }
  return result;
}

int TotalCodewords(int version) { return RawDataModules(version) / 8; }

// Version 1 leaves 26 - 7 * 1 = 19 data codewords, version 7 leaves 196 - 20 * 2 = 156. The
// version must be 1 to 40, as both tables are indexed by version - 1.
int DataCodewords(int version) {
  return TotalCodewords(version) - kEccPerBlock[version - 1] * kBlocks[version - 1];
}

// The centre coordinates of the alignment patterns; their count.
int AlignmentPositions(int version, int positions[7]) {
  if (version == 1) return 0;
  const int count = version / 7 + 2;
  // The centres are evenly spaced back from the far edge, and any unevenness falls between the
  // first two. For version 7, count is 3, step is 70 / 8 * 2 = 16, and the centres are 6, 22 and
  // 38. The integer division before the doubling keeps the step even.
  const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
  positions[0] = 6;
  for (int i = count - 1, pos = version * 4 + 17 - 7; i >= 1; --i, pos -= step) positions[i] = pos;
  return count;
}

// Digits give 0 to 9, capitals 10 to 35 and the nine other characters 36 to 44 by their place in
// the string. Lower-case letters and a zero byte give -1, which sends them to 8-bit mode.
int AlphanumericValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  static const char kOthers[] = " $%*+-./:";
  for (int i = 0; kOthers[i] != 0; ++i)
    if (kOthers[i] == static_cast<char>(c)) return 36 + i;
  return -1;
}

// Tests for a two-byte Shift JIS character within the ranges Kanji mode can pack. A lead byte at
// the very end of the text has no partner and is left to 8-bit mode.
bool IsKanjiPair(const unsigned char* p, int remaining) {
  if (remaining < 2) return false;
  const unsigned char a = p[0], b = p[1];
  if (a >= 0x81 && a <= 0x9F) return b >= 0x40 && b <= 0xFC;
  if (a >= 0xE0 && a <= 0xEB) return b >= 0x40 && b <= 0xBF;
  return false;
}

// GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1.
struct Galois {
  unsigned char exp[512];
  unsigned char log[256];
  Galois() {
    int x = 1;
    for (int i = 0; i < 255; ++i) {
      exp[i] = static_cast<unsigned char>(x);
      log[x] = static_cast<unsigned char>(i);
      x <<= 1;
      if (x & 0x100) x ^= 0x11D;
    }
    // The powers repeat after 255 entries, so a second copy lets Multiply index with the sum of
    // two logarithms, at most 508, without a modulo. Zero has no logarithm; log[0] is a filler
    // that Multiply never reads.
    for (int i = 255; i < 512; ++i) exp[i] = exp[i - 255];
    log[0] = 0;
  }
  unsigned char Multiply(unsigned char a, unsigned char b) const {
    return a == 0 || b == 0 ? 0 : exp[log[a] + log[b]];
  }
};

const Galois& Field() {
  static const Galois field;
  return field;
}

// Here i is the row and j the column, so ApplyMask passes y before x. A true result means the data
// module at that place is inverted.
bool MaskCondition(int mask, int i, int j) {
  switch (mask) {
    case 0:
      return (i + j) % 2 == 0;
    case 1:
      return i % 2 == 0;
    case 2:
      return j % 3 == 0;
    case 3:
      return (i + j) % 3 == 0;
    case 4:
      return (i / 2 + j / 3) % 2 == 0;
    case 5:
      return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
      return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
      return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}

}  // namespace

// The cost in bits of one segment: mode, count indicator and packed data. Eight digits in group 0
// cost 4 + 10 + 20 + 7 = 41. Kanji counts are bytes, hence 13 bits for each two.
int KvQrEncoder::SegmentBits(int mode, int count, int group) {
  const int head = 4 + kCountBits[mode][group];
  switch (mode) {
    case kNumeric:
      return head + 10 * (count / 3) + (count % 3 == 1 ? 4 : count % 3 == 2 ? 7 : 0);
    case kAlphanumeric:
      return head + 11 * (count / 2) + 6 * (count % 2);
    case kByte:
      return head + 8 * count;
    default:
      return head + 13 * (count / 2);
  }
}

// Writes the value's low bits, highest first. Once a write would not fit, m_bits becomes -1 and
// later calls do nothing, so BuildSegments needs to check for overflow just once, at its end.
void KvQrEncoder::AppendBits(uint32_t value, int width) {
  if (m_bits < 0) return;
  if (m_bits + width > kDataBitCapacity) {
    m_bits = -1;
    return;
  }
  for (int i = width - 1; i >= 0; --i, ++m_bits) {
    const int byte = m_bits >> 3;
    // Each byte is cleared as its first bit is reached, so leftovers from an earlier group's
    // attempt need no separate clearing.
    if ((m_bits & 7) == 0) m_data[byte] = 0;
    if ((value >> i) & 1) m_data[byte] |= static_cast<unsigned char>(0x80 >> (m_bits & 7));
  }
}

void KvQrEncoder::EraseSegment(int index) {
  for (int i = index; i + 1 < m_segmentCount; ++i) m_segments[i] = m_segments[i + 1];
  --m_segmentCount;
}

int KvQrEncoder::BuildSegments(const char* text, int length, int group) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  m_segmentCount = 0;
  m_bits = 0;
  // Modes position by position; runs of one mode are one segment.
  for (int pos = 0; pos < length;) {
    int mode = kByte;
    int step = 1;
    if (IsKanjiPair(bytes + pos, length - pos)) {
      mode = kKanji;
      step = 2;
    } else if (bytes[pos] >= '0' && bytes[pos] <= '9') {
      mode = kNumeric;
    } else if (AlphanumericValue(bytes[pos]) >= 0) {
      mode = kAlphanumeric;
    }
    // Extending the previous run keeps neighbouring segments in different modes, a rule both
    // passes below preserve and rely on. Counts are in bytes, so a Kanji segment's count is always
    // even.
    if (m_segmentCount > 0 && m_segments[m_segmentCount - 1].mode == mode) {
      m_segments[m_segmentCount - 1].count += step;
    } else {
      m_segments[m_segmentCount++] = Segment{static_cast<uint8_t>(mode), step};
    }
    pos += step;
  }
  auto bits = [group](const Segment& s) { return SegmentBits(s.mode, s.count, group); };
  // First pass: neighbouring numeric and alphanumeric runs, and the 8-bit runs beside them.
  for (int i = 0; i + 1 < m_segmentCount;) {
    // These references name array slots, not segments: EraseSegment moves later entries down into
    // them. Counts must therefore be added before the erase.
    Segment& a = m_segments[i];
    Segment& b = m_segments[i + 1];
    const bool mixed = (a.mode == kNumeric && b.mode == kAlphanumeric) ||
                       (a.mode == kAlphanumeric && b.mode == kNumeric);
    if (!mixed) {
      ++i;
      continue;
    }
    // For "12A" in group 0, separate runs cost 21 + 19 = 40 bits and one alphanumeric run costs 13
    // + 17 = 30, so joining pays.
    const int separate = bits(a) + bits(b);
    const int joined = SegmentBits(kAlphanumeric, a.count + b.count, group);
    if (joined >= separate) {
      ++i;
      continue;
    }
    // Beside an 8-bit run there is another choice: let that run swallow its nearer neighbour and
    // keep the other as it is. Each side is compared with joining the pair and leaving the 8-bit
    // run alone; when both sides hold at equal cost, the right one is taken.
    bool leftHolds = false, rightHolds = false;
    int leftCost = 0, rightCost = 0;
    if (i > 0 && m_segments[i - 1].mode == kByte) {
      const Segment& left = m_segments[i - 1];
      leftCost = SegmentBits(kByte, left.count + a.count, group) + bits(b);
      leftHolds = leftCost <= joined + bits(left);
    }
    if (i + 2 < m_segmentCount && m_segments[i + 2].mode == kByte) {
      const Segment& right = m_segments[i + 2];
      rightCost = bits(a) + SegmentBits(kByte, b.count + right.count, group);
      rightHolds = rightCost <= joined + bits(right);
    }
    if (leftHolds && (!rightHolds || leftCost < rightCost)) {
      m_segments[i - 1].count += a.count;
      EraseSegment(i);
    } else if (rightHolds) {
      b.mode = kByte;
      b.count += m_segments[i + 2].count;
      EraseSegment(i + 2);
    } else {
      a.mode = kAlphanumeric;
      a.count += b.count;
      EraseSegment(i + 1);
      // The new alphanumeric run may now touch another on either side. Merging them restores the
      // rule that neighbours differ in mode and saves a segment head.
      if (i + 1 < m_segmentCount && m_segments[i + 1].mode == kAlphanumeric) {
        m_segments[i].count += m_segments[i + 1].count;
        EraseSegment(i + 1);
      }
      if (i > 0 && m_segments[i - 1].mode == kAlphanumeric) {
        m_segments[i - 1].count += m_segments[i].count;
        EraseSegment(i);
        --i;
      }
    }
  }
  // Second pass: neighbours that cost less as one 8-bit run.
  const int byteHead = 4 + kCountBits[kByte][group];
  for (int i = 0; i + 1 < m_segmentCount;) {
    const Segment& a = m_segments[i];
    const Segment& b = m_segments[i + 1];
    const bool leftByte = i > 0 && m_segments[i - 1].mode == kByte;
    const bool rightByte = i + 2 < m_segmentCount && m_segments[i + 2].mode == kByte;
    int joined = SegmentBits(kByte, a.count + b.count, group);
    // An 8-bit neighbour has already paid for its mode and count indicator, so a run that merges
    // into it adds data bits alone. Without such neighbours, a byte "a" followed by "1" costs 20 +
    // 18 = 38 bits apart and 28 joined in group 0.
    if (leftByte) joined -= byteHead;
    if (rightByte) joined -= byteHead;
    if (joined >= bits(a) + bits(b)) {
      ++i;
      continue;
    }
    m_segments[i].mode = kByte;
    m_segments[i].count += b.count;
    EraseSegment(i + 1);
    // The right neighbour is folded in before the left one, because erasing slot i on the left
    // would shift the index of the right.
    if (rightByte) {
      m_segments[i].count += m_segments[i + 1].count;
      EraseSegment(i + 1);
    }
    if (leftByte) {
      m_segments[i - 1].count += m_segments[i].count;
      EraseSegment(i);
      --i;
    }
    // A larger 8-bit run can make a merge with the segment before it worthwhile, so that pair is
    // looked at again. The loop still ends, since every merge removes a segment.
    if (i > 0) --i;
  }
  // The data bits.
  int pos = 0;
  for (int s = 0; s < m_segmentCount; ++s) {
    const Segment& seg = m_segments[s];
    static const uint32_t kModeBits[4] = {1, 2, 4, 8};
    AppendBits(kModeBits[seg.mode], 4);
    AppendBits(static_cast<uint32_t>(seg.mode == kKanji ? seg.count / 2 : seg.count),
               kCountBits[seg.mode][group]);
    // Segments cover the text in order without gaps, so pos is enough to find each one's bytes.
    // The bytes are read by the segment's final mode, which may differ from the one they were
    // first given: digits can be packed as alphanumeric and Kanji pairs as 8-bit.
    const unsigned char* p = bytes + pos;
    switch (seg.mode) {
      case kNumeric: {
        int k = 0;
        for (; k + 3 <= seg.count; k += 3)
          AppendBits(
              static_cast<uint32_t>((p[k] - '0') * 100 + (p[k + 1] - '0') * 10 + (p[k + 2] - '0')),
              10);
        if (seg.count - k == 2)
          AppendBits(static_cast<uint32_t>((p[k] - '0') * 10 + p[k + 1] - '0'), 7);
        if (seg.count - k == 1) AppendBits(static_cast<uint32_t>(p[k] - '0'), 4);
        break;
      }
      case kAlphanumeric: {
        int k = 0;
        for (; k + 2 <= seg.count; k += 2)
          AppendBits(
              static_cast<uint32_t>(AlphanumericValue(p[k]) * 45 + AlphanumericValue(p[k + 1])),
              11);
        if (k < seg.count) AppendBits(static_cast<uint32_t>(AlphanumericValue(p[k])), 6);
        break;
      }
      case kByte:
        for (int k = 0; k < seg.count; ++k) AppendBits(p[k], 8);
        break;
      default:
        for (int k = 0; k + 1 < seg.count; k += 2) {
          // Subtracting the base closes the gap between the two lead-byte ranges, and the
          // multiplication by 0xC0 packs the result into 13 bits. 0x935F becomes 0x121F, then 18 *
          // 192 + 31 = 3487.
          int code = (p[k] << 8) | p[k + 1];
          code -= code >= 0x8140 && code <= 0x9FFC ? 0x8140 : 0xC140;
          AppendBits(static_cast<uint32_t>((code >> 8) * 0xC0 + (code & 0xFF)), 13);
        }
        break;
    }
    pos += seg.count;
  }
  return m_bits >= 0 ? 1 : 0;
}

// Divides the block by the generator polynomial and leaves the remainder in ecc, highest term
// first. For two codewords the generator is x^2 + 3x + 2, held as {3, 2}.
void KvQrEncoder::MakeEccBytes(const unsigned char* block, int dataCount, int eccCount,
                               unsigned char* ecc) {
  const Galois& gf = Field();
  // The generator polynomial (x - a^0)(x - a^1)...(x - a^(n-1)), highest term dropped.
  unsigned char* generator = m_rsWork;
  std::memset(generator, 0, static_cast<size_t>(eccCount));
  generator[eccCount - 1] = 1;
  unsigned char root = 1;
  for (int i = 0; i < eccCount; ++i) {
    for (int j = 0; j < eccCount; ++j) {
      generator[j] = gf.Multiply(generator[j], root);
      // Ascending j matters: entry j + 1 must still hold its value from before this root was
      // multiplied in.
      if (j + 1 < eccCount) generator[j] ^= generator[j + 1];
    }
    root = gf.Multiply(root, 2);
  }
  std::memset(ecc, 0, static_cast<size_t>(eccCount));
  for (int k = 0; k < dataCount; ++k) {
    // One step of the long division: the leading remainder byte and the next data byte give the
    // factor, the remainder shifts up one place, and the generator times the factor is added,
    // which in this field is an XOR.
    const unsigned char factor = block[k] ^ ecc[0];
    std::memmove(ecc, ecc + 1, static_cast<size_t>(eccCount - 1));
    ecc[eccCount - 1] = 0;
    for (int j = 0; j < eccCount; ++j) ecc[j] ^= gf.Multiply(generator[j], factor);
  }
}

void KvQrEncoder::SetFunction(int x, int y, bool dark) {
  // Cell bits: 0x20 marks a function module and 0x10 its dark state; for data modules 0x02 is the
  // raw bit and 0x01 the masked one. IsDark tests 0x11 and so serves both kinds.
  m_matrix[x * kMaxSide + y] = static_cast<unsigned char>(0x20 | (dark ? 0x10 : 0));
}

void KvQrEncoder::DrawFinder(int x, int y) {
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const int xx = x + dx, yy = y + dy;
      // The pattern is drawn 9 by 9 to include the light separator at distance 4, part of which
      // falls outside the symbol at each corner.
      if (xx < 0 || xx >= m_side || yy < 0 || yy >= m_side) continue;
      const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
      const int distance = ax > ay ? ax : ay;
      SetFunction(xx, yy, distance != 2 && distance != 4);
    }
  }
}

void KvQrEncoder::DrawAlignment(int x, int y) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
      SetFunction(x + dx, y + dy, (ax > ay ? ax : ay) != 1);
    }
  }
}

void KvQrEncoder::DrawFunctionPatterns() {
  DrawFinder(3, 3);
  DrawFinder(m_side - 4, 3);
  DrawFinder(3, m_side - 4);
  int positions[7];
  const int count = AlignmentPositions(m_version, positions);
  // Centres that land on a finder are skipped. This has to come before the timing lines: from
  // version 7 some centres lie on row or column 6, and timing modules there would make IsFunction
  // reject them.
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j)
      if (!IsFunction(positions[i], positions[j])) DrawAlignment(positions[i], positions[j]);
  for (int i = 0; i < m_side; ++i) {
    if (!IsFunction(6, i)) SetFunction(6, i, i % 2 == 0);
    if (!IsFunction(i, 6)) SetFunction(i, 6, i % 2 == 0);
  }
  DrawFormatBits(0);  // reserves the areas; written again once the mask is chosen
  if (m_version >= 7) {
    uint32_t rem = static_cast<uint32_t>(m_version);
    // Appends a 12-bit BCH remainder to the 6-bit version number; version 7 gives 0x07C94. The 18
    // bits are drawn twice, mirrored across the diagonal.
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    const uint32_t bits = (static_cast<uint32_t>(m_version) << 12) | rem;
    for (int i = 0; i < 18; ++i) {
      const bool dark = ((bits >> i) & 1) != 0;
      const int a = m_side - 11 + i % 3, b = i / 3;
      SetFunction(a, b, dark);
      SetFunction(b, a, dark);
    }
  }
}

void KvQrEncoder::DrawFormatBits(int mask) {
  const uint32_t levelBits[4] = {1, 0, 3, 2};
  const uint32_t data = (levelBits[m_level] << 3) | static_cast<uint32_t>(mask);
  uint32_t rem = data;
  // Five data bits gain a 10-bit BCH remainder and are then XORed with a fixed pattern. Level
  // index 0 with mask 0 gives data 8, remainder 0x3D6 and final bits 0x77C4.
  for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
  const uint32_t bits = ((data << 10) | rem) ^ 0x5412;
  auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
  for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
  // Index 6 is stepped over here and in the row below, because the timing lines run there. The
  // second copy of the 15 bits is split between the other two finders.
  SetFunction(8, 7, bit(6));
  SetFunction(8, 8, bit(7));
  SetFunction(7, 8, bit(8));
  for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
  for (int i = 0; i < 8; ++i) SetFunction(m_side - 1 - i, 8, bit(i));
  for (int i = 8; i < 15; ++i) SetFunction(8, m_side - 15 + i, bit(i));
  SetFunction(8, m_side - 8, true);  // the dark module
}

void KvQrEncoder::DrawCodewords() {
  int i = 0;
  const int total = m_codewordCount * 8;
  for (int right = m_side - 1; right >= 1; right -= 2) {
    if (right == 6) right = 5;  // the vertical timing column is skipped whole
    for (int vert = 0; vert < m_side; ++vert) {
      for (int j = 0; j < 2; ++j) {
        const int x = right - j;
        // Column pairs alternate in direction, starting upward at the right edge: the side is 4 *
        // version + 17, so right + 1 is one more than a multiple of 4 there. The shift from 6 to 5
        // keeps the alternation.
        const bool upward = ((right + 1) & 2) == 0;
        const int y = upward ? m_side - 1 - vert : vert;
        if (IsFunction(x, y)) continue;
        bool dark = false;
        if (i < total) {
          dark = ((m_codewords[i >> 3] >> (7 - (i & 7))) & 1) != 0;
          ++i;
        }
        // Cells left after the last codeword are the remainder bits. They stay light here but are
        // still masked.
        m_matrix[x * kMaxSide + y] = dark ? 0x02 : 0;
      }
    }
  }
}

void KvQrEncoder::ApplyMask(int mask) {
  for (int x = 0; x < m_side; ++x) {
    for (int y = 0; y < m_side; ++y) {
      unsigned char& cell = m_matrix[x * kMaxSide + y];
      if (cell & 0x20) continue;
      const bool data = (cell & 0x02) != 0;
      // The raw bit is kept and the masked bit recomputed from it, so masks can be applied one
      // after another without undoing the previous one.
      cell =
          static_cast<unsigned char>((cell & 0x02) | ((data != MaskCondition(mask, y, x)) ? 1 : 0));
    }
  }
}

int KvQrEncoder::PenaltyScore() const {
  int score = 0;
  int light = 0;
  // Runs and finder-like patterns, along rows (line = y) and along columns (line = x).
  for (int pass = 0; pass < 2; ++pass) {
    for (int line = 0; line < m_side; ++line) {
      auto dark = [&](int k) { return pass == 0 ? IsDark(k, line) : IsDark(line, k); };
      auto lightOrOutside = [&](int k) { return k < 0 || k >= m_side || !dark(k); };
      int run = 1;
      // Going one past the end closes the last run of the line. A run of 5 scores 3, and each
      // further module adds 1.
      for (int k = 1; k <= m_side; ++k) {
        if (k < m_side && dark(k) == dark(k - 1)) {
          ++run;
          continue;
        }
        if (run >= 5) score += run - 2;
        run = 1;
      }
      static const bool kPattern[7] = {true, false, true, true, true, false, true};
      for (int s = 0; s + 7 <= m_side; ++s) {
        bool matches = true;
        for (int k = 0; k < 7 && matches; ++k) matches = dark(s + k) == kPattern[k];
        if (!matches || !lightOrOutside(s - 1) || !lightOrOutside(s + 7)) continue;
        const bool before = lightOrOutside(s - 2) && lightOrOutside(s - 3) && lightOrOutside(s - 4);
        const bool after = lightOrOutside(s + 8) && lightOrOutside(s + 9) && lightOrOutside(s + 10);
        // A finder-like pattern scores 40 once, even with four light modules on both sides. Places
        // outside the symbol count as light.
        if (before || after) score += 40;
      }
    }
  }
  for (int x = 0; x < m_side; ++x) {
    for (int y = 0; y < m_side; ++y) {
      if (!IsDark(x, y)) ++light;
      if (x + 1 < m_side && y + 1 < m_side) {
        const bool d = IsDark(x, y);
        if (IsDark(x + 1, y) == d && IsDark(x, y + 1) == d && IsDark(x + 1, y + 1) == d) score += 3;
      }
    }
  }
  // Every full 5 percent away from an even balance costs 10: 43 percent light is 7 off and adds
  // 10.
  const int percent = light * 100 / (m_side * m_side);
  const int off = percent > 50 ? percent - 50 : 50 - percent;
  return score + 10 * (off / 5);
}

int KvQrEncoder::EncodeText(const char* text, int length) {
  // Resetting these first means a failed call leaves version and side at 0 rather than at the
  // values of an earlier symbol.
  m_level = 0;
  m_mask = -1;
  m_version = 0;
  m_side = 0;
  if (text == nullptr) return 0;
  if (length < 1) length = static_cast<int>(std::strlen(text));
  if (length < 1) return 0;
  int chosen = 0;
  for (int group = 0; group < 3 && chosen == 0; ++group) {
    if (BuildSegments(text, length, group) == 0) continue;
    const int needed = (m_bits + 7) / 8;
    for (int v = kFirstVersion[group]; v <= kLastVersion[group]; ++v) {
      if (DataCodewords(v) >= needed) {
        chosen = v;
        break;
      }
    }
  }
  if (chosen == 0) return 0;
  m_version = chosen;
  m_side = chosen * 4 + 17;
  // Terminator, byte boundary and pad bytes.
  const int capacity = DataCodewords(chosen) * 8;
  // Capacity is a whole number of bytes, so neither the terminator nor the alignment can pass it.
  // "12345" takes 31 bits in version 1; the terminator makes 35, alignment 40, and 14 pad bytes
  // fill the 152.
  const int free = capacity - m_bits;
  if (free > 4)
    AppendBits(0, 4);
  else if (free > 0)
    AppendBits(0, free);
  if (m_bits % 8 != 0) AppendBits(0, 8 - m_bits % 8);
  for (bool first = true; m_bits < capacity; first = !first) AppendBits(first ? 0xEC : 0x11, 8);

  // Blocks with their error correction, interleaved.
  const int blocks = kBlocks[chosen - 1];
  const int ecc = kEccPerBlock[chosen - 1];
  const int total = TotalCodewords(chosen);
  // When the codewords don't divide evenly, the later blocks each hold one more data codeword.
  // Version 10 has 346 in 4 blocks: two blocks with 68 data codewords, then two with 69, each with
  // 18 for error correction.
  const int shortTotal = total / blocks;
  const int shortBlocks = blocks - total % blocks;
  const int shortData = shortTotal - ecc;
  // Each block's error-correction codewords once (at most 25 blocks of 30).
  unsigned char eccBytes[25 * 30];
  for (int b = 0, offset = 0; b < blocks; ++b) {
    const int dataLength = shortData + (b < shortBlocks ? 0 : 1);
    MakeEccBytes(m_data + offset, dataLength, ecc, eccBytes + b * ecc);
    offset += dataLength;
  }
  m_codewordCount = 0;
  // Takes one codeword from each block in turn. The extra round at k == shortData is for the
  // longer blocks, as the short ones have run out.
  for (int k = 0; k <= shortData; ++k) {
    int offset = 0;
    for (int b = 0; b < blocks; ++b) {
      const int dataLength = shortData + (b < shortBlocks ? 0 : 1);
      if (k < dataLength) m_codewords[m_codewordCount++] = m_data[offset + k];
      offset += dataLength;
    }
  }
  for (int k = 0; k < ecc; ++k)
    for (int b = 0; b < blocks; ++b) m_codewords[m_codewordCount++] = eccBytes[b * ecc + k];
  m_codewordCount = total;

  // Clears the function marks of any earlier symbol, which would otherwise make the drawing steps
  // skip cells.
  std::memset(m_matrix, 0, sizeof m_matrix);
  DrawFunctionPatterns();
  DrawCodewords();
  int best = 0, bestScore = -1;
  for (int mask = 0; mask < 8; ++mask) {
    ApplyMask(mask);
    DrawFormatBits(mask);
    const int score = PenaltyScore();
    // The strict comparison keeps the lowest-numbered mask on a tie. The format bits are redrawn
    // for each trial because they count towards the penalty.
    if (bestScore < 0 || score < bestScore) {
      best = mask;
      bestScore = score;
    }
  }
  m_mask = best;
  // The matrix still carries mask 7 from the last trial, so the winner and its format bits are
  // applied again.
  ApplyMask(best);
  DrawFormatBits(best);
  // Reduces each cell to the 1 or 0 that module() and matrix() hand out. The function marks are
  // gone after this, so no drawing or masking step may follow without a fresh start.
  for (unsigned char& cell : m_matrix) cell = (cell & 0x11) != 0 ? 1 : 0;
  return 1;
}

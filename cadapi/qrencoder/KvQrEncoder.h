#pragma once
// QR Code (Model 2) symbols at error-correction level L, made from a byte string: the text is
// cut into numeric, alphanumeric, 8-bit and (for Shift-JIS text only) Kanji segments, the
// smallest version that holds it is taken, and the mask with the lowest penalty is chosen.
// Every buffer is a member of fixed size, so an encoding allocates nothing; the object is
// large (about 70 KB) and is meant to live on the caller's stack for one encoding.
#include <cstdint>

class KvQrEncoder {
 public:
  static constexpr int kMaxSide = 177;
  // The most characters a symbol holds (digits at version 40-L); longer texts are refused.
  static constexpr int kMaxText = 7089;
  static constexpr int kMaxDataBytes = 2956;
  static constexpr int kMaxCodewords = 3706;

  enum Mode : uint8_t { kNumeric = 0, kAlphanumeric = 1, kByte = 2, kKanji = 3 };

  // Encodes `length` bytes of `text` (a length below 1: the text ends at its zero). Byte
  // pairs become Kanji only when `codePage` is 932 (Shift-JIS); text of any other code page,
  // UTF-8 and GBK among them, goes as 8-bit bytes so that readers get the bytes back. 1 when a
  // symbol was made (Side and Module are then valid), 0 for empty text or text that does not
  // fit version 40-L.
  int EncodeText(const char* text, int length, int codePage = 0);

  int Side() const { return m_side; }
  int Version() const { return m_version; }
  int Mask() const { return m_mask; }
  // Whether the module in column x, row y (row 0 at the top) is dark; false outside.
  bool Module(int x, int y) const {
    return x >= 0 && y >= 0 && x < m_side && y < m_side && m_matrix[x * kMaxSide + y] != 0;
  }
  const uint8_t* Matrix() const { return m_matrix; }
  // The same in the lower-case spelling: the level (always 0, L), version, mask and side, and
  // module (x, y) as 1 dark or 0 light.
  int level() const { return m_level; }
  int version() const { return m_version; }
  int mask() const { return m_mask; }
  int side() const { return m_side; }
  unsigned char module(int x, int y) const { return Module(x, y) ? 1 : 0; }
  const unsigned char* matrix() const { return m_matrix; }

  // Segments the text with the count-indicator lengths of one group of versions (0: 1-9,
  // 1: 10-26, 2: 27-40) and writes the data bits; 0 when they overflow the buffer or a
  // segment's count does not fit its indicator.
  int BuildSegments(const uint8_t* text, int length, int group);
  int SegmentCount() const { return m_segmentCount; }
  Mode SegmentMode(int i) const { return static_cast<Mode>(m_segments[i].mode); }
  int SegmentLength(int i) const { return m_segments[i].count; }
  // Bits used, or -1 after an overflow.
  int DataBits() const { return m_bitCount; }

 private:
  struct Segment {
    uint8_t mode;
    uint16_t count;  // bytes of text
  };

  static int SegmentBits(int mode, int count, int group);
  void AppendBits(uint32_t value, int width);
  void MergeSegments(int at);
  void MakeEccBytes(const uint8_t* block, int dataCount, int eccCount, uint8_t* ecc);
  void DrawFunctionPatterns();
  void DrawFinder(int x, int y);
  void DrawAlignment(int x, int y);
  void DrawCodewords();
  void ApplyMask(int mask);
  void DrawFormatBits(int mask);
  int PenaltyScore() const;
  void SetFunction(int x, int y, bool dark);
  uint8_t& At(int x, int y) { return m_matrix[x * kMaxSide + y]; }
  uint8_t At(int x, int y) const { return m_matrix[x * kMaxSide + y]; }

  int m_level = 0;
  int m_version = 0;
  int m_mask = -1;
  int m_side = 0;
  bool m_kanjiInput = false;
  uint8_t m_matrix[kMaxSide * kMaxSide] = {};
  // The first cut makes at most one segment a byte, and longer texts are refused.
  Segment m_segments[kMaxText] = {};
  int m_segmentCount = 0;
  uint8_t m_data[kMaxDataBytes] = {};
  int m_bitCount = 0;
  uint8_t m_codewords[kMaxCodewords] = {};
  int m_codewordCount = 0;
  uint8_t m_rsWork[256] = {};
};

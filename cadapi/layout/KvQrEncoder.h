#pragma once
// QR Code (Model 2) symbols: the data split into numeric, alphanumeric, 8-bit and Kanji
// segments, the smallest version that holds it at error-correction level L, Reed-Solomon
// codewords, the function patterns, the codewords in the module matrix and the data mask of
// the lowest penalty. One object per encoding, on the caller's stack; nothing is allocated.
#include <cstdint>

class KvQrEncoder {
 public:
  static constexpr int kMaxSide = 177;
  static constexpr int kMaxDataBytes = 2956;
  static constexpr int kMaxCodewords = 3706;

  // Encodes the bytes (zero-terminated when `length` is below 1); 1 when a symbol was made
  // (side and matrix valid), 0 for empty data or data that no version holds.
  int EncodeText(const char* text, int length);
  // Segments the text for one group of count-indicator lengths (0: versions 1-9, 1: 10-26,
  // 2: 27-40) and writes the data bits; 0 when they overflow the buffer.
  int BuildSegments(const char* text, int length, int group);

  int level() const { return m_level; }
  int version() const { return m_version; }
  int mask() const { return m_mask; }
  int side() const { return m_side; }
  // The module in column x and row y (row 0 at the top): 1 dark, 0 light. The matrix keeps
  // column after column, 177 bytes each.
  unsigned char module(int x, int y) const { return m_matrix[x * kMaxSide + y]; }
  const unsigned char* matrix() const { return m_matrix; }

 private:
  enum Mode : uint8_t { kNumeric = 0, kAlphanumeric = 1, kByte = 2, kKanji = 3 };
  struct Segment {
    uint8_t mode;
    int32_t count;  // bytes
  };

  static int SegmentBits(int mode, int count, int group);
  void AppendBits(uint32_t value, int width);
  void MakeEccBytes(const unsigned char* block, int dataCount, int eccCount, unsigned char* ecc);
  void DrawFunctionPatterns();
  void DrawFinder(int x, int y);
  void DrawAlignment(int x, int y);
  void DrawCodewords();
  void ApplyMask(int mask);
  void DrawFormatBits(int mask);
  int PenaltyScore() const;
  void SetFunction(int x, int y, bool dark);
  bool IsFunction(int x, int y) const { return (m_matrix[x * kMaxSide + y] & 0x20) != 0; }
  bool IsDark(int x, int y) const { return (m_matrix[x * kMaxSide + y] & 0x11) != 0; }
  void EraseSegment(int index);

  int m_level = 0;
  int m_version = 0;
  int m_mask = -1;
  int m_side = 0;
  unsigned char m_matrix[kMaxSide * kMaxSide];
  Segment m_segments[kMaxDataBytes];
  int m_segmentCount = 0;
  unsigned char m_data[kMaxDataBytes];
  int m_bits = 0;
  unsigned char m_codewords[kMaxCodewords];
  int m_codewordCount = 0;
  unsigned char m_rsWork[153];
};

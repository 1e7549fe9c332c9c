#pragma once
// Self-made SHX fonts for the text tests, written into a scratch folder that becomes the
// kernel's font folder while a test runs, and loaded through the kernel's font manager.
#include <cstdint>
#include <string>

#include "kernel/fonts/tests/ShxFontWriter.h"

namespace texttest {

// Font ids of the kernel's manager for the fonts written by TextFonts.
struct FontIds {
  int64_t text = 0;    // "ktext.shx": a 1.0 shape font
  int64_t big = 0;     // "kbig.shx": a big font
  int64_t shapes = 0;  // "kshape.shx": a shape file with shapes 1 and 2
};

// Writes the fonts, points the kernel at them and loads them. Shapes of the text font:
// 'H' one stroke along the base line, advance 4 pen units; 'I' one stroke up the left edge,
// advance 2; ' ' advance 3 without strokes. Big font: "\xB0\xA1" one stroke to the upper
// right. Shape file: 1 a square, 2 one stroke along x.
class TextFonts {
 public:
  TextFonts();
  ~TextFonts();
  TextFonts(const TextFonts&) = delete;
  TextFonts& operator=(const TextFonts&) = delete;
  const FontIds& Ids() const { return m_ids; }

 private:
  ShxTest::TempFolder m_dir;
  FontIds m_ids;
};

}  // namespace texttest

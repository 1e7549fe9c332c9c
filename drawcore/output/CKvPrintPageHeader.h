#pragma once
// Short text lines a host adds to every printed page: a text, a font face, a height in
// millimetres on the paper and one of six places along the top or bottom edge. The print job
// draws them after the drawing, outside the drawing's clip.
#include <cstdint>
#include <vector>

#include "platform/win/CString.h"

class CDC;

class CKvPrintPageHeader {
 public:
  enum Pos : int32_t {
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
  };

  CKvPrintPageHeader() = default;
  CKvPrintPageHeader(const CKvPrintPageHeader& other) = default;
  CKvPrintPageHeader& operator=(const CKvPrintPageHeader& other) = default;
  virtual ~CKvPrintPageHeader();

  // Another position than the six prints at the bottom, centred.
  void Add(CString text, CString fontName, double size, CKvPrintPageHeader::Pos pos);
  // Every item, in the order added, on the device context: each in a rectangle as wide as its
  // text and `size` millimetres high, one millimetre in from the paper's edge, centred in it on
  // one line with an ellipsis when cut, over a transparent background, in a point font of
  // size · pixelsPerMillimetre tenths of a point made for the device.
  void DoPrint(CDC* dc, double pixelsPerMillimetre);

  int GetCount() const { return static_cast<int>(m_items.size()); }

 private:
  struct Item {
    CString text;
    CString fontName;
    double size = 0.0;
    Pos pos = BottomCenter;
  };
  std::vector<Item> m_items;
};

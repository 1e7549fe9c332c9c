#pragma once
// An off-screen picture: a memory device context with a bitmap of its own selected into it, for
// drawing a view or a part of it before it is copied anywhere.
#include "platform/ui/CDC.h"

class KvBmpDC : public CDC {
 public:
  KvBmpDC() = default;
  // A picture of the rectangle's size for drawing meant for the DC, black when made; none for a
  // rectangle with no area. The DC is not read: every picture has the same pixel format.
  KvBmpDC(const RECT& rect, CDC* dc);
  ~KvBmpDC() override;
  KvBmpDC(const KvBmpDC&) = delete;
  KvBmpDC& operator=(const KvBmpDC&) = delete;

  // A new picture of the size, filled with the colour; the one before goes. False, keeping no
  // picture, for a size that is not positive.
  bool Create(int width, int height, COLORREF fill);
  // The picture and its size; null and 0 without one.
  CBitmap* GetBitmap() { return m_hasBitmap ? &m_bitmap : nullptr; }
  int Width() const { return m_hasBitmap ? m_bitmap.Width() : 0; }
  int Height() const { return m_hasBitmap ? m_bitmap.Height() : 0; }
  // The whole picture in one colour; nothing without a picture.
  void FillSolidColor(COLORREF color);
  // The whole picture into the DC at (0, 0); false without a picture or a DC.
  bool CopyToDc(CDC* dc);

 private:
  void Drop();

  CBitmap m_bitmap;
  bool m_hasBitmap = false;
};

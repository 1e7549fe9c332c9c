#include "kernel/desktop/KvBmpDC.h"

KvBmpDC::KvBmpDC(const RECT& rect, CDC* /*dc*/) {
  // A picture starts black, as a new compatible bitmap does.
  Create(rect.right - rect.left, rect.bottom - rect.top, RGB(0, 0, 0));
}

KvBmpDC::~KvBmpDC() { Drop(); }

void KvBmpDC::FillSolidColor(COLORREF color) {
  if (m_hasBitmap) FillSolidRect(0, 0, Width(), Height(), color);
}

bool KvBmpDC::CopyToDc(CDC* dc) {
  if (!m_hasBitmap || dc == nullptr) return false;
  return dc->BitBlt(0, 0, Width(), Height(), this, 0, 0, SRCCOPY) != FALSE;
}

bool KvBmpDC::Create(int width, int height, COLORREF fill) {
  Drop();
  if (width <= 0 || height <= 0) return false;
  if (!CreateCompatibleDC(nullptr) || !m_bitmap.CreateCompatibleBitmap(this, width, height)) {
    DeleteDC();
    return false;
  }
  SelectObject(&m_bitmap);
  m_hasBitmap = true;
  FillSolidRect(0, 0, width, height, fill);
  return true;
}

void KvBmpDC::Drop() {
  // The context lets go of the picture before the picture goes.
  DeleteDC();
  m_bitmap.DeleteObject();
  m_hasBitmap = false;
}

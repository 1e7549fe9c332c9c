#include "kernel/desktop/KvBmpDC.h"

KvBmpDC::~KvBmpDC() { Drop(); }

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

/*
 * Asks the registered reactors to paint a background and keeps the result under a key of the view
 * it was made for. Draw copies the kept picture when the key matches; otherwise it repaints,
 * stores the new key and passes the picture to the moving buffer. That buffer is not owned here:
 * whichever of the two goes first clears the other's pointer to it.
 */
#include "drawcore/output/CKvCDCBackGroud.h"

#include "drawcore/output/CKvCDCBackGroudMoveViewingBuffer.h"
#include "kernel/desktop/KvCursorDrawManager.h"

CKvCDCBackGroud::~CKvCDCBackGroud() {
  if (m_moving != nullptr) m_moving->ForgetOwner();
}

// The null test is needed because ClearCache drops the picture but leaves m_key at its old value.
bool CKvCDCBackGroud::IsCached(const Key& key) const {
  return m_cached != nullptr && key.display == m_key.display &&
         key.background == m_key.background && key.twist == m_key.twist &&
         key.corner1.isEqualTo(m_key.corner1) && key.corner2.isEqualTo(m_key.corner2) &&
         key.topLeft == m_key.topLeft && key.bottomRight == m_key.bottomRight;
}

void CKvCDCBackGroud::EmptyMovingBuffer() {
  if (m_moving != nullptr) m_moving->SetBmpDC(QyGePoint2d(0, 0), nullptr);
}

void CKvCDCBackGroud::ClearCache() {
  m_cached.reset();
  EmptyMovingBuffer();
}

int CKvCDCBackGroud::Draw(KvDisplay* display, CDC* picture, COLORREF background,
                          const QyGePoint3d& corner1, const QyGePoint3d& corner2,
                          const CPoint& topLeft, const CPoint& bottomRight, double twist) {
  CBitmap* bitmap = picture != nullptr ? picture->GetCurrentBitmap() : nullptr;
  if (bitmap == nullptr) return 0;
  const Key key{display, background, twist, corner1, corner2, topLeft, bottomRight};
  const int width = bitmap->Width();
  const int height = bitmap->Height();
  if (IsCached(key)) {
    picture->BitBlt(0, 0, width, height, m_cached.get(), 0, 0, SRCCOPY);
    return 1;
  }
  m_cached = std::make_unique<KvBmpDC>();
  m_cached->Create(width, height, background);
  int painted = 0;
  Walk([&](KvDrawBackGroundReactor* reactor) {
    // The reactors paint in turn on the same picture, and one non-zero result is enough to count
    // it as painted.
    if (reactor->Draw(m_cached.get(), m_control, background, corner1, corner2, topLeft, bottomRight,
                      twist, m_panRunning) != 0)
      painted = 1;
  });
  if (painted == 0) {
    // The unpainted picture is dropped, so the next call asks the reactors again instead of
    // finding a match.
    ClearCache();
    return 0;
  }
  picture->BitBlt(0, 0, width, height, m_cached.get(), 0, 0, SRCCOPY);
  m_key = key;
  if (m_moving != nullptr) {
    QyGePoint3d cursor(0, 0, 0);
    if (display == nullptr || !KvCursorDrawManager::GetCursorPosDocCoord(display, cursor))
      cursor = QyGePoint3d(0, 0, 0);
    m_moving->SetBmpDC(QyGePoint2d(cursor.x, cursor.y), m_cached.get());
  }
  return 1;
}

#include "platform/ui/CMFCButton.h"

#include "platform/ui/CDC.h"

IMPLEMENT_DYNCREATE(CMFCButton, CWnd)

CMFCButton::~CMFCButton() { ReleaseImages(); }

void CMFCButton::ReleaseImages() {
  if (m_autoDestroy) {
    // The same picture may serve several looks: each is deleted once.
    if (m_hot == m_image) m_hot = nullptr;
    if (m_disabled == m_image || m_disabled == m_hot) m_disabled = nullptr;
    delete m_image;
    delete m_hot;
    delete m_disabled;
  }
  m_image = m_hot = m_disabled = nullptr;
}

void CMFCButton::SetImage(CBitmap* image, bool autoDestroy, CBitmap* hot, BOOL map3dColors,
                          CBitmap* disabled) {
  ReleaseImages();
  m_image = image;
  m_hot = hot;
  m_disabled = disabled;
  m_autoDestroy = autoDestroy;
  m_map3dColors = map3dColors;
  Invalidate();
}

// The composite's answer for the custom background, which only the desktop family's viewports
// carry: the active child's.
#include "cadapi/layout/KvLayoutViewport.h"

QyDbObjectId KvLayoutViewportComposite::CustomBackgroundId() {
  return m_active != nullptr ? m_active->CustomBackgroundId() : QyDbObjectId();
}

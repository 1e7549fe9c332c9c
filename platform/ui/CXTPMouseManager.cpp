#include "platform/ui/CXTPMouseManager.h"

#include "platform/ui/UiPopupMenuWindow.h"

bool CXTPMouseManager::IsTracking() const { return UiPopupMenuWindow::OpenCount() > 0; }

void CXTPMouseManager::SendTrackLost() { UiPopupMenuWindow::DismissAll(); }

CXTPMouseManager* XTPMouseManager() {
  thread_local CXTPMouseManager manager;
  return &manager;
}

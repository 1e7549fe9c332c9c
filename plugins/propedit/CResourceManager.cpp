/*
 * Keeps one heap bitmap in a process-wide manager: loading fills a new CBitmap and passes it to
 * the setter, which takes ownership and deletes the one held before.
 */
#include "plugins/propedit/CResourceManager.h"

#include "platform/ui/CDC.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace KvPropEdit {

CResourceManager& CResourceManager::Get() {
  static CResourceManager manager;
  return manager;
}

CResourceManager::~CResourceManager() { delete m_bitmap; }

void CResourceManager::SetBitmap(CBitmap* bitmap) {
  // Setting the bitmap already held must do nothing, or it would be deleted and then kept as a
  // dangling pointer.
  if (bitmap == m_bitmap) return;
  delete m_bitmap;
  m_bitmap = bitmap;
}

void CResourceManager::LoadPickBitmap() {
  auto* bitmap = new CBitmap;
  bool loaded = false;
  UiImage found;
  if (UiFindBitmapResource(AfxGetResourceHandle(), kPickBitmapId, &found))
    loaded = bitmap->LoadBitmap(kPickBitmapId) != FALSE;
  if (!loaded) loaded = bitmap->LoadBitmap(kPickBitmapId) != FALSE;
  if (!loaded) {
    delete bitmap;
    bitmap = nullptr;
  }
  SetBitmap(bitmap);
}

}  // namespace KvPropEdit

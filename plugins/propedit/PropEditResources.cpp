/*
 * Keeps one bitmap for the whole module in a function-local static, which the three functions
 * share.
 */
#include "plugins/propedit/PropEditResources.h"

#include <memory>

#include "platform/ui/CDC.h"

namespace KvPropEdit {

namespace {
std::unique_ptr<CBitmap>& Loaded() {
  static std::unique_ptr<CBitmap> bitmap;
  return bitmap;
}
}  // namespace

bool LoadButtonBitmap() {
  if (Loaded() != nullptr) return true;
  auto bitmap = std::make_unique<CBitmap>();
  // The bitmap is stored only after a successful load, so a failure leaves none and a later call
  // tries again.
  if (!bitmap->LoadBitmap(kButtonBitmapId)) return false;
  Loaded() = std::move(bitmap);
  return true;
}

void FreeButtonBitmap() { Loaded().reset(); }

CBitmap* ButtonBitmap() { return Loaded().get(); }

}  // namespace KvPropEdit

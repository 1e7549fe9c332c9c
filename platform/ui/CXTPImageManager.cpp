#include "platform/ui/CXTPImageManager.h"

namespace {
// Far larger than any bar icon; a larger size is refused rather than scaled.
constexpr int kMaxIconSide = 256;
}  // namespace

BOOL CXTPImageManager::SetIcon(HICON icon, UINT id, CSize size, XTPImageState state) {
  const UiImage* image = UiIconImage(icon);
  if (image == nullptr) return FALSE;
  return SetIcon(*image, id, size, state);
}

BOOL CXTPImageManager::SetIcon(const UiImage& image, UINT id, CSize size, XTPImageState state) {
  if (!image.IsValid()) return FALSE;
  return Store(nullptr, image, id, size, state);
}

BOOL CXTPImageManager::SetIcon(std::shared_ptr<const UiImage> image, UINT id, CSize size,
                               XTPImageState state) {
  if (image == nullptr || !image->IsValid()) return FALSE;
  const UiImage& picture = *image;
  return Store(std::move(image), picture, id, size, state);
}

BOOL CXTPImageManager::Store(std::shared_ptr<const UiImage> shared, const UiImage& image, UINT id,
                             CSize size, XTPImageState state) {
  const int width = size.cx == 0 && size.cy == 0 ? image.width : size.cx;
  const int height = size.cx == 0 && size.cy == 0 ? image.height : size.cy;
  if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide) return FALSE;
  std::shared_ptr<const UiImage> picture;
  if (width != image.width || height != image.height) {
    picture = std::make_shared<const UiImage>(UiScaleImage(image, width, height));
  } else {
    picture = shared != nullptr ? std::move(shared) : std::make_shared<const UiImage>(image);
  }
  if (!picture->IsValid()) return FALSE;
  auto& widths = m_icons[id];
  auto& slot = widths[width];
  // A new picture for the normal state replaces the icon, states and all: the id now shows
  // something else. Another state only joins the icon.
  if (!slot || state == xtpImageNormal)
    slot = std::make_unique<CXTPImageManagerIcon>(id, width, height);
  slot->SetImage(state, std::move(picture));
  return TRUE;
}

CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT id, int width) const {
  auto it = m_icons.find(id);
  if (it == m_icons.end() || it->second.empty()) return nullptr;
  auto at = it->second.lower_bound(width);
  if (at == it->second.end()) at = std::prev(it->second.end());
  return at->second.get();
}

BOOL CXTPImageManager::RemoveIcon(UINT id) { return m_icons.erase(id) != 0 ? TRUE : FALSE; }

CXTPImageManager* XTPImageManager() {
  static CXTPImageManager manager;
  return &manager;
}

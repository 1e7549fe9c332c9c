#pragma once
// One icon of the kit's image manager: its picture at one width, for the states it was given.
#include <map>
#include <memory>
#include <utility>

#include "platform/ui/UiResources.h"
#include "platform/ui/XTPBarTypes.h"

class CXTPImageManagerIcon {
 public:
  CXTPImageManagerIcon(UINT id, int width, int height)
      : m_id(id), m_width(width), m_height(height) {}

  UINT GetID() const { return m_id; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // The picture of the state; a state without its own picture shows the normal one. Null when
  // the icon has no picture at all.
  const UiImage* GetImage(XTPImageState state = xtpImageNormal) const {
    auto it = m_images.find(state);
    if (it == m_images.end()) it = m_images.find(xtpImageNormal);
    return it != m_images.end() ? it->second.get() : nullptr;
  }
  void SetImage(XTPImageState state, const UiImage& image) {
    m_images[state] = std::make_shared<const UiImage>(image);
  }
  // The picture is kept as it is, shared with its other holders (an image list's image).
  void SetImage(XTPImageState state, std::shared_ptr<const UiImage> image) {
    m_images[state] = std::move(image);
  }

 private:
  UINT m_id;
  int m_width;
  int m_height;
  std::map<XTPImageState, std::shared_ptr<const UiImage>> m_images;
};

#pragma once
// The kit's image manager: icons by command id, one per width, shared by every bar of the
// process (XTPImageManager). The pictures are copies: the caller keeps and destroys its icons.
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/ui/CXTPImageManagerIcon.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/GdiTypes.h"

class CXTPImageManager {
 public:
  CXTPImageManager() = default;
  CXTPImageManager(const CXTPImageManager&) = delete;
  CXTPImageManager& operator=(const CXTPImageManager&) = delete;

  // Registers the icon's picture under the id for the state, at the size (0 x 0: the picture's
  // own size), scaled to it; an icon the id had at that width before is replaced. FALSE for a
  // null icon or a size that is not positive.
  BOOL SetIcon(HICON icon, UINT id, CSize size = CSize(0, 0), XTPImageState state = xtpImageNormal);
  // As SetIcon, from a picture.
  BOOL SetIcon(const UiImage& image, UINT id, CSize size = CSize(0, 0),
               XTPImageState state = xtpImageNormal);
  // As SetIcon, from a picture that never changes: at its own size it is kept shared, not
  // copied (an image list's image, which many ids may show).
  BOOL SetIcon(std::shared_ptr<const UiImage> image, UINT id, CSize size = CSize(0, 0),
               XTPImageState state = xtpImageNormal);
  // The id's icon of the width, else its icon of the nearest larger width, else of the largest
  // width it has; null when the id has no icon.
  CXTPImageManagerIcon* GetImage(UINT id, int width = XTPBarMetrics::kIconSize) const;
  bool HasIcon(UINT id) const { return m_icons.count(id) != 0; }
  // Removes every icon of the id; FALSE when it had none.
  BOOL RemoveIcon(UINT id);
  void RemoveAll() { m_icons.clear(); }
  // How many ids have icons.
  int GetCount() const { return static_cast<int>(m_icons.size()); }

 private:
  // The picture (shared when given so) at the size under the id for the state.
  BOOL Store(std::shared_ptr<const UiImage> shared, const UiImage& image, UINT id, CSize size,
             XTPImageState state);

  // By id in a hash: every button's layout asks for its id's icon.
  std::unordered_map<UINT, std::map<int, std::unique_ptr<CXTPImageManagerIcon>>> m_icons;
};

// The image manager every bar of the process shares.
CXTPImageManager* XTPImageManager();

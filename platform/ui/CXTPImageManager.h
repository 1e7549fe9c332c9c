#pragma once
// The kit's image manager: icons by command id, one per width, shared by every bar of the
// process (XTPImageManager). The pictures are copies: the caller keeps and destroys its icons.
#include <map>
#include <memory>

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
  std::map<UINT, std::map<int, std::unique_ptr<CXTPImageManagerIcon>>> m_icons;
};

// The image manager every bar of the process shares.
CXTPImageManager* XTPImageManager();

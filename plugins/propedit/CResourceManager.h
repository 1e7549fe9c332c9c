#pragma once
// The plug-in's one picture: the point-pick button's bitmap, owned here for the life of the
// process. Without it the coordinate rows' buttons show their text instead.
class CBitmap;

namespace KvPropEdit {

class CResourceManager {
 public:
  static CResourceManager& Get();

  CResourceManager() = default;
  virtual ~CResourceManager();
  CResourceManager(const CResourceManager&) = delete;
  CResourceManager& operator=(const CResourceManager&) = delete;

  // Replaces (and deletes) the bitmap held; null leaves none.
  void SetBitmap(CBitmap* bitmap);
  CBitmap* bitmap() const { return m_bitmap; }

  // Loads bitmap 2012 through the resource search: tried first when the current resources hold
  // it, and once more when that was not tried or failed; after a second failure none is held.
  void LoadPickBitmap();

  static constexpr unsigned kPickBitmapId = 2012;

 private:
  CBitmap* m_bitmap = nullptr;
};

}  // namespace KvPropEdit

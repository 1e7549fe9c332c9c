#pragma once
// The reading context that rebuilds the graph units of entities from a saved drawing into one
// display handle: each unit read is built in the handle's space data, chained behind the
// entity's previous unit and indexed; the textured buffers of the units kept are remembered for
// their texture to be loaded.
#include <cstdint>
#include <set>

#include "kernel/core/KvKernelPlatform.h"
#include "kernel/space/SpaceData.h"

class KvDocBase;
class KvVBOV2F_C4B_T2F;
class KvViewData;

class KvFileContentOption {
 public:
  explicit KvFileContentOption(void* handle);
  // Releases the texture set (not the buffers).
  virtual ~KvFileContentOption();
  KvFileContentOption(const KvFileContentOption&) = delete;
  KvFileContentOption& operator=(const KvFileContentOption&) = delete;

  // Start of a new entity's units.
  void ReInitOpt(long long id);
  // Builds one unit from its saved fields and takes over `data` (the unit's kind object or
  // block-reference record, by the kind in `flags`). When no unit can be built the data is
  // released at once; the caller must not use it afterwards. The textured buffers of a kept
  // graph unit object are remembered for their texture.
  void AddGraphUnit(KvPixel color, unsigned x1, unsigned y1, unsigned x2, unsigned y2, int flags,
                    signed char drawOrder, void* data);
  // Remembers a textured buffer whose texture must be loaded (once).
  void AddNeedLoadTexture(KvVBOV2F_C4B_T2F* buffer);
  // Clears the index array and the texture fields of every remembered buffer.
  void LoadTexture();

  KvDocBase* GetDoc() const { return m_doc; }
  SpaceData* GetSpaceData() const { return m_spaceData; }
  KvViewData* GetViewData() const { return m_viewData; }
  void* getDisplayHandle() const { return m_handle; }
  SpaceData::stuGraphUnit* GetLastGraphUnitData() const { return m_lastUnit; }
  long long GetCurrentId() const { return m_currentId; }
  void setAutoRelease(bool autoRelease) { m_autoRelease = autoRelease; }
  bool IsAutoRelease() const { return m_autoRelease; }
  const std::set<KvVBOV2F_C4B_T2F*>& GetNeedLoadTextures() const { return m_textures; }

 protected:
  // Makes the unit the last one and indexes it when its box lies in the space.
  void AddGraphUnitData(SpaceData::stuGraphUnit* unit);

 private:
  long long m_currentId;
  SpaceData::stuGraphUnit* m_lastUnit;
  void* m_handle;
  KvViewData* m_viewData;
  SpaceData* m_spaceData;
  bool m_autoRelease;
  KvDocBase* m_doc;
  std::set<KvVBOV2F_C4B_T2F*> m_textures;
};

#include "kernel/display/KvFileContentOption.h"

#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/display/KvViewBase.h"

KvFileContentOption::KvFileContentOption(void* handle)
    : m_currentId(0),
      m_lastUnit(nullptr),
      m_handle(handle),
      m_viewData(handle != nullptr ? KvDisplay::ViewData(handle) : nullptr),
      m_spaceData(handle != nullptr ? KvDisplay::TraitsSearchSpace(handle) : nullptr),
      m_autoRelease(false),
      m_doc(nullptr) {
  KvViewBase* view = KvDisplay::TraitsView(handle);
  if (view != nullptr) m_doc = view->GetDoc();
}

KvFileContentOption::~KvFileContentOption() = default;

void KvFileContentOption::ReInitOpt(long long id) {
  m_currentId = id;
  m_lastUnit = nullptr;
}

void KvFileContentOption::AddGraphUnit(KvPixel color, unsigned x1, unsigned y1, unsigned x2,
                                       unsigned y2, int flags, signed char drawOrder, void* data) {
  SpaceData::stuGraphUnit* unit = nullptr;
  if (m_spaceData == nullptr ||
      !m_spaceData->BulidGraphUnit3d(
          drawOrder, unit, x1, y1, 0.0, x2, y2, 0.0, m_currentId, true, m_lastUnit, true,
          flags & static_cast<int>(SpaceData::kDisplayOrderMask), false)) {
    SpaceData::FreePropDataEx(data, flags);
    return;
  }
  // The saved flags may carry the query stamp and the index state of the session that wrote
  // them; both belong to this space data alone.
  unit->flags = static_cast<uint32_t>(flags) & ~(SpaceData::kStampMask | SpaceData::kFlagPublic);
  unit->color = color;
  unit->visible = 1;
  unit->data = data;
  AddGraphUnitData(unit);
  // Only a kept unit's textured buffers await their texture: the buffers of a rejected record
  // are gone by the time the textures load.
  if (SpaceData::KindOf(unit->flags) == SpaceData::kKindGraphUnitObject && data != nullptr) {
    for (KvVBOObject* buffer : static_cast<KvGraphUnitBase*>(data)->GetVboList())
      if (buffer != nullptr &&
          buffer->GetType() == KvVBO::VertexTraits<KvVBO::_kvV2F_C4B_T2F>::kFormat)
        AddNeedLoadTexture(static_cast<KvVBOV2F_C4B_T2F*>(buffer));
  }
}

void KvFileContentOption::AddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  m_lastUnit = unit;
  if (m_spaceData != nullptr && unit != nullptr) m_spaceData->AddGraphUnit(unit, false);
}

void KvFileContentOption::AddNeedLoadTexture(KvVBOV2F_C4B_T2F* buffer) {
  if (buffer != nullptr) m_textures.insert(buffer);
}

void KvFileContentOption::LoadTexture() {
  for (KvVBOV2F_C4B_T2F* buffer : m_textures) buffer->ClearTexture();
}

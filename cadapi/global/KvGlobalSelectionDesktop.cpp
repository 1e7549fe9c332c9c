// The selection functions only the desktop family has: the active document's prompt callbacks and
// the kernel's fast selection on a display.
#include "cadapi/global/KvGlobalSelection.h"

#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"

namespace Kv {

int qyedSSGetHighlightFunPtr(bool (*callback)(QyDbEntity* entity, bool on, void* data),
                             void* data) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (document == nullptr) return KvRb::kError;
  document->PendingInputOptions().highlightCallback = callback;
  document->PendingInputOptions().highlightData = data;
  return KvRb::kNormal;
}

int qyedSSSetKwordCallbackPtr(resbuf* (*callback)(const TCHAR* keyword)) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (document == nullptr) return KvRb::kError;
  document->PendingInputOptions().keywordCallback = callback;
  return KvRb::kNormal;
}

bool SelectEnt(double x1, double y1, double x2, double y2, QyArray<QyDbObjectId>& ids,
               SpaceData::GetFlag kind, void* display) {
  SpaceDataForGet* found = KvDisplay::GetFastSelectData(x1, y1, x2, y2, display, kind, true);
  ids.setLogicalLength(0);
  // Gathered first and stored once: a window may take a whole drawing.
  std::vector<QyDbObjectId> taken;
  for (SpaceData::stuGraphUnit* unit = found != nullptr ? found->Data() : nullptr; unit != nullptr;
       unit = unit->resultNext) {
    QyDbObjectId id;
    id.setFromOldId(unit->id);
    taken.push_back(id);
  }
  ids.append(taken.data(), static_cast<int32_t>(taken.size()));
  delete found;
  return ids.length() != 0;
}

}  // namespace Kv

/*
 * Describes the layout folder to the start-up: the classes to register, a callback that sets their
 * flags, and, outside the server family, a database build service.
 */
#include "cadapi/layout/KvLayoutSlice.h"

#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

namespace {

const KvClassRow kLayoutClasses[] = {
    {&QyDbViewport::rxInit, 62, _T("VIEWPORT"), _T("视口")},
    {&QyDbLayoutBackground::rxInit, 63, _T("LAYOUTBACKGROUND")},
    {&QyDbCustomBackground::Register, 64, _T("CUSTOMBACKGROUND")},
};

// Needs the class descriptors, so it has to run after the rows above are registered.
void ClassesRegistered() {
  QyDbViewport::desc()->setUpgrade(true);
  // The sheet and the custom background are drawn behind a layout's entities.
  QyDbLayoutBackground::desc()->setBackgroundEntity(true);
  QyDbCustomBackground::desc()->setBackgroundEntity(true);
}

}  // namespace

KvStartSlice KvLayoutSlice() {
  KvStartSlice slice{.classes = kLayoutClasses, .classesRegistered = &ClassesRegistered};
  if constexpr (!kv::kServerFamily) {
    // The slice keeps only a pointer, so the service is static to outlive this call.
    static KvLayoutDatabaseBuild databaseBuild;
    slice.services.databaseBuild = &databaseBuild;
  }
  return slice;
}

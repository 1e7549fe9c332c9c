#include "web/webscene/RqDoInternal.h"

#include "cadapi/runtime/RqDisplayManager.h"
#include "server/drawcore/KvDraw.h"
#include "web/webentity/RqDbEntities.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebSketch.h"
#include "web/webscene/RqDrawDisplay.h"

namespace Rq {

void DoInternal(bool) {
  KvDraw::InitKvDraw(true, nullptr, nullptr, nullptr, nullptr);
  RqDisplayManager::init(true, [] { return new RqDisplayManagerImp(); });
  Rq::InitRqEntity();
  // Registered once; the web entity classes take the numbers 200 to 208.
  RqBackgroundEntity::rxInit(_T(""), 400, nullptr);
  KvDraw::createServer();
  // The delegate and the sketch take the drawing server in their constructors.
  KvDrawAppDelegate::init(true, {});
  KvWebSketch::init(true, {});
  KvWebBackground::init(true, {});
}

void UnInit() {
  KvDraw::UnInitKvDraw();
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(false, {});
}

}  // namespace Rq

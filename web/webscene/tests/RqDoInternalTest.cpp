// The host's first and last calls: what Rq::DoInternal starts and makes, that a second call
// makes nothing new, and that Rq::UnInit leaves no object of the back end's code for the CAD
// runtime to destroy after the back end may have been unloaded. CTest runs every case in a
// process of its own.
#include <gtest/gtest.h>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/webentity/RqDbEntities.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebSketch.h"
#include "web/webscene/RqDoInternal.h"
#include "web/webscene/RqDrawDisplay.h"

namespace {

// The background keeps the shut server's database, so it goes with the others: a later start in
// the same process makes a new one.
void DestroyTheBackEndsSingletons() {
  KvWebBackground::destroyInstance();
  KvWebSketch::destroyInstance();
  KvDrawAppDelegate::destroyInstance();
}

TEST(RqDoInternal, StartsTheSystemAndMakesTheServerFirstThenTheObjectsThatReadIt) {
  ASSERT_EQ(KvDraw::getServer(), nullptr);
  Rq::DoInternal(true);
  KvDrawServer* server = KvDraw::getServer();
  ASSERT_NE(server, nullptr);
  EXPECT_NE(server->getOcx(), nullptr);
  EXPECT_NE(server->getBackgroundOcx(), nullptr);
  EXPECT_NE(dynamic_cast<RqDisplayManagerImp*>(RqDisplayManager::getInstance()), nullptr);
  EXPECT_EQ(KvDrawAppDelegate::getInstance()->getServer(), server);
  EXPECT_EQ(KvWebSketch::getInstance()->getOcx(), server->getOcx());
  EXPECT_EQ(KvWebSketch::getInstance()->getDatabase(), server->getDatabase());

  // The web entity classes and the background entity's, under the 3-D entity.
  QyRxClass* background = Kv::ClassDictionaryAt(CString(_T("RqBackgroundEntity")));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background, RqBackgroundEntity::desc());
  EXPECT_EQ(background->GetParent(), RqDb3dEntity::desc());
  EXPECT_EQ(background->GetFileId(), 400);
  EXPECT_NE(RqDb3dEntity::desc(), nullptr);

  // A second start makes nothing new and keeps every instance.
  RqDisplayManager* manager = RqDisplayManager::getInstance();
  KvDrawAppDelegate* delegate = KvDrawAppDelegate::getInstance();
  KvWebSketch* sketch = KvWebSketch::getInstance();
  Rq::DoInternal(false);
  EXPECT_EQ(KvDraw::getServer(), server);
  EXPECT_EQ(RqDisplayManager::getInstance(), manager);
  EXPECT_EQ(KvDrawAppDelegate::getInstance(), delegate);
  EXPECT_EQ(KvWebSketch::getInstance(), sketch);
  EXPECT_EQ(RqBackgroundEntity::desc(), background);

  Rq::UnInit();
  DestroyTheBackEndsSingletons();
}

TEST(RqDoInternal, UnInitShutsTheSystemAndTakesBackTheDisplayManagerAndItsFactory) {
  Rq::DoInternal(true);
  ASSERT_NE(dynamic_cast<RqDisplayManagerImp*>(RqDisplayManager::getInstance()), nullptr);
  Rq::UnInit();
  EXPECT_EQ(KvDraw::getServer(), nullptr);
  // What the runtime would make now is its own plain manager: the back end's instance is gone
  // and so is the factory that would make another.
  RqDisplayManager* after = RqDisplayManager::getInstance();
  EXPECT_EQ(dynamic_cast<RqDisplayManagerImp*>(after), nullptr);
  RqDisplayManager::destroyInstance();
  DestroyTheBackEndsSingletons();
}

}  // namespace

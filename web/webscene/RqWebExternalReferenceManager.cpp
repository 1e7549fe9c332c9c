/*
 * Looks up stored drawing contents by a key the caller chooses, and reads the file the first time
 * a key is asked for. Both getContent overloads try the map first and differ only in where the
 * file name comes from; load then turns the name into a path, reads the file and records the
 * outcome. The single instance lives in the state object below, and the map in that instance owns
 * the contents, so the pointers handed out hold until destroyInstance.
 */
#include "web/webscene/RqWebExternalReferenceManager.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "server/drawcore/KvDraw.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/RqSingleton.h"

namespace {
RqSingletonState<RqWebExternalReferenceManager> g_manager;
}  // namespace

RqWebExternalReferenceManager::~RqWebExternalReferenceManager() {
  // Failed loads are null entries here, and deleting a null pointer does nothing.
  for (auto& entry : contents) delete entry.second;
}

RqWebExternalReferenceManager* RqWebExternalReferenceManager::getInstance() {
  return g_manager.getInstance([] { return new RqWebExternalReferenceManager(); },
                               &RqWebExternalReferenceManager::destroyInstance);
}

void RqWebExternalReferenceManager::destroyInstance() {
  g_manager.destroyInstance([](RqWebExternalReferenceManager* manager) { delete manager; });
}

void RqWebExternalReferenceManager::webGlFileName(KvStringA& path) {
  KvStringA folder;
  KvStringA title;
  KvStringA extension;
  KvDraw::SplitPath(path, folder, title, extension);
  // Folder and extension are dropped: a path whose title is "plan" gives "plan.dwg.kvb.wg".
  const KvStringA name = title + ".dwg.kvb.wg";
  path = KvWebData::getInstance()->getFileFullPath(name);
}

KvWebGlFileContentImp* RqWebExternalReferenceManager::getContent(QyDbDatabase* database,
                                                                 uint64_t blockHandle,
                                                                 uint64_t key) {
  // The key alone decides: on a hit the database and the handle are not looked at.
  const auto found = contents.find(key);
  if (found != contents.end()) return found->second;
  QyDbObjectId id;
  // The handle goes over as low and high halves: 0x100000002 is passed as 2 and 1.
  if (database != nullptr)
    database->getAcDbObjectId(id, false,
                              QyDbHandle(uint32_t(blockHandle), uint32_t(blockHandle >> 32)));
  const KvStringA fileName = KvWebBackground::getExternalReferenceFileName(id);
  // Returns before load, so no entry is made: the key uses up no index, and a later call looks for
  // the name again.
  if (fileName.empty()) return nullptr;
  return load(fileName, key);
}

KvWebGlFileContentImp* RqWebExternalReferenceManager::getContent(KvStringA fileName, uint64_t key) {
  const auto found = contents.find(key);
  if (found != contents.end()) return found->second;
  if (fileName.empty()) return nullptr;
  return load(fileName, key);
}

KvWebGlFileContentImp* RqWebExternalReferenceManager::load(const KvStringA& fileName,
                                                           uint64_t key) {
  // webGlFileName rewrites its argument, hence the copy.
  KvStringA path = fileName;
  webGlFileName(path);
  KvWebGlFileContentImp* content =
      path.empty() ? nullptr : KvWebGlFileDataManager::getInstance()->readWebGlFile(path.c_str());
  // The entry goes in before the size is read: with two entries held, the new content gets 3. Both
  // callers have checked that the key is absent; emplace would not replace an existing entry.
  contents.emplace(key, content);
  if (content != nullptr) {
    content->databaseIndex = uint32_t(contents.size());
    content->renumberDatabaseIndex();
  }
  return content;
}

#pragma once
// The contents of the external drawings a background inserts, each read once from the WebGL
// file that was written beside it and found again through the web data's search paths by its
// title alone. Every content loaded gets a database index of its own (the background keeps 0):
// the number of entries the cache holds once it is in, failed loads counted, so the first
// external drawing is 1, the next 2. A failed load is kept as a null entry and never retried.
#include <cstdint>
#include <map>

#include "platform/win/KvStringA.h"

class KvWebGlFileContentImp;
class QyDbDatabase;

class RqWebExternalReferenceManager {
 public:
  RqWebExternalReferenceManager() = default;
  RqWebExternalReferenceManager(const RqWebExternalReferenceManager&) = delete;
  RqWebExternalReferenceManager& operator=(const RqWebExternalReferenceManager&) = delete;
  virtual ~RqWebExternalReferenceManager();

  static RqWebExternalReferenceManager* getInstance();
  static void destroyInstance();

  // The content of the external drawing the block of `blockHandle` in `database` names.
  KvWebGlFileContentImp* getContent(QyDbDatabase* database, uint64_t blockHandle, uint64_t key);
  // The content of an external drawing by the path its block definition stores.
  KvWebGlFileContentImp* getContent(KvStringA fileName, uint64_t key);
  // "title.dwg.kvb.wg" of the drawing's title, resolved through the web data's search paths
  // (empty when the web data refuses the name).
  static void webGlFileName(KvStringA& path);

  std::map<uint64_t, KvWebGlFileContentImp*> contents;

 private:
  KvWebGlFileContentImp* load(const KvStringA& fileName, uint64_t key);
};

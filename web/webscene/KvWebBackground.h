#pragma once
// The read-only base drawing under the user's sketch, opened in the drawing server's
// background control. Here: how the background finds the external drawings it inserts.
#include <list>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/KvStringA.h"
#include "web/webscene/RqWebSocketSendBlob.h"

class KvOcxObject;
class QyDbDatabase;

class KvWebBackground {
 public:
  KvWebBackground(KvOcxObject* ocx, QyDbDatabase* database)
      : backgroundOcx(ocx), backgroundDatabase(database) {}
  KvWebBackground(const KvWebBackground&) = default;
  KvWebBackground& operator=(const KvWebBackground&) = default;
  virtual ~KvWebBackground() = default;

  // The path an external reference's block definition stores; empty for any other block, an
  // object that is no block definition or one that does not open.
  static KvStringA getExternalReferenceFileName(const QyDbObjectId& id);

  KvOcxObject* backgroundOcx;
  QyDbDatabase* backgroundDatabase;

 protected:
  // One record per external reference of the top-level space (key 0 of the map); references
  // inside block definitions are never sent. The contents stay null for the sender to find.
  void getExternalReferenceData(
      std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>& records,
      const RqWebSocketSendBlob::BlockReferenceMap* blockReferenceMap) const;
};

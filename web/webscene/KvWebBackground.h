#pragma once
// The read-only base drawing under the user's sketch, opened in the drawing server's
// background control, and its sending to the browser. Sending takes one of two roads: the
// messages of the background's stored WebGL file are replayed when the open read one;
// otherwise the background entity fills draw buffers from the control's display and the layer
// data, the block references, the colour buffers, the 2-D curve and mesh buffers (in packets of
// about 30000 records) and the external drawings go out in that order.
#include <cstdint>
#include <functional>
#include <list>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/KvStringA.h"
#include "web/webscene/RqWebSocketSendBlob.h"

class KvOcxObject;
class QyDbDatabase;
class QyDbEntity;
class RqDb3dEntity;
class RqEntityDrawBuffers;

class KvWebBackground {
 public:
  using Factory = std::function<KvWebBackground*()>;

  // Without arguments: the drawing server's background control and its database, which from
  // then on makes a background entity (drawing that control) at every open and reset.
  KvWebBackground();
  KvWebBackground(KvOcxObject* ocx, QyDbDatabase* database)
      : backgroundOcx(ocx), backgroundDatabase(database) {}
  KvWebBackground(const KvWebBackground&) = default;
  KvWebBackground& operator=(const KvWebBackground&) = default;
  virtual ~KvWebBackground() = default;

  static void init(bool create, Factory factory);
  static KvWebBackground* getInstance();
  static void destroyInstance();

  // Opens a DWG, DXF or container drawing as the background. Every open first drops the WebGL
  // content of the drawing before; with background editing off the drawing's WebGL file (the
  // path with ".wg") is replayed instead of reading the drawing, unless it is older than the
  // drawing.
  bool openBackgroundFile(const KvStringA& path);
  // An empty background.
  bool reInit();
  // Adds to the background database's current space; the entity's id (null when not added).
  QyDbObjectId add(QyDbEntity* entity);
  bool addTempEntitys(const std::list<RqDb3dEntity*>& entities);

  // 0, or 3 when there is nothing to send.
  Qycore::ErrorStatus getSendToRenderData(
      RqEntityDrawBuffers* buffers,
      const RqWebSocketSendBlob::BlockReferenceMap*& blockReferenceMap,
      std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>& records) const;
  Qycore::ErrorStatus sendToRender() const;
  // Sends what the buffers hold; each 2-D buffer is empty (its memory given back) once its
  // packet is made.
  Qycore::ErrorStatus sendToRenderImp(
      RqEntityDrawBuffers* buffers, const RqWebSocketSendBlob::BlockReferenceMap* blockReferenceMap,
      std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>* records) const;
  Qycore::ErrorStatus sendToRenderForDrawBuffer(RqEntityDrawBuffers* buffers) const;
  // Records of a 2-D curve or mesh packet: one closes when the running count passes this.
  static constexpr uint32_t kRecordsPerPacket = 30000;

  // The path an external reference's block definition stores; empty for any other block, an
  // object that is no block definition or one that does not open.
  static KvStringA getExternalReferenceFileName(const QyDbObjectId& id);

  KvOcxObject* backgroundOcx;
  QyDbDatabase* backgroundDatabase;

 protected:
  bool openBackgroundFileImp(const KvStringA& path);
  Qycore::ErrorStatus sendLayerData() const;
  // One record per external reference of the top-level space (key 0 of the map); references
  // inside block definitions are never sent. The contents stay null for the sender to find.
  void getExternalReferenceData(
      std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>& records,
      const RqWebSocketSendBlob::BlockReferenceMap* blockReferenceMap) const;
};

#pragma once
// Everything the web back end sends to the browser leaves through the data transfer manager,
// and the web-socket host supplies the code that puts it on the wire: it derives its own
// manager class, overrides the two private send operations and installs the class with a
// factory through init. A temporary proxy (installed for a scope by the guard below) may take a
// message first; one that answers non-zero has handled it and the manager sends nothing.
// Notifications from the host go to the handler its manager class registered.
//
// Texts are complete outgoing text messages, header included; packets are the binary messages
// of RqWebSocketSendBlob: the packet it built, or the stored message it carries.
#include <functional>
#include <string>

#include "cadapi/runtime/QyDbTypes.h"

class RqWebSocketSendBlob;

// The host's receiver of notifications; the manager does not own it.
class KvWebDataTransferManagerOnMessage {
 public:
  virtual Qycore::ErrorStatus OnMessage(int type, const std::string& text);

 protected:
  // Never deleted through this class: the manager keeps a plain pointer.
  ~KvWebDataTransferManagerOnMessage() = default;
};

// Takes messages in place of the manager while installed; answers non-zero when it took one.
class KvWebDataTransferProxy {
 public:
  virtual ~KvWebDataTransferProxy() = default;
  virtual int OnSendDataPacket(RqWebSocketSendBlob* packet) const;
  virtual int OnSendDataText(const std::string& text) const;
};

class KvWebDataTransferManager {
 public:
  using Factory = std::function<KvWebDataTransferManager*()>;

  KvWebDataTransferManager() = default;
  KvWebDataTransferManager(const KvWebDataTransferManager&) = default;
  KvWebDataTransferManager& operator=(const KvWebDataTransferManager&) = default;
  virtual ~KvWebDataTransferManager() = default;

  // The process-wide manager: without a factory the first caller gets a plain manager whose
  // sends deliver nothing and report 1.
  static void init(bool create, Factory factory);
  static KvWebDataTransferManager* getInstance();
  static void destroyInstance();

  // The proxy, when one is installed and takes the message, ends the send with 0; otherwise
  // the manager's own operation sends it and its status is returned.
  Qycore::ErrorStatus SendDataPacket(RqWebSocketSendBlob* packet) const;
  Qycore::ErrorStatus SendDataText(const std::string& text) const;

  // Hands a notification to the registered handler; 291 when there is none.
  Qycore::ErrorStatus Message(int type, const std::string& text);

  void SetTempDataTransferProxy(KvWebDataTransferProxy* proxy) { proxy_ = proxy; }
  KvWebDataTransferProxy* GetTempDataTransferProxy() const { return proxy_; }

 protected:
  void SetManagerOnMessage(KvWebDataTransferManagerOnMessage* handler) { handler_ = handler; }

 private:
  // The host's senders: 0 when sent. The class's own bodies send nothing and return 1.
  virtual Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const;
  virtual Qycore::ErrorStatus OnSendDataText(const std::string& text) const;

  KvWebDataTransferManagerOnMessage* handler_ = nullptr;
  KvWebDataTransferProxy* proxy_ = nullptr;
};

// Installs a proxy on the process-wide manager for its lifetime and puts back the one that was
// installed before, so that nested guards restore in reverse order.
class KvWebDataTransferManager_SetTempDataTransferProxy {
 public:
  explicit KvWebDataTransferManager_SetTempDataTransferProxy(KvWebDataTransferProxy* proxy);
  KvWebDataTransferManager_SetTempDataTransferProxy(
      const KvWebDataTransferManager_SetTempDataTransferProxy&) = default;
  KvWebDataTransferManager_SetTempDataTransferProxy& operator=(
      const KvWebDataTransferManager_SetTempDataTransferProxy&) = default;
  virtual ~KvWebDataTransferManager_SetTempDataTransferProxy();

 private:
  KvWebDataTransferProxy* saved_;
};

/*
 * Routes outgoing packets and texts first to the temporary proxy, if there is one, and then to the
 * manager's virtual senders, and passes notifications the other way to the handler. Proxy and
 * handler are plain pointers that this code never deletes, so whoever installs one must keep it
 * alive until it is replaced.
 */
#include "web/webscene/KvWebDataTransferManager.h"

#include "web/webscene/RqSingleton.h"

namespace {
RqSingletonState<KvWebDataTransferManager> g_manager;
}  // namespace

Qycore::ErrorStatus KvWebDataTransferManagerOnMessage::OnMessage(int, const std::string&) {
  return Qycore::eOk;
}

int KvWebDataTransferProxy::OnSendDataPacket(RqWebSocketSendBlob*) const { return 0; }

int KvWebDataTransferProxy::OnSendDataText(const std::string&) const { return 0; }

void KvWebDataTransferManager::init(bool create, Factory factory) {
  g_manager.init(create, std::move(factory));
}

KvWebDataTransferManager* KvWebDataTransferManager::getInstance() {
  return g_manager.getInstance([] { return new KvWebDataTransferManager(); },
                               &KvWebDataTransferManager::destroyInstance);
}

void KvWebDataTransferManager::destroyInstance() {
  // The destructor is virtual, so a host's subclass is destroyed whole.
  g_manager.destroyInstance([](KvWebDataTransferManager* manager) { delete manager; });
}

Qycore::ErrorStatus KvWebDataTransferManager::SendDataPacket(RqWebSocketSendBlob* packet) const {
  // A proxy that answers 0 has declined the packet, as the default proxy does, so the manager's
  // own sender still gets it.
  if (proxy_ != nullptr && proxy_->OnSendDataPacket(packet) != 0) return Qycore::eOk;
  return OnSendDataPacket(packet);
}

Qycore::ErrorStatus KvWebDataTransferManager::SendDataText(const std::string& text) const {
  if (proxy_ != nullptr && proxy_->OnSendDataText(text) != 0) return Qycore::eOk;
  return OnSendDataText(text);
}

Qycore::ErrorStatus KvWebDataTransferManager::Message(int type, const std::string& text) {
  if (handler_ == nullptr) return Qycore::eNotApplicable;
  return handler_->OnMessage(type, text);
}

Qycore::ErrorStatus KvWebDataTransferManager::OnSendDataPacket(RqWebSocketSendBlob*) const {
  // Any status but eOk tells the caller that nothing was delivered.
  return static_cast<Qycore::ErrorStatus>(1);
}

Qycore::ErrorStatus KvWebDataTransferManager::OnSendDataText(const std::string&) const {
  return static_cast<Qycore::ErrorStatus>(1);
}

KvWebDataTransferManager_SetTempDataTransferProxy::
    KvWebDataTransferManager_SetTempDataTransferProxy(KvWebDataTransferProxy* proxy)
    : saved_(KvWebDataTransferManager::getInstance()->GetTempDataTransferProxy()) {
  // The old proxy was saved in the initializer list, before this line replaces it; read any later,
  // it would be the new one.
  KvWebDataTransferManager::getInstance()->SetTempDataTransferProxy(proxy);
}

KvWebDataTransferManager_SetTempDataTransferProxy::
    ~KvWebDataTransferManager_SetTempDataTransferProxy() {
  // Guards must end in the reverse order of their creation, or an older proxy is put back too
  // early.
  KvWebDataTransferManager::getInstance()->SetTempDataTransferProxy(saved_);
}

#include "web/host/KvWebHostManager.h"

namespace kvwebhost {

KvWebHostManager* KvWebHostManager::Install() {
  KvWebDataTransferManager::destroyInstance();
  KvWebDataTransferManager::init(true, [] { return new KvWebHostManager(); });
  return Current();
}

KvWebHostManager* KvWebHostManager::Current() {
  return dynamic_cast<KvWebHostManager*>(KvWebDataTransferManager::getInstance());
}

Qycore::ErrorStatus KvWebHostManager::OnSendDataPacket(RqWebSocketSendBlob* /*packet*/) const {
  // Packets reach the wire once their class gives the host its bytes.
  return static_cast<Qycore::ErrorStatus>(1);
}

Qycore::ErrorStatus KvWebHostManager::OnSendDataText(const std::string& text) const {
  if (m_sink == nullptr) return static_cast<Qycore::ErrorStatus>(1);
  return static_cast<Qycore::ErrorStatus>(m_sink->SendText(text) == 0 ? 0 : 1);
}

}  // namespace kvwebhost

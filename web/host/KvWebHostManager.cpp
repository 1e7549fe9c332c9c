#include "web/host/KvWebHostManager.h"

#include "web/webscene/RqWebSocketSendBlob.h"

namespace kvwebhost {

KvWebHostManager* KvWebHostManager::Install() {
  KvWebDataTransferManager::destroyInstance();
  KvWebDataTransferManager::init(true, [] { return new KvWebHostManager(); });
  return Current();
}

KvWebHostManager* KvWebHostManager::Current() {
  return dynamic_cast<KvWebHostManager*>(KvWebDataTransferManager::getInstance());
}

Qycore::ErrorStatus KvWebHostManager::OnSendDataPacket(RqWebSocketSendBlob* packet) const {
  // A packet whose compression failed has no bytes: it is not sent, and the status says so.
  if (m_sink == nullptr || packet == nullptr || packet->GetDataBuffer() == nullptr ||
      packet->GetSize() == 0)
    return static_cast<Qycore::ErrorStatus>(1);
  return static_cast<Qycore::ErrorStatus>(
      m_sink->SendPacket(packet->GetDataBuffer(), packet->GetSize()) == 0 ? 0 : 1);
}

Qycore::ErrorStatus KvWebHostManager::OnSendDataText(const std::string& text) const {
  if (m_sink == nullptr) return static_cast<Qycore::ErrorStatus>(1);
  return static_cast<Qycore::ErrorStatus>(m_sink->SendText(text) == 0 ? 0 : 1);
}

}  // namespace kvwebhost

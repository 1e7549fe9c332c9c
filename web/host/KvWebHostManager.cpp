#include "web/host/KvWebHostManager.h"

#include "platform/server/KvStringConvert.h"
#include "web/webscene/RqWebSocketSendBlob.h"

namespace kvwebhost {

namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned c = *p++;
    if (c < 0x80) continue;
    int more;
    unsigned low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - p < more) return false;
    for (int i = 0; i < more; ++i, ++p) {
      if (*p < (i == 0 ? low : 0x80) || *p > (i == 0 ? high : 0xBF)) return false;
    }
  }
  return true;
}

}  // namespace

std::string AsUtf8(const std::string& text) {
  return IsUtf8(text) ? text : KvStringConvert::AnsiToUtf8(text);
}

KvWebHostManager* KvWebHostManager::Install() {
  KvWebDataTransferManager::destroyInstance();
  KvWebDataTransferManager::init(true, [] { return new KvWebHostManager(); });
  return Current();
}

KvWebHostManager* KvWebHostManager::Current() {
  return dynamic_cast<KvWebHostManager*>(KvWebDataTransferManager::getInstance());
}

Qycore::ErrorStatus KvWebHostManager::OnSendDataPacket(RqWebSocketSendBlob* packet) const {
  if (m_sink == nullptr || packet == nullptr) return static_cast<Qycore::ErrorStatus>(1);
  // A stored message is in the column viewer's form already; a packet the back end built is
  // packed once, for the viewer it goes to.
  const bool stored = packet->GetStoredMessage() != nullptr;
  const uint8_t* bytes = stored ? packet->GetStoredMessage() : packet->GetPacket();
  const uint32_t size = stored ? packet->GetStoredSize() : packet->GetPacketSize();
  if (bytes == nullptr || size == 0) return static_cast<Qycore::ErrorStatus>(1);
  const auto form = stored ? kvwire::KvWireForm::kColumns : kvwire::KvWireForm::kPacket;
  return static_cast<Qycore::ErrorStatus>(m_sink->SendWire(form, bytes, size) == 0 ? 0 : 1);
}

Qycore::ErrorStatus KvWebHostManager::OnSendDataText(const std::string& text) const {
  if (m_sink == nullptr) return static_cast<Qycore::ErrorStatus>(1);
  // A browser closes the connection on a text frame that is not UTF-8, and the back end sends
  // some names (the layouts of the display range) in the system code page. Such a text is
  // converted from that code page; a text that is UTF-8 already leaves as it is.
  const int status = m_sink->SendText(AsUtf8(text));
  return static_cast<Qycore::ErrorStatus>(status == 0 ? 0 : 1);
}

}  // namespace kvwebhost

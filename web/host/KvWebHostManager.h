#pragma once
// The host's data transfer manager: what the web back end sends goes to the sink the host
// names, which is the connected viewer in kvwebhost and a KvWebHostRecorder in tests. A text
// goes out as UTF-8 (converted from the system code page when it is not UTF-8 already); a
// packet goes to the sink unpacked (the sink packs it for its viewer), a stored message in the
// column viewer's form it was kept in. With no sink (no viewer connected), or for a packet
// without bytes, a send reports 1 and nothing is kept.
#include "web/host/KvWebHostSink.h"
#include "web/webscene/KvWebDataTransferManager.h"

namespace kvwebhost {

// The text as a browser takes it in a text frame: as it is when it is well-formed UTF-8 already,
// else converted from the system code page.
std::string AsUtf8(const std::string& text);

class KvWebHostManager : public KvWebDataTransferManager {
 public:
  // Installs this class as the process's manager and gives the instance. A manager made
  // before (a plain one from an early sender) is destroyed first, since the back end keeps
  // the first instance until it is destroyed.
  static KvWebHostManager* Install();
  // The installed host manager, or null when the process's manager is of another class.
  static KvWebHostManager* Current();

  void SetSink(KvWebHostSink* sink) { m_sink = sink; }
  KvWebHostSink* Sink() const { return m_sink; }

 private:
  Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const override;
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override;

  KvWebHostSink* m_sink = nullptr;
};

}  // namespace kvwebhost

#pragma once
// What the host needs from whoever puts messages on the wire: a text goes out as one text
// frame, a packet as one binary frame of exactly the given bytes. Both return 0 when the
// message was handed on, non-zero when it could not be.
#include <cstdint>
#include <string>

namespace kvwebhost {

class KvWebHostSink {
 public:
  virtual ~KvWebHostSink() = default;
  virtual int SendText(const std::string& text) = 0;
  virtual int SendPacket(const unsigned char* bytes, std::uint32_t size) = 0;
};

}  // namespace kvwebhost

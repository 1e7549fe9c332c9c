#pragma once
// What the host needs from whoever puts messages on the wire: a text goes out as one text
// frame, a packet as one binary frame of the message its viewer takes (web/wire/KvWireMessage.h),
// made from the bytes in the form given. Both return 0 when the message was handed on, non-zero
// when it could not be.
#include <cstdint>
#include <string>

#include "web/wire/KvWireMessage.h"

namespace kvwebhost {

class KvWebHostSink {
 public:
  virtual ~KvWebHostSink() = default;
  virtual int SendText(const std::string& text) = 0;
  virtual int SendWire(kvwire::KvWireForm form, const unsigned char* bytes, std::uint32_t size) = 0;
  // A recorded message: what a viewer without the column form is sent.
  int SendPacket(const unsigned char* bytes, std::uint32_t size) {
    return SendWire(kvwire::KvWireForm::kPlain, bytes, size);
  }
};

}  // namespace kvwebhost

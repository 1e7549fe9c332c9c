#pragma once
// Recorded frames: the messages a viewer received, in order, and the file that keeps them.
//
// Frame file: the eight bytes "KVWEBREC", then per frame one kind byte (0 text, 1 binary), its
// length as a 32-bit little-endian number and that many bytes. Nothing follows the last frame.
#include <cstdint>
#include <string>
#include <vector>

#include "web/host/KvWebHostSink.h"

namespace kvwebhost {

struct KvWebHostFrame {
  bool binary = false;
  std::string bytes;
  bool operator==(const KvWebHostFrame& other) const {
    return binary == other.binary && bytes == other.bytes;
  }
};

// The frame file's bytes for a list of frames.
std::string EncodeFrameFile(const std::vector<KvWebHostFrame>& frames);
// Reads the bytes of a frame file; false (and no frames) for anything that is not one whole
// frame file: a wrong magic, a kind other than 0 or 1, a frame running past the end.
bool DecodeFrameFile(const std::string& bytes, std::vector<KvWebHostFrame>& frames);

// A manager for tests: keeps every message it is given instead of sending it, each packet as a
// viewer that takes the column form (`columns`) or one that does not (the default) is sent it.
class KvWebHostRecorder : public KvWebHostSink {
 public:
  explicit KvWebHostRecorder(bool columns = false) : m_columns(columns) {}
  int SendText(const std::string& text) override;
  int SendWire(kvwire::KvWireForm form, const unsigned char* bytes, std::uint32_t size) override;

  const std::vector<KvWebHostFrame>& Frames() const { return m_frames; }
  void Clear() { m_frames.clear(); }
  // Writes the frames as a frame file; false when the file cannot be written whole.
  bool WriteFrameFile(const std::string& path) const;

 private:
  std::vector<KvWebHostFrame> m_frames;
  bool m_columns = false;
};

}  // namespace kvwebhost

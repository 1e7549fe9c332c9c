/*
 * Converts lists of frames to the bytes of a frame file and back, and records messages in place of
 * sending them. The recorder appends each accepted message to its list, and WriteFrameFile encodes
 * that list in a form DecodeFrameFile reads back.
 */
#include "web/host/KvWebHostFrames.h"

#include <cstring>
#include <fstream>

namespace kvwebhost {

namespace {

constexpr char kMagic[] = "KVWEBREC";
// Leaves out the literal's closing NUL, which is not part of the file.
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;

}  // namespace

std::string EncodeFrameFile(const std::vector<KvWebHostFrame>& frames) {
  std::string out(kMagic, kMagicSize);
  for (const KvWebHostFrame& frame : frames) {
    out.push_back(frame.binary ? 1 : 0);
    const auto size = static_cast<std::uint32_t>(frame.bytes.size());
    // Lowest byte first: a size of 300 (0x12C) is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(size >> shift));
    out += frame.bytes;
  }
  return out;
}

bool DecodeFrameFile(const std::string& bytes, std::vector<KvWebHostFrame>& frames) {
  frames.clear();
  if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic) != 0) return false;
  // Frames collect here first, so that a fault halfway through leaves the caller's list empty.
  std::vector<KvWebHostFrame> read;
  std::size_t at = kMagicSize;
  while (at < bytes.size()) {
    // Five bytes are the kind and the four of the length.
    if (bytes.size() - at < 5) return false;
    const auto kind = static_cast<unsigned char>(bytes[at]);
    if (kind > 1) return false;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
      size |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1 + i])) << (8 * i);
    at += 5;
    // Compared with what is left, because at + size could overflow.
    if (size > bytes.size() - at) return false;
    read.push_back({kind == 1, bytes.substr(at, size)});
    at += size;
  }
  frames = std::move(read);
  return true;
}

int KvWebHostRecorder::SendText(const std::string& text) {
  m_frames.push_back({false, text});
  return 0;
}

int KvWebHostRecorder::SendWire(kvwire::KvWireForm form, const unsigned char* bytes,
                                std::uint32_t size) {
  if (bytes == nullptr && size != 0) return 1;
  std::string message = kvwire::MessageFor(form, bytes, size, m_columns);
  // A packet that could not be packed is not sent.
  if (form == kvwire::KvWireForm::kPacket && message.empty()) return 1;
  m_frames.push_back({true, std::move(message)});
  return 0;
}

bool KvWebHostRecorder::WriteFrameFile(const std::string& path) const {
  const std::string bytes = EncodeFrameFile(m_frames);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error still shows in the result.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace kvwebhost

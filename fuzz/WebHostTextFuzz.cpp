// The texts a viewer sends the web-socket host, and the frame files a replay request names: the
// first byte chooses a text (the rest of the input) or a frame file (the rest, written to the
// replay folder and replayed to a viewer with the column form or without it, by the second
// byte). Whatever the bytes, a text is done or refused with a reason; a refusal sends one
// refusal text and nothing else; a replay sends each frame of a whole frame file, in order, a
// text as it is and a packet as its viewer takes it.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "web/host/KvWebHostDispatch.h"
#include "web/host/KvWebHostFrames.h"
#include "web/wire/KvWireColumns.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"

namespace {

const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

void Text(const std::string& text, const kvwebhost::KvWebHostSettings& settings) {
  std::string parameter;
  const int type = kvwebhost::ParseHostText(text, parameter);
  // Without a comma before the first NUL there is no type and no parameter. (A text may also
  // name the type -1 itself, which reads the same as none and is refused the same way.)
  const std::string read(text.c_str());
  const std::size_t comma = read.find(',');
  if (comma == std::string::npos) {
    KV_FUZZ_CHECK(type == kvwebhost::kNoType && parameter.empty());
  } else {
    // The leading number when an int holds it, else no type at all (never another type).
    errno = 0;
    const long long number = std::strtoll(read.substr(0, comma).c_str(), nullptr, 10);
    const bool held = errno != ERANGE && number >= INT_MIN && number <= INT_MAX;
    KV_FUZZ_CHECK(type == (held ? int(number) : kvwebhost::kNoType));
  }
  kvwebhost::KvWebHostRecorder recorder;
  const int status = kvwebhost::DispatchHostText(text, settings, recorder);
  KV_FUZZ_CHECK(status == 0 || status == 3);
  if (status == 3) {
    KV_FUZZ_CHECK(!recorder.Frames().empty());
    const kvwebhost::KvWebHostFrame& last = recorder.Frames().back();
    KV_FUZZ_CHECK(!last.binary && last.bytes.compare(0, 12, "000000000090") == 0);
  }
}

void Replay(const std::string& file, bool columns, const kvwebhost::KvWebHostSettings& settings) {
  kvfuzz::Scratch::Get().Write("r.kvrec", file);
  kvwebhost::KvWebHostRecorder recorder(columns);
  const int status = kvwebhost::DispatchHostText("1,r.kvrec", settings, recorder);
  std::vector<kvwebhost::KvWebHostFrame> frames;
  const bool whole = kvwebhost::DecodeFrameFile(file, frames);
  KV_FUZZ_CHECK((status == 0) == whole);
  if (!whole) return;
  KV_FUZZ_CHECK(recorder.Frames().size() == frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const kvwebhost::KvWebHostFrame& sent = recorder.Frames()[i];
    KV_FUZZ_CHECK(sent.binary == frames[i].binary);
    if (!sent.binary || !columns) {
      KV_FUZZ_CHECK(sent.bytes == frames[i].bytes);
      continue;
    }
    // A packet sent in its column form is smaller and stands for the recorded packet.
    if (sent.bytes != frames[i].bytes) {
      KV_FUZZ_CHECK(sent.bytes.size() < frames[i].bytes.size());
      std::string columns;
      std::string recorded;
      std::string packet;
      KV_FUZZ_CHECK(
          kvwire::Gunzip(Bytes(sent.bytes), sent.bytes.size(), kvwire::kMostPacketBytes, columns));
      KV_FUZZ_CHECK(kvwire::Gunzip(Bytes(frames[i].bytes), frames[i].bytes.size(),
                                   kvwire::kMostPacketBytes, recorded));
      KV_FUZZ_CHECK(kvwire::FromColumns(Bytes(columns), columns.size(), packet));
      KV_FUZZ_CHECK(packet == recorded);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  kvwebhost::KvWebHostSettings settings;
  settings.replayFolder = kvfuzz::Scratch::Get().Path();
  const std::uint8_t mode = input.Byte();
  if (mode % 2 == 0) {
    // A text names only what it brings: no frame file of an earlier input.
    std::remove(kvfuzz::Scratch::Get().File("r.kvrec").c_str());
    Text(input.Rest(), settings);
  } else {
    const bool columns = input.Byte() % 2 == 1;
    Replay(input.Rest(), columns, settings);
  }
  return 0;
}

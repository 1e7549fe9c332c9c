#include "web/host/KvWebHostDispatch.h"

#include <vector>

#include "web/host/KvWebHostFiles.h"
#include "web/host/KvWebHostFrames.h"
#include "web/host/KvWebHostViewer.h"
#include "web/webscene/RqWebSocketMessage.h"

namespace kvwebhost {

namespace {

int Replay(const std::string& name, const KvWebHostSettings& settings, KvWebHostSink& sink) {
  if (settings.replayFolder.empty() || name.empty()) return 3;
  const auto file = ResolveInsideFolder(settings.replayFolder, "/" + name);
  std::string bytes;
  std::vector<KvWebHostFrame> frames;
  if (!file || !ReadWholeFile(*file, bytes) || !DecodeFrameFile(bytes, frames)) return 3;
  for (const KvWebHostFrame& frame : frames) {
    const int status =
        frame.binary ? sink.SendPacket(reinterpret_cast<const unsigned char*>(frame.bytes.data()),
                                       static_cast<std::uint32_t>(frame.bytes.size()))
                     : sink.SendText(frame.bytes);
    if (status != 0) return 3;
  }
  return 0;
}

}  // namespace

int ParseHostText(const std::string& text, std::string& parameter) {
  const RqWebSocketMessage message(text, true);
  parameter = message.getParam();
  return message.getType();
}

int DispatchHostText(const std::string& text, const KvWebHostSettings& settings,
                     KvWebHostSink& sink) {
  std::string parameter;
  const int type = ParseHostText(text, parameter);
  if (type == kReplay) return Replay(parameter, settings, sink);
  if (settings.viewer && IsViewerType(type)) return DispatchViewerText(type, parameter);
  return 3;
}

}  // namespace kvwebhost

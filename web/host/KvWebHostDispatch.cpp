/*
 * Routes one incoming text to its handler and answers a refused one with a refusal text.
 * DispatchHostText hands the text to Dispatch, which splits it and tries replay first, then the
 * viewer's requests if the back end is started. Handlers return a status and fill a reason;
 * DispatchHostText alone turns a non-zero status into the text sent to the sink.
 */
#include "web/host/KvWebHostDispatch.h"

#include <optional>
#include <vector>

#include "web/host/KvWebHostFiles.h"
#include "web/host/KvWebHostFrames.h"
#include "web/host/KvWebHostManager.h"
#include "web/host/KvWebHostViewer.h"
#include "web/webscene/RqWebSocketMessage.h"
#include "web/webscene/RqWebSocketSend.h"

namespace kvwebhost {

namespace {

int Replay(const std::string& name, const KvWebHostSettings& settings, KvWebHostSink& sink,
           std::string& reason) {
  // Set before anything is tried, so that each failure only appends its cause; on success the
  // reason goes unread.
  reason = "cannot replay " + name + ": ";
  if (settings.replayFolder.empty()) {
    reason += "the host replays no frame files";
    return 3;
  }
  std::optional<std::string> file;
  // The slash makes the name a request target, as ResolveInsideFolder needs. An empty name is kept
  // out because "/" would resolve to index.html.
  if (!name.empty()) file = ResolveInsideFolder(settings.replayFolder, "/" + name);
  std::string bytes;
  std::vector<KvWebHostFrame> frames;
  if (!file || !ReadWholeFile(*file, bytes)) {
    reason += "there is no such frame file in the replay folder";
    return 3;
  }
  // The whole file is decoded before the first send, so a damaged one sends no frames at all.
  if (!DecodeFrameFile(bytes, frames)) {
    reason += "it is not a whole frame file";
    return 3;
  }
  for (const KvWebHostFrame& frame : frames) {
    const int status =
        frame.binary ? sink.SendPacket(reinterpret_cast<const unsigned char*>(frame.bytes.data()),
                                       static_cast<std::uint32_t>(frame.bytes.size()))
                     : sink.SendText(frame.bytes);
    // Sending stops at the first failure; frames that already went out are not taken back.
    if (status != 0) {
      reason += "a frame could not be sent";
      return 3;
    }
  }
  return 0;
}

int Dispatch(const std::string& text, const KvWebHostSettings& settings, KvWebHostSink& sink,
             std::string& reason) {
  std::string parameter;
  const int type = ParseHostText(text, parameter);
  if (type == kReplay) return Replay(parameter, settings, sink, reason);
  if (settings.viewer && IsViewerType(type)) return DispatchViewerText(type, parameter, reason);
  if (type == kNoType) {
    reason = "a request is its type, a comma and its parameter";
  } else {
    reason = "the host takes no request of the type " + std::to_string(type);
  }
  return 3;
}

}  // namespace

std::string RefusalText(const std::string& reason) {
  return RqWebSocketSend(static_cast<RqWebSocketSend::Type>(kRefusal), AsUtf8(reason), false)
      .GetJsonString();
}

int ParseHostText(const std::string& text, std::string& parameter) {
  const RqWebSocketMessage message(text, true);
  parameter = message.getParam();
  return message.getType();
}

int DispatchHostText(const std::string& text, const KvWebHostSettings& settings,
                     KvWebHostSink& sink) {
  std::string reason;
  const int status = Dispatch(text, settings, sink, reason);
  if (status != 0) sink.SendText(RefusalText(reason));
  return status;
}

}  // namespace kvwebhost

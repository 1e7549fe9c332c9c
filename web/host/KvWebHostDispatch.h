#pragma once
// What the host does with a text a viewer sends. A text is "<type>,<parameter>": the number
// before the first comma is its type, everything after that comma its parameter (commas
// included). A text without a comma has no type.
//
// Types the host acts on:
//
//   type  name    parameter                       what the host does
//   1     replay  name of a frame file inside     sends the file's frames to the viewer in
//                 the replay folder               order, texts as text frames and packets as
//                                                 binary frames (KvWebHostFrames.h)
//
// With the web back end started (KvWebHostSettings::viewer), the viewer's requests of
// KvWebHostViewer.h (types 20 to 26) are carried out. A request that is refused (every other
// type, a text without a type, a parameter the type does not take, a request the back end
// refused) changes nothing; the host sends the viewer one refusal text that says why.
//
// The texts the host sends of its own are framed as the back end frames its texts, with the
// database index 0 in four digits and the type in eight, and of a type the back end never sends:
//
//   type  name     payload
//   90    refusal  why a request was refused, or why the host closes the connection (UTF-8)
#include <string>

#include "web/host/KvWebHostSink.h"

namespace kvwebhost {

enum KvWebHostMessageType : int {
  kNoType = -1,
  kReplay = 1,
};

enum KvWebHostSentType : int {
  kRefusal = 90,
};

// The framed refusal text of a reason ("000000000090<reason>"), the reason made UTF-8.
std::string RefusalText(const std::string& reason);

// The type of a text and its parameter, read as the web back end's RqWebSocketMessage reads
// them: the C library's atoi of what stands before the first comma and everything after it,
// or kNoType (and an empty parameter) when there is no comma before the first NUL or the
// number is past an int's range.
int ParseHostText(const std::string& text, std::string& parameter);

struct KvWebHostSettings {
  std::string replayFolder;  // empty: replay is refused
  bool viewer = false;       // the web back end is started: the viewer's requests are served
};

// Acts on one incoming text. 0 when done; 3 when refused (an unknown type, a file outside the
// replay folder, a file that is not a whole frame file, a frame the sink refused, a viewer's
// request refused), after the refusal text went to the sink.
int DispatchHostText(const std::string& text, const KvWebHostSettings& settings,
                     KvWebHostSink& sink);

}  // namespace kvwebhost

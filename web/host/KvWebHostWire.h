#pragma once
// The web-socket subprotocol by which a viewer asks for segment and triangle packets in their
// column form (web/wire/KvWireColumns.h); the page always offers it.
#include <string_view>

namespace kvwebhost {

inline constexpr const char* kColumnsProtocol = "kvviewer.columns";

// Whether a Sec-WebSocket-Protocol header's list (names separated by commas, blanks around
// them) holds the protocol.
bool OffersProtocol(std::string_view header, std::string_view protocol);

}  // namespace kvwebhost

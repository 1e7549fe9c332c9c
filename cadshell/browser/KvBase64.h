#pragma once
// Base64 as the DevTools protocol carries binary data (screenshots, frames).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace KvBrowser {

// The bytes of standard base64 text (padding optional, no line breaks); nothing when the text
// holds any other character or is cut inside a group.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace KvBrowser

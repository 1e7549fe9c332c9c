#pragma once
// Which file of the web folder a request names, and what the host tells the browser it is.
#include <optional>
#include <string>

namespace kvwebhost {

// The file a request target names inside a folder, or nothing. The target's query is dropped,
// %XX escapes are decoded, "/" stands for "index.html"; the result is the canonical path of an
// existing regular file that lies inside the canonical folder, so "..", escapes of it and
// links that lead out of the folder all give nothing.
std::optional<std::string> ResolveInsideFolder(const std::string& folder,
                                               const std::string& target);

// The media type the host sends with a file, by its extension.
std::string ContentTypeOf(const std::string& path);

// Every byte of a file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace kvwebhost

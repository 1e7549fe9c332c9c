/*
 * Scans the list in place, one name per pass, comparing each exactly, case included, once its
 * blanks are trimmed.
 */
#include "web/host/KvWebHostWire.h"

namespace kvwebhost {

bool OffersProtocol(std::string_view header, std::string_view protocol) {
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    std::string_view name = header.substr(0, comma);
    const std::size_t from = name.find_first_not_of(" \t");
    const std::size_t to = name.find_last_not_of(" \t");
    if (from != std::string_view::npos && name.substr(from, to - from + 1) == protocol) return true;
    // Last name: npos + 1 wraps to 0, so without this break nothing would be removed and the loop
    // would never end.
    if (comma == std::string_view::npos) break;
    header.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace kvwebhost

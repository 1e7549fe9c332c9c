#include "dwgbridge/sdk/OdThumbnail.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// The tag pairs of a DXF text, one at a time.
class Tags {
 public:
  explicit Tags(std::string_view text) : m_text(text) {}
  bool next(std::string_view& code, std::string_view& value) { return line(code) && line(value); }

 private:
  bool line(std::string_view& out) {
    if (m_pos >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos) end = m_text.size();
    out = Trim(m_text.substr(m_pos, end - m_pos));
    m_pos = end + 1;
    return true;
  }
  std::string_view m_text;
  size_t m_pos = 0;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Parse(OdStreamBuf* stream, std::vector<uint8_t>& bmp) {
  if (stream == nullptr) return false;
  const std::string text = stream->readRest();
  Tags tags(text);
  std::string_view code, value;
  bool inSection = false;
  bool sectionName = false;
  uint64_t expected = 0;
  bool counted = false;
  while (tags.next(code, value)) {
    if (code == "0" && value == "SECTION") {
      sectionName = true;
      continue;
    }
    if (sectionName) {
      sectionName = false;
      inSection = code == "2" && value == "THUMBNAILIMAGE";
      continue;
    }
    if (!inSection) continue;
    if (code == "0") break;  // ENDSEC
    if (code == "90") {
      if (value.empty() || value.size() > 10) return false;
      expected = 0;
      for (char c : value) {
        if (c < '0' || c > '9') return false;
        expected = expected * 10 + static_cast<uint64_t>(c - '0');
      }
      // No more bytes than the text could hold.
      if (expected > text.size() / 2) return false;
      counted = true;
      bmp.reserve(static_cast<size_t>(expected));
    } else if (code == "310") {
      if (!counted || value.size() % 2 != 0) return false;
      for (size_t i = 0; i < value.size(); i += 2) {
        const int high = Hex(value[i]);
        const int low = Hex(value[i + 1]);
        if (high < 0 || low < 0 || bmp.size() >= expected) return false;
        bmp.push_back(static_cast<uint8_t>(high * 16 + low));
      }
    }
  }
  return inSection && counted && bmp.size() == expected && !bmp.empty();
}

}  // namespace

bool odReadDxfThumbnail(OdStreamBuf* stream, std::vector<uint8_t>& bmp) {
  bmp.clear();
  if (Parse(stream, bmp)) return true;
  bmp.clear();
  return false;
}

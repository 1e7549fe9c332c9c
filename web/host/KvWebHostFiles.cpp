/*
 * Turns a request target into the path of a file, reads files and picks their media type.
 * ResolveInsideFolder cuts the query, decodes the escapes and then has the file system resolve
 * dots and links, so that IsInside compares two canonical paths. That order matters: an encoded
 * ".." is only seen as one after decoding.
 */
#include "web/host/KvWebHostFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace kvwebhost {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False for a malformed escape or an escaped NUL, which no file name holds.
bool DecodePercent(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out.push_back(in[i]);
      continue;
    }
    // Both digits must be there: "%4" at the end of the text is refused, while "%41" gives 4 * 16
    // + 1 = 65, an 'A'.
    if (i + 2 >= in.size()) return false;
    const int hi = HexValue(in[i + 1]);
    const int lo = HexValue(in[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Compares whole path components, not characters, so that /web does not count as the folder of
// /web2/a. The folder itself is not inside either.
bool IsInside(const fs::path& folder, const fs::path& file) {
  auto f = folder.begin();
  auto p = file.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing separator of a folder path
    if (p == file.end() || *f != *p) return false;
  }
  return p != file.end();
}

}  // namespace

std::optional<std::string> ResolveInsideFolder(const std::string& folder,
                                               const std::string& target) {
  std::string path = target.substr(0, target.find_first_of("?#"));
  std::string decoded;
  if (path.empty() || path[0] != '/' || !DecodePercent(path, decoded)) return std::nullopt;
  // DecodePercent refuses only an escaped NUL; this catches one that stood in the target as it is.
  if (decoded.find('\0') != std::string::npos) return std::nullopt;
  if (decoded.back() == '/') decoded += "index.html";
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  // The leading slash has to go, since appending an absolute path would replace the root. A file
  // that does not exist makes canonical fail, which gives nothing.
  const fs::path file = fs::canonical(root / fs::path(decoded).relative_path(), ec);
  if (ec || !IsInside(root, file) || !fs::is_regular_file(file, ec)) return std::nullopt;
  return file.string();
}

std::string ContentTypeOf(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
  if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  return "application/octet-stream";
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace kvwebhost

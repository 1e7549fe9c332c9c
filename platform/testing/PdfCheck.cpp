#include "platform/testing/PdfCheck.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace kvtest {

namespace {

std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool HavePoppler() {
  static const bool have = std::system("command -v pdfinfo >/dev/null 2>&1") == 0 &&
                           std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
  return have;
}

std::map<std::string, std::string> PdfInfo(const std::string& path) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(CommandOutput("pdfinfo -enc UTF-8 " + Quoted(path) + " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    fields[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }
  return fields;
}

std::vector<std::pair<double, double>> PdfPageSizes(const std::string& path) {
  std::vector<std::pair<double, double>> sizes;
  const auto info = PdfInfo(path);
  const auto pages = info.find("Pages");
  if (pages == info.end()) return sizes;
  const int count = std::atoi(pages->second.c_str());
  std::istringstream lines(CommandOutput("pdfinfo -f 1 -l " + std::to_string(count) + " " +
                                         Quoted(path) + " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    int page = 0;
    double width = 0, height = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &width, &height) == 3)
      sizes.emplace_back(width, height);
  }
  return sizes;
}

bool GreyPicture::darkNear(int x, int y, int radius) const {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      if (at(px, py) < 128) return true;
    }
  }
  return false;
}

int GreyPicture::darkCount() const {
  int count = 0;
  for (unsigned char p : pixels) count += p < 128 ? 1 : 0;
  return count;
}

namespace {

// The page as pdftoppm's binary map: "P5" grey or "P6" colour, width, height, the largest
// value, one white-space byte, then the pixels of `channels` bytes each.
template <class Picture>
Picture RenderPage(const std::string& path, int page, int dpi, bool colour) {
  Picture picture;
  TempFolder folder("kvpdfpage");
  if (folder.Path().empty()) return picture;
  const std::string stem = folder / "page";
  const std::string command = std::string("pdftoppm ") + (colour ? "" : "-gray ") +
                              "-aa no -aaVector no -singlefile -r " + std::to_string(dpi) + " -f " +
                              std::to_string(page) + " -l " + std::to_string(page) + " " +
                              Quoted(path) + " " + Quoted(stem) + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return picture;
  const std::string bytes = ReadFile(stem + (colour ? ".ppm" : ".pgm"));
  std::istringstream head(bytes);
  std::string magic;
  int maximum = 0;
  head >> magic >> picture.width >> picture.height >> maximum;
  if (magic != (colour ? "P6" : "P5") || picture.width <= 0 || picture.height <= 0 ||
      maximum != 255)
    return {};
  const std::size_t start = static_cast<std::size_t>(head.tellg()) + 1;
  const std::size_t size =
      static_cast<std::size_t>(picture.width) * picture.height * (colour ? 3 : 1);
  if (bytes.size() < start + size) return {};
  picture.pixels.assign(bytes.begin() + static_cast<long>(start),
                        bytes.begin() + static_cast<long>(start + size));
  return picture;
}

}  // namespace

GreyPicture RenderPdfPage(const std::string& path, int page, int dpi) {
  return RenderPage<GreyPicture>(path, page, dpi, false);
}

unsigned long ColourPicture::at(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return (static_cast<unsigned long>(pixels[i]) << 16) |
         (static_cast<unsigned long>(pixels[i + 1]) << 8) | pixels[i + 2];
}

ColourPicture RenderPdfPageInColour(const std::string& path, int page, int dpi) {
  return RenderPage<ColourPicture>(path, page, dpi, true);
}

}  // namespace kvtest

#pragma once
// Outside checks of PDF files through poppler's pdfinfo and pdftoppm (poppler-utils): the
// document texts, the page sizes and a grey or colour picture of a page.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// Whether both pdfinfo and pdftoppm can be run.
bool HavePoppler();

// pdfinfo's fields ("Title", "Author", "Pages" …) with their values trimmed; empty when the
// file is no PDF pdfinfo reads.
std::map<std::string, std::string> PdfInfo(const std::string& path);

// The width and height in points of every page, in order.
std::vector<std::pair<double, double>> PdfPageSizes(const std::string& path);

// A page (from 1) drawn in grey at the resolution, without smoothing, so that a line thinner
// than a pixel still darkens the pixels it crosses: one byte a pixel, 0 black, 255 white.
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Whether any pixel within the radius of (x, y) is darker than 128.
  bool darkNear(int x, int y, int radius = 2) const;
  // The number of pixels darker than 128.
  int darkCount() const;
};
GreyPicture RenderPdfPage(const std::string& path, int page, int dpi);

// A page drawn in colour the same way: three bytes a pixel, red, green and blue.
struct ColourPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // The pixel as 0xRRGGBB.
  unsigned long at(int x, int y) const;
  // The number of pixels within the radius of (x, y) whose colour passes the test.
  template <class Test>
  int countNear(int x, int y, int radius, Test test) const {
    int count = 0;
    for (int py = std::max(0, y - radius); py <= std::min(height - 1, y + radius); ++py)
      for (int px = std::max(0, x - radius); px <= std::min(width - 1, x + radius); ++px)
        count += test(at(px, py)) ? 1 : 0;
    return count;
  }
};
ColourPicture RenderPdfPageInColour(const std::string& path, int page, int dpi);

}  // namespace kvtest

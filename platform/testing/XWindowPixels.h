#pragma once
// The pixels of a window on an X display, read over the test's own connection (GetImage), so
// that a test sees what a person would; and a PNG of them for a person to open.
#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

struct XWindowPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB, row by row
  uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height
               ? rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]
               : 0xFFFFFFFFu;
  }
  bool WritePng(const std::string& path) const;
};

// Empty (width 0) when the display or the window cannot be read.
XWindowPixels ReadXWindow(const std::string& display, uint32_t window);
// How many pixels of the box from (left, top) up to, not including, (right, bottom) match.
int Count(const XWindowPixels& pixels, int left, int top, int right, int bottom,
          bool (*match)(uint32_t));
// The size and root position of the window; false when it cannot be read.
bool XWindowGeometry(const std::string& display, uint32_t window, int* x, int* y, int* width,
                     int* height);
// Sends the window manager's close request (WM_DELETE_WINDOW) to the window, as a person's
// click on its close box would.
bool SendXDeleteWindow(const std::string& display, uint32_t window);

}  // namespace kvtest

#include "cadshell/KvCADResources.h"

#include "cadshell/CSplashWnd.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace {

// 480 x 280: a blue field, darker towards the bottom, with a light band and a frame.
UiImage SplashPicture() {
  UiImage image;
  image.width = 480;
  image.height = 280;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(0x20 + y / 8) << 16 |
                       static_cast<uint32_t>(0x60 + y / 6) << 8 | 0xC0u;
      if (y >= 180 && y < 188) pixel = 0xFFE8F0FFu;
      if (x < 2 || y < 2 || x >= image.width - 2 || y >= image.height - 2) pixel = 0xFF10305Cu;
      image.pixels[static_cast<size_t>(y) * image.width + x] = pixel;
    }
  }
  return image;
}

}  // namespace

void KvCADAddProgramResources() {
  UiAddBitmapResource(AfxGetResourceHandle(), CSplashWnd::kBitmapId, SplashPicture());
}

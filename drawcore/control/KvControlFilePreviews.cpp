#include "drawcore/control/KvControlFilePreviews.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"
#include "platform/win/WinGdi.h"

namespace {

// The module's picture as a bitmap of the window system; the module's own is deleted.
CBitmap* ToBitmap(HBITMAP picture) {
  if (picture == nullptr) return nullptr;
  BITMAP description{};
  CBitmap* bitmap = nullptr;
  if (GetObject(picture, sizeof(description), &description) != 0 && description.bmWidth > 0 &&
      description.bmHeight > 0) {
    const int width = description.bmWidth, height = description.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> bottomUp(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    const int copied = GetDIBits(screen, picture, 0, static_cast<UINT>(height), bottomUp.data(),
                                 &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (copied == height) {
      std::vector<uint32_t> topDown(bottomUp.size());
      for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(row) * width, width,
                    topDown.begin() + static_cast<ptrdiff_t>(height - 1 - row) * width);
      bitmap = new CBitmap();
      if (!bitmap->CreateBitmap(width, height, 1, 32, topDown.data())) {
        delete bitmap;
        bitmap = nullptr;
      }
    }
  }
  DeleteObject(picture);
  return bitmap;
}

}  // namespace

CBitmap* KvDraw::GetPreviewBmp(const CString& path) {
  const CString extension = KvDrawFileSave::Extension(path);
  if (extension == L"kvg") return ToBitmap(CKvFileOpt().GetPreviewBmp(path.GetString()));
  if (extension == L"dwg") return ToBitmap(COdDbOptNew2().GetPreviewBmp(path.GetString()));
  return nullptr;
}

std::unique_ptr<CBitmap> KvControlFilePreviews::GetPreviewBmp(const CString& path) {
  return std::unique_ptr<CBitmap>(KvDraw::GetPreviewBmp(path));
}

KvControlFilePreviews& KvControlFilePreviews::Get() {
  static KvControlFilePreviews previews;
  return previews;
}

/*
 * Paints the icon pixel by pixel into a square image and registers it as a bitmap. Later shapes
 * cover earlier ones, so the order of the calls in Picture shapes the result.
 */
#include "cadshell/batch/KvBatchPrintIcon.h"

#include "platform/win/Module.h"

namespace KvBatchPrintIcon {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kOutline = 0xFF202020u;
constexpr uint32_t kBody = 0xFF8C8C8Cu;
constexpr uint32_t kSheet = 0xFFF4F4F4u;
constexpr uint32_t kLamp = 0xFF20B020u;

// Both end coordinates are included, so 4 to 11 is eight pixels wide. Nothing is clipped:
// coordinates must stay within 0 and 15.
void Fill(UiImage& image, int x0, int y0, int x1, int y1, uint32_t pixel) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) image.pixels[static_cast<size_t>(y) * kSide + x] = pixel;
}

void Frame(UiImage& image, int x0, int y0, int x1, int y1) {
  Fill(image, x0, y0, x1, y0, kOutline);
  Fill(image, x0, y1, x1, y1, kOutline);
  Fill(image, x0, y0, x0, y1, kOutline);
  Fill(image, x1, y0, x1, y1, kOutline);
}

}  // namespace

UiImage Picture() {
  UiImage image;
  image.width = kSide;
  image.height = kSide;
  image.pixels.assign(static_cast<size_t>(kSide) * kSide, kWhite);
  // The sheet stands out of the body's top; the ground stays white, the mask colour.
  Fill(image, 4, 1, 11, 6, kSheet);
  Frame(image, 4, 1, 11, 6);
  Fill(image, 1, 6, 14, 12, kBody);
  Frame(image, 1, 6, 14, 12);
  // Painted after the body, this sheet covers part of its lower outline at row 12.
  Fill(image, 4, 10, 11, 14, kSheet);
  Frame(image, 4, 10, 11, 14);
  Fill(image, 12, 8, 13, 8, kLamp);
  return image;
}

void AddResource() { UiAddBitmapResource(AfxGetResourceHandle(), kBitmapId, Picture()); }

}  // namespace KvBatchPrintIcon

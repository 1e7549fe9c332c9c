#include "drawcore/ui/KvLayerStateImages.h"

#include <algorithm>
#include <cmath>

#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/CDC.h"

namespace {

constexpr int kSide = KvLayerStateImages::kSide;
constexpr uint32_t kGround = 0xFF00FF00u;
constexpr uint32_t kBlack = 0xFF000000u;

class Cell {
 public:
  Cell(UiImage& strip, int index) : m_strip(strip), m_left(index * kSide) {}
  void Set(int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
    m_strip.pixels[static_cast<size_t>(y) * m_strip.width + m_left + x] = pixel;
  }
  void Disc(double cx, double cy, double r, uint32_t fill, uint32_t edge) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= r - 1)
          Set(x, y, fill);
        else if (d <= r)
          Set(x, y, edge);
      }
  }
  void Box(int x0, int y0, int x1, int y1, uint32_t fill) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, fill);
  }
  void Line(int x0, int y0, int x1, int y1, uint32_t pixel) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
      Set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
          static_cast<int>(std::lround(y0 + (y1 - y0) * t)), pixel);
    }
  }

 private:
  UiImage& m_strip;
  int m_left;
};

// A bulb: lit yellow when on, dark blue when off.
void Bulb(Cell c, uint32_t glass) {
  c.Disc(8, 6.5, 5.5, glass, kBlack);
  c.Box(6, 12, 9, 14, 0xFF808080u);
}

// A padlock, its shackle closed or swung open.
void Padlock(Cell c, bool locked) {
  const uint32_t body = locked ? 0xFFC09000u : 0xFFE0C040u;
  c.Box(3, 8, 12, 14, body);
  for (int x = 3; x <= 12; ++x) c.Set(x, 14, kBlack);
  const int right = locked ? 10 : 14;
  const int left = locked ? 5 : 9;
  c.Line(left, 8, left, 3, kBlack);
  c.Line(right, locked ? 8 : 5, right, 3, kBlack);
  c.Line(left, 2, right, 2, kBlack);
}

// A sun when thawed, a snow flake when frozen.
void Sun(Cell c) {
  c.Disc(8, 8, 4, 0xFFFFC000u, 0xFFE08000u);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265358979 / 4;
    c.Set(static_cast<int>(8 + 6.5 * std::cos(a)), static_cast<int>(8 + 6.5 * std::sin(a)),
          0xFFE08000u);
  }
}
void Flake(Cell c) {
  const uint32_t ice = 0xFF2060E0u;
  c.Line(8, 1, 8, 14, ice);
  c.Line(2, 4, 14, 12, ice);
  c.Line(2, 12, 14, 4, ice);
}

// A printer, struck through in red when the layer does not plot.
void Printer(Cell c, bool plots) {
  c.Box(4, 2, 11, 6, 0xFFFFFFFFu);
  c.Box(2, 6, 13, 11, 0xFF707070u);
  c.Box(4, 11, 11, 14, 0xFFFFFFFFu);
  if (!plots) {
    c.Line(1, 14, 14, 1, 0xFFFF0000u);
    c.Line(1, 13, 13, 1, 0xFFFF0000u);
  }
}

// Entered once when the library loads, as a module's resource section is.
const bool s_registered = (KvLayerStateImages::Register(), true);

}  // namespace

UiImage KvLayerStateImages::Picture() {
  UiImage strip;
  strip.width = 8 * kSide;
  strip.height = kSide;
  strip.pixels.assign(static_cast<size_t>(strip.width) * kSide, kGround);
  Bulb(Cell(strip, kOn), 0xFFFFFF00u);
  Bulb(Cell(strip, kOff), 0xFF204080u);
  Padlock(Cell(strip, kUnlocked), false);
  Padlock(Cell(strip, kLocked), true);
  Sun(Cell(strip, kThawed));
  Flake(Cell(strip, kFrozen));
  Printer(Cell(strip, kPlottable), true);
  Printer(Cell(strip, kNotPlottable), false);
  return strip;
}

void KvLayerStateImages::Register() {
  UiAddBitmapResource(CKvDrawLocalResource::ControlResources(), IDB_LAYER_STATE, Picture());
}

bool KvLayerStateImages::Load(CImageList& images) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(IDB_LAYER_STATE)) return false;
  if (!images.Create(kSide, kSide, ILC_COLOR32 | ILC_MASK, 8, 1)) return false;
  return images.Add(&bitmap, kTransparent) >= 0;
}

/*
 * Draws the thirteen object snap symbols by testing each pixel of a small square against a rule,
 * and enters the results as bitmap resources. A table holds one rule per symbol; Register walks
 * it, has Draw turn the rule into an image and derives the resource id from the place in the
 * table, so reordering the table would swap pictures between modes. The constant that calls
 * Register at load time must stay below the table, because statics of one source are initialised
 * from top to bottom.
 */
#include "drawcore/ui/KvSnapModePictures.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/UiResources.h"

namespace {

// Opaque green with the alpha in the top byte; pixels left at 0 are the transparent ground.
constexpr uint32_t kInk = 0xFF00A000u;
constexpr int kLast = kSnapModePictureSize - 1;
// The size is odd, so 6 is a true centre with six pixels on either side.
constexpr int kMid = kSnapModePictureSize / 2;

using Shape = std::function<bool(int x, int y)>;

// The one-pixel border of a square: with inset 1 it runs from 1 to 11 on both axes.
bool Frame(int x, int y, int inset) {
  const bool inside = x >= inset && x <= kLast - inset && y >= inset && y <= kLast - inset;
  return inside && (x == inset || x == kLast - inset || y == inset || y == kLast - inset);
}
// The 0.6 tolerance keeps the circle thin: at radius 5 the offset (5, 2), distance 5.39, is inked
// and (4, 4), distance 5.66, is not.
bool Ring(int x, int y, double radius) {
  const double d = std::hypot(x - kMid, y - kMid);
  return std::fabs(d - radius) < 0.6;
}
bool Cross(int x, int y) { return x == y || x == kLast - y; }

// The symbols in the order of the modes' controls.
const Shape kShapes[kSnapModePictures] = {
    [](int x, int y) { return Frame(x, y, 1); },                                 // end point
    [](int x, int y) { return y == kLast - 1 || std::abs(x - kMid) * 2 == y; },  // mid point
    [](int x, int y) { return Ring(x, y, 5.0); },                                // centre
    [](int x, int y) { return Ring(x, y, 5.0) || Cross(x, y); },                 // node
    [](int x, int y) { return std::abs(x - kMid) + std::abs(y - kMid) == 5; },   // quadrant
    [](int x, int y) { return Cross(x, y); },                                    // intersection
    [](int x, int y) { return y == kMid && x % 3 != 2; },                        // extension
    [](int x, int y) { return Frame(x, y, 1) && !(x > kMid && y > kMid); },      // insertion
    [](int x, int y) {
      // A stem at x = 1, a base at y = 11 and a small square from (1, 6) to (6, 11) in their
      // corner.
      return (x == 1 && y >= 1) || (y == kLast - 1 && x >= 1) ||
             (x == kMid && y >= kMid && y <= kLast - 1) || (y == kMid && x >= 1 && x <= kMid);
    },                                                       // perpendicular
    [](int x, int y) { return Ring(x, y, 4.0) || y == 1; },  // tangent
    [](int x, int y) { return y == 1 || y == kLast - 1 || x == y || x == kLast - y; },  // nearest
    [](int x, int y) { return Frame(x, y, 1) || Cross(x, y); },                         // apparent
    [](int x, int y) { return x + y == 9 || x + y == 15; },                             // parallel
};

UiImage Draw(const Shape& shape) {
  UiImage image;
  image.width = image.height = kSnapModePictureSize;
  image.pixels.assign(static_cast<size_t>(kSnapModePictureSize) * kSnapModePictureSize, 0u);
  for (int y = 0; y < kSnapModePictureSize; ++y)
    for (int x = 0; x < kSnapModePictureSize; ++x)
      if (shape(x, y)) image.pixels[static_cast<size_t>(y) * kSnapModePictureSize + x] = kInk;
  return image;
}

// Entered once when the library loads, as a module's resource section is.
const bool s_registered = (KvSnapModePictures::Register(), true);

}  // namespace

void KvSnapModePictures::Register() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  for (int i = 0; i < kSnapModePictures; ++i)
    UiAddBitmapResource(own, IDB_OSMODE_FIRST + static_cast<UINT>(i), Draw(kShapes[i]));
}

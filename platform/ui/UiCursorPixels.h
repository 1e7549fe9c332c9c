#pragma once
// The pixels of picture cursors as a screen's cursor takes them: premultiplied 0xAARRGGBB, rows
// from the top. They are made from the images in cursor files (a device-independent bitmap
// followed by its AND mask, or a PNG), from monochrome AND and XOR planes and from colour
// pictures.
//
// A cursor pixel whose AND bit is set and whose colour is not black inverts the screen under it.
// A picture cursor cannot show that, so such a pixel is shown opaque black, which is what an
// inverting pixel looks like over a light window.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/UiResources.h"

// No side of a cursor picture is larger, as the directory entries of cursor files can say no
// more.
constexpr int UI_MAX_CURSOR_SIDE = 256;

struct UiCursorPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // width * height pixels, premultiplied

  bool IsValid() const {
    return width > 0 && height > 0 && argb.size() == static_cast<size_t>(width) * height;
  }
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// A straight-alpha 0xAARRGGBB pixel premultiplied, each channel rounded to the nearest.
uint32_t UiPremultiplyPixel(uint32_t straight);

// The image of one cursor-file entry. A device-independent bitmap (BI_RGB at 1, 4, 8, 24 or 32
// bits a pixel, its height counting both the colour rows and the mask rows, both bottom-up)
// takes its alpha at 32 bits when any pixel has some, else its AND mask; a PNG its alpha. False
// (the pixels left empty) for anything else, an image cut short or a side over the largest.
bool UiDecodeCursorImage(const uint8_t* data, size_t size, UiCursorPixels* pixels);

// Monochrome AND and XOR planes of width x height bits, rows from the top padded to 16 bits,
// the highest bit leftmost: AND 0 with XOR 0 is black, with XOR 1 white; AND 1 with XOR 0 is
// transparent, with XOR 1 inverting (black, as above). Empty for a size that is not positive or
// over the largest, or a missing plane.
UiCursorPixels UiCursorPixelsFromMasks(int width, int height, const void* andPlane,
                                       const void* xorPlane);

// A colour picture (straight alpha). Without a mask its alpha is kept; with a mask of the same
// size its alpha is not read: the mask's black pixels show the colour, its other pixels are AND
// bits (transparent over black, inverting over any other colour). Empty for a picture that is
// not valid or over the largest, or a mask of another size.
UiCursorPixels UiCursorPixelsFromPicture(const UiImage& colour, const UiImage* mask);

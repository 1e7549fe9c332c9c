#include "platform/ui/UiCursorPixels.h"

#include <cstring>

#include "platform/ui/KvImageDecode.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

uint32_t Word(const uint8_t* at) { return static_cast<uint32_t>(at[0] | (at[1] << 8)); }

uint32_t Dword(const uint8_t* at) { return Word(at) | (Word(at + 2) << 16); }

bool SideFits(int64_t side) { return side > 0 && side <= UI_MAX_CURSOR_SIDE; }

// One pixel from its colour (alpha not read) and its AND bit.
uint32_t Masked(uint32_t colour, bool andBit) {
  colour &= 0x00FFFFFFu;
  if (!andBit) return 0xFF000000u | colour;
  return colour == 0 ? 0u : kOpaqueBlack;
}

bool Bit(const uint8_t* row, int x) { return (row[x / 8] >> (7 - x % 8)) & 1; }

// The colour of pixel x of a bitmap row at the bit count: a palette index below 16 bits, blue,
// green, red (and alpha) above.
uint32_t RowPixel(const uint8_t* row, int x, int bits, const std::vector<uint32_t>& palette) {
  switch (bits) {
    case 1:
      return palette[Bit(row, x) ? 1 : 0];
    case 4: {
      const uint8_t pair = row[x / 2];
      return palette[x % 2 == 0 ? pair >> 4 : pair & 0x0F];
    }
    case 8:
      return palette[row[x]];
    case 24:
      return static_cast<uint32_t>(row[3 * x]) | (static_cast<uint32_t>(row[3 * x + 1]) << 8) |
             (static_cast<uint32_t>(row[3 * x + 2]) << 16);
    default:
      return Dword(row + 4 * static_cast<size_t>(x));
  }
}

uint32_t BigEndian(const uint8_t* at) {
  return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
         (static_cast<uint32_t>(at[2]) << 8) | at[3];
}

bool DecodePng(const uint8_t* data, size_t size, UiCursorPixels* pixels) {
  // The sides in the header are checked first, so that a file claiming a large picture is not
  // decoded at all.
  constexpr size_t kHeaderEnd = 24;
  if (size < kHeaderEnd || std::memcmp(data + 12, "IHDR", 4) != 0 ||
      !SideFits(BigEndian(data + 16)) || !SideFits(BigEndian(data + 20)))
    return false;
  KvImage::Picture picture;
  if (KvImage::Decode(data, size, picture) != KvImage::Result::kOk) return false;
  if (!SideFits(picture.width) || !SideFits(picture.height)) return false;
  pixels->width = static_cast<int>(picture.width);
  pixels->height = static_cast<int>(picture.height);
  pixels->argb.resize(picture.argb.size());
  for (size_t i = 0; i < picture.argb.size(); ++i)
    pixels->argb[i] = UiPremultiplyPixel(picture.argb[i]);
  return true;
}

struct DibLayout {
  int width = 0;
  int height = 0;  // of the picture: half the header's
  int bits = 0;
  std::vector<uint32_t> palette;
  size_t colourAt = 0;
  size_t colourStride = 0;
  size_t maskAt = 0;  // 0 when a 32-bit image leaves its mask out
  size_t maskStride = 0;
};

// The header, the palette and where the colour and mask rows lie; false for a header this
// reader does not take or rows past the end.
bool ReadDibLayout(const uint8_t* data, size_t size, DibLayout* dib) {
  constexpr size_t kInfoHeader = 40;
  if (size < kInfoHeader) return false;
  const uint32_t headerSize = Dword(data);
  const auto width = static_cast<int32_t>(Dword(data + 4));
  const auto doubled = static_cast<int32_t>(Dword(data + 8));
  const uint32_t bits = Word(data + 14);
  const uint32_t compression = Dword(data + 16);
  const uint32_t used = Dword(data + 32);
  if (headerSize < kInfoHeader || headerSize > size || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  if (!SideFits(width) || doubled <= 0 || !SideFits(doubled / 2)) return false;
  const uint64_t entries = bits <= 8 ? (used != 0 ? used : (1u << bits)) : used;
  if (bits <= 8 && entries > (1u << bits)) return false;
  if (entries > 256) return false;
  dib->width = width;
  dib->height = doubled / 2;
  dib->bits = static_cast<int>(bits);
  dib->colourStride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  dib->maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
  dib->colourAt = headerSize + entries * 4;
  const size_t colourEnd = dib->colourAt + dib->colourStride * dib->height;
  const size_t maskEnd = colourEnd + dib->maskStride * dib->height;
  if (maskEnd <= size)
    dib->maskAt = colourEnd;
  else if (bits != 32 || colourEnd > size)
    return false;
  // A palette shorter than the indices could reach is padded with black.
  dib->palette.assign(bits <= 8 ? (1u << bits) : 0, 0u);
  for (size_t i = 0; i < entries && bits <= 8; ++i)
    dib->palette[i] = Dword(data + headerSize + 4 * i) & 0x00FFFFFFu;
  return true;
}

bool DecodeDib(const uint8_t* data, size_t size, UiCursorPixels* pixels) {
  DibLayout dib;
  if (!ReadDibLayout(data, size, &dib)) return false;
  std::vector<uint32_t> colours(static_cast<size_t>(dib.width) * dib.height);
  bool anyAlpha = false;
  for (int y = 0; y < dib.height; ++y) {
    const uint8_t* row = data + dib.colourAt + dib.colourStride * (dib.height - 1 - y);
    for (int x = 0; x < dib.width; ++x) {
      const uint32_t colour = RowPixel(row, x, dib.bits, dib.palette);
      anyAlpha = anyAlpha || (dib.bits == 32 && (colour >> 24) != 0);
      colours[static_cast<size_t>(y) * dib.width + x] = colour;
    }
  }
  pixels->width = dib.width;
  pixels->height = dib.height;
  pixels->argb.resize(colours.size());
  for (int y = 0; y < dib.height; ++y) {
    const uint8_t* mask =
        dib.maskAt != 0 ? data + dib.maskAt + dib.maskStride * (dib.height - 1 - y) : nullptr;
    for (int x = 0; x < dib.width; ++x) {
      const size_t at = static_cast<size_t>(y) * dib.width + x;
      pixels->argb[at] = anyAlpha ? UiPremultiplyPixel(colours[at])
                                  : Masked(colours[at], mask != nullptr && Bit(mask, x));
    }
  }
  return true;
}

}  // namespace

uint32_t UiPremultiplyPixel(uint32_t straight) {
  const uint32_t alpha = straight >> 24;
  auto channel = [alpha](uint32_t value) {
    const uint32_t t = value * alpha + 128;
    return (t + (t >> 8)) >> 8;
  };
  return (alpha << 24) | (channel((straight >> 16) & 0xFF) << 16) |
         (channel((straight >> 8) & 0xFF) << 8) | channel(straight & 0xFF);
}

bool UiDecodeCursorImage(const uint8_t* data, size_t size, UiCursorPixels* pixels) {
  *pixels = UiCursorPixels{};
  static const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data == nullptr) return false;
  const bool decoded =
      size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0
          ? DecodePng(data, size, pixels)
          : DecodeDib(data, size, pixels);
  if (!decoded) *pixels = UiCursorPixels{};
  return decoded;
}

UiCursorPixels UiCursorPixelsFromMasks(int width, int height, const void* andPlane,
                                       const void* xorPlane) {
  UiCursorPixels pixels;
  if (!SideFits(width) || !SideFits(height) || andPlane == nullptr || xorPlane == nullptr)
    return pixels;
  const size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
  const auto* ands = static_cast<const uint8_t*>(andPlane);
  const auto* xors = static_cast<const uint8_t*>(xorPlane);
  pixels.width = width;
  pixels.height = height;
  pixels.argb.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = Bit(xors + stride * y, x) ? 0xFFFFFFu : 0u;
      pixels.argb[static_cast<size_t>(y) * width + x] = Masked(colour, Bit(ands + stride * y, x));
    }
  }
  return pixels;
}

UiCursorPixels UiCursorPixelsFromPicture(const UiImage& colour, const UiImage* mask) {
  UiCursorPixels pixels;
  if (!colour.IsValid() || !SideFits(colour.width) || !SideFits(colour.height)) return pixels;
  if (mask != nullptr &&
      (!mask->IsValid() || mask->width != colour.width || mask->height != colour.height))
    return pixels;
  pixels.width = colour.width;
  pixels.height = colour.height;
  pixels.argb.resize(colour.pixels.size());
  for (size_t i = 0; i < colour.pixels.size(); ++i)
    pixels.argb[i] = mask == nullptr ? UiPremultiplyPixel(colour.pixels[i])
                                     : Masked(colour.pixels[i], (mask->pixels[i] & 0xFFFFFF) != 0);
  return pixels;
}

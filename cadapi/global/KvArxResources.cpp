#include "cadapi/global/KvArxResources.h"

#include "cadapi/global/KvGlobalMisc.h"
#include "platform/win/Module.h"

namespace {

// The application icon, one character a pixel: a blue tile with rounded corners, a white letter
// and an orange point; '.' is transparent.
constexpr int kIconSide = 32;
// clang-format off
const char* const kIconRows[kIconSide] = {
    "................................",
    "................................",
    ".....bbbbbbbbbbbbbbbbbbbbbb.....",
    "...bbbbbbbbbbbbbbbbbbbbbbbbbb...",
    "...bbbbbbbbbbbbbbbbbbbbbbbbbb...",
    "..bbbbbbbbbbbbbbbbbbbbbbbbbbbb..",
    "..bbbbbbbbbbbbbbbbbbbbbbbbbbbb..",
    "..bbbbbbbwwwbbbbbbbbwwwbbbbbbb..",
    "..bbbbbbbwwwbbbbbbbwwwwbbbbbbb..",
    "..bbbbbbbwwwbbbbbbwwwwbbbbbbbb..",
    "..bbbbbbbwwwbbbbbwwwwbbbbbbbbb..",
    "..bbbbbbbwwwbbbbwwwwbbbbbbbbbb..",
    "..bbbbbbbwwwbbbwwwwbbbbbbbbbbb..",
    "..bbbbbbbwwwbbwwwwbbbbbbbbbbbb..",
    "..bbbbbbbwwwbwwwwbbbbbbbbbbbbb..",
    "..bbbbbbbwwwwwwwbbbbbbbbbbbbbb..",
    "..bbbbbbbwwwwwwwbbbbbbbbbbbbbb..",
    "..bbbbbbbwwwbwwwwbbbbbbbbbbbbb..",
    "..bbbbbbbwwwbbwwwwbbbbbbbbbbbb..",
    "..bbbbbbbwwwbbbwwwwbbbbbbbbbbb..",
    "..bbbbbbbwwwbbbbwwwwbbbbbbbbbb..",
    "..bbbbbbbwwwbbbbbwwwwbbobbbbbb..",
    "..bbbbbbbwwwbbbbbbwwwwooobbbbb..",
    "..bbbbbbbwwwbbbbbbbwwooooobbbb..",
    "..bbbbbbbwwwbbbbbbbbwwooobbbbb..",
    "..bbbbbbbbbbbbbbbbbbbbbobbbbbb..",
    "..bbbbbbbbbbbbbbbbbbbbbbbbbbbb..",
    "...bbbbbbbbbbbbbbbbbbbbbbbbbb...",
    "...bbbbbbbbbbbbbbbbbbbbbbbbbb...",
    ".....bbbbbbbbbbbbbbbbbbbbbb.....",
    "................................",
    "................................",
};
// clang-format on

uint32_t PixelOf(char c) {
  switch (c) {
    case 'b':
      return 0xFF1E5AA8u;
    case 'w':
      return 0xFFFFFFFFu;
    case 'o':
      return 0xFFF08C1Eu;
    default:
      return 0x00000000u;
  }
}

// Enters the library's pictures under its module when the library loads and takes them out
// when it unloads.
struct ResourceTable {
  ResourceTable() {
    UiAddIconResource(Kv::ArxModuleInstance(), Kv::kKvIconResource, {Kv::ArxIconPicture()});
  }
  ~ResourceTable() { UiRemoveModuleResources(Kv::ArxModuleInstance()); }
};
const ResourceTable s_resources;

}  // namespace

namespace Kv {

HINSTANCE ArxModuleInstance() {
  static const HINSTANCE instance = WinModuleFromAddress(reinterpret_cast<const void*>(&PixelOf));
  return instance;
}

UiImage ArxIconPicture() {
  UiImage picture;
  picture.width = picture.height = kIconSide;
  picture.pixels.reserve(kIconSide * kIconSide);
  for (const char* row : kIconRows)
    for (int x = 0; x < kIconSide; ++x) picture.pixels.push_back(PixelOf(row[x]));
  return picture;
}

}  // namespace Kv

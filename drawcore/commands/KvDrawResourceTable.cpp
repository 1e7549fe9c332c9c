#include "drawcore/commands/KvDrawResourceTable.h"

#include <cstdint>

#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/CursorFile.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace {

struct CursorEntry {
  UINT id;
  int hotX;
  int hotY;
};

// Every cursor is 32 x 32. Magnifiers point with the middle of their glass, hands and arrows
// with their middle, the colour cursor with its tip.
constexpr CursorEntry kCursors[] = {
    {4001, 16, 16}, {4002, 16, 16}, {4003, 16, 16}, {4004, 16, 16}, {4005, 16, 16}, {4006, 16, 16},
    {4007, 16, 16}, {4008, 16, 16}, {4009, 16, 16}, {4010, 16, 16}, {4011, 12, 12}, {4012, 12, 12},
    {4013, 12, 12}, {4043, 16, 16}, {4111, 16, 16}, {4121, 16, 16}, {4132, 0, 0},   {4134, 16, 16},
    {4135, 16, 16}, {4136, 16, 16}, {4137, 16, 16}, {4138, 16, 16}, {4139, 16, 16}, {4140, 16, 16},
    {4141, 16, 16}, {4142, 16, 16}, {4143, 16, 16}, {4144, 16, 16}, {4145, 16, 16}, {4146, 16, 16},
    {4152, 16, 16},
};

constexpr int kCursorSide = 32;

// The pick button: a grey face in a dark grey frame with a black arrow from its top left.
UiImage PickButtonPicture() {
  constexpr int kSide = 16;
  UiImage image;
  image.width = kSide;
  image.height = kSide;
  image.pixels.assign(static_cast<size_t>(kSide) * kSide, 0xFFC0C0C0u);
  for (int i = 0; i < kSide; ++i) {
    for (int edge : {0, kSide - 1}) {
      image.pixels[static_cast<size_t>(edge) * kSide + i] = 0xFF808080u;
      image.pixels[static_cast<size_t>(i) * kSide + edge] = 0xFF808080u;
    }
  }
  for (int i = 3; i < kSide - 3; ++i)
    image.pixels[static_cast<size_t>(i) * kSide + i] = 0xFF000000u;
  return image;
}

// Entered when the library loads.
[[maybe_unused]] const bool g_entered =
    KvDrawResourceTable::Enter(CKvDrawLocalResource::ControlResources());

}  // namespace

namespace KvDrawResourceTable {

bool Enter(HINSTANCE module) {
  bool entered = true;
  for (const CursorEntry& cursor : kCursors)
    entered = UiAddCursorResource(module, cursor.id, kCursorSide, kCursorSide, cursor.hotX,
                                  cursor.hotY) != FALSE &&
              entered;
  return UiAddBitmapResource(module, 4129, PickButtonPicture()) != FALSE && entered;
}

}  // namespace KvDrawResourceTable

#pragma once
// The pictures of the multi-line text editor's bold, italic and underline toggles: a black
// glyph on white (the colour shown through), entered into this module's bitmap table.
#include "platform/win/WinTypes.h"

namespace KvPropEdit {

class MTextToggleBitmaps {
 public:
  static constexpr int kSize = 16;
  // Enters the three pictures into the module's table.
  static void Register(HINSTANCE module);
};

}  // namespace KvPropEdit

#pragma once
// The pictures of the object snap symbols shown left of the snap modes' check boxes: bitmaps
// 4073 to 4079 for the left column (end point to extension) and 4080 to 4085 for the right one
// (insertion point to parallel), entered into the control library's resources when the library
// loads. Each is a 13 x 13 green symbol on a transparent ground.
#include "platform/win/WinTypes.h"

constexpr UINT IDB_OSMODE_FIRST = 4073;
constexpr int kSnapModePictures = 13;
constexpr int kSnapModePictureSize = 13;

class KvSnapModePictures {
 public:
  // Enters every picture again (a test that reset the resources calls it).
  static void Register();
};

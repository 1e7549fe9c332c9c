#pragma once
// The eight state pictures of layers, 16 by 16 pixels each in one strip (bitmap 4038 of the
// control's resources) on green, the colour that is left transparent: on, off, unlocked,
// locked, thawed, frozen, plottable, not plottable. The layer manager's list and the layer combo
// box draw from image lists made of it.
#include "platform/ui/UiResources.h"

constexpr UINT IDB_LAYER_STATE = 4038;

class KvLayerStateImages {
 public:
  enum Image : int {
    kOn = 0,
    kOff = 1,
    kUnlocked = 2,
    kLocked = 3,
    kThawed = 4,
    kFrozen = 5,
    kPlottable = 6,
    kNotPlottable = 7,
  };
  static constexpr int kSide = 16;
  static constexpr COLORREF kTransparent = RGB(0, 255, 0);

  // The strip as the resource holds it.
  static UiImage Picture();
  // Enters the strip into the control's resources again (a test that reset them calls it).
  static void Register();
  // Makes the list from the resource found through the current resource handles: 16 by 16
  // images, green transparent. False when the list is made already or the bitmap is missing.
  static bool Load(CImageList& images);
};

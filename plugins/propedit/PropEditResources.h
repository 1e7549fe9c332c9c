#pragma once
// The plug-in's pictures loaded once at its start: the coordinate buttons' bitmap (2012).
class CBitmap;

namespace KvPropEdit {

constexpr unsigned kButtonBitmapId = 2012;

// Loads the button bitmap from the resource search (nothing when it is there already); false
// when there is no such bitmap.
bool LoadButtonBitmap();
// Forgets it (the plug-in's unloading).
void FreeButtonBitmap();
// The loaded bitmap, or null.
CBitmap* ButtonBitmap();

}  // namespace KvPropEdit

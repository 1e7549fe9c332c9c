#pragma once
// The two overlays the control paints over a view's picture once the kernel has drawn it: the
// coordinate-system icon and the scale bar. Both are free functions that keep no state; they
// read the display's view data (and the user coordinate system of its document) and draw into
// the DC in its pixels, leaving its pen and font as they found them. A view shown in the print
// preview gets neither: both draw nothing and succeed.
class CDC;

// The icon of the current coordinate system: two arrows with the letters X and Y. With
// `atOrigin` it stands on the user origin when that lies at least 8 pixels inside the view,
// else in the lower left corner; `reverseLetters` swaps where the two letters stand. True, also
// for a display without view data (nothing to draw on); false only for a null DC.
bool DrawCoordIconCallback(CDC* dc, void* display, bool reverseLetters, bool atOrigin);

// The scale bar in the lower right corner: segments of one, two and four times a rounded length
// with their distance labels. False when no bar could be sized (no view data, no length per
// pixel, no rounded length) or for a null DC.
bool DrawScaleBarCallback(CDC* dc, void* display);

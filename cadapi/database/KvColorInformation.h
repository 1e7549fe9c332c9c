#pragma once
// How a colour is shown in lists and property panes: its text and the RGB value to paint it
// with (red + green x 2^8 + blue x 2^16, a Windows colour value).
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

namespace Kv {
// By layer: "ByLayer", painted white or, given a layer that opens, in the layer's colour. By
// block: "ByBlock", white. The colour-choice entry (method 9): the language text of
// "ID_ARX_SELECTCOLOR", white. Any other colour is painted in its own RGB and named by the
// colour name of its index, else the index as a number; without an index, "red,green,blue".
// Always true.
bool GetColorInformation(const QyCmColor& color, CString& text, uint32_t& rgb,
                         const QyDbObjectId& layer);
// The same without a layer.
bool qyedGetColorInformation(const QyCmColor& color, CString& text, uint32_t& rgb);
// The RGB value GetColorInformation paints the colour with (without a layer).
uint32_t qyedGetRGB(const QyCmColor& color);
// The Windows colour value of a table entry, 0 for an index outside 0 to 255.
uint32_t qyedGetRGB(int index);
// Names the colours of indices 0, 256 and 1 to 7 anew in the kernel's current language (their
// default texts where the language has none; always those in the server family, whose kernel
// has no language).
void RefreshColorNames();
}  // namespace Kv

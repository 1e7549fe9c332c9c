#pragma once
// The closed region around a point, found with the hatch service's boundary search: the
// region around a text, outlined and flashing on a marker layer, and the outline's vertices
// around a caller's point.
class KvResbuf;

namespace sampleapp {

// The layer the flashing outlines lie on; everything on it goes at each successful search.
extern const wchar_t* const kFlagLineLayer;

// Item 0 the exact (case-sensitive) string of a model-space text, or the raw contents of a
// multi-line text, format codes included; the first in model-space order. Outlines the region
// around its insertion point on the marker layer (colour 6), lets the outlines flash until
// stopped and zooms to the text. False when the text or a region around it is not found; the
// previous outlines then stay.
bool FindTextAndHighlightFunction(const KvResbuf* input, KvResbuf* output);

// Item 0 a point, item 1 the side of the search square (optional: half the view's width).
// Appends the vertices of the region's first outline around the point as points. Proxy
// entities in the square count through temporary pieces of their explode, so the drawing
// keeps them, with their data, as they were. False when no region is found.
bool FindRegionFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

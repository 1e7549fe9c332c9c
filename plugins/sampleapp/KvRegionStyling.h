#pragma once
// The region functions that colour and relabel regions: the fill of one region or of a layer's
// regions, the mark of one region or of a layer's regions, and the rectangles (lightweight
// polylines) of a layer. Their one text argument is a comma list (see KvRegionFields); a field
// left out makes the call answer false. A layer the drawing does not have holds nothing and is
// not made.
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

// Fields number, red, green, blue: fills (or recolours the fill of) the region of the number.
bool ModifyColorFunction(const KvResbuf* input, KvResbuf* output);
// Fields layer, red, green, blue: the same for every region of the layer.
bool BModifyColorFunction(const KvResbuf* input, KvResbuf* output);
// Fields number, text, red, green, blue: the mark shows the text in the colour, 0.5 high.
bool DimNumberFunction(const KvResbuf* input, KvResbuf* output);
// Fields layer, prefix, red, green, blue, offset: every mark of the layer shows
// "<prefix>-<offset + number>" in the colour, 0.5 high.
bool BDimNumberFunction(const KvResbuf* input, KvResbuf* output);
// Fields layer, red, green, blue: recolours the layer's lightweight polylines.
bool ModifyRectColorFunction(const KvResbuf* input, KvResbuf* output);

// The model-space lightweight polylines of the layer with at least one vertex, by id.
std::set<QyDbObjectId> CollectLayerPolylines(const CString& layerName);

}  // namespace sampleapp

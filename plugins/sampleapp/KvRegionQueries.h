#pragma once
// The region functions that find and show regions: the number at a point (picked, or the
// nearest mark within 4 units), the outlines of a layer's regions, flashing a region and
// zooming to it. Their one text argument is a comma list (see KvRegionFields); a field left
// out makes the call answer false.
class KvResbuf;

namespace sampleapp {

// Fields x, y. Appends the number of the mark picked at the point.
bool GetNumberFunction(const KvResbuf* input, KvResbuf* output);
// Fields x, y. Appends the number of the mark whose text lies nearest the point, within 4.
bool GetNumber2Function(const KvResbuf* input, KvResbuf* output);
// The whole text a layer name. Per mark of the layer, ascending: number, point count, then x
// and y of each outline point. A layer the drawing does not have gives nothing (and is not
// made).
bool GetCoordInfoFunction(const KvResbuf* input, KvResbuf* output);
// Fields number, flag. Flag 1 starts the region's fill and mark flashing until stopped, any
// other flag stops them; a region without a fill does not flash.
bool FlashRegionFunction(const KvResbuf* input, KvResbuf* output);
// Field number. Zooms to the mark's box widened by 15 units on every side.
bool ZoomRegionFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

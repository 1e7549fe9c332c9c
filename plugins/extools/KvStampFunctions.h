#pragma once
// The stamp functions that scripts and other modules call by name: place a stamp from a file of
// the stamp folder, a path or an address (dragged or at a point, at a scale asked for when none
// is given), list and delete the stamps, the extents of any entity, and whether a stamp or a
// raster image lies at a place on the bar-code layer.
class KvResbuf;

namespace extools {

bool DrawStampFunction(const KvResbuf* input, KvResbuf* output);
bool DrawStampExFunction(const KvResbuf* input, KvResbuf* output);
bool GetAllStampFunction(const KvResbuf* input, KvResbuf* output);
bool DeleteAllStampFunction(const KvResbuf* input, KvResbuf* output);
bool GetBoundingBoxFunction(const KvResbuf* input, KvResbuf* output);
bool IsHaveBarCodeFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace extools

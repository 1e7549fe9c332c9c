#pragma once
// The custom function that makes a double line of a polyline of the drawing.
class KvResbuf;

namespace sampleapp {

// Item 0 the polyline's id (an integer, or an id item since an id does not fit 32 bits here;
// only an id of a live object of the drawing is taken), item 1 the distance (1.0 when
// absent). A copy of the polyline becomes a new double line in the current space, whose id is
// appended; the polyline stays as it was. False for a missing or unknown id and for an
// object that is no polyline.
bool MakeDoubleLineFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

#pragma once
// The sheet borders of the current space, found two ways: axis-aligned four-vertex polylines on
// named layers with the nested ones dropped, or visible polylines and block references of one of
// a list of sheet sizes. A caller cuts or prints each sheet from the extents.
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbExtents.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

// The extents of the rectangles on the layers, in the order of their ids, without those that lie
// strictly inside another one.
void FindPictureFrames(const std::vector<CString>& layers, std::vector<QyDbExtents>& result);

// Appends the extents of every visible polyline with a right angle at its second vertex, and of
// every block reference, on a layer that is on and thawed, whose width and height are each
// closer than `tolerance` to one of the sizes (width, height).
void FindFramesBySize(const std::vector<std::pair<double, double>>& sizes, double tolerance,
                      std::vector<QyDbExtents>& result);

// Item 0 the layer name; out: the minimum and maximum corner of each frame.
bool SearchPictureFrameFunction(const KvResbuf* input, KvResbuf* output);
// Items: tolerance, number of sizes, then width and height of each; out as above.
bool SearchFrameBySizeFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

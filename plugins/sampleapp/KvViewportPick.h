#pragma once
// The model-space entities seen at a point of the current paper layout, through the viewport
// under that point.
class KvResbuf;

namespace sampleapp {

// Item 0 a paper point. Appends the id of every model-space entity under the point as seen
// through the viewport whose extents hold it (borders included; of several, the one whose
// centre is nearest). False in the model layout, outside every viewport, or when none is seen.
bool SelectEntityForViewportFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

#pragma once
// Sheets drawn as four-vertex polylines on the layer "图框", their drawing names read from the
// text at a fixed offset from the title block's insertion point, and the cutting of each named
// sheet to its own file.
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

struct LayerFrame {
  QyGePoint3d min;
  QyGePoint3d max;
};

// The string of the TEXT of the current space nearest to the point within `limit`, searched in
// the square of half-size `half` around it; empty when none.
CString FindNearestText(const QyGePoint3d& point, double half, double limit);
// The text at `offset` from the insertion point of a title block on "图框" lying wholly inside
// the window; empty when none.
CString ReadTitleField(const QyGePoint3d& first, const QyGePoint3d& second,
                       const QyGeVector3d& offset);
// The four-vertex polylines on "图框" of the current space, in selection order.
void CollectLayerFrames(std::vector<LayerFrame>& frames);
// The drawing name of a layer frame.
CString DrawingNameOf(const LayerFrame& frame);

// Out: for each frame its corners and a suggested path.
bool GetCoordFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the output folder: each named frame is cut to its own file there, and a message says
// whether every cut succeeded. An empty folder is refused.
bool TavikFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

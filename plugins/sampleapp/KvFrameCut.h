#pragma once
// Sheet-by-sheet cutting: each title block with a drawing number and name finds its frame (a
// polyline on "QXG_PICTURE_FRAME_LAYER" whose lower-right corner lies near the block's) and the
// frame's window is cut to a file of its own, named after the drawing number.
#include <vector>

#include "cadapi/runtime/QyDbExtents.h"
#include "platform/win/CString.h"

class KvResbuf;
class QyDbBlockReference;

namespace sampleapp {

struct TitleBlockRecord {
  CString number;
  CString name;
  QyGePoint3d min;
  QyGePoint3d max;
};

// The frame of the title block, grown by a small margin; false when none lies near its
// lower-right corner.
bool FindFrameOfTitleBlock(const QyDbBlockReference* reference, QyGePoint3d& min, QyGePoint3d& max);
// The title blocks of the current space that have a frame, in its order.
void CollectTitleBlockFrames(std::vector<TitleBlockRecord>& records);

// Items: the output folder, then 1 for PDF files (else DWG files). True when a title block
// with a frame was found.
bool FrameCutFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

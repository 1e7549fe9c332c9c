#pragma once
// The table inside a drawing frame on "图框": the frame is the first whose title block gives
// both the project leader and the designer, or the last one, and its table is read by a window
// table search over the frame with the frame layer as filter.
#include <functional>
#include <list>
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvResbuf;
struct resbuf;

namespace sampleapp {

using FrameTableRows = std::list<std::vector<CString>>;
// A window table search: the corners, the rows found, a selection filter for the row lines.
using FrameTableSearch = std::function<bool(const QyGePoint3d& first, const QyGePoint3d& second,
                                            FrameTableRows& rows, const resbuf* filter)>;

// Out, when there is a frame: the row count, then per row its cell count and cell texts; each
// row is also shown on the command line. Always true.
bool ReadFrameInfo(const FrameTableSearch& search, KvResbuf* output);
// The same through the window table search; the input is not read.
bool GetInfoFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

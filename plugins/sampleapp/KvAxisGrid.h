#pragma once
// The structural axis grid of a drawing: the axis lines on "轴网" cut into spans at their
// crossings with the texts beside each span and the columns on "柱线" at its ends, the origin
// crossing of a grid, and the grid position of an entity named by the labels of its axes.
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

struct AxisSpan {
  QyGePoint3d start, end;
  CString leftText, rightText, midText;
  bool leftPillar = false, rightPillar = false;
};

// Every span of the axis lines of the current space, in axis and parameter order.
std::vector<AxisSpan> FindAxisSegments();

// Out: per span its ends, left, right and middle text and the two column flags.
bool FindAixsFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the grid's layer. Out: the crossing nearest the lower left corner of all crossings.
bool Axis1AFunction(const KvResbuf* input, KvResbuf* output);
// Items: an entity's id, the axes' layer, the axis bubble block's name. Out: "horizontal,vertical".
bool AxisPosFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

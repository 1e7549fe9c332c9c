#pragma once
// The handlers of the control's offset and sampling commands, run by the command runner on the
// active document: "_Offset" makes the offset curves of one picked curve at the distance of two
// points, on the side of a third; "_SampleCurve" rebuilds a picked curve as a chain of arcs and
// lines (a circle as lines) where the user drags it. The picked curve itself never changes.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class CSampleCurveJig;

namespace KvDrawOffset {

void Offset();
void SampleCurveCommand();
// The body of "_SampleCurve": picks the curve, drags the jig's preview of its samples and adds
// the chain where the drag ended.
void SampleCurve(CSampleCurveJig& jig);

// Adds to the current space of the working database the arcs through each run of three points
// (P0 P1 P2, P2 P3 P4, ...) and, for an even count, the line over the last two. An arc that cannot
// be made, or that sweeps 150 degrees or more while not every arc is accepted, becomes the two
// lines of its run instead.
void SamplePointsToArcs(const QyArray<QyGePoint3d>& points, bool acceptEveryArc);

}  // namespace KvDrawOffset

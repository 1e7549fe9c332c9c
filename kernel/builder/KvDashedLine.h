#pragma once
// Cutting one straight segment into the dashes of a simple line-type pattern. The pattern is a
// repeating list of lengths in the units of the points: dashes (> 0), gaps (< 0) and dots (0).
// The walk runs from (x0, y0) toward (x1, y1) along the axis of the larger extent; every value
// of an output segment is rounded to single precision. The output vector is appended to.
#include <cstdint>
#include <vector>

#include "geometry/api/QyArray.h"
#include "kernel/builder/KvLineSeg.h"

namespace KvT {

// The pattern starts at (x0, y0). With bKeepEnds the segment starts and ends with ink even when
// the pattern has a gap there. A pattern of fewer than 2 elements, a segment shorter than 1e-4
// along its driving axis, or a walk that produced nothing gives the whole segment. A pattern
// too fine to walk to the end within 800 elements draws the rest of the segment solid.
// Always true.
bool CalcDashedLine(double x0, double y0, double x1, double y1, const std::vector<double>& pattern,
                    std::vector<Kv::stuLineSeg>& output, bool bKeepEnds);
bool CalcDashedLine(double x0, double y0, double x1, double y1, const QyArray<double>& pattern,
                    std::vector<Kv::stuLineSeg>& output, bool bKeepEnds);

// The same walk for one segment of a chain: the pattern continues from the phase (the element
// index and how much of that element the segments before already used) and the phase after
// this segment is written back. bKeepEnds makes the segment end with ink (the chain's last
// segment). True when this call appended a segment.
bool CalcDashedLine2(double x0, double y0, double x1, double y1, const std::vector<double>& pattern,
                     std::vector<Kv::stuLineSeg>& output, int& phaseIndex, double& phaseLength,
                     bool bKeepEnds);
bool CalcDashedLine2(double x0, double y0, double x1, double y1, const QyArray<double>& pattern,
                     std::vector<Kv::stuLineSeg>& output, int& phaseIndex, double& phaseLength,
                     bool bKeepEnds);

}  // namespace KvT

#pragma once
// A spline replaced by a chain of circular arcs and straight lines that follows it within a
// tolerance.
class KvResbuf;

namespace sampleapp {

// Item 0 the spline's id, items 1 and 2 the tolerance and the longest stretch an arc may
// bridge. True when the spline was replaced by the chain in the current space; when no arc
// can start, the lines made are added, the spline stays and the answer is false.
bool CurveToArcFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp

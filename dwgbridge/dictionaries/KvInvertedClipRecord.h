#pragma once
// Inverted clips as drawings keep them: not as a flag of the spatial filter but in the filter's
// extension record "ACAD_XREC_ROUNDTRIP". Its data hold a section opened by the group-102 text
// "ACAD_INVERTEDCLIP_ROUNDTRIP" with the boundary the inverted clip hides (group-10 points),
// then one opened by "ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE" with the boundary the filter itself
// was given then: the block's frame with the hidden part cut out, which a program that knows no
// inverted clip draws nearly alike. Such a program may change the boundary and leave the record
// behind: the record holds only while the filter's boundary is the one it was made with.
#include "dwgbridge/sdk/OdResBuf.h"
#include "geometry/kit/OdGePoint2d.h"

namespace KvInvertedClipRecord {

// The key of the record in the filter's extension dictionary.
constexpr const char* kKey = "ACAD_XREC_ROUNDTRIP";

// Reading a filter of `boundary` whose record has the data `chain`: whether the record makes
// the clip inverted, and then in `hidden` the boundary it hides (the record's own, or the
// filter's when the record has none of two points or more).
bool ReadHidden(const OdResBuf* chain, const OdGePoint2dArray& boundary, OdGePoint2dArray& hidden);

// Writing an inverted clip of `hidden` whose record came along with the data `chain`: whether
// the record still stands for this clip, and then in `boundary` the boundary the filter is
// written with, the one the record was made for.
bool WrittenBoundary(const OdResBuf* chain, const OdGePoint2dArray& hidden,
                     OdGePoint2dArray& boundary);

}  // namespace KvInvertedClipRecord

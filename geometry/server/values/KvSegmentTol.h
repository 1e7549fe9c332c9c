#pragma once
// The tolerance of the segment test of the line intersection. Only CKvExGeoTol scopes set it
// and only the segment test reads it; it is not part of the library's interface.

namespace KvSegmentTol {

__attribute__((visibility("hidden"))) double Get();
__attribute__((visibility("hidden"))) void Set(double tol);

}  // namespace KvSegmentTol

// The two process-wide objects of the curve library, made when the library is loaded and
// destroyed when it is unloaded.
#include "geometry/curves/GeoTol.h"
#include "geometry/curves/User.h"

namespace {
CGeoTol g_geoTol;
CUser g_user;
CUser* g_currentUser = &g_user;
}  // namespace

CGeoTol* CGeoTol::Global() { return &g_geoTol; }

CUser* CUser::Current() { return g_currentUser; }

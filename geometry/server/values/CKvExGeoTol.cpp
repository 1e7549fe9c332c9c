/*
 * Each scope saves the segment tolerance in force, sets its own and writes the saved one back when
 * destroyed, so scopes must end in reverse order of their creation.
 */
#include "geometry/server/values/CKvExGeoTol.h"

#include "geometry/server/values/KvSegmentTol.h"

namespace {
double g_segmentTol = 1e-11;
}  // namespace

namespace KvSegmentTol {
double Get() { return g_segmentTol; }
void Set(double tol) { g_segmentTol = tol; }
}  // namespace KvSegmentTol

CKvExGeoTol::CKvExGeoTol(double tol) : m_saved(g_segmentTol) { g_segmentTol = tol; }

CKvExGeoTol::CKvExGeoTol(const CKvExGeoTol& other) : m_saved(other.m_saved) {}

CKvExGeoTol& CKvExGeoTol::operator=(const CKvExGeoTol& other) {
  m_saved = other.m_saved;
  return *this;
}

CKvExGeoTol::~CKvExGeoTol() { g_segmentTol = m_saved; }

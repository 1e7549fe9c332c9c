/*
 * Checks a node's type and then its numbers, writing the output only on success, so a caller's
 * value survives a failed check.
 */
#include "plugins/propedit/CurveValues.h"

#include <cmath>

namespace KvPropEdit {

bool IsPointNode(const resbuf* value) {
  return value != nullptr && value->restype == KvRb::kPoint3d;
}

bool IsRealNode(const resbuf* value) { return value != nullptr && value->restype == KvRb::kReal; }

bool FiniteReal(const resbuf* value, double& real) {
  // The type is tested first, since rreal has meaning only in a real node.
  if (!IsRealNode(value) || !std::isfinite(value->resval.rreal)) return false;
  real = value->resval.rreal;
  return true;
}

bool FinitePoint(const resbuf* value, QyGePoint3d& point) {
  if (!IsPointNode(value)) return false;
  const double* p = value->resval.rpoint;
  // One bad coordinate rejects the whole point: (1, 2, NaN) gives false.
  if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
  point = QyGePoint3d(p[0], p[1], p[2]);
  return true;
}

}  // namespace KvPropEdit

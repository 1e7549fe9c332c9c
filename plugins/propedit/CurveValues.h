#pragma once
// The checks the curve providers put typed values through before they reach an entity.
#include "cadapi/runtime/KvResbufNode.h"
#include "geometry/api/QyGePoint3d.h"

namespace KvPropEdit {

// A real node with a finite value.
bool FiniteReal(const resbuf* value, double& real);
// A point node whose coordinates are all finite.
bool FinitePoint(const resbuf* value, QyGePoint3d& point);
bool IsPointNode(const resbuf* value);
bool IsRealNode(const resbuf* value);

}  // namespace KvPropEdit

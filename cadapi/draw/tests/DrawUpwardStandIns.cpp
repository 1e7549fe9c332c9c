// Stand-ins for the members of the draw folder's classes that a folder above it still defines
// (scripts/layers-known-upward.txt), so that the program of the folder's own tests links without
// that folder. They are weak: a program that links the folder above takes the real members, and
// only the draw folder's own program links this library. A case that reaches one fails.
#include <gtest/gtest.h>

#include "cadapi/draw/QyGiWorldGeometry.h"

__attribute__((weak)) bool QyGiWorldGeometryImp::point(const QyDbPoint&) {
  ADD_FAILURE() << "a point entity draws itself in the entities folder, not linked here";
  return false;
}

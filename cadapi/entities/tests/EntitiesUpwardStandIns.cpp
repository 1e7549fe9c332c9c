// Stand-ins for the members of the block reference that folders above the entities folder still
// define (scripts/layers-known-upward.txt), so that the programs of the tests of the entities
// folder, and of the folders above it that lie below those, link without them. They are weak: a
// program that links the folder above takes the real members. A case that reaches one fails.
#include <gtest/gtest.h>

#include "cadapi/entities/QyDbBlockReference.h"

__attribute__((weak)) bool QyDbBlockReference::worldDraw(QyGiWorldDraw*) {
  ADD_FAILURE() << "a block reference draws itself in the text folder, not linked here";
  return false;
}

__attribute__((weak)) Qycore::ErrorStatus QyDbBlockReference::explode(QyArray<void*>&) const {
  ADD_FAILURE() << "a block reference explodes in the dimension folder, not linked here";
  return Qycore::eNotApplicable;
}

#ifndef KV_SERVER_FAMILY
__attribute__((weak)) Qycore::ErrorStatus QyDbBlockReference::intersectWith(const QyDbEntity*,
                                                                            QyDb::Intersect,
                                                                            QyArray<QyGePoint3d>&,
                                                                            int, int, int) const {
  ADD_FAILURE() << "a block reference meets other entities in the dimension folder, not linked "
                   "here";
  return Qycore::eNotApplicable;
}
#endif

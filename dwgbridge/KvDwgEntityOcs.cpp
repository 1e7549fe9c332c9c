/*
 * Rejects a normal without length, a NaN length included, before KvOcs builds the matrix; one
 * static object answers every Get.
 */
#include "dwgbridge/KvDwgEntityOcs.h"

#include "cadapi/draw/KvOcs.h"

bool KvDwgEntityOcs::OcsToWorld(const QyGeVector3d& normal, QyGeMatrix3d& matrix) {
  if (!(normal.length() > 0.0)) return false;
  matrix = KvOcs::ToWorld(normal);
  return true;
}

KvDwgEntityOcs& KvDwgEntityOcs::Get() {
  static KvDwgEntityOcs service;
  return service;
}

/*
 * Brings float lines, pixels and fast lines down to one virtual integer call, whose body here is
 * empty.
 */
#include "platform/server/KvDrawGLImp.h"

#include <cstdint>

KvDrawGLImp::KvDrawGLImp(double width, double height) : KvDrawGLSurface(width, height) {}
KvDrawGLImp::~KvDrawGLImp() = default;

void KvDrawGLImp::DrawLine(float x1, float y1, float x2, float y2, KvPixel colour) {
  // Conversion of a value outside the int range is undefined: such values saturate.
  auto toInt = [](float v) {
    // The negated test also catches NaN, which fails every comparison and becomes 0.
    if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
    // The bound is 2 to the power 31, which a float holds exactly; INT32_MAX would be rounded up
    // to it.
    if (!(v < 2147483648.0f)) return INT32_MAX;
    return int(v);
  };
  // The int arguments select the integer overload; floats would call this method again without
  // end.
  DrawLine(toInt(x1), toInt(y1), toInt(x2), toInt(y2), colour);
}

void KvDrawGLImp::DrawLine(int, int, int, int, KvPixel) {}

void KvDrawGLImp::SetPixel(int x, int y, const KvPixel& colour) { DrawLine(x, y, x, y, colour); }

void KvDrawGLImp::FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  DrawLine(x1, y1, x2, y2, colour);
}

void KvDrawGLImp::FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  DrawLine(x1, y1, x2, y2, colour);
}

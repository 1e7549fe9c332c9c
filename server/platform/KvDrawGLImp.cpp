/*
 * Reduces each simple drawing call to one integer line, whose own body is empty. Float lines are
 * converted first, a pixel becomes a line of one point, and the fast variants forward unchanged.
 * Because those calls go through the virtual DrawLine, one override in a derived class receives
 * them all. The buffer, 3d and fill calls stay outside this path.
 */
#include "server/platform/KvDrawGLImp.h"

#include <cstdint>

// The size is stored as given, with no check for zero or negative values.
KvDrawGLImp::KvDrawGLImp(double width, double height) : m_width(width), m_height(height) {}
KvDrawGLImp::~KvDrawGLImp() = default;

void KvDrawGLImp::DrawLine(float x1, float y1, float x2, float y2, KvPixel colour) {
  // Conversion of a value outside the int range is undefined: such values saturate.
  auto toInt = [](float v) {
    // The negated comparison is also true for NaN, which then maps to 0. The value -2147483648
    // itself lands here too and gives INT32_MIN, the same as a cast would.
    if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
    // The limit is 2^31 because INT32_MAX has no exact float form; the largest float below it,
    // 2147483520, still converts normally.
    if (!(v < 2147483648.0f)) return INT32_MAX;
    // Drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2.
    return int(v);
  };
  // The int arguments select the integer overload, so this call does not recurse.
  DrawLine(toInt(x1), toInt(y1), toInt(x2), toInt(y2), colour);
}

// The common end point of lines and pixels; an override sees coordinates that are already
// integers.
void KvDrawGLImp::DrawLine(int, int, int, int, KvPixel) {}

// SetPixel(5, 7) arrives as DrawLine(5, 7, 5, 7), so an override must handle a line whose ends
// coincide.
void KvDrawGLImp::SetPixel(int x, int y, const KvPixel& colour) { DrawLine(x, y, x, y, colour); }

// Only the accessors read the size; no line is clipped or scaled by it.
void KvDrawGLImp::SetWdith(double width) { m_width = width; }
void KvDrawGLImp::SetHeight(double height) { m_height = height; }
double KvDrawGLImp::Width() const { return m_width; }
double KvDrawGLImp::Height() const { return m_height; }

void KvDrawGLImp::FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  // A virtual call, so a derived DrawLine receives fast lines too.
  DrawLine(x1, y1, x2, y2, colour);
}

void KvDrawGLImp::FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  DrawLine(x1, y1, x2, y2, colour);
}

// The bodies from here on do not lead to DrawLine, so an override there is not told of them. Their
// pointers are not read.
void KvDrawGLImp::DrawBuffer() {}
void KvDrawGLImp::DrawLine3d(float, float, float, float, float, float, const KvPixel&) {}
void KvDrawGLImp::DrawLineTest(int, int, int, int, int, int, KvPixel) {}
void KvDrawGLImp::DrawLinesV2F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*,
                                   int) {}
void KvDrawGLImp::DrawLinesV2F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*,
                                         void*, int) {}
void KvDrawGLImp::DrawLinesV2F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short, void*,
                                            void*, int) {}
void KvDrawGLImp::DrawLinesV2F_C4B_T2F(unsigned int, unsigned short*, unsigned short, void*, void*,
                                       void*, int) {}
void KvDrawGLImp::DrawLinesV3F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*,
                                   int) {}
void KvDrawGLImp::DrawLinesV3F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*,
                                         void*, int) {}
void KvDrawGLImp::DrawLinesV3F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short, void*,
                                            void*, int) {}
void KvDrawGLImp::DrawLinesV2F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                              void*, int) {}
void KvDrawGLImp::DrawLinesV2F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                    void*, void*, int) {}
void KvDrawGLImp::DrawLinesV2F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                       void*, void*, int) {}
void KvDrawGLImp::DrawLinesV3F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                              void*, int) {}
void KvDrawGLImp::DrawLinesV3F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                    void*, void*, int) {}
void KvDrawGLImp::DrawLinesV3F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                       void*, void*, int) {}
void KvDrawGLImp::FillRegion(Kv2dPoint*, int, const std::vector<Kv2dPoint*>&,
                             const std::vector<int>&, uint32_t) {}
void KvDrawGLImp::PolygonFill(uint32_t, KvPoint*, int) {}

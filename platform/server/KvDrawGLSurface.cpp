/*
 * Stores and returns the size, and gives the shared drawing calls their empty bodies. The size has
 * no effect on those calls, and they leave no state behind, so they may come in any order.
 */
#include "platform/server/KvDrawGLSurface.h"

// The value is kept as given, without a range check, so zero or a negative width comes back
// unchanged from Width.
void KvDrawGLSurface::SetWdith(double width) { m_width = width; }
void KvDrawGLSurface::SetHeight(double height) { m_height = height; }
double KvDrawGLSurface::Width() const { return m_width; }
double KvDrawGLSurface::Height() const { return m_height; }

void KvDrawGLSurface::DrawBuffer() {}
void KvDrawGLSurface::DrawLine3d(float, float, float, float, float, float, const KvPixel&) {}
void KvDrawGLSurface::DrawLineTest(int, int, int, int, int, int, KvPixel) {}
// Neither the arrays nor the counts are read in this and the following calls, so null pointers and
// zero counts have no effect, and the caller keeps its arrays.
void KvDrawGLSurface::DrawLinesV2F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*,
                                       int) {}
void KvDrawGLSurface::DrawLinesV2F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*,
                                             void*, int) {}
void KvDrawGLSurface::DrawLinesV2F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short,
                                                void*, void*, int) {}
void KvDrawGLSurface::DrawLinesV2F_C4B_T2F(unsigned int, unsigned short*, unsigned short, void*,
                                           void*, void*, int) {}
void KvDrawGLSurface::DrawLinesV3F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*,
                                       int) {}
void KvDrawGLSurface::DrawLinesV3F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*,
                                             void*, int) {}
void KvDrawGLSurface::DrawLinesV3F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short,
                                                void*, void*, int) {}
// The ForVBOIndex calls take an unsigned int in second place where their counterparts take a
// pointer to unsigned short; with empty bodies the two families behave alike.
void KvDrawGLSurface::DrawLinesV2F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                                  void*, int) {}
void KvDrawGLSurface::DrawLinesV2F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                        void*, void*, int) {}
void KvDrawGLSurface::DrawLinesV2F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int,
                                                           unsigned short, void*, void*, int) {}
void KvDrawGLSurface::DrawLinesV3F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                                  void*, int) {}
void KvDrawGLSurface::DrawLinesV3F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                        void*, void*, int) {}
void KvDrawGLSurface::DrawLinesV3F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int,
                                                           unsigned short, void*, void*, int) {}
// The outer points and the hole lists are not compared with their counts, and no pointer is kept
// or freed.
void KvDrawGLSurface::FillRegion(Kv2dPoint*, int, const std::vector<Kv2dPoint*>&,
                                 const std::vector<int>&, uint32_t) {}
void KvDrawGLSurface::PolygonFill(uint32_t, KvPoint*, int) {}

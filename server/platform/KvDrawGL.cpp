/*
 * Passes lines, pixels and the drawing size on to the KvDrawGLImp that the constructor creates.
 * Float lines go to its float overload, which converts them, while integer and fast lines go
 * straight to its integer overload. The buffer, 3d and fill calls end here with empty bodies and
 * do not reach the implementation object.
 */
#include "server/platform/KvDrawGL.h"

// Creates the implementation at once, so the methods below can use m_imp without a null check.
KvDrawGL::KvDrawGL(double width, double height)
    : m_imp(std::make_unique<KvDrawGLImp>(width, height)) {}
KvDrawGL::~KvDrawGL() = default;

void KvDrawGL::DrawLine(float x1, float y1, float x2, float y2, KvPixel colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}
void KvDrawGL::DrawLine(int x1, int y1, int x2, int y2, KvPixel colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}
// Goes to the implementation's SetPixel, not to this class's DrawLine, so an override of DrawLine
// in a class derived from KvDrawGL does not see pixels.
void KvDrawGL::SetPixel(int x, int y, const KvPixel& colour) { m_imp->SetPixel(x, y, colour); }

// The size lives only in the implementation object; nothing is cached here that could get out of
// step with it.
void KvDrawGL::SetWdith(double width) { m_imp->SetWdith(width); }
void KvDrawGL::SetHeight(double height) { m_imp->SetHeight(height); }
double KvDrawGL::Width() const { return m_imp->Width(); }
double KvDrawGL::Height() const { return m_imp->Height(); }

// Calls DrawLine on the implementation, not FastDrawLine. Both routes reach the same integer
// overload, and neither passes through this class's virtual DrawLine.
void KvDrawGL::FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}
void KvDrawGL::FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}

// From here to PolygonFill the arguments are ignored: pointers are not read, counts are not
// checked and no ownership is taken. The implementation class has methods of the same names, but
// filling those in would change nothing here until these bodies forward to them.
void KvDrawGL::DrawBuffer() {}
void KvDrawGL::DrawLine3d(float, float, float, float, float, float, const KvPixel&) {}
void KvDrawGL::DrawLineTest(int, int, int, int, int, int, KvPixel) {}
void KvDrawGL::DrawLinesV2F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*, int) {}
void KvDrawGL::DrawLinesV2F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*, void*,
                                      int) {}
void KvDrawGL::DrawLinesV2F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short, void*,
                                         void*, int) {}
void KvDrawGL::DrawLinesV2F_C4B_T2F(unsigned int, unsigned short*, unsigned short, void*, void*,
                                    void*, int) {}
void KvDrawGL::DrawLinesV3F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*, int) {}
void KvDrawGL::DrawLinesV3F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*, void*,
                                      int) {}
void KvDrawGL::DrawLinesV3F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short, void*,
                                         void*, int) {}
void KvDrawGL::DrawLinesV2F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*, void*,
                                           int) {}
void KvDrawGL::DrawLinesV2F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                                 void*, int) {}
void KvDrawGL::DrawLinesV2F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                    void*, void*, int) {}
void KvDrawGL::DrawLinesV3F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*, void*,
                                           int) {}
void KvDrawGL::DrawLinesV3F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                                 void*, int) {}
void KvDrawGL::DrawLinesV3F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int, unsigned short,
                                                    void*, void*, int) {}
void KvDrawGL::FillRegion(Kv2dPoint*, int, const std::vector<Kv2dPoint*>&, const std::vector<int>&,
                          uint32_t) {}
void KvDrawGL::PolygonFill(uint32_t, KvPoint*, int) {}

// Neither the constructor nor the destructor touches any state, so these objects may nest or
// overlap freely.
KvDrawGlSmooth::KvDrawGlSmooth() {}
KvDrawGlSmooth::~KvDrawGlSmooth() {}

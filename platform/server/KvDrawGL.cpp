/*
 * Forwards lines and pixels to an implementation object that is created with the same size and
 * owned for this object's whole life.
 */
#include "platform/server/KvDrawGL.h"

KvDrawGL::KvDrawGL(double width, double height)
    : KvDrawGLSurface(width, height), m_imp(std::make_unique<KvDrawGLImp>(width, height)) {}
KvDrawGL::~KvDrawGL() = default;

void KvDrawGL::DrawLine(float x1, float y1, float x2, float y2, KvPixel colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}
void KvDrawGL::DrawLine(int x1, int y1, int x2, int y2, KvPixel colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}
void KvDrawGL::SetPixel(int x, int y, const KvPixel& colour) { m_imp->SetPixel(x, y, colour); }

// Calls the implementation directly, so a derived class that overrides DrawLine here is not told
// of fast lines.
void KvDrawGL::FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}
void KvDrawGL::FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour) {
  m_imp->DrawLine(x1, y1, x2, y2, colour);
}

KvDrawGlSmooth::KvDrawGlSmooth() {}
KvDrawGlSmooth::~KvDrawGlSmooth() {}

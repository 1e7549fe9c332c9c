/*
 * Gives KvDrawGL and KvDrawGLImp a common size and a common set of drawing calls through
 * inheritance. Each object carries its own copy of the size, so a KvDrawGL and the implementation
 * it owns hold two that are set separately after construction.
 */
#pragma once
// What the server family's drawing interface and its implementation share: the size, and the
// calls that draw buffers, arrays and regions, which end in nothing in the server build (it has
// no GL context).
#include <cstdint>
#include <vector>

#include "platform/server/KvTypes.h"

// Serves only as a base: with the constructors and the destructor protected, no object of this
// type can be created on its own.
class KvDrawGLSurface {
 public:
  void SetWdith(double width);
  void SetHeight(double height);
  double Width() const;
  double Height() const;

  // None of these calls is virtual, so a method of the same name in a derived class hides the one
  // here, and a call through this type still reaches the empty body.
  void DrawBuffer();
  void DrawLine3d(float, float, float, float, float, float, const KvPixel&);
  void DrawLineTest(int, int, int, int, int, int, KvPixel);
  void DrawLinesV2F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*, int);
  void DrawLinesV2F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*, void*, int);
  void DrawLinesV2F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short, void*, void*, int);
  void DrawLinesV2F_C4B_T2F(unsigned int, unsigned short*, unsigned short, void*, void*, void*,
                            int);
  void DrawLinesV3F_C4B(unsigned int, unsigned short*, unsigned short, void*, void*, int);
  void DrawLinesV3F_C4B_POINT(unsigned int, unsigned short*, unsigned short, void*, void*, int);
  void DrawLinesV3F_C4B_TRIANGLE(unsigned int, unsigned short*, unsigned short, void*, void*, int);
  void DrawLinesV2F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*, void*, int);
  void DrawLinesV2F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short, void*, void*,
                                         int);
  void DrawLinesV2F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                            void*, int);
  void DrawLinesV3F_C4BForVBOIndex(unsigned int, unsigned int, unsigned short, void*, void*, int);
  void DrawLinesV3F_C4B_POINTForVBOIndex(unsigned int, unsigned int, unsigned short, void*, void*,
                                         int);
  void DrawLinesV3F_C4B_TRIANGLEForVBOIndex(unsigned int, unsigned int, unsigned short, void*,
                                            void*, int);
  void FillRegion(Kv2dPoint*, int, const std::vector<Kv2dPoint*>&, const std::vector<int>&,
                  uint32_t);
  void PolygonFill(uint32_t, KvPoint*, int);

 protected:
  // There is no default constructor, so a derived class has to supply a size.
  KvDrawGLSurface(double width, double height) : m_width(width), m_height(height) {}
  KvDrawGLSurface(const KvDrawGLSurface&) = default;
  KvDrawGLSurface& operator=(const KvDrawGLSurface&) = default;
  // Being protected, it keeps an object from being deleted through a pointer to this base, which
  // would be undefined without a virtual destructor.
  ~KvDrawGLSurface() = default;

 private:
  double m_width;
  double m_height;
};

/*
 * Gives callers a drawing object whose size and line calls are kept behind a privately owned
 * KvDrawGLImp. The object is complete after construction, with no separate start or finish call.
 * Lines and pixels are forwarded to the implementation, while the batch and fill calls stop in
 * this class.
 */
#pragma once
// The drawing interface of the server family over its own implementation object; in the
// server build every drawing call ends in nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "server/platform/KvDrawGLImp.h"
#include "server/platform/KvTypes.h"

// Only the destructor, the two DrawLine overloads and SetPixel are virtual; the rest can't be
// replaced through a base pointer.
class KvDrawGL {
 public:
  // Both sizes have defaults, so this is also the default constructor; explicit stops a lone
  // number from turning into a drawing.
  explicit KvDrawGL(double width = 100, double height = 100);
  virtual ~KvDrawGL();
  // Owns its implementation: not copyable.
  KvDrawGL(const KvDrawGL&) = delete;
  KvDrawGL& operator=(const KvDrawGL&) = delete;

  // Arguments must be clearly all float or all int: four doubles, or a mix of the two types, make
  // the call ambiguous. A derived class that overrides just one overload hides the other.
  virtual void DrawLine(float x1, float y1, float x2, float y2, KvPixel colour);
  virtual void DrawLine(int x1, int y1, int x2, int y2, KvPixel colour);
  virtual void SetPixel(int x, int y, const KvPixel& colour);

  void SetWdith(double width);
  void SetHeight(double height);
  double Width() const;
  double Height() const;

  // Not virtual, and they bypass the virtual DrawLine of this class.
  void FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour);
  void FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour);

  // The calls from here to PolygonFill accept their arguments and do nothing with them.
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

 private:
  // Set once in the constructor and never replaced, so it is not null during the object's life.
  // The deleted copy operations also keep the object from being moved.
  std::unique_ptr<KvDrawGLImp> m_imp;
};

// Line smoothing on for the object's lifetime. The server has no GL context, so switching
// it is a no-op here.
class KvDrawGlSmooth {
 public:
  KvDrawGlSmooth();
  virtual ~KvDrawGlSmooth();
};

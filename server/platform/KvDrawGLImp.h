/*
 * Declares the object that KvDrawGL owns and forwards to. Its state is two numbers, and the
 * drawing calls neither read nor change them. To capture output, derive from it and override the
 * integer DrawLine, since the other line and pixel calls are built on that one.
 */
#pragma once
// The drawing implementation of the server family: it keeps a size and draws nothing.
// Every line, pixel and fast line ends in the integer DrawLine, which a derived class may
// override to receive them.
#include <cstdint>
#include <vector>

#include "server/platform/KvTypes.h"

// Can be used as it is, because the integer DrawLine has an empty body and is not pure virtual.
class KvDrawGLImp {
 public:
  // Both sizes are required here; the defaults of 100 belong to KvDrawGL.
  KvDrawGLImp(double width, double height);
  // Copies share nothing, as the state is two plain numbers. Copying a derived object into a
  // KvDrawGLImp keeps only the size and loses its overrides.
  KvDrawGLImp(const KvDrawGLImp&) = default;
  KvDrawGLImp& operator=(const KvDrawGLImp&) = default;

  // Truncates the coordinates toward zero and draws the integer line.
  virtual void DrawLine(float x1, float y1, float x2, float y2, KvPixel colour);
  // Overriding this overload alone hides the float one for callers that use the derived type,
  // unless a using declaration brings it back.
  virtual void DrawLine(int x1, int y1, int x2, int y2, KvPixel colour);
  // A line from the point to itself.
  virtual void SetPixel(int x, int y, const KvPixel& colour);
  // Virtual, so a derived object can be deleted through a base pointer.
  virtual ~KvDrawGLImp();

  void SetWdith(double width);
  void SetHeight(double height);
  double Width() const;
  double Height() const;

  // Not virtual themselves, but they call the virtual integer DrawLine.
  void FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour);
  void FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour);

  // From here to PolygonFill nothing is drawn or kept, and an override of DrawLine is not called.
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
  // The size is only kept for the callers that ask for it.
  double m_width;
  double m_height;
};

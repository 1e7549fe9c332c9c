#pragma once
// The drawing implementation of the server family: it keeps a size and draws nothing.
// Every line, pixel and fast line ends in the integer DrawLine, which a derived class may
// override to receive them.
#include "platform/server/KvDrawGLSurface.h"

class KvDrawGLImp : public KvDrawGLSurface {
 public:
  KvDrawGLImp(double width, double height);
  KvDrawGLImp(const KvDrawGLImp&) = default;
  KvDrawGLImp& operator=(const KvDrawGLImp&) = default;

  // Truncates the coordinates toward zero and draws the integer line.
  virtual void DrawLine(float x1, float y1, float x2, float y2, KvPixel colour);
  virtual void DrawLine(int x1, int y1, int x2, int y2, KvPixel colour);
  // A line from the point to itself.
  virtual void SetPixel(int x, int y, const KvPixel& colour);
  virtual ~KvDrawGLImp();

  void FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour);
  void FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour);
};

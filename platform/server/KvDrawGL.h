#pragma once
// The drawing interface of the server family over its own implementation object; in the
// server build every drawing call ends in nothing.
#include <memory>

#include "platform/server/KvDrawGLImp.h"
#include "platform/server/KvDrawGLSurface.h"

class KvDrawGL : public KvDrawGLSurface {
 public:
  explicit KvDrawGL(double width = 100, double height = 100);
  virtual ~KvDrawGL();
  // Owns its implementation: not copyable.
  KvDrawGL(const KvDrawGL&) = delete;
  KvDrawGL& operator=(const KvDrawGL&) = delete;

  // The lines and pixels go to the implementation.
  virtual void DrawLine(float x1, float y1, float x2, float y2, KvPixel colour);
  virtual void DrawLine(int x1, int y1, int x2, int y2, KvPixel colour);
  virtual void SetPixel(int x, int y, const KvPixel& colour);

  void FastDrawLine(int x1, int y1, int x2, int y2, const KvPixel& colour);
  void FastDrawLineEx(int x1, int y1, int x2, int y2, const KvPixel& colour);

 private:
  std::unique_ptr<KvDrawGLImp> m_imp;
};

// Line smoothing on for the object's lifetime. The server has no GL context, so switching
// it is a no-op here.
class KvDrawGlSmooth {
 public:
  KvDrawGlSmooth();
  virtual ~KvDrawGlSmooth();
};

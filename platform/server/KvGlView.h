#pragma once
// The view base of the server family. The server renders nothing itself: the view keeps
// its frame rectangle and passes points through unchanged.
#include "platform/server/KvTypes.h"

namespace cocos2d {
class GLView;  // the engine's GL view: only passed through, never used
}

class KvGlView {
 public:
  KvGlView();
  KvGlView(const KvGlView& other);
  KvGlView& operator=(const KvGlView& other);
  virtual ~KvGlView();

  // Tells the view its size (onWindowSize) and sets the frame to (0, 0, width, height).
  // Without a frame nothing is told and the frame stays as it was. Always true.
  virtual bool create(void* window, cocos2d::GLView* glView, bool flag, KvRect* frame);
  virtual KvRect getFramePostion() const;
  virtual void setFramePostion(const KvRect& frame);
  virtual void updateDisplay();
  virtual KvPoint screenToClient(KvPoint point);
  virtual KvPoint clientToScreen(KvPoint point);
  virtual void* getHandle();
  virtual void destroy();
  virtual void onWindowSize(double width, double height);

  void swapBuffers();

 private:
  KvRect m_frame;
};

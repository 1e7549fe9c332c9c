/*
 * Keeps a frame rectangle as the view's only state; window events, buffers and handles have no
 * effect here.
 */
#include "platform/server/KvGlView.h"

KvGlView::KvGlView() = default;
// The frame is all there is to copy.
KvGlView::KvGlView(const KvGlView& other) : m_frame(other.m_frame) {}
KvGlView& KvGlView::operator=(const KvGlView& other) {
  m_frame = other.m_frame;
  return *this;
}
KvGlView::~KvGlView() = default;

bool KvGlView::create(void* /*window*/, cocos2d::GLView* /*glView*/, bool /*flag*/, KvRect* frame) {
  if (frame == nullptr) return true;
  const int32_t width = frame->Width();
  const int32_t height = frame->Height();
  // The override is told first, while m_frame still holds the old rectangle, so getFramePostion
  // called from it returns the old frame.
  onWindowSize(double(width), double(height));
  // The position is dropped: a frame 100 wide and 50 high is stored as (0, 0, 100, 50) wherever it
  // lay.
  m_frame = KvRect(0, 0, width, height);
  return true;
}

KvRect KvGlView::getFramePostion() const { return m_frame; }
void KvGlView::setFramePostion(const KvRect& frame) { m_frame = frame; }
void KvGlView::updateDisplay() {}
KvPoint KvGlView::screenToClient(KvPoint point) { return point; }
KvPoint KvGlView::clientToScreen(KvPoint point) { return point; }
void* KvGlView::getHandle() { return nullptr; }
void KvGlView::destroy() {}
void KvGlView::onWindowSize(double /*width*/, double /*height*/) {}
void KvGlView::swapBuffers() {}

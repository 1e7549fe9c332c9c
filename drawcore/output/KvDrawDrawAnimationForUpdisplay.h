#pragma once
// After a display update of a control document, the running clones of its animation drawn over
// the view again.
class CDC;
class KvDrawAnimationData;

class KvDrawDrawAnimationForUpdisplay {
 public:
  explicit KvDrawDrawAnimationForUpdisplay(KvDrawAnimationData* data) : m_data(data) {}
  virtual ~KvDrawDrawAnimationForUpdisplay() = default;
  KvDrawDrawAnimationForUpdisplay(const KvDrawDrawAnimationForUpdisplay&) = delete;
  KvDrawDrawAnimationForUpdisplay& operator=(const KvDrawDrawAnimationForUpdisplay&) = delete;

  // Draws the clones that are not stopped into the DC through a picture of the view's size; a
  // paper-space document or no clone draws nothing.
  virtual void OnDraw(void* display, CDC* dc);

 private:
  KvDrawAnimationData* m_data;
};

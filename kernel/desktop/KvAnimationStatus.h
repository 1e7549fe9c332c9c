#pragma once
// The desktop kernel's animation status: whether an entity animation runs, and whether the
// animation is drawing one of its own frames. While an animation runs, the drawing's objects
// are read from another path than the object protocol, so the protocol's checks (read checks,
// the work done when an object closes, the guard that switches that work off) stand aside; they
// run again while the animation draws its frame, since that drawing goes through the protocol.
class KvAnimationStatus {
 public:
  // The process-wide status; never null.
  static KvAnimationStatus* Instance();

  KvAnimationStatus(const KvAnimationStatus&) = delete;
  KvAnimationStatus& operator=(const KvAnimationStatus&) = delete;

  // Set while an animation runs.
  void SetAnimation(bool on) { m_animation = on; }
  // Set while the running animation draws a frame.
  void SetDrawFrame(bool on) { m_drawFrame = on; }
  // True when an animation runs outside its own frame drawing: the object checks stand aside.
  bool IsAnimation() const { return m_animation && !m_drawFrame; }

 private:
  KvAnimationStatus() = default;

  bool m_animation = false;
  bool m_drawFrame = false;
};

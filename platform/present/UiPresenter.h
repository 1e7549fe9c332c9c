#pragma once
// The screen, the window manager and a person's mouse and keys for a program: an X11 presenter
// over xcb that shows each visible top-level window record of its thread as one X window, with
// the record's picture and its children's pictures composed into it, and turns X input into the
// messages the input injector would post for the same input.
//
// It is the thread's input source: the pumps call ApplyNextStep when their queue is empty; it
// presents, then waits in poll on the X connection, a wake descriptor that other threads' posts
// signal, and the thread's next due timer. It answers false once no top-level window of the
// thread is shown, which ends the pumps. Only programs install it.
#include <memory>
#include <string>

#include "platform/ui/WinMessage.h"

class UiPresenter : public UiInputSource {
 public:
  // Connects to the display (null: $DISPLAY). Check Connected(); Open installs nothing.
  explicit UiPresenter(const char* display = nullptr);
  ~UiPresenter() override;
  UiPresenter(const UiPresenter&) = delete;
  UiPresenter& operator=(const UiPresenter&) = delete;

  bool Connected() const;
  // Makes it the calling thread's input source and sets the virtual screen to the display's
  // size; the destructor puts the previous source back.
  void Install();
  // The display's screen, and its work area (_NET_WORKAREA when a window manager says one,
  // else the screen), in screen coordinates.
  RECT ScreenRect() const;
  RECT WorkArea() const;
  // The X window that shows a top-level record, 0 while it is not shown.
  uint32_t XWindowOf(HWND window) const;

  bool ApplyNextStep() override;
  void OnExhaustedWait(const char*) override {}
  void Wake() override;
  bool IsInteractive() const override { return true; }

  // Reconciles the X windows with the records, paints what is invalid and composes every shown
  // tree; the pumps call it through ApplyNextStep.
  void Present();
  // Waits until the display has handled everything sent to it so far.
  void Sync();

  struct Impl;

 private:
  std::unique_ptr<Impl> m;
};

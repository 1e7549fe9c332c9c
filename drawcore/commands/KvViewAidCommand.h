#pragma once
// The common part of the temporary commands that keep a view aid's frame open while they run
// (the aerial view, the magnifier): they own the frame, hear every write-close of the
// document's current view record while they run, consume the main view's clicks, and end
// themselves, and only themselves, when their frame's close box is used.
#include <memory>

#include "cadapi/runtime/QyDbObject.h"
#include "kernel/desktop/CTempMessageCommand.h"

class CKvViewAidFrame;
class CWnd;
class KvDocArx;

class KvViewAidCommand : public CTempMessageCommand, public QyDbObjectReactor {
 public:
  KvViewAidCommand();
  ~KvViewAidCommand() override;

  CKvViewAidFrame* Frame() const { return m_frame.get(); }
  KvDocArx* Document() const;
  // The frame's close box was used: the command ends as its user's own end.
  bool IsClosedByFrame() const { return m_closedByFrame; }

  void objectClose(const QyDbObject* object) override;
  BOOL OnViewLButtonDown(UINT, POINT) override { return TRUE; }
  BOOL OnViewLButtonUp(UINT, POINT) override { return TRUE; }
  BOOL OnViewRButtonDown(UINT, POINT) override { return TRUE; }
  BOOL OnViewRButtonUp(UINT, POINT) override { return TRUE; }
  BOOL OnViewMouseWheel(UINT, short, POINT) override { return FALSE; }

 protected:
  // Makes the frame with the control library's resources, a popup owned by the view's parent
  // window, shows it and starts hearing the view record. False when no frame could be made.
  bool OpenFrame(std::unique_ptr<CKvViewAidFrame> frame);
  // Stops hearing the view record and takes the frame down.
  void CloseFrame();
  // The main view was zoomed or panned while the frame is there.
  virtual void OnViewChanged() = 0;

 private:
  void Listen(bool on);
  // Ends this command through its document's manager, when it is the one running there.
  void EndFromFrame();

  std::unique_ptr<CKvViewAidFrame> m_frame;
  bool m_listening = false;
  bool m_closedByFrame = false;
};

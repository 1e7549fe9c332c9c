#pragma once
// The cursor of one document's view: the current and the default cursor, the cross-hair drawn at
// the mouse on every move, and the cursor's coordinates (in the current UCS) handed to the
// document's status bar. The document makes it, registers it with its message manager and as
// one of its interior-event reactors, and deletes it.
#include "kernel/desktop/IIntelliCmd.h"
#include "kernel/desktop/KvDocInteriorEvent.h"
#include "platform/ui/GdiTypes.h"

class QyGePoint3d;

class ViewCursorManager : public IIntelliCmd, public KvDocInteriorEvent {
 public:
  // Both cursors start as the kernel's default cursor.
  explicit ViewCursorManager(KvDocBase* document);
  ~ViewCursorManager() override;
  ViewCursorManager(const ViewCursorManager&) = delete;
  ViewCursorManager& operator=(const ViewCursorManager&) = delete;
  // The manager of the document's view; null for a document that has none.
  static ViewCursorManager* Of(KvDocBase* document);

  HCURSOR CurrentCursor() const { return m_current; }
  HCURSOR DefaultCursor() const { return m_default; }
  void SetCurrentCursor(HCURSOR cursor) { m_current = cursor; }
  void RestoreDefaultCursor() { m_current = m_default; }
  void SetDefaultCursor(HCURSOR cursor) { m_default = cursor; }

  // Sets the current cursor; the view's own handling is not needed.
  BOOL OnSetCursor() override;
  // Draws the cross-hair at the pixel and shows its coordinates (the information face tells its
  // observers when they changed); the message goes on.
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  // After a real-time zoom the drawing moved under a resting cursor: as a move to where it is.
  void IntelliRealZoomedEvent() override;
  // The x and y of the cross-hair in drawing coordinates (z left as it was); false without a
  // display or before the cross-hair was drawn.
  bool GetCursorDocPos(QyGePoint3d& point) const;

 private:
  HCURSOR m_current;
  HCURSOR m_default;
};

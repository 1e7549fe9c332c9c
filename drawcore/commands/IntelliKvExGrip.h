#pragma once
// The editing of a selection through its extended grip frame while no command runs: the handle
// under the cursor is highlighted and the cursor tells what it does; a click on a handle starts
// "GridEditEx", which drags the handle with a preview of the transformed entities, applies the
// transform to every entity of the frame and to the frame's corners, and tells the host.
#include <cstdint>
#include <memory>

#include "drawcore/commands/ExGripHandle.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/IIntelliCmd.h"
#include "platform/ui/GdiTypes.h"

class KvExGripFocusObject;
class KvExGripObject;
class KvSpecialCursor;

class IntelliKvExGrip : public IIntelliCmd {
 public:
  explicit IntelliKvExGrip(KvDocBase* document);
  ~IntelliKvExGrip() override;

  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  // 1 when the message is consumed, 0 when it goes on to the next handler.
  int64_t OnViewMouseMove(UINT flags, const QyGePoint2d& cursor);
  int64_t OnViewLButtonDown(UINT flags, const QyGePoint2d& cursor);

  void ShowHoverFocus(const ExGripHandle& handle, const ExGripCorners& corners);
  void ClearHoverFocus();
  // The body of "GridEditEx": drags the picked handle and applies what it stands for.
  void DoExGripEdit();
  // The body of the command on the active document's handler.
  static void GridEditExCommand();

  bool HasHoverFocus() const { return m_focus != nullptr; }
  const ExGripHandle& PickedHandle() const { return m_picked; }
  // The cursor kind the hover shows; 0 while no handle is hovered.
  int HoverCursorKind() const { return m_focus != nullptr ? m_cursorKind : 0; }

 private:
  void Repaint();

  KvExGripFocusObject* m_focus = nullptr;
  ExGripHandle m_picked;
  double m_offsetX = 0.0;
  double m_offsetY = 0.0;
  double m_anchorX = -100.0;
  double m_anchorY = -100.0;
  HCURSOR m_savedCursor = nullptr;
  bool m_cursorSaved = false;
  std::unique_ptr<KvSpecialCursor> m_specialCursor;
  int m_cursorKind = 0;
};

// Applies the transform of the handle dragged to the cursor point to every entity of a valid
// frame; true when a transform was computed and applied.
bool ApplyExGripTransform(KvExGripObject& frame, const ExGripHandle& handle,
                          const QyGePoint3d& cursor);

#pragma once
// The grips of a document's selection while no command runs: the grip under the cursor is
// highlighted and holds the cursor until the user pushes it more than half a box away, and a
// click on a grip picks it with every grip on the same spot and starts "GridEdit", which drags
// the picked grips and writes them back through each entity's own grip move.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/IIntelliCmd.h"

class KvGripEditFocusObject;
class KvGripObject;

class IntelliGridEdit : public IIntelliCmd {
 public:
  explicit IntelliGridEdit(KvDocBase* document) : IIntelliCmd(document) {}
  ~IntelliGridEdit() override;

  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  // 1 when the message is consumed, 0 when it goes on to the next handler.
  int64_t OnViewMouseMove(UINT flags, const QyGePoint2d& cursor);
  int64_t OnViewLButtonDown(UINT flags, const QyGePoint2d& cursor);

  void ShowHoverFocus(const KvGripObject& grip);
  void ClearHoverFocus();
  // The body of "GridEdit": drags the picked grips and moves them to the entered point.
  void DoGripEdit();
  // The body of the command on the active document's handler.
  static void GridEditCommand();

  const std::map<QyDbObjectId, int32_t>& PickedGrips() const { return m_picked; }
  const QyGePoint3d& BasePoint() const { return m_base; }
  bool HasHoverFocus() const { return m_focus != nullptr; }
  const KvGripEditFocusObject* HoverFocus() const { return m_focus; }

 private:
  void SendGridEdit();
  bool PickPermanentGrips(const QyGePoint2d& cursor);
  void Repaint();
  // Takes the highlight out and puts back the view under it; false when only a full repaint
  // can.
  bool RemoveFocus();
  void TellDisplayUpdated();

  QyGePoint3d m_base;
  KvGripEditFocusObject* m_focus = nullptr;
  std::map<QyDbObjectId, int32_t> m_picked;
  double m_offsetX = 0.0;
  double m_offsetY = 0.0;
  double m_anchorX = -100.0;
  double m_anchorY = -100.0;
};

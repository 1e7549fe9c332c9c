#pragma once
// The base of the temporary view commands that show one transient entity over the view and
// redraw it as the mouse moves (a rubber band). It owns the entity's graphics and keeps them
// right when the view is zoomed in real time (the band follows the cursor at once) and when the
// display they were built on goes (they are taken off before it does). While the system or
// the document goes away nothing is drawn or removed.
#include <memory>

#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/desktop/CTempMessageCommand.h"
#include "kernel/desktop/KvDocInteriorEvent.h"

class QyDbEntity;
class QyGePoint2d;
class TempDynDisplayMessageCommandGraphData;

class TempDynDisplayMessageCommand : public CTempMessageCommand,
                                     public KvDocInteriorEvent,
                                     public KvSystemEventReactor {
 public:
  TempDynDisplayMessageCommand();
  ~TempDynDisplayMessageCommand() override;

  // Takes the shown graphics off the view (or makes them, on the document's display, when
  // there are none) and remembers the entity; draws nothing.
  void ShowEntity(QyDbEntity* entity);
  // Takes the old graphics off the view and draws the entity's graphics anew.
  void RedrawEntity();
  // Takes the graphics off the view and deletes them; forgets the entity.
  void HideEntity();

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  void IntelliRealZoomedEvent() override;
  void BeginDestoryDispalyHandle(void* displayHandle) override;

  QyDbEntity* ShownEntity() const { return m_entity; }
  TempDynDisplayMessageCommandGraphData* Graphics() const { return m_graphics; }

 protected:
  // Whether the view may still be drawn on: the system and the document stay.
  bool CanDraw() const;
  // The view pixel in drawing coordinates; false without view data.
  bool ToDrawing(POINT point, QyGePoint2d& drawing) const;

 private:
  void EraseOnView();
  void StopHearing();

  QyDbEntity* m_entity = nullptr;
  TempDynDisplayMessageCommandGraphData* m_graphics = nullptr;
};

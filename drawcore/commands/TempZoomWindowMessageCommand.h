#pragma once
// The zoom window: a rubber-band rectangle from a first corner to the cursor; the click that
// gives the second corner zooms the document's view to the rectangle and finishes the
// command. Made without a corner it waits for the first click; made with the first corner
// (the right-button zoom window and "WindowZoom" with a point) it shows the band at once and
// needs one click.
#include <memory>

#include "drawcore/commands/TempDynDisplayMessageCommand.h"
#include "drawcore/commands/TempZoomWindowMessageCommandEntity.h"

class KvSpecialCursor;

class TempZoomWindowMessageCommand : public TempDynDisplayMessageCommand {
 public:
  TempZoomWindowMessageCommand();
  explicit TempZoomWindowMessageCommand(const QyGePoint2d& firstCorner);
  ~TempZoomWindowMessageCommand() override;

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;

  bool IsWaitingForFirstCorner() const { return m_waiting; }
  const TempZoomWindowMessageCommandEntity& RubberBand() const { return m_band; }
  // The kernel's special cursor kind shown meanwhile: 4 before the first corner, then 3; 0
  // when none is shown.
  int CursorKind() const;

 private:
  void ShowCursor(int kind);

  bool m_waiting;
  TempZoomWindowMessageCommandEntity m_band;
  std::unique_ptr<KvSpecialCursor> m_cursor;
};

#pragma once
// The magnifier of "MagnifyingGlass": while it runs its frame shows the part of the main view
// around the cursor enlarged, repainted at every mouse move and every zoom or pan, and the
// main view shows the magnifier's cursor with a rectangle of the magnified part's size.
#include <memory>

#include "drawcore/commands/KvViewAidCommand.h"

class CMagnifyingGlassDialog;
class KvSpecialCursorForCoustomRect;

class TempMagnifyingGlassCommand : public KvViewAidCommand {
 public:
  TempMagnifyingGlassCommand();
  ~TempMagnifyingGlassCommand() override;

  void OnBeginCommand() override;
  // A forced end, or one while the document leaves fast, leaves the cursor to whoever shows
  // the next; the user's own end (Esc, the frame's close box) gives the view its default
  // cursor back.
  void OnEndCommand(bool forced) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewMButtonDblClk(UINT, POINT) override { return FALSE; }

  CMagnifyingGlassDialog* Dialog() const;
  KvSpecialCursorForCoustomRect* Cursor() const { return m_cursor.get(); }
  // Whether the last end put the view's default cursor back.
  bool RestoredCursor() const { return m_restored; }

 protected:
  void OnViewChanged() override;

 private:
  std::unique_ptr<KvSpecialCursorForCoustomRect> m_cursor;
  bool m_restored = false;
};

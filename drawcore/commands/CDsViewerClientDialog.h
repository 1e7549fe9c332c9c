#pragma once
// The aerial view's window: the whole drawing reduced to fit, and a rectangle over the part the
// main view shows. Dragging the rectangle with the left button pans the main view; the
// rectangle follows every zoom and pan of the main view. It lives floating in its frame or
// embedded in a window of the host program.
#include "drawcore/commands/KvDsViewerMapping.h"
#include "platform/ui/CDialog.h"

class KvDocArx;

class CDsViewerClientDialog : public CDialog {
 public:
  explicit CDsViewerClientDialog(KvDocArx* document);
  BOOL OnInitDialog() override;

  // The area shown from the drawing's extents and the document bounds, then the mapping; the
  // rectangle starts at the centre.
  void CalcDrawingArea();
  // The picture's place and the maps for the window's size; false when nothing can be placed.
  bool CalcMapping();
  // The rectangle moves to the main view's place and size (not while a drag writes the view).
  void UpdateViewRect();
  void DrawViewRect(CDC* dc);
  bool HitViewRect(POINT point) const;

  KvDocArx* Document() const { return m_document; }
  const KvDsViewerMapping& Mapping() const { return m_mapping; }
  bool IsUpdatingDisplay() const { return m_updatingDisplay; }
  bool IsDragging() const { return m_dragging; }
  bool IsInitialised() const { return m_initialised; }
  HCURSOR CurrentCursor() const { return m_currentCursor; }

  // The main view of a document as the rectangle follows it; false without view data.
  static bool MainViewOf(KvDocArx* document, KvDsMainView& view);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void OnMouseMove(POINT point);
  void OnLButtonDown(POINT point);
  void OnLButtonUp();
  // The colour the rectangle is drawn against, which picks its pen.
  COLORREF BackgroundColour() const;
  RECT Client() const;

  KvDocArx* m_document;
  KvDsViewerMapping m_mapping;
  HCURSOR m_moveCursor = nullptr;
  HCURSOR m_arrowCursor = nullptr;
  HCURSOR m_currentCursor = nullptr;
  bool m_dragging = false;
  bool m_moving = false;
  bool m_initialised = false;
  bool m_updatingDisplay = false;
};

#pragma once
// The aerial view a host program embeds in one of its own windows: one per control, made once
// by KvDraw::CreateDsView and kept for the life of the control.
#include <memory>

#include "platform/ui/GdiTypes.h"

class CDsViewerClientDialog;
class CWnd;
class KvDocArx;

class KvDrawDsViewer {
 public:
  explicit KvDrawDsViewer(KvDocArx* document);
  ~KvDrawDsViewer();
  KvDrawDsViewer(const KvDrawDsViewer&) = delete;
  KvDrawDsViewer& operator=(const KvDrawDsViewer&) = delete;

  // Makes the window in the parent at the rectangle and shows it; nothing when one exists.
  // True when the window exists afterwards.
  bool Create(const RECT& rect, CWnd* parent);
  // The rectangle follows the main view.
  void UpdateViewRect();
  // The area and mapping are worked out again (a new drawing, a new background).
  void Refresh();
  // After a redraw of the main view: the window repaints (not during its own drag).
  void OnViewUpdated(bool updated);
  void Show(bool show);
  void Move(const RECT& rect);
  CDsViewerClientDialog* Window() const { return m_window.get(); }

 private:
  bool Usable() const;

  KvDocArx* m_document;
  std::unique_ptr<CDsViewerClientDialog> m_window;
};

#pragma once
// One drag of a pan: begin at a view pixel, move to pixels, end. Each move pans the document's
// current viewport by the mouse's way since the last move, so the drawing point under the
// cursor stays under it; an axis held at the edge of what the view can show keeps its anchor,
// so the view follows on that axis again only once the mouse comes back, and the cursor shows
// which edges are reached. While any pan runs the control's shared flag says so (no second
// middle-button pan, no display events). In GIS mode the map background's picture follows the
// mouse and is rebuilt at the end.
#include <memory>

#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/GdiTypes.h"

class KvBmpDC;
class KvDocBase;
class KvMessageCycle;

class KvPanTool {
 public:
  // capture: take the mouse capture and manage the cursors (every client but the touch pan).
  explicit KvPanTool(KvDocBase* document = nullptr, bool capture = true);
  virtual ~KvPanTool();
  KvPanTool(const KvPanTool&) = delete;
  KvPanTool& operator=(const KvPanTool&) = delete;

  void SetDocument(KvDocBase* document) { m_document = document; }
  KvDocBase* GetDocument() const { return m_document; }
  bool IsActive() const { return m_active; }
  const QyGePoint2d& Anchor() const { return m_anchor; }

  int BeginPan(const QyGePoint2d& point);
  // Nothing unless a drag is in progress; 0.
  int MovePan(const QyGePoint2d& point);
  void EndPan();
  // Ends a drag in progress without telling anyone or touching the cursor: the document goes
  // away, or the drag was cut short from outside.
  void AbandonPan();

  // The resources manager's cursor that shows the edges reached (the edge flags of a pan).
  static int EdgeCursor(uint32_t flags);
  // The resources manager's cursor of the kind becomes the document's current one and is set.
  static void SetDocumentCursor(KvDocBase* document, int kind);
  // A double click of a pan: the document's view shows its extents at once.
  static void ZoomExtents(KvDocBase* document);
  // The undo record of the document's database gets the step "IntelliPanTool".
  static void MarkUndo(KvDocBase* document);
  // Runs the cycle of a drag: while it runs, the changes of the current viewport of
  // `viewDocument` are one step of its previous views and the document's display shows the
  // special cursor of kind 3.
  static void RunCycle(KvDocBase* viewDocument, KvDocBase* document, KvMessageCycle& cycle);

 private:
  // The picture to show while the view moves: the background's picture moved by the mouse's way
  // since the drag began, on the display's background colour; null without one.
  std::unique_ptr<KvBmpDC> MovedBackground(const QyGePoint2d& point) const;

  QyGePoint2d m_anchor;
  bool m_active = false;
  HCURSOR m_savedCursor = nullptr;
  KvDocBase* m_document;
  bool m_capture;
  std::unique_ptr<KvBmpDC> m_background;
  QyGePoint2d m_backgroundAnchor;
};

#pragma once
// The drag zoom of "ZoomR": with the left button down, moving up zooms in and moving down
// zooms out about the view's centre, by 1 + d / 40 for a move of d pixels, so 40 pixels double
// or halve the scale. The cursor shows the zoom, or the limit it reached.
#include <memory>

#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/desktop/KvMessageCycle.h"

class KvDocArx;

class KvRealTimeZoomMsgCyc : public KvCmdMessageCycle {
 public:
  // Pixels of drag for each further whole scale step.
  static constexpr double kPixelsPerStep = 40.0;

  // The document may be null and bound later.
  explicit KvRealTimeZoomMsgCyc(KvDocBase* document);
  ~KvRealTimeZoomMsgCyc() override;

  void Bind(KvDocBase* document) { m_bound = document; }
  KvDocBase* Document() const { return m_bound; }
  bool IsDragging() const { return m_dragging; }
  QyGePoint2d LastPoint() const { return m_last; }
  QyGePoint2d Centre() const { return m_centre; }
  int SpecialCursorKind() const { return m_special ? m_special->Kind() : 0; }

  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  int BeginMsgCyc() override;
  void EndMsgCyc() override;
  // The cursors' end: with `restore`, the default cursor comes back; the special one goes,
  // told not to restore when the display goes away with the document or `restore` is off.
  void EndCursors(bool restore);

 private:
  KvDocArx* ArxDocument() const;
  void ShowResourceCursor(int kind);

  KvDocBase* m_bound;
  QyGePoint2d m_last{0, 0};
  bool m_dragging = false;
  QyGePoint2d m_centre{0, 0};
  HCURSOR m_savedCursor = nullptr;
  std::unique_ptr<KvSpecialCursor> m_special;
};

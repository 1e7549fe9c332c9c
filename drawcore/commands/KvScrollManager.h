#pragma once
// The scroll bars of a control window: a vertical bar in a dialog along the view's right edge
// and the horizontal bar of the layout tab bar. Both run from 0 to 100 over the document
// bounds; they follow the view record and pan the view when dragged.
#include <memory>

#include "drawcore/commands/CKvVerticalScrollDialog.h"
#include "drawcore/commands/KvViewAidBounds.h"

class CScrollBar;
class CWnd;
class KvDocArx;
class QyDbAbstractViewTableRecord;

class KvScrollManager : public KvVerticalScrollOwner {
 public:
  static constexpr int kWidth = 18;

  explicit KvScrollManager(KvDocArx* document);
  ~KvScrollManager() override;
  KvScrollManager(const KvScrollManager&) = delete;
  KvScrollManager& operator=(const KvScrollManager&) = delete;

  // Makes the vertical bar's dialog, a child of the parent, once; true when it exists.
  bool CreateVerticalDialog(CWnd* parent);
  CKvVerticalScrollDialog* VerticalDialog() const { return m_vertical.get(); }
  // The layout tab bar's horizontal bar (not owned; null while there is none).
  void SetHorizontalBar(CScrollBar* bar) { m_horizontal = bar; }
  CScrollBar* HorizontalBar() const { return m_horizontal; }
  bool IsShown() const { return m_shown; }
  void SetShown(bool shown) { m_shown = shown; }

  // Both thumbs from the view record: nothing unless shown, both bars there and the record
  // shows a window on a display.
  void UpdateScrollBars(QyDbAbstractViewTableRecord* record);
  // UpdateScrollBars with the document's active view record.
  void Update();
  // A thumb dragged to the position: the view's centre goes to where the position stands.
  void OnVScroll(int position);
  void OnHScroll(int position);
  void OnVerticalThumb(int position) override { OnVScroll(position); }

  // The positions that stand for a view centre, and the centres that stand for a position,
  // kept so that a view of height h or width w stays inside the bounds where it fits.
  static int HorizontalPosition(const KvViewAidBounds& bounds, double centreX);
  static int VerticalPosition(const KvViewAidBounds& bounds, double centreY);
  static double HorizontalTarget(const KvViewAidBounds& bounds, int position, double width);
  static double VerticalTarget(const KvViewAidBounds& bounds, int position, double height);

 private:
  void Scroll(bool vertical, int position);

  KvDocArx* m_document;
  std::unique_ptr<CKvVerticalScrollDialog> m_vertical;
  CScrollBar* m_horizontal = nullptr;
  bool m_shown = false;
  bool m_updatesEnabled = true;
};

#pragma once
// The background that registered reactors paint behind a control's drawing. The picture is
// cached per control and reused while the view stays the same, so reactors run only when the
// view, the colour or the twist changes or the buffers are cleared.
#include <memory>

#include "drawcore/output/KvDrawBackGroundReactor.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/core/CReactorControl.h"
#include "kernel/desktop/KvBmpDC.h"

class COcxDlg;
class KvDisplay;
class CKvCDCBackGroudMoveViewingBuffer;

class CKvCDCBackGroud : public CReactorControl<KvDrawBackGroundReactor> {
 public:
  explicit CKvCDCBackGroud(COcxDlg* control) : m_control(control) {}
  ~CKvCDCBackGroud() override;
  CKvCDCBackGroud(const CKvCDCBackGroud&) = delete;
  CKvCDCBackGroud& operator=(const CKvCDCBackGroud&) = delete;

  // Paints the background into the picture the DC draws in: the cached one when the view is
  // unchanged, else what the reactors paint on the colour. 1 when a background was painted; 0
  // for a DC without a picture.
  int Draw(KvDisplay* display, CDC* picture, COLORREF background, const QyGePoint3d& corner1,
           const QyGePoint3d& corner2, const CPoint& topLeft, const CPoint& bottomRight,
           double twist);

  bool HasReactors() { return Begin() != End(); }
  KvBmpDC* CachedPicture() const { return m_cached.get(); }
  // Forgets the cached picture and empties the moving buffer (the display's buffers went).
  void ClearCache();

  void SetPanRunning(bool running) { m_panRunning = running; }
  bool IsPanRunning() const { return m_panRunning; }
  CKvCDCBackGroudMoveViewingBuffer* MoveViewingBuffer() const { return m_moving; }
  void SetMoveViewingBuffer(CKvCDCBackGroudMoveViewingBuffer* buffer) { m_moving = buffer; }

 private:
  struct Key {
    KvDisplay* display = nullptr;
    COLORREF background = 0;
    double twist = 0.0;
    QyGePoint3d corner1;
    QyGePoint3d corner2;
    CPoint topLeft;
    CPoint bottomRight;
  };
  bool IsCached(const Key& key) const;
  void EmptyMovingBuffer();

  COcxDlg* m_control;
  std::unique_ptr<KvBmpDC> m_cached;
  Key m_key;
  CKvCDCBackGroudMoveViewingBuffer* m_moving = nullptr;
  bool m_panRunning = false;
};

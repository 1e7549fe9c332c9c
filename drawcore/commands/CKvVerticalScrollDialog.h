#pragma once
// The child dialog that carries a view's vertical scroll bar: the bar fills it, runs from 0 to
// 100, and hands each thumb position the user drags to (or drops at) to its owner before the
// thumb moves there.
#include "platform/ui/CDialog.h"

class CScrollBar;

// What owns the bar: the view's scroll manager.
class KvVerticalScrollOwner {
 public:
  virtual ~KvVerticalScrollOwner() = default;
  virtual void OnVerticalThumb(int position) = 0;
};

class CKvVerticalScrollDialog : public CDialog {
 public:
  explicit CKvVerticalScrollDialog(KvVerticalScrollOwner* owner);
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CScrollBar* ScrollBar() const;

 private:
  KvVerticalScrollOwner* m_owner;
};

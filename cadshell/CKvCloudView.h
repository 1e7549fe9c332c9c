#pragma once
// The browser pane's view. Its creation asks the client for the pane's browser with the cloud
// server's address; the browser's pictures are painted into the view, its clicks and typed text
// go to the page, and its size becomes the page's once the browser exists.
#include "platform/ui/CView.h"

class CKvCloudView : public CView {
  DECLARE_DYNCREATE(CKvCloudView)

 public:
  // The resize timer retries until the browser exists; the picture timer looks for a new
  // picture of the page.
  static constexpr UINT_PTR kResizeTimer = 534;
  static constexpr UINT kResizePeriod = 300;
  static constexpr UINT_PTR kPictureTimer = 535;
  static constexpr UINT kPicturePeriod = 100;
  // The browser's size until the first resize.
  static constexpr int kFirstSize = 500;

  CKvCloudView();
  ~CKvCloudView() override;

  bool IsBrowserRequested() const { return m_browserRequested; }
  // The page's size given last (0 until the browser took one).
  int BrowserWidth() const { return m_browserWidth; }
  int BrowserHeight() const { return m_browserHeight; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreate(CREATESTRUCT* create);
  void OnTimer(UINT_PTR id);
  void OnPaint();
  void FitBrowser();

  bool m_browserRequested = false;
  unsigned m_shownPicture = 0;
  int m_browserWidth = 0;
  int m_browserHeight = 0;
};

#pragma once
// The splash window of the start-up: a pop-up in the middle of the screen showing the splash
// picture (bitmap 316) 1:1. A key or a mouse button over it ends it early.
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"

class CSplashWnd : public CWnd {
 public:
  static constexpr UINT kBitmapId = 316;

  CSplashWnd();
  ~CSplashWnd() override;

  // Loads the picture; false (no window) when it is missing.
  bool LoadPicture();
  // The pop-up at the picture's size, owned by the owner when given, painted at once.
  BOOL Create(CWnd* owner);
  bool IsPictureLoaded() const { return m_loaded; }
  int PictureWidth() const { return m_width; }
  int PictureHeight() const { return m_height; }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();

  CBitmap m_bitmap;
  int m_width = 0;
  int m_height = 0;
  bool m_loaded = false;
};

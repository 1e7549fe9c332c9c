#pragma once
// The animation control: a child window that plays a clip from the program's resources. Here
// it keeps which clip is open and whether it plays (ACM_OPEN, ACM_PLAY, ACM_STOP); it shows no
// frames.
#include "platform/ui/CWnd.h"

constexpr UINT ACM_OPEN = 0x0467;  // the wide form
constexpr UINT ACM_PLAY = 0x0465;
constexpr UINT ACM_STOP = 0x0466;
constexpr DWORD ACS_CENTER = 0x0001;
constexpr DWORD ACS_TRANSPARENT = 0x0002;
constexpr DWORD ACS_AUTOPLAY = 0x0004;

class CAnimateCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // A resource id (0 closes the clip).
  BOOL Open(UINT resourceId) { return SendMessage(ACM_OPEN, 0, resourceId) != 0; }
  // Repeat -1 plays until stopped. FALSE without an open clip.
  BOOL Play(UINT from, UINT to, UINT repeat) {
    return SendMessage(ACM_PLAY, repeat,
                       MAKELPARAM(static_cast<int>(from), static_cast<int>(to))) != 0;
  }
  BOOL Stop() { return SendMessage(ACM_STOP) != 0; }
  BOOL Close() { return Open(0); }

  bool UiIsPlaying() const { return m_playing; }
  UINT UiClip() const { return m_clip; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_clip = 0;
  bool m_playing = false;
};

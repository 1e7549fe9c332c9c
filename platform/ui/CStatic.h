#pragma once
// A static control, headless: a label that paints its text, or a frame (SS_ETCHEDFRAME,
// SS_BLACKFRAME) that other code uses only for its rectangle. It takes no input.
#include "platform/ui/CWnd.h"

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_ETCHEDHORZ = 0x0010;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;

class CStatic : public CWnd {
 public:
  CStatic() = default;
  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

#pragma once
// A grid on a parent window for the base controls' tests: the parent records what the grid
// tells it and may answer chosen notifications; the grid records what its in-place editors
// tell it. Messages posted by the controls are handled by Pump.
#include <functional>
#include <vector>

#include "platform/ui/CGridCtrl.h"
#include "platform/ui/InputInjector.h"

namespace gridtest {

inline void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

struct Notice {
  int code;
  int row;
  int col;
  CString text;    // editors' notices only
  LPARAM key = 0;  // editors' notices only
};

// Records the grid's notices; `answer` decides the result of each.
class NoticeParent : public CWnd {
 public:
  std::vector<Notice> heard;
  std::function<LRESULT(const Notice&)> answer;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* n = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
      heard.push_back(Notice{static_cast<int>(n->hdr.code), n->iRow, n->iColumn, CString()});
      return answer ? answer(heard.back()) : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class RecordingGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  std::vector<Notice> fromEditors;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* info = reinterpret_cast<const GV_DISPINFO*>(lParam);
      if (info->hdr.hwndFrom != m_hWnd)
        fromEditors.push_back(Notice{static_cast<int>(info->hdr.code), info->item.row,
                                     info->item.col, info->item.strText, info->item.lParam});
    }
    return CGridCtrl::WindowProc(message, wParam, lParam);
  }
};

// Steps of the injector applied and their messages handled at once.
inline void Step(InputInjector& input, int steps = 1) {
  for (int i = 0; i < steps; ++i) input.ApplyNextStep();
  Pump();
}

}  // namespace gridtest

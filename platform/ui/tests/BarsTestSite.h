#pragma once
// A site window for the bar kit's tests: it records the commands it is sent or posted, and
// answers the bars' state requests from a table of ids.
#include <map>
#include <vector>

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WinMessage.h"
#include "platform/ui/XTPBarTypes.h"

class BarsTestSite : public CWnd {
 public:
  struct State {
    BOOL enabled = TRUE;
    int checked = 0;
  };

  bool Make(int width, int height) {
    UiResetThreadQueue();
    return CreateEx(0, _T("BarsTestSite"), nullptr, WS_VISIBLE, RECT{0, 0, width, height},
                    static_cast<CWnd*>(nullptr), 0) != FALSE;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(LOWORD(wParam));
      return 0;
    }
    if (message == WM_KIT_UPDATECOMMANDUI) {
      auto it = states.find(static_cast<UINT>(wParam));
      if (it == states.end()) return 0;
      auto* answer = reinterpret_cast<CCmdUI*>(lParam);
      answer->Enable(it->second.enabled);
      answer->SetCheck(it->second.checked);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  // Dispatches what was posted to this thread, so that posted commands are recorded.
  void Pump() {
    MSG m{};
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }

  std::vector<UINT> commands;
  std::map<UINT, State> states;
};

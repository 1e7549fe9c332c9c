#pragma once
// The owner of the splash window: the application keeps it until the main frame's timer, or
// the shut-down, deletes it.
#include <memory>

#include "cadshell/CSplashWnd.h"

class CSplashOpt {
 public:
  explicit CSplashOpt(std::unique_ptr<CSplashWnd> window) : m_window(std::move(window)) {}
  CSplashWnd* GetWindow() const { return m_window.get(); }

 private:
  std::unique_ptr<CSplashWnd> m_window;
};

#pragma once
// The program's main window: the kit's MDI frame with the menu bar, the small navigation bar of
// the browser pane with its busy animation, the tabs of the drawings and the docking panes. It
// keeps its caption up to date with the build and the logged-in user, routes the menu bar's
// item ids, receives the browser panes' script calls, and on close saves its placement and the
// panes' state before it goes.
#include <atomic>
#include <memory>

#include "cadshell/ICEFDataObserver.h"
#include "platform/ui/CAnimateCtrl.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "platform/ui/CXTPTabClientWnd.h"
#include "platform/ui/CXTWindowPos.h"

class CMenu;
class CMenuBarManager;
class CXTPControlCustom;
class CXTPToolBar;

class CMainFrame : public CXTPMDIFrameWnd, public ICEFDataObserver {
  DECLARE_DYNAMIC(CMainFrame)

 public:
  // Timers of the frame window.
  static constexpr UINT_PTR kSplashTimer = 8535;        // one shot, 1200 ms
  static constexpr UINT_PTR kCaptionTimer = 74374;      // 1000 ms
  static constexpr UINT_PTR kAnimationTimer = 88785;    // 400 ms
  static constexpr UINT_PTR kMenuCommandTimer = 76572;  // one shot, 10 ms
  static constexpr UINT_PTR kHeldCloseTimer = 74376;    // 100 ms, while a close waits
  static constexpr UINT kSplashMilliseconds = 1200;
  static constexpr UINT kCaptionMilliseconds = 1000;
  static constexpr UINT kAnimationMilliseconds = 400;
  static constexpr UINT kMenuCommandMilliseconds = 10;
  static constexpr UINT kHeldCloseMilliseconds = 100;

  // The ids the menu bar gives its items.
  static constexpr UINT kFirstMenuItem = 16024;
  static constexpr UINT kLastMenuItem = 22024;
  // Commands of the frame and of the tabs' pop-up menu.
  static constexpr UINT kCloseActiveChild = 314;
  static constexpr UINT kCloseAll = 313;
  static constexpr UINT kFileClose = 57602;
  static constexpr UINT kTabMenu = 312;
  // The navigation bar's buttons, its tool bar and the animation's clip.
  static constexpr UINT kNavigateBack = 32779;
  static constexpr UINT kNavigateForward = 32780;
  static constexpr UINT kNavigateReload = 32781;
  static constexpr UINT kNavigateHome = 32782;
  static constexpr UINT kNavigationToolBar = 329;
  static constexpr UINT kAnimationClip = 333;
  static constexpr int kAnimationWidth = 30;
  static constexpr int kAnimationHeight = 16;

  CMainFrame();
  ~CMainFrame() override;

  // The one main frame of the process; null before it is made and after it is gone.
  static CMainFrame* GetMainFrame();

  // The caption without the document part: "CAD柯维画图(6.0.<build>)<user>", a guest shown as
  // "游客".
  static CString BuildTitle();
  const CString& GetTitle() const { return m_title; }

  CMenuBarManager* GetMenuBarManager() const { return m_menuBarManager.get(); }
  CXTPTabClientWnd& GetTabClient() { return m_tabClient; }
  CXTPDockingPaneManager* GetDockingPaneManager() { return &m_dockingPanes; }
  CXTPToolBar* GetNavigationToolBar() const { return m_navigationBar; }
  CAnimateCtrl& GetAnimation() { return m_animation; }
  CXTPControlCustom* GetAnimationControl() const { return m_animationControl; }
  bool IsAnimationShown() const { return m_animationShown; }
  bool IsCreated() const { return m_created; }
  bool IsClosing() const { return m_closing; }
  // A close asked for while a drawing command ran, waiting for the commands to end.
  bool IsCloseHeld() const { return m_closeHeld; }
  UINT GetPendingMenuCommand() const { return m_pendingMenuCommand; }

  // Set by the browser pane's frame as it is activated and deactivated.
  void SetBrowserPaneActive(bool active) { m_browserPaneActive = active; }
  bool IsBrowserPaneActive() const { return m_browserPaneActive; }
  // Set by the browser client's load handler, on the browser thread, while a page loads; the
  // animation timer picks the change up.
  void SetBrowserLoading(bool loading) { m_browserLoading = loading; }
  bool IsBrowserLoading() const { return m_browserLoading; }

  // A script call of a browser pane, on the browser thread.
  void OnCefData(const CString& name, const CString& text) override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;

 protected:
  int OnCreate(CREATESTRUCT* create);
  void OnTimer(UINT_PTR id);

 private:
  bool CreateNavigationBar();
  bool CreateAnimation();
  void StartBackgroundWork();
  void RefreshCaption();
  void MarkModifiedDocument();
  void UpdateFrameText();
  void ShowOrHideAnimation();
  void OnMenuItem(UINT id);
  void RunPendingMenuItem();
  void SaveStateBeforeClose();
  bool HoldCloseDuringCommand();
  void CloseWhenCommandsEnded();
  void CloseActiveChild();
  void OnNavigate(UINT id);
  LRESULT OnTabClientMouse(WPARAM message, LPARAM point);
  void ShowTabMenu(CMDIChildWnd* child, POINT screen);
  LRESULT OnDockingPaneNotify(WPARAM action, LPARAM pane);
  LRESULT OnCreateControl(LPARAM request);
  LRESULT OnConfigUpdate(WPARAM newer);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  std::unique_ptr<CMenuBarManager> m_menuBarManager;
  UINT m_pendingMenuCommand = 0;
  CXTWindowPos m_windowPos;
  CXTPTabClientWnd m_tabClient;
  CXTPDockingPaneManager m_dockingPanes;
  bool m_created = false;
  bool m_browserPaneActive = false;
  CXTPToolBar* m_navigationBar = nullptr;
  CAnimateCtrl m_animation;
  CXTPControlCustom* m_animationControl = nullptr;
  bool m_animationShown = false;
  std::atomic<bool> m_browserLoading{false};
  bool m_closing = false;
  bool m_closeHeld = false;
  CString m_title;
};

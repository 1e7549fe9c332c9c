#pragma once
// A control window: the dialog that shows one drawing. It owns its document (with the document's
// view) and arranges around the view the command window, the layout tabs, the property pane and
// the dock bar pane with their splitters, the rulers, the vertical scroll bar and the custom
// status bar. The host makes controls with KvDraw::DoInner2 and releases them with
// KvDraw::FreeKvDrawMem; the live ones are listed in COcxDlgObjectAlloc.
#include <cstdint>
#include <memory>

#include "drawcore/commands/ICmdChildDlgHost.h"
#include "platform/ui/CDC.h"
#include "drawcore/ui/IKvPanelHost.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"

class CBitmap;
class CCmdUI;
class CCmdChildDlg;
class CCustomStatusBarDlg;
class CKvDrawStatusBar;
class CKvDrawStatusBarDatabaseReactor;
class CKvPrintPageHeader;
class CRect;
class QyGePoint3d;
class CKvCDCBackGroud;
class CKvDwgBackGround;
class CKvImageBackGround;
class CKvDeskCmdDialog;
class CKvDockbarManager;
class COcxDoc;
class CPropManager;
class CPropertyToolBarControl;
class CKvMenuBarManager;
struct BarItem;
class CToolBarManager;
class KvPopMenuBarManager;
class CXTPCommandBars;
class IKvPopMenuBarCustom;
class IKvRightKeyOsmodeSetPopMenu;
class KvDrawDsViewer;
class KvResbuf;
class KvRulerManager;
class KvScrollManager;

class COcxDlg : public CDialog, public ICmdChildDlgHost, public IKvPanelHost {
 public:
  // The dialog's template and the ids of its tab strip and its view.
  static constexpr UINT kTemplateId = 4000;
  static constexpr UINT kTabControlId = 99999;
  static constexpr UINT kViewId = 99998;
  // The panes' sizes as the host's profile keeps them (section "KvDraw"): default and least.
  static constexpr int kDefaultCommandHeight = 60;
  static constexpr int kMinCommandHeight = 60;
  static constexpr int kDefaultPropertyWidth = 160;
  static constexpr int kMinPropertyWidth = 160;
  static constexpr int kDefaultDockBarWidth = 300;
  static constexpr int kMinDockBarWidth = 150;
  static constexpr int kRulerSize = 25;
  // The height of the layout tab strip.
  static constexpr int kTabHeight = 20;
  // The timers of a new control: its creation completes on the first, and the second runs the
  // settings' default command; with their periods in milliseconds.
  static constexpr UINT_PTR kCreateCompleteTimer = 65436;
  static constexpr UINT kCreateCompletePeriod = 11;
  static constexpr UINT_PTR kDefaultCommandTimer = 87327;
  static constexpr UINT kDefaultCommandPeriod = 100;
  // Esc and Enter of the full-screen keys, handed to the command line 50 ms after the key.
  static constexpr UINT_PTR kFullScreenEscTimer = 12213;
  static constexpr UINT_PTR kFullScreenEnterTimer = 12513;
  // The desk command window's toggle after F2, 10 ms later.
  static constexpr UINT_PTR kDeskCommandTimer = 86432;
  static constexpr UINT kDeskCommandPeriod = 10;
  // A command id of a tool bar, menu or pop-up menu runs on this timer, 10 ms after the click,
  // from a clean message loop; a second click before it fires replaces the first.
  static constexpr UINT_PTR kPendingCommandTimer = 66572;
  static constexpr UINT kPendingCommandPeriod = 10;
  static constexpr UINT kFirstRoutedCommand = 3024;
  static constexpr UINT kLastRoutedCommand = 18054;
  // The host's user timers: the plain one, and the numbered ones 1 to 999 above the base.
  static constexpr UINT_PTR kUserTimer = 24323;
  static constexpr UINT_PTR kUserTimerExBase = 24324;
  static constexpr UINT_PTR kUserTimerExLast = 25323;
  // A finished TArch conversion's result is loaded on this timer once the document is idle.
  static constexpr UINT kTzConvertedMessage = 34082;
  static constexpr UINT_PTR kTzLoadTimer = 13521;
  static constexpr UINT kTzLoadPeriod = 100;
  // The status bar window's id.
  static constexpr UINT kStatusBarId = 59393;
  // The answer of a command id no handler takes.
  static constexpr int kCommandNotRouted = 291;
  // The answer of a command that took the timer message's default processing upon itself.
  static constexpr int kCommandSkipsDefault = 3002;
  // Show flags: the command window, the tool bars, the layout tabs, the menu bar, no border.
  enum ShowFlag {
    kShowCommand = 1,
    kShowToolBars = 2,
    kShowTabs = 4,
    kShowMenuBar = 8,
    kShowNoBorder = 16
  };

  // Makes the document for this control and takes the panes' sizes from the host's profile,
  // each held to its least.
  COcxDlg();
  // Deletes the document (with its view) and the panes.
  ~COcxDlg() override;

  // Registers the dialog's template for this library, once.
  static void RegisterTemplate();

  // Makes the dialog window, a child of the parent, with the show flags given plus those the
  // control's settings ask for; with kShowNoBorder the window loses its border once made. A
  // rectangle higher than 100 pixels keeps the command window at most 40 pixels less high; one
  // wider than 100 keeps the property pane and the dock bar pane at most 40 pixels less wide.
  // Non-zero when the window was made.
  int CreateInParent(CWnd* parent, int flags, const RECT& rect);
  // Places every child window; nothing while the view has no window.
  void LayoutChildWindows() override;
  // Repaints the window with all its children, when it exists.
  void RedrawAll() override;
  COcxDlg* PanelControl() override { return this; }
  CWnd* PanelWindow() override { return this; }

  COcxDoc* GetDocument() const { return m_document.get(); }
  // Prints the window between the corners (world x and y, any order) on the named printer (the
  // default one when empty) with the paper and orientation (1 portrait, else landscape): the
  // margins rectangle in millimetres gives the four margins, or with `marginsAreArea` 1 the
  // printable area from the paper's upper-left corner; without one the printer's unprintable
  // edges. With a centre the window is printed around it at the scale (drawing units a
  // millimetre), else fitted to what the margins leave, or with `fitToPaper` the margins fitted
  // to the window. 1 printed; 0 with the reason in the error object.
  static int PrintImp(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                      const wchar_t* printer, const wchar_t* paper, int orientation,
                      const CRect* margins, const wchar_t* jobName, int marginsAreArea,
                      int lineWidthFlag, const QyGePoint3d* centre, double scale,
                      CKvPrintPageHeader* header, bool fitToPaper);
  // Prints the window into the caller's printer device context (left open) with the margins in
  // hundredths of a millimetre, fitted and nudged; a negative rotation mode prints along the
  // view's twist, any other unturned. The two handles only name the printer in the status
  // dialog. 1 printed; 0 with the reason in the error object.
  static int Print2Imp(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                       const CRect& margins, HDC dc, void* devMode, void* devNames,
                       int lineWidthFlag, double rotationMode);
  // Writes the drawing by the path's extension (any case): "dwf", "pdf", "jpg", "bmp", "kvg"
  // (or any with `forceKvg`), "dxf", else DWG; with both `outData` and `outLength` into a
  // buffer the writer allocates, owned by the caller. 1 on success, 0 on failure with the
  // reason in the error object.
  int SaveByExtension(const CString& path, const wchar_t* password, int version,
                      unsigned char** outData, int32_t* outLength, int option, bool forceKvg);
  // A new preview of the control's view, fitted into 200 x 200 pixels, owned by the caller;
  // null without a control or a view to draw.
  static CBitmap* GetPreviewBitmap(COcxDlg* control);
  // The document's view window; null before the window is made.
  CWnd* GetViewWnd() const override;

  int GetShowFlags() const { return m_showFlags; }
  void SetActivateOnCreate(bool activate) { m_activateOnCreate = activate; }
  int GetCommandHeight() const { return m_commandHeight; }
  // Shows or hides the command line with its splitter and places the panes again; nothing when
  // it is already so or there is no command line.
  void ShowCommandWindow(bool show);
  void SetCommandHeight(int height);
  // The command line was dragged to the height (held to 10 pixels): the panes are placed
  // again and the window is redrawn with all its children.
  void SetCommandLineHeightByDrag(int height) override;
  // F2 in the command line: the desk command window's toggle 10 ms later; true when started,
  // false for a control without a desk command window.
  bool StartDeskCmdWindowTimer() override;
  // Shows or hides the desk command window; nothing without one or when it is so already.
  // Shown with the custom desk window switch on, it first lies along the view's bottom edge.
  void ShowDeskCommandWindow(bool show);
  // The desk command window; null when the control was made without one.
  CKvDeskCmdDialog* DeskCommandWindow() const { return m_desk.get(); }
  // The layout tab bar follows the document's layouts. The tab bar of this library shows no
  // tabs yet, so there is nothing to rebuild.
  void UpdateLayoutTabs();
  // The settings' default command runs in the document 100 ms later; nothing when the
  // settings name none.
  void StartDefCommandTimer();
  // The pending command id (0 when none waits).
  UINT PendingCommandId() const { return m_pendingCommandId; }
  // The handlers of a dragging jig's menu items (17025 to 18024) and of its object snap menu
  // (18025 to 18054); the CAD API sets and clears them. Not owned.
  void SetPopMenuCommandHandlers(IKvPopMenuBarCustom* items, IKvRightKeyOsmodeSetPopMenu* osnap);
  // Runs a command id as the timer does; the handler's answer, kCommandNotRouted when none
  // takes it.
  int RouteCommandId(UINT id);
  // 0 off, 1 on, 2 toggles, any other value on. On, the window leaves its parent for the
  // desktop and fills it; off, it goes back to its parent at its old place.
  void SetFullScreen(int mode);
  bool IsFullScreen() const { return m_fullScreen; }
  int GetPropertyWidth() const;
  void SetPropertyWidth(int width);
  bool IsPropertyShown() const;
  void ShowPropertyPane(bool show, bool right = true);
  int GetDockBarWidth() const;
  void SetDockBarWidth(int width);
  bool IsDockBarShown() const;
  void ShowDockBarPane(bool show, bool right = true);
  // The property window and the dock bar with their splitters and panels.
  CPropManager* PropManager() const { return m_propManager.get(); }
  CKvDockbarManager* DockbarManager() const { return m_dockbar.get(); }
  // Whether the property window and the dock bar stand at the right of the view.
  bool IsPropertyRight() const;
  bool IsDockBarRight() const;
  // Whether the model and layout tab bar is shown; showing or hiding it places the panes again.
  bool IsTabBarShown() const { return (m_showFlags & kShowTabs) != 0; }
  void ShowTabBar(bool show);
  // The process-wide ruler mode (0 both rulers, 1 the horizontal, 2 the vertical); setting it
  // places the rulers again.
  int GetRulerMode() const;
  void SetRulerMode(int mode);
  // Shows or hides the rulers and places the panes again.
  void ShowRulers(bool show);
  // Shows or hides the vertical scroll bar and places the panes again.
  void ShowScrollBars(bool show);
  // The rulers, the scroll bars and the embedded aerial view of the control.
  KvRulerManager* RulerManager() const { return m_rulers.get(); }
  KvScrollManager* ScrollManager() const { return m_scrollBars.get(); }
  KvDrawDsViewer* DsViewer() const { return m_dsViewer.get(); }
  // The keeper of the property boxes the control's bars hold, hearing the document's database.
  CPropertyToolBarControl* PropertyToolBarControl() const { return m_propertyToolBar.get(); }
  // The kit's command bars of the window, which lay the bars out over its client area, and the
  // manager of the tool bars built from definition files.
  CXTPCommandBars* CommandBars() const { return m_commandBars.get(); }
  CToolBarManager* ToolBarManager() const { return m_toolBarManager.get(); }
  // The manager of the menu bar built from the control's menu file.
  CKvMenuBarManager* MenuBarManager() const { return m_menuBarManager.get(); }
  // The manager of the context menus shown in the window.
  KvPopMenuBarManager* PopMenuBarManager() const { return m_popMenuManager.get(); }
  // The bars are laid out again, then the panes.
  void RecalcBarsLayout();

  // The panes' windows (null before the window is made; the custom status bar only when the
  // settings ask for it).
  CWnd* CommandWindow() const;
  CCmdChildDlg* CommandLine() const { return m_commandLine.get(); }
  CKvDrawStatusBar* StatusBar() const { return m_statusBar.get(); }
  CWnd* TabControl() const { return m_tabs.get(); }
  CWnd* PropertyPane() const;
  CWnd* PropertySplitter() const;
  CWnd* DockBarPane() const;
  CWnd* DockBarSplitter() const;
  CWnd* HorizontalRuler() const;
  CWnd* VerticalRuler() const;
  CWnd* ScrollDialog() const;
  CCustomStatusBarDlg* CustomStatusBar() const { return m_customStatus.get(); }
  // Shows or hides the status bar and the progress strip and places the panes again.
  void ShowStatusBar(bool show);

  // What the control shows behind its drawing: a picture, and what registered reactors paint.
  CKvImageBackGround* ImageBackground() const { return m_imageBackground.get(); }
  CKvCDCBackGroud* DcBackground() const { return m_dcBackground.get(); }
  // The drawing shown behind the control's own, read into a hidden control of its own.
  CKvDwgBackGround* DwgBackground() const { return m_dwgBackground.get(); }

 protected:
  BOOL OnInitDialog() override;
  // Esc and Enter never close the control.
  void OnOK() override {}
  void OnCancel() override {}
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateChildren(const RECT& client);
  // The property window and the dock bar, hidden; the property editors are offered the
  // property window's dialog.
  void CreateSidePanels(const RECT& client);
  // Keeps the panes' sizes in the host's profile and takes the panes' windows down.
  void OnDestroy();
  void CreateCommandLine(const RECT& client);
  // Timer messages; false when the message's default processing is to be skipped.
  bool OnTimer(UINT_PTR id);
  bool OnUserTimer(UINT_PTR id);
  // WM_COMMAND: true when the id was this window's.
  bool OnCommandId(UINT id);
  void OnStatusBarButton(UINT id);
  void OnTzLoadTimer();
  // The user picked a layout tab: the switch command runs for it.
  void OnLayoutTabPicked();
  // The key goes down and up to the command line through the document's message manager.
  void SendKeyToCommandLine(WPARAM key);
  // Fires the custom event to the host's listener; nothing without one.
  void FireCustomEvent(const CString& name, KvResbuf* arguments);
  // The document's whole space gets its display data and the kernel hears that the control is
  // made.
  void CompleteCreation();
  // Runs the command text in this control's document.
  void RunCommandText(const CString& text);
  // Asks every window inside the control to bring its command states up to date.
  void RefreshCommandUi();
  // The menu bar of the menu file, before the tool bars, shown by the menu bar's show flag.
  void InitMenuBar();
  // The tool bars of the definition files, after the status bar; the undo button follows the
  // database's undo recording.
  void InitToolBars();
  // Runs the tool bar button of the id: its number through the host's command-number handler
  // when it has one, else its command text; false when no button has the id.
  bool RouteToolBarCommand(UINT id, int& status);
  // Runs a tool bar or menu bar item: its command number through the host's callback when it
  // has one and the host set one, else its command text; the answer.
  int RunBarItem(const BarItem& item);
  // The same for the items of the menu bar; false without a menu bar or an item of the id.
  bool RouteMenuBarCommand(UINT id, int& status);
  // A bar's state request for a control of the id: true when a table knew the id.
  bool UpdateBarCommandUi(UINT id, CCmdUI* ui);
  bool UpdateMenuBarCommandUi(UINT id, CCmdUI* ui);
  // The same for the context menu held: the jig's entries by its handlers, the file's items
  // by their table; false without a menu or for an id none knows.
  bool UpdatePopupCommandUi(UINT id, CCmdUI* ui);
  // The context menus' manager learns its window and document.
  void InitPopMenu();
  // The pressed state of a status bar toggle pane; false for another id.
  bool UpdatePaneCommandUi(UINT id, CCmdUI* ui);
  // A TArch conversion's progress on the status bar's conversion pane.
  void OnTzConvertProgress(int stage, int error);
  void CreateStatusBar();

  std::unique_ptr<COcxDoc> m_document;
  std::unique_ptr<CCmdChildDlg> m_commandLine;
  std::unique_ptr<CKvDrawStatusBar> m_statusBar;
  std::unique_ptr<CKvDrawStatusBarDatabaseReactor> m_statusReactor;
  std::unique_ptr<CWnd> m_tabs;
  std::unique_ptr<CCustomStatusBarDlg> m_customStatus;
  std::unique_ptr<KvRulerManager> m_rulers;
  std::unique_ptr<KvScrollManager> m_scrollBars;
  std::unique_ptr<KvDrawDsViewer> m_dsViewer;
  std::unique_ptr<CPropertyToolBarControl> m_propertyToolBar;
  std::unique_ptr<CXTPCommandBars> m_commandBars;
  std::unique_ptr<CToolBarManager> m_toolBarManager;
  std::unique_ptr<CKvMenuBarManager> m_menuBarManager;
  std::unique_ptr<CPropManager> m_propManager;
  std::unique_ptr<CKvDockbarManager> m_dockbar;
  std::unique_ptr<CKvDeskCmdDialog> m_desk;
  std::unique_ptr<KvPopMenuBarManager> m_popMenuManager;
  int m_commandHeight = kDefaultCommandHeight;
  int m_showFlags = 0;
  bool m_activateOnCreate = true;
  bool m_fullScreen = false;
  CWnd* m_fullScreenParent = nullptr;
  RECT m_fullScreenRect{0, 0, 0, 0};
  DWORD m_fullScreenStyle = 0;
  UINT m_pendingCommandId = 0;
  std::unique_ptr<CKvImageBackGround> m_imageBackground;
  std::unique_ptr<CKvCDCBackGroud> m_dcBackground;
  std::unique_ptr<CKvDwgBackGround> m_dwgBackground;
};

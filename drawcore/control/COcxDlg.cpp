/*
 * Builds the control window around one drawing, places its panes, answers its messages and takes
 * it down in a fixed order. The constructor makes the document and the managers without windows;
 * CreateInParent then settles the show flags and creates the dialog, and OnInitDialog makes the
 * child windows, the bars and the first layout. From then on the methods that show, hide or size a
 * pane change the state kept here or in that pane's manager, and LayoutChildWindows reads it all
 * back to move the windows. Pane sizes come from the host's profile at construction and go back to
 * it on WM_DESTROY.
 */
#include "drawcore/control/COcxDlg.h"

#include <algorithm>
#include <string>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/CCmdWindowSplitterWnd.h"
#include "drawcore/commands/CMyKvFlatTabCtrl.h"
#include "drawcore/commands/CKvVerticalScrollDialog.h"
#include "drawcore/commands/CRulerWnd.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/commands/KvScrollManager.h"
#include "drawcore/control/COcxDlgLayout.h"
#include "drawcore/ui/CCustomStatusBarDlg.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "drawcore/ui/CKvDrawStatusBarDatabaseReactor.h"
#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CKvCDCBackGroud.h"
#include "drawcore/output/CKvDwgBackGround.h"
#include "drawcore/output/CKvImageBackGround.h"
#include "drawcore/ui/CKvDeskCmdDialog.h"
#include "drawcore/ui/CKvDockbarDialog.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/CKvDockbarSplitterWnd.h"
#include "drawcore/ui/CPropDialog.h"
#include "drawcore/ui/CPropManager.h"
#include "drawcore/ui/CPropWindowSplitterWnd.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/win/Module.h"
#include "platform/win/Profile.h"

namespace {

// The host's profile section and the keys of the panes' sizes.
const wchar_t kProfileSection[] = L"KvDraw";
// The three keys are read in the constructor and written in OnDestroy. Their spelling is part of
// the stored data: with another spelling the sizes users already have would no longer be found.
const wchar_t kCommandHeightKey[] = L"CMDDLGHEITH";
const wchar_t kPropertyWidthKey[] = L"PORPWIDTH";
const wchar_t kDockBarWidthKey[] = L"DOCKBARMANAGER";

// Holds a stored value to its lower bound: with a least of 60, a stored 20 gives 60 and a stored
// 90 stays 90. There is no upper bound here; CreateInParent applies one once the window's size is
// known.
int ProfileAtLeast(const wchar_t* key, int defaultValue, int least) {
  return std::max(least, WinGetProfileInt(kProfileSection, key, defaultValue));
}

// An object can be there before its window is made or after the window is gone, so both the
// pointer and the handle are tested.
template <typename Window>
bool Exists(const std::unique_ptr<Window>& window) {
  return window && window->GetSafeHwnd() != nullptr;
}

// IsWindowVisible also looks at the parents, so this is false for a visible pane inside a hidden
// control.
template <typename Window>
bool Shown(const std::unique_ptr<Window>& window) {
  return Exists(window) && window->IsWindowVisible();
}

// Messages the control answers with 0 and nothing else: the idle kick of the command user
// interface, and one the tool bar kit sends.
constexpr UINT kKickIdle = 0x036A;
constexpr UINT kIgnoredMessage = 29698;

// The least height a dragged command line keeps.
constexpr int kLeastDraggedCommandHeight = 10;

// A result that is not placed leaves the window where it was; it is neither moved nor hidden. The
// last argument, FALSE, moves the window without repainting it.
void Place(const std::unique_ptr<CWnd>& window, const COcxDlgLayoutResult::Place& place) {
  if (!place.placed || !Exists(window)) return;
  const RECT& r = place.rect;
  window->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

// The same for panes reached through the managers' raw pointers, which may be null.
void Place(CWnd* window, const COcxDlgLayoutResult::Place& place) {
  if (!place.placed || window == nullptr || window->GetSafeHwnd() == nullptr) return;
  const RECT& r = place.rect;
  window->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

bool Exists(const CWnd* window) { return window != nullptr && window->GetSafeHwnd() != nullptr; }

bool Shown(const CWnd* window) {
  return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible();
}

void MoveTo(CWnd* window, const RECT& r) {
  window->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

// Marks and paints a window and, in turn, every window below it.
void RedrawWithChildren(CWnd* window) {
  window->RedrawWindow();
  for (CWnd* child : window->UiChildren()) RedrawWithChildren(child);
}

}  // namespace

// Members are built in the order the class declares them, and the document comes first there, so
// the managers below can take its pointer. Moving m_document down in the class would hand them a
// null pointer.
COcxDlg::COcxDlg()
    : m_document(std::make_unique<COcxDoc>(this)),
      m_rulers(std::make_unique<KvRulerManager>(m_document.get())),
      m_scrollBars(std::make_unique<KvScrollManager>(m_document.get())),
      m_dsViewer(std::make_unique<KvDrawDsViewer>(m_document.get())),
      m_propertyToolBar(std::make_unique<CPropertyToolBarControl>(m_document.get())),
      m_commandBars(std::make_unique<CXTPCommandBars>()),
      m_toolBarManager(std::make_unique<CToolBarManager>()),
      m_menuBarManager(std::make_unique<CKvMenuBarManager>()),
      m_propManager(std::make_unique<CPropManager>()),
      m_dockbar(std::make_unique<CKvDockbarManager>()),
      m_popMenuManager(std::make_unique<KvPopMenuBarManager>()),
      m_imageBackground(std::make_unique<CKvImageBackGround>(this)),
      m_dcBackground(std::make_unique<CKvCDCBackGroud>(this)),
      m_dwgBackground(std::make_unique<CKvDwgBackGround>(this)) {
  // The sizes are only numbers at this point, as no window exists. They must be read before
  // CreateInParent, which cuts them to fit the host's rectangle.
  m_commandHeight = ProfileAtLeast(kCommandHeightKey, kDefaultCommandHeight, kMinCommandHeight);
  m_propManager->SetWidth(
      ProfileAtLeast(kPropertyWidthKey, kDefaultPropertyWidth, kMinPropertyWidth));
  m_dockbar->SetWidth(ProfileAtLeast(kDockBarWidthKey, kDefaultDockBarWidth, kMinDockBarWidth));
  const KvDrawData& data = KvDrawData::Get();
  const int status = static_cast<int>(Kv::GetRunStatus());
  // With run status 3 or 4 no desk command window is made whatever the settings say. m_desk then
  // stays null, and the methods that use it return early.
  if ((data.deskCommandWindow || data.customDeskCommandWindow) && status != 3 && status != 4)
    m_desk = std::make_unique<CKvDeskCmdDialog>(m_document.get());
}

bool COcxDlg::IsPropertyRight() const { return m_propManager->IsRight(); }

bool COcxDlg::IsDockBarRight() const { return m_dockbar->IsRight(); }

// The members are released by hand because the order matters and differs from the reverse order of
// declaration, in which the document would go last of all. A new member that listens to the
// document or its database needs its own place in this list.
COcxDlg::~COcxDlg() {
  // The background drawing's control is a control of its own, shown from this one's view.
  m_dwgBackground.reset();
  // The property boxes hear the document's database: they go while it is there.
  m_propertyToolBar.reset();
  // The bars held the boxes; their icons and windows go before the document.
  m_toolBarManager.reset();
  m_menuBarManager.reset();
  m_popMenuManager.reset();
  m_commandBars.reset();
  // The command line hears the document's command face: it goes before the document, which
  // goes next, as its view is a child of this window.
  m_commandLine.reset();
  m_desk.reset();
  // The panels may hold the document: they go before it.
  m_dockbar.reset();
  m_propManager.reset();
  // The strip and the status bar hear the document's information face, the reactor its
  // database.
  m_customStatus.reset();
  // The command bars were given a plain pointer to this bar in CreateStatusBar; they are already
  // gone here.
  m_statusBar.reset();
  // The database keeps a plain pointer to the reactor, so the reactor is taken off the list before
  // it is deleted, and while the document still has its database.
  if (m_statusReactor && m_document && m_document->GetDatabase() != nullptr)
    m_document->GetDatabase()->removeReactor(m_statusReactor.get());
  m_statusReactor.reset();
  m_document.reset();
  m_dsViewer.reset();
  m_rulers.reset();
  m_scrollBars.reset();
  // The document's layout control was given a plain pointer to the tab strip, so the strip
  // outlives the document.
  m_tabs.reset();
}

void COcxDlg::RegisterTemplate() {
  // The static's initialiser runs on the first call only; later controls find the template
  // registered.
  static const bool registered = [] {
    // Found whichever module's resources are searched: controls made by other code for a
    // dialog of their own use it too.
    UiRegisterDialogTemplate(nullptr, kTemplateId, CString(), WS_CHILD | WS_BORDER);
    return true;
  }();
  (void)registered;
}

int COcxDlg::CreateInParent(CWnd* parent, int flags, const RECT& rect) {
  m_fullScreen = false;
  m_fullScreenParent = nullptr;
  m_pendingCommandId = 0;
  const int height = rect.bottom - rect.top;
  const int width = rect.right - rect.left;
  // The cut may go below the usual least size: in a rectangle 300 wide, a dock bar of 300 becomes
  // 260, and in one 150 wide the property pane's 160 becomes 110. Rectangles of 100 pixels or less
  // leave the sizes alone.
  if (height > 100 && m_commandHeight > height - 40) m_commandHeight = height - 40;
  if (width > 100) {
    m_propManager->SetWidth(std::min(m_propManager->GetWidth(), width - 40));
    m_dockbar->SetWidth(std::min(m_dockbar->GetWidth(), width - 40));
  }
  const KvDrawData& data = KvDrawData::Get();
  // The settings can only add panes to those the host asked for; they never clear a flag.
  m_showFlags = flags;
  if (data.showCommandWindow) m_showFlags |= kShowCommand;
  if (data.showMenuBar) m_showFlags |= kShowMenuBar;
  if (data.showToolBar) m_showFlags |= kShowToolBars;
  if (data.showModelBar) m_showFlags |= kShowTabs;
  RegisterTemplate();
  // The dialog's initialisation, and with it OnInitDialog, runs inside this call. The sizes and
  // show flags above must therefore be final before it, as the child windows are made from them.
  if (!Create(kTemplateId, parent)) return 0;
  if (m_showFlags & kShowNoBorder) ModifyStyle(WS_BORDER, 0);
  return 1;
}

// Null also stands for a view whose window is not made or is already gone, so callers need only
// one test before using the handle.
CWnd* COcxDlg::GetViewWnd() const {
  if (!m_document) return nullptr;
  CWnd* view = m_document->GetViewArx();
  return view != nullptr && view->GetSafeHwnd() != nullptr ? view : nullptr;
}

// The order counts: the child windows come first, then the bars that take space from them, and the
// layout runs once everything that has a size is there.
BOOL COcxDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT client;
  GetClientRect(&client);
  CreateChildren(client);
  InitPopMenu();
  InitMenuBar();
  InitToolBars();
  LayoutChildWindows();
  // The control of the active document is the current one.
  if (m_activateOnCreate) Kv::SetActiveDoc(m_document.get());
  // The rest of the creation, and the default command, wait for a clean message loop.
  SetTimer(kCreateCompleteTimer, kCreateCompletePeriod, nullptr);
  // Without a default command the second timer is never started.
  if (!KvDrawData::Get().defCommand.IsEmpty())
    SetTimer(kDefaultCommandTimer, kDefaultCommandPeriod, nullptr);
  return TRUE;
}

// The guard lives until the end of the function, so it covers both the building of the display
// data and the kernel's listeners called after it.
void COcxDlg::CompleteCreation() {
  // Building the display data touches the view records; their close event stays quiet.
  CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  Kv::BulidSpaceData(m_document->QyApDoc(), QyDbObjectId(), -1);
  Kv::SystemEventManager().FireOcxDlgCreateComplete(m_document.get());
}

void COcxDlg::RefreshCommandUi() { SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE); }

void COcxDlg::RunCommandText(const CString& text) {
  // The windows inside show the command states of now before the command is handed over.
  RefreshCommandUi();
  QyApDocManagerImp::Get().sendStringToExecute(m_document.get(), text.GetString(), true, false,
                                               true);
}

// The tab strip is made and handed to the layout control before the view, so the control already
// has it when UpdateLayoutTabs runs after the view's creation.
void COcxDlg::CreateChildren(const RECT& client) {
  const KvDrawData& data = KvDrawData::Get();
  RECT tabRect = client;
  tabRect.bottom = tabRect.top + kTabHeight;
  auto tabs = std::make_unique<CMyKvFlatTabCtrl>();
  const bool tabsShown = (m_showFlags & kShowTabs) != 0;
  // The strip is created even when it is not to be shown, so that ShowTabBar can bring it up
  // later. If its window cannot be made, the layout control never receives the pointer and the
  // local object is freed.
  if (tabs->Create(tabsShown ? WS_VISIBLE : 0, tabRect, this, kTabControlId)) {
    m_document->LayoutControl()->SetTabCtrl(tabs.get());
    m_document->LayoutControl()->SetTabBarVisible(tabsShown);
    m_tabs = std::move(tabs);
  }
  m_document->CreateView(client, this, kViewId);
  m_document->LayoutControl()->UpdateLayoutTabs();
  CreateCommandLine(client);
  const int status = static_cast<int>(Kv::GetRunStatus());
  if (status != 3 && status != 4) CreateStatusBar();
  // Where the full status bar is not made, the strip stands in for it when the status bar is
  // to be shown; the settings may ask for the strip in any case.
  if (data.showCustomStatusBar || ((status == 3 || status == 4) && data.showStatusBar)) {
    auto strip =
        std::make_unique<CCustomStatusBarDlg>(m_document.get(), m_document->StatusInformation());
    // The strip is kept only when its window was made; on failure m_customStatus stays null and
    // the layout leaves it out.
    if (strip->CreateStrip(this)) m_customStatus = std::move(strip);
  }
  CreateSidePanels(client);
  if (m_desk) m_desk->Create();
  RECT rulerRect = client;
  m_rulers->MoveRulers(this, data.showRulerWindow, rulerRect);
  // As with the tabs, the scroll bar's window is made in any case and only its visibility follows
  // the setting. The window and the manager's flag are set together so that they agree.
  if (m_scrollBars->CreateVerticalDialog(this)) {
    m_scrollBars->VerticalDialog()->ShowWindow(data.showScrollWindow ? SW_SHOW : SW_HIDE);
    m_scrollBars->SetShown(data.showScrollWindow);
  }
}

// Run status 4 has no command line at all, while status 3 still gets one. All users of
// m_commandLine must cope with null.
void COcxDlg::CreateCommandLine(const RECT& client) {
  if (Kv::GetRunStatus() == 4) return;
  m_commandLine = std::make_unique<CCmdChildDlg>(m_document.get(), this);
  m_commandLine->Attach(m_document->GetCmdFace());
  if (!m_commandLine->Create(this)) {
    m_commandLine.reset();
    return;
  }
  // The desk command window setting turns the command line on too, even when the show flag is not
  // set.
  const bool shown = KvDrawData::Get().deskCommandWindow || (m_showFlags & kShowCommand) != 0;
  m_commandLine->SetShown(shown ? 1 : 0);
  const int command = shown ? SW_SHOW : SW_HIDE;
  m_commandLine->ShowWindow(command);
  if (CCmdWindowSplitterWnd* splitter = m_commandLine->Splitter()) splitter->ShowWindow(command);
  m_commandLine->MoveChildWindows(client);
}

CWnd* COcxDlg::CommandWindow() const { return m_commandLine.get(); }

void COcxDlg::ShowCommandWindow(bool show) {
  // The comparison uses the command line's own flag, not the window's visibility, so the call
  // works the same while the whole control is hidden.
  if (!Exists(m_commandLine) || (m_commandLine->IsShown() != 0) == show) return;
  m_commandLine->SetShown(show ? 1 : 0);
  const int command = show ? SW_SHOW : SW_HIDE;
  m_commandLine->ShowWindow(command);
  if (CCmdWindowSplitterWnd* splitter = m_commandLine->Splitter()) splitter->ShowWindow(command);
  LayoutChildWindows();
}

void COcxDlg::CreateSidePanels(const RECT& client) {
  const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  HCURSOR cursor = resources != nullptr ? resources->PropertySplitterCursor() : nullptr;
  m_propManager->CreateWindows(this, client, cursor);
  m_dockbar->CreateWindows(this, client, cursor);
  KvDrawData& data = KvDrawData::Get();
  CPropDialog* dialog = m_propManager->Dialog();
  // The editors are offered the dialog only when it exists, the setting is on and there is a list
  // of reactors; otherwise the attached mark is not touched.
  if (dialog == nullptr || !data.propertyEditWindow || data.propertyEditReactors == nullptr) return;
  bool taken = false;
  // The offer stops at the first reactor that answers non-zero, so at most one editor takes the
  // dialog and those after it are not asked.
  data.propertyEditReactors->OfferUntil([this, dialog, &taken](IKvObjectProperty* reactor) {
    taken = reactor->CreatePropertyEditWindow(dialog, this) != 0;
    return taken;
  });
  dialog->SetAttached(taken);
}

// Works in three steps: collect the state of the panes, let COcxDlgLayout::Compute work out the
// rectangles, then move the windows. It reads everything afresh, so callers must change flags and
// sizes before they call it.
void COcxDlg::LayoutChildWindows() {
  CWnd* view = GetViewWnd();
  if (view == nullptr || GetSafeHwnd() == nullptr) return;
  COcxDlgLayoutInput input;
  GetClientRect(&input.client);
  // The docked bars take their rows first.
  if (m_commandBars && m_commandBars->GetSite() == this)
    input.client = m_commandBars->RecalcLayout();
  input.property = {m_propManager->IsShown() && Exists(PropertyPane()), m_propManager->GetWidth(),
                    m_propManager->IsRight()};
  input.dockBar = {m_dockbar->IsShown() && Exists(DockBarPane()), m_dockbar->GetWidth(),
                   m_dockbar->IsRight()};
  // Both the window's visibility and the command line's own flag must say shown before it gets any
  // room.
  input.commandShown = Shown(m_commandLine) && m_commandLine->IsShown();
  input.commandHeight = m_commandHeight;
  input.deskCommandWindow = KvDrawData::Get().deskCommandWindow;
  input.customStatusShown = Shown(m_customStatus);
  if (m_customStatus) input.customStatusHeight = m_customStatus->Height();
  input.tabsShown = Shown(m_tabs);
  input.tabHeight = kTabHeight;
  input.rulersShown = m_rulers->IsShown();
  input.rulerSize = kRulerSize;
  input.rulerMode = KvRulerManager::Mode();
  input.scrollShown = Shown(ScrollDialog());
  const COcxDlgLayoutResult out = COcxDlgLayout::Compute(input);
  Place(PropertyPane(), out.propertyPane);
  Place(PropertySplitter(), out.propertySplitter);
  Place(DockBarPane(), out.dockPane);
  Place(DockBarSplitter(), out.dockSplitter);
  if (out.command.placed && Exists(m_commandLine))
    m_commandLine->MoveChildWindows(out.command.rect);
  Place(m_customStatus.get(), out.customStatus);
  Place(m_tabs, out.tabs);
  Place(VerticalRuler(), out.verticalRuler);
  Place(HorizontalRuler(), out.horizontalRuler);
  Place(ScrollDialog(), out.scroll);
  // The view has no placed mark to test: it is moved on every layout.
  MoveTo(view, out.view);
}

void COcxDlg::RedrawAll() {
  if (GetSafeHwnd() == nullptr) return;
  RedrawWithChildren(this);
}

// Held to 60, unlike a drag: a height of 30 becomes 60 here but stays 30 in
// SetCommandLineHeightByDrag.
void COcxDlg::SetCommandHeight(int height) {
  m_commandHeight = std::max(height, kMinCommandHeight);
  LayoutChildWindows();
}

void COcxDlg::SetCommandLineHeightByDrag(int height) {
  m_commandHeight = std::max(height, kLeastDraggedCommandHeight);
  LayoutChildWindows();
  RedrawAll();
}

bool COcxDlg::StartDeskCmdWindowTimer() {
  if (!m_desk || GetSafeHwnd() == nullptr) return false;
  // Setting a timer whose id is already running restarts it, so a second F2 within the 10 ms still
  // leads to one toggle.
  SetTimer(kDeskCommandTimer, kDeskCommandPeriod, nullptr);
  return true;
}

void COcxDlg::ShowDeskCommandWindow(bool show) {
  if (!m_desk || m_desk->GetSafeHwnd() == nullptr || Shown(m_desk.get()) == show) return;
  CWnd* view = GetViewWnd();
  if (show && KvDrawData::Get().customDeskCommandWindow && view != nullptr) {
    RECT r;
    view->GetWindowRect(&r);
    // The window is at most 800 pixels wide and never wider than the view: a view from 100 to 1200
    // gives 800, one from 100 to 500 gives 400. It covers the view's lowest 100 pixels.
    const long right = std::min<long>(r.right, r.left + 800);
    m_desk->MoveWindow(r.left, r.bottom - 100, right - r.left, 100, TRUE);
  }
  m_desk->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int COcxDlg::GetPropertyWidth() const { return m_propManager->GetWidth(); }

bool COcxDlg::IsPropertyShown() const { return m_propManager->IsShown(); }

CWnd* COcxDlg::PropertyPane() const { return m_propManager->Dialog(); }

CWnd* COcxDlg::PropertySplitter() const { return m_propManager->Splitter(); }

int COcxDlg::GetDockBarWidth() const { return m_dockbar->GetWidth(); }

bool COcxDlg::IsDockBarShown() const { return m_dockbar->IsShown(); }

CWnd* COcxDlg::DockBarPane() const { return m_dockbar->Frame(); }

CWnd* COcxDlg::DockBarSplitter() const { return m_dockbar->Splitter(); }

void COcxDlg::SetPropertyWidth(int width) {
  m_propManager->SetWidth(std::max(width, kMinPropertyWidth));
  LayoutChildWindows();
}

// The manager's flag and side are set first because the layout at the end reads them from there.
// Before the windows exist only this state changes.
void COcxDlg::ShowPropertyPane(bool show, bool right) {
  m_propManager->SetShown(show);
  m_propManager->SetRight(right);
  const int command = show ? SW_SHOW : SW_HIDE;
  if (Exists(PropertyPane())) PropertyPane()->ShowWindow(command);
  if (Exists(PropertySplitter())) PropertySplitter()->ShowWindow(command);
  LayoutChildWindows();
}

void COcxDlg::SetDockBarWidth(int width) {
  m_dockbar->SetWidth(std::max(width, kMinDockBarWidth));
  LayoutChildWindows();
}

// The side is set first so that it is already right when SetShow runs. A change of visibility is
// left to the manager; only when that stays the same does this method lay out the panes itself,
// for a possible change of side.
void COcxDlg::ShowDockBarPane(bool show, bool right) {
  m_dockbar->SetRight(right);
  if (m_dockbar->IsShown() != show) {
    m_dockbar->SetShow(show);
    return;
  }
  LayoutChildWindows();
}

// The flag answers IsTabBarShown, while the layout asks the window itself, so both are changed
// here.
void COcxDlg::ShowTabBar(bool show) {
  if (show)
    m_showFlags |= kShowTabs;
  else
    m_showFlags &= ~kShowTabs;
  if (Exists(m_tabs)) m_tabs->ShowWindow(show ? SW_SHOW : SW_HIDE);
  LayoutChildWindows();
}

int COcxDlg::GetRulerMode() const { return KvRulerManager::Mode(); }

void COcxDlg::SetRulerMode(int mode) {
  // The mode is shared by all controls, but only this one's rulers are placed again now.
  KvRulerManager::SetMode(mode);
  ShowRulers(m_rulers->IsShown());
}

void COcxDlg::ShowRulers(bool show) {
  RECT client{0, 0, 0, 0};
  if (GetSafeHwnd() != nullptr) GetClientRect(&client);
  // Before the dialog has a window the manager gets no parent and an empty rectangle, but still
  // learns whether the rulers are to be shown.
  m_rulers->MoveRulers(GetSafeHwnd() != nullptr ? this : nullptr, show, client);
  LayoutChildWindows();
  m_rulers->Update();
}

void COcxDlg::ShowScrollBars(bool show) {
  m_scrollBars->SetShown(show);
  if (CWnd* dialog = ScrollDialog()) dialog->ShowWindow(show ? SW_SHOW : SW_HIDE);
  m_scrollBars->Update();
  LayoutChildWindows();
}

CWnd* COcxDlg::HorizontalRuler() const { return m_rulers->HorizontalRuler(); }

CWnd* COcxDlg::VerticalRuler() const { return m_rulers->VerticalRuler(); }

CWnd* COcxDlg::ScrollDialog() const { return m_scrollBars->VerticalDialog(); }

// A case that returns has answered the message itself; one that breaks goes on to the dialog's
// default handling at the end.
LRESULT COcxDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      // A dock bar wider than the window would leave no view. The sizes of the window's own
      // making, before its view is there, are not the host's.
      const int width = GET_X_LPARAM(lParam);
      // A dock bar of 300 in a window narrowed to 280 becomes 240. A minimised window reports
      // width 0, which the test for more than 100 keeps from touching the bar. The bar is not
      // widened again when the window grows.
      if (GetViewWnd() != nullptr && width > 100 && m_dockbar->GetWidth() > width - 40)
        m_dockbar->SetWidth(width - 40);
      LayoutChildWindows();
      return result;
    }
    case WM_PAINT:
      // The view's picture is painted from its display with the control.
      if (m_document && m_document->DisplayHandle() != nullptr) m_document->RedrawView();
      // The default handling must still run, as it marks the painted area as done; without it
      // Windows would keep sending WM_PAINT.
      break;
    case WM_DESTROY:
      // The sizes are saved before the default handling, while the managers still exist.
      OnDestroy();
      break;
    case WM_TIMER:
      if (!OnTimer(wParam)) return 0;
      break;
    case WM_COMMAND:
      if (OnCommandId(LOWORD(wParam))) return 0;
      break;
    case WM_KIT_UPDATECOMMANDUI:
      // The tables are asked in turn and the first that knows the id ends the search; 1 tells the
      // sender that the state was set.
      if (UpdateBarCommandUi(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam)) ||
          UpdateMenuBarCommandUi(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam)) ||
          UpdatePopupCommandUi(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam)) ||
          UpdatePaneCommandUi(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam)))
        return 1;
      break;
    case kConvertTzEventMessage:
      OnTzConvertProgress(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      // The id is tested as well as the code, because other child controls can send the same
      // notification.
      if (notice != nullptr && notice->idFrom == kTabControlId && notice->code == TCN_SELCHANGE) {
        OnLayoutTabPicked();
        return 0;
      }
      break;
    }
    case kKickIdle:
    case kIgnoredMessage:
      return 0;
    case kTzConvertedMessage:
      // Only a zero wParam starts the load timer; any other value is answered with 0 and leads to
      // no load.
      if (wParam == 0) SetTimer(kTzLoadTimer, kTzLoadPeriod, nullptr);
      return 0;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void COcxDlg::OnLayoutTabPicked() {
  // The layout control decides whether the pick is a real change; when it says no, no command
  // runs.
  if (!m_document || !m_document->LayoutControl()->OnTabSelectionChanged()) return;
  RunCommandText(_T("KvLayoutTablSelChange"));
}

// The stored values are held to the usual least sizes even when the running ones are smaller: a
// command line dragged to 10 pixels is saved as 60.
void COcxDlg::OnDestroy() {
  WinWriteProfileInt(kProfileSection, kCommandHeightKey,
                     std::max(m_commandHeight, kMinCommandHeight));
  WinWriteProfileInt(kProfileSection, kPropertyWidthKey,
                     std::max(m_propManager->GetWidth(), kMinPropertyWidth));
  WinWriteProfileInt(kProfileSection, kDockBarWidthKey,
                     std::max(m_dockbar->GetWidth(), kMinDockBarWidth));
}

void COcxDlg::CreateStatusBar() {
  auto bar = std::make_unique<CKvDrawStatusBar>(m_document.get(), m_document->StatusInformation());
  // On failure the local bar is freed and the function ends before the command bars or the
  // database learn of it; m_statusBar and m_statusReactor stay null.
  if (!bar->Create(this, KvDrawData::Get().showStatusBar)) return;
  m_statusBar = std::move(bar);
  m_statusBar->SetMenuOwner(m_document.get(), this);
  // The command bars lay the bar out along the whole bottom edge, below the side panes and the
  // command line, and take its height from what is left for the view.
  m_commandBars->SetStatusBar(m_statusBar.get());
  m_statusReactor = std::make_unique<CKvDrawStatusBarDatabaseReactor>(this);
  // The destructor removes this reactor again; adding it and removing it belong together.
  if (m_document->GetDatabase() != nullptr)
    m_document->GetDatabase()->addReactor(m_statusReactor.get());
}

// Either bar may be missing, or both may be there, as the settings can ask for the strip beside
// the full status bar; each is handled by itself.
void COcxDlg::ShowStatusBar(bool show) {
  if (Exists(m_statusBar)) m_statusBar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (Exists(m_customStatus)) m_customStatus->SetShown(show);
  LayoutChildWindows();
}

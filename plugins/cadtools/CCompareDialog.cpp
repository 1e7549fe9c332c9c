/*
 * A docked panel compares the open drawing, the host, with a file loaded into an embedded preview
 * control. Choosing a file reads it into the preview and enables the start button; Compare then
 * runs KvCompare in both directions and fills the list; selecting a row marks the difference in
 * both drawings and moves the view to it. List rows and m_ids run in parallel, so they are filled
 * and cleared together. The four marks are created on the first selection, reused afterwards, and
 * removed by Release before the preview is freed.
 */
#include "plugins/cadtools/CCompareDialog.h"

#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadshell/public/KvCAD.h"
#include "drawcore/analysis/KvCompare.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Module.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/KvTabDrawCircle.h"
#include "plugins/cadtools/KvTabDrawMatrix.h"

// Provides the runtime class that SwitchComparePanel passes on; creation through it needs the
// constructor without arguments.
IMPLEMENT_DYNCREATE(CCompareDialog, KvDockbarBaseDialog)

namespace {

constexpr const wchar_t* kSection = L"Compare";
constexpr const wchar_t* kOpenDirKey = L"OpenDir";
// What the preview reads of the compared drawing. The comparison pairs an entity with its
// counterpart by handle, so the file's handles are kept: without them every changed entity
// would be listed as one deleted and one added.
constexpr int kPreviewContent = 0x20558 | Qycore::kReadKeepHandles;
constexpr DWORD kChooseFlags = 6;
// Anchoring of the resizable base: the right edge follows, and the bottom edge as well.
constexpr unsigned short kFollowWidth = 4;
constexpr unsigned short kFollowSize = 4 + 8;

// Returns the index of the last separator of either kind, or -1 if there is none. In "C:\a/b.dwg"
// the backslash is at 2 and the slash at 4, so the result is 4.
int LastSeparator(const CString& path) {
  const int slash = path.ReverseFind(_T('/'));
  const int backslash = path.ReverseFind(_T('\\'));
  return slash > backslash ? slash : backslash;
}

// The result has no trailing separator: "C:\App\x.exe" gives "C:\App". If the module name can't be
// read, the length is 0 and the result is empty.
CString ProgramFolder() {
  wchar_t buffer[4096] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 4096);
  const CString path(buffer, static_cast<int>(length));
  const int last = LastSeparator(path);
  return last >= 0 ? path.Left(last) : CString();
}

// The casts cut off decimals toward zero, so (12.9, -0.5) is shown as (12, 0). Nearby differences
// can share the same text, which is why rows are identified through m_ids and not by position.
CString Position(const QyGePoint3d& point) {
  CString text;
  text.Format(_T("(%d, %d)"), static_cast<int>(point.x), static_cast<int>(point.y));
  return text;
}

// Call this after the mark's entity or stored geometry has been set, since it refreshes the
// display at once. ClearRows is the counterpart that hides a mark.
template <class Mark>
void Show(Mark* mark) {
  mark->m_shown = 1;
  mark->m_active = 1;
  mark->UpDisplay();
}

}  // namespace

CCompareDialog::CCompareDialog()
    : KvDockbarBaseDialog(IDD, nullptr),
      m_list(nullptr, nullptr, 2, 3, 20),
      m_compare(std::make_unique<KvCompare>()) {
  // The templates have to be registered before createPanel asks for IDD.
  cadtools::RegisterCadToolsTemplates();
}

// Release may already have run on WM_NCDESTROY; it leaves null pointers behind, so this second
// call does nothing.
CCompareDialog::~CCompareDialog() { Release(); }

// Lays the panel out in dialog units, with a margin of 4 on each side: 4 + 132 + 4 = 140. The list
// and preview frames lack WS_VISIBLE because they only mark where OnInitDialog and MakePreview put
// the real windows. The start button begins disabled until a file has been read.
UiDialogTemplate CCompareDialog::Template() {
  constexpr DWORD kShown = WS_VISIBLE;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.id = IDD;
  t.style = WS_CHILD | DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 140;
  t.cy = 300;
  t.items = {
      {_T("BUTTON"), kChoose, _T("选择比较文件"), kField | BS_DEFPUSHBUTTON, 4, 4, 132, 14},
      {_T("BUTTON"), kStart, _T("开始比较"), kField | WS_DISABLED, 4, 22, 132, 14},
      {_T("BUTTON"), kResultCaption, _T("比较结果"), kShown | WS_DISABLED, 4, 40, 132, 12},
      {_T("STATIC"), kListFrame, _T(""), 0, 4, 54, 132, 100},
      {_T("BUTTON"), kPreviewCaption, _T("被比较图纸预览"), kShown | WS_DISABLED, 4, 158, 132, 12},
      {_T("BUTTON"), kPreviewFrame, _T(""), BS_GROUPBOX, 4, 172, 132, 124},
  };
  return t;
}

bool CCompareDialog::createPanel(CWnd* parent) {
  QyApDocManager* manager = Kv::qyDocManager();
  // The plug-in's resources are current only around Create, which also runs OnInitDialog; the
  // handle is popped straight afterwards so that other code finds its own resources.
  if (manager != nullptr) manager->pushResourceHandle(cadtools::CadToolsResources());
  (void)Create(IDD, parent);
  if (manager != nullptr) manager->popResourceHandle();
  return true;
}

BOOL CCompareDialog::OnInitDialog() {
  KvDockbarBaseDialog::OnInitDialog();
  RECT place{0, 0, 200, 150};
  if (CWnd* frame = GetDlgItem(kListFrame)) {
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_list.Create(place, this, kList, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_list.EnableSelection(TRUE);
  m_list.SetColCount(2);
  std::vector<std::pair<CString, double>> columns = {{_T("坐标"), 40}, {_T("修改说明"), 60}};
  m_list.SetColumn(columns, TRUE);
  // Row 0 of the grid holds the column titles.
  for (int col = 0; col < 2; ++col) m_list.GetGridCtrl().SetItemFormat(0, col, DT_CENTER);
  MakePreview();
  for (UINT id : {kChoose, kStart, kResultCaption, kPreviewCaption, kPreviewFrame})
    SetControlInfo(static_cast<unsigned short>(id), kFollowWidth);
  SetControlInfo(&m_list.GetGridCtrl(), kFollowWidth);
  // Only the preview follows the bottom edge as well, so it takes up all extra height while the
  // items above keep theirs.
  if (m_preview != nullptr) SetControlInfo(m_preview, kFollowSize);
  SizeColumns();
  // FALSE tells the dialog manager not to set the default focus, so showing the panel does not
  // take the keyboard from the drawing.
  return FALSE;
}

void CCompareDialog::MakePreview() {
  RECT place{0, 0, 200, 150};
  if (CWnd* frame = GetDlgItem(kPreviewFrame)) {
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_preview = static_cast<COcxDlg*>(KvDraw::DoInner2(&place, this, L""));
  // Without a preview, ReadCompareFile refuses every file and the start button therefore stays
  // disabled.
  if (m_preview == nullptr) return;
  KvDraw::InitParentKvDraw(m_preview, getKvDraw());
  KvDraw::DisableDockbarDialog(m_preview, true);
  // The tool bars, status bar, menu and other extras are turned off, leaving the small panel area
  // to the drawing itself.
  KvDraw::ShowToolBars(m_preview, 0);
  KvDraw::ShowStatusBar(m_preview, false);
  KvDraw::ShowMenuBar(m_preview, 0);
  KvDraw::ShowModelBar(m_preview, 0);
  KvDraw::ShowCommandWindow(m_preview, 0);
  KvDraw::ShowPropertyEditWindow(m_preview, 0);
  (void)KvDraw::SetDrawCoord(m_preview, false);
}

void CCompareDialog::SizeColumns() {
  CWnd& grid = m_list.GetGridCtrl();
  // WM_SIZE can arrive while the dialog is being created, before OnInitDialog has made the grid.
  if (grid.GetSafeHwnd() == nullptr) return;
  RECT r{0, 0, 0, 0};
  grid.GetWindowRect(&r);
  // The columns share the width 2 to 3, matching the 40 and 60 given at creation. A width of 203
  // gives a fifth of 40 and columns of 80 and 120; the remainder of 3 is left over.
  const int fifth = (r.right - r.left) / 5;
  m_list.GetGridCtrl().SetColumnWidth(0, fifth * 2);
  m_list.GetGridCtrl().SetColumnWidth(1, fifth * 3);
}

LRESULT CCompareDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kListEventMessage && wParam != 0) {
    // For this message wParam carries a pointer to the event, not a number. The list is compared
    // with m_list so that only its own selection changes are followed.
    const auto& event = *reinterpret_cast<const MyListEvent*>(wParam);
    if (event.kind == MyListEvent::kSelChange && event.list == &m_list)
      ShowDifference(event.selectedItem);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    const LRESULT result = KvDockbarBaseDialog::WindowProc(message, wParam, lParam);
    // Release uses members after the base class has handled the message, so the panel object must
    // outlive that call.
    Release();
    return result;
  }
  // The base class goes first because it resizes the anchored grid; SizeColumns then measures the
  // new width.
  const LRESULT result = KvDockbarBaseDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) SizeColumns();
  return result;
}

BOOL CCompareDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kChoose:
      OnChoose();
      return TRUE;
    case kStart:
      Compare();
      return TRUE;
    // The captions are buttons used as headings, so a command from them is swallowed.
    case kResultCaption:
    case kPreviewCaption:
      return TRUE;
    default:
      return KvDockbarBaseDialog::OnCommand(wParam, lParam);
  }
}

// Starts in the folder used last, or the program's folder the first time, and offers one filter
// per extension: "dxf" adds "DWG files (*.dxf)|*.dxf|". Returns an empty path when nothing was
// chosen.
CString CCompareDialog::ChooseCompareFile(COcxDlg* control,
                                          const std::vector<CString>& extensions) {
  const CString folder = KvDraw::GetProfileStringW(kOpenDirKey, ProgramFolder(), kSection);
  CString filter;
  for (const CString& extension : extensions) {
    CString one;
    one.Format(_T("DWG files (*.%s)|*.%s|"), extension.GetString(), extension.GetString());
    filter += one;
  }
  const CString path =
      KvDraw::DoPreviewFileDialog(true, L"dwg", nullptr, kChooseFlags, filter.GetString(),
                                  KvDraw::GetKvDrawWnd(control), folder.GetString(), 1);
  if (!path.IsEmpty()) {
    const int last = LastSeparator(path);
    // The folder is kept with its separator, so "D:\plans\a.dwg" stores "D:\plans\". A cancelled
    // choice leaves the remembered folder alone.
    if (last >= 0) KvDraw::SetProfileString(kOpenDirKey, path.Left(last + 1), kSection);
  }
  return path;
}

void CCompareDialog::OnChoose() {
  // The DWG writer is not available here, so drawings to compare come as DXF as well.
  const CString path = ChooseCompareFile(m_preview, {_T("dwg"), _T("kvg"), _T("dxf")});
  if (path.IsEmpty()) return;
  (void)ReadCompareFile(path);
}

bool CCompareDialog::ReadCompareFile(const CString& path) {
  if (m_preview == nullptr) return false;
  // The rows and the marks name entities of the drawing the read replaces: they go first.
  ClearRows();
  KvDraw::ShowStatusBar(m_preview, true);
  KvDraw::ReDraw(m_preview);
  const bool read = KvDraw::ReadDwg(m_preview, path, false, kPreviewContent, nullptr, nullptr, 0,
                                    nullptr, false, 0) != 0;
  // A failed read also disables the button again, so a comparison can't be started from the panel
  // after it, even if an earlier file had loaded.
  if (CWnd* start = GetDlgItem(kStart)) start->EnableWindow(read ? TRUE : FALSE);
  if (!read) {
    CString text;
    text.Format(_T("打开dwg文件%s失败"), path.GetString());
    AfxMessageBox(text.GetString(), MB_OK);
  }
  KvDraw::ShowStatusBar(m_preview, false);
  KvDraw::ReDraw(m_preview);
  return read;
}

// Empties the list and m_ids together and hides the marks, clearing their entity ids so that none
// refers to a drawing about to be replaced. The mark objects stay registered for the next
// selection.
void CCompareDialog::ClearRows() {
  m_list.DeleteAllItems();
  m_ids.clear();
  for (KvTabDraw* mark : std::initializer_list<KvTabDraw*>{m_hostRectangle, m_hostCircle,
                                                           m_previewRectangle, m_previewCircle}) {
    // The marks are null until the first row has been selected.
    if (mark == nullptr) continue;
    mark->m_shown = 0;
    mark->m_entity = QyDbObjectId();
    mark->UpDisplay();
  }
}

// Adds one difference to the list and its id to m_ids. The position comes from m_compare, so this
// is called while the results of the pass that found the id are still in place.
void CCompareDialog::AddRow(const QyDbObjectId& id, const TCHAR* kind) {
  const int row = m_list.InsertItem(Position(m_compare->GetPos(id)).GetString());
  m_list.SetItemText(row, 1, kind);
  // Item i is the grid's row i + 1, under the titles.
  for (int col = 0; col < 2; ++col) m_list.GetGridCtrl().SetItemFormat(row + 1, col, DT_CENTER);
  // ShowDifference uses the selected item's index to look up the id here, so each inserted row
  // needs exactly one entry, in the same order.
  m_ids.push_back(id);
}

// Runs two passes with the drawings swapped. The first lists erased entities as deleted and the
// others as modified; the second lists only erased ones, as added. One deleted, one modified and
// two added entities give two rows from the first pass and two from the second. A pass that fails
// adds no rows, and the summary is shown regardless.
void CCompareDialog::Compare() {
  COcxDlg* host = getKvDraw();
  ClearRows();
  int deleted = 0, modified = 0, added = 0;
  if (m_compare->Do(m_preview, host)) {
    for (const QyDbObjectId& id : m_compare->GetCurveIdsOfTheDifferent()) {
      const bool erased = m_compare->IsErase(id);
      AddRow(id, erased ? _T("删除") : _T("修改"));
      // The conditional selects the counter variable itself, so just one of the two is
      // incremented.
      ++(erased ? deleted : modified);
    }
  }
  if (m_compare->Do(host, m_preview)) {
    for (const QyDbObjectId& id : m_compare->GetCurveIdsOfTheDifferent()) {
      // Modified entities were already listed by the first pass and would otherwise appear twice.
      if (!m_compare->IsErase(id)) continue;
      AddRow(id, _T("增加"));
      ++added;
    }
  }
  // The comparison leaves the preview's document active; commands go to the open drawing.
  if (host != nullptr) (void)KvDraw::SetCurOcxHandle(host);
  CString text;
  text.Format(_T("发现删除%d出、修改%d处、增加%d处"), deleted, modified, added);
  KvDraw::KvMessageBox(text, 0, nullptr);
}

void CCompareDialog::ShowDifference(int row) {
  // Rejects a negative index, meaning no selection, and one beyond the current results.
  if (row < 0 || static_cast<size_t>(row) >= m_ids.size()) return;
  // The four marks are created together, so testing one of them is enough.
  if (m_hostRectangle == nullptr) {
    COcxDlg* host = getKvDraw();
    m_hostRectangle = new KvTabDrawMatrix(host);
    m_hostCircle = new KvTabDrawCircle(host);
    m_previewRectangle = new KvTabDrawMatrix(m_preview);
    m_previewCircle = new KvTabDrawCircle(m_preview);
    for (KvTabDraw* mark : std::initializer_list<KvTabDraw*>{m_hostRectangle, m_hostCircle,
                                                             m_previewRectangle, m_previewCircle})
      KvDraw::RegistDynamicDrawObject(mark, 1);
  }
  const QyDbObjectId id = m_ids[static_cast<size_t>(row)];
  m_hostRectangle->m_entity = id;
  Show(m_hostRectangle);
  // The corners are derived from the entity set just above, so they must be read after that
  // assignment. The preview's marks get this geometry through m_useStored and are not given the
  // id, which makes both views highlight the same place.
  const KvTabDraw::Corners corners = m_hostRectangle->entityCorners();
  m_previewRectangle->m_corners = corners;
  m_previewRectangle->m_useStored = true;
  Show(m_previewRectangle);
  m_hostCircle->m_entity = id;
  Show(m_hostCircle);
  m_previewCircle->m_centre = KvTabDrawCircle::CentreOf(corners);
  m_previewCircle->m_useStored = true;
  Show(m_previewCircle);
  (void)KplDbgUtils::putEntityInView(id, 100);
}

void CCompareDialog::Release() {
  // Marks are unregistered before deletion, or the control would go on drawing freed objects. When
  // SuddenExit reports nonzero they are left alone and only the pointers are dropped.
  if (m_hostRectangle != nullptr && KvDraw::SuddenExit(KvDraw::GetCurOcxHandle()) == 0) {
    for (KvTabDraw* mark : std::initializer_list<KvTabDraw*>{m_hostRectangle, m_hostCircle,
                                                             m_previewRectangle, m_previewCircle}) {
      KvDraw::UnRegistDynamicDrawObject(mark, 1);
      delete mark;
    }
  }
  m_hostRectangle = m_previewRectangle = nullptr;
  m_hostCircle = m_previewCircle = nullptr;
  // Freed after the marks, two of which were created on this control. Clearing the pointer keeps a
  // second Release from freeing it again.
  if (m_preview != nullptr) (void)KvDraw::FreeKvDrawMem(m_preview);
  m_preview = nullptr;
}

namespace cadtools {

void SwitchComparePanel() {
  COcxDlg* control = KvCAD::getCurrentKvDraw();
  if (control == nullptr) return;
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(CCompareDialog), control);
}

}  // namespace cadtools

/*
 * Runs the property palette: it lists the selection's properties in a grid and passes the user's
 * changes on to the document. SetSelection and the type list lead to Refresh, which has the
 * manager build rows and then fills the grid with entries pointing at them. A change in the grid
 * comes back as a message and goes to a command that receives the addresses of entry and row.
 * Since commands and timers can outlast a rebuild, m_entries and m_rows record which addresses are
 * still live. Entries must go before the rows they point to.
 */
#include "plugins/propedit/CObjectPropertyDialog.h"

#include <algorithm>
#include <vector>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/AfxGlobalData.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Crt.h"
#include "cadapi/database/KvColorInformation.h"
#include "plugins/propedit/CDynamicDrawPoint.h"
#include "plugins/propedit/CKvGridColorProperty.h"
#include "plugins/propedit/CKvGridCoordProperty.h"
#include "plugins/propedit/CKvGridVertexCoordProperty.h"
#include "plugins/propedit/CKvGridVertexProperty.h"
#include "plugins/propedit/CKvGridVertexWidthProperty.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CoordinateGroup.h"
#include "plugins/propedit/CObjectPropertyManager.h"

namespace KvPropEdit {

namespace {

constexpr short kTemplateCx = 94;
constexpr short kTemplateCy = 185;

// Every palette of the process, for the commands that must tell a live entry from a stale
// address.
std::vector<CObjectPropertyDialog*>& LivePalettes() {
  // Created at the first call, and kept up to date by the palette's constructor and destructor.
  static std::vector<CObjectPropertyDialog*> palettes;
  return palettes;
}

// Dialog units of the template into the palette's pixels, through the template's own size.
RECT UnitsToPixels(const SIZE& size, int x, int y, int cx, int cy) {
  // Multiplying before dividing keeps the fraction that whole numbers would lose. For a template
  // of 188 by 370 pixels, the box at 81, 3 of size 11 by 9 becomes left 162, top 6, right 184,
  // bottom 24.
  return RECT{x * size.cx / kTemplateCx, y * size.cy / kTemplateCy,
              (x + cx) * size.cx / kTemplateCx, (y + cy) * size.cy / kTemplateCy};
}

}  // namespace

void CObjectPropertyDialog::RegisterTemplate() {
  // The static runs the lambda once per process, however many palettes are made.
  static const bool registered = [] {
    UiDialogTemplate t;
    t.id = kTemplateId;
    t.style = WS_CHILD | WS_BORDER | DS_SETFONT;
    t.cx = kTemplateCx;
    t.cy = kTemplateCy;
    t.pointSize = 8;
    t.face = _T("MS Shell Dlg");
    UiRegisterDialogTemplate(nullptr, t);
    return true;
  }();
  (void)registered;
}

CObjectPropertyDialog::CObjectPropertyDialog(COcxDlg* control)
    : m_control(control), m_manager(new CObjectPropertyManager()) {
  m_nIDHelp = kTemplateId;
  m_selection.setGrowLength(8);
  RegisterTemplate();
  // From here on FindOwner can find this palette.
  LivePalettes().push_back(this);
}

CObjectPropertyDialog::~CObjectPropertyDialog() {
  auto& live = LivePalettes();
  // Leaves the list first, so FindOwner can't hand out a palette that is being taken apart.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  DropVertexMarker();
  m_pendingColor = nullptr;
  m_pendingCoord = nullptr;
  // The grid's entries point at the manager's rows: they go first.
  m_grid.RemoveAll();
  ForgetEntries();
  delete m_manager;
  m_manager = nullptr;
  // The timers are stopped while the window still exists, as they belong to its handle.
  if (GetSafeHwnd() != nullptr) KillTimer(kColorTimer), KillTimer(kPickTimer);
  if (m_typeCombo.GetSafeHwnd() != nullptr) m_typeCombo.DestroyWindow();
  if (m_closeButton.GetSafeHwnd() != nullptr) m_closeButton.DestroyWindow();
  if (m_separator.GetSafeHwnd() != nullptr) m_separator.DestroyWindow();
  if (m_grid.GetSafeHwnd() != nullptr) m_grid.DestroyWindow();
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

void CObjectPropertyDialog::CreateControls() {
  const UiDialogTemplate* t = UiFindDialogTemplate(nullptr, kTemplateId);
  // Without the template its size in dialog units serves as pixels, and UnitsToPixels then changes
  // nothing.
  const SIZE size = t != nullptr ? UiDialogTemplateSize(*t) : SIZE{kTemplateCx, kTemplateCy};
  m_closeButton.Create(_T("×"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       UnitsToPixels(size, 81, 3, 11, 9), this, kCloseButtonId);
  m_closeButton.SetFlat(TRUE, FALSE);
  m_separator.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ,
                     UnitsToPixels(size, 0, 7, 79, 1), this, kSeparatorId);
  // The drop-down list's height counts in the box's rectangle, as a template gives it.
  m_typeCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                     UnitsToPixels(size, 2, 15, 78, 192), this, kTypeComboId);
}

BOOL CObjectPropertyDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateControls();
  m_closeButton.SetTooltipText(_T("关闭"));
  // The grid starts with no size; RecalcLayout gives it its place when WM_SIZE arrives.
  m_grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, kGridId);
  UpdateGridFont();
  m_grid.EnableHeaderCtrl(FALSE, _T("Property"), _T("Value"));
  m_grid.EnableDescriptionArea(TRUE);
  m_grid.SetVSDotNetLook(TRUE);
  m_grid.MarkModifiedProperties(TRUE, TRUE);
  BuildGrid();
  FillTypeCombo();
  return TRUE;
}

BOOL CObjectPropertyDialog::PreTranslateMessage(MSG* msg) {
  // Neither key may close a palette that lives in a pane.
  if (msg != nullptr && msg->message == WM_KEYDOWN && (msg->wParam == 27 || msg->wParam == 13))
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CObjectPropertyDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base handles the new size first, then the children are laid out by it.
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      RecalcLayout(LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_SETFOCUS: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      if (m_grid.GetSafeHwnd() != nullptr) m_grid.SetFocus();
      return result;
    }
    case WM_SETTINGCHANGE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      UpdateGridFont();
      return result;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kCloseButtonId && HIWORD(wParam) == BN_CLICKED) {
        OnCloseButton();
        return 0;
      }
      if (LOWORD(wParam) == kTypeComboId && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSelchangeTypeCombo();
        return 0;
      }
      break;
    case AFX_WM_PROPERTY_CHANGED:
      return OnPropertyChanged(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
    case WM_PE_OTHERCOLOR:
      return OnSelectOtherColor(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
    case WM_PE_PICKPOINT:
      return OnPickPoint(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
    case WM_TIMER:
      // OnTimer passes the message to the base itself, so the case returns here and does not fall
      // through to a second call.
      OnTimer(static_cast<UINT_PTR>(wParam));
      return 0;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Copies the ids, as later filtered rebuilds need the full selection again.
void CObjectPropertyDialog::SetSelection(const QyArray<QyDbObjectId>& ids) {
  if (m_selection.length() < ids.length()) m_selection.setPhysicalLength(ids.length());
  m_selection.setLogicalLength(0);
  for (int i = 0; i < ids.length(); ++i) m_selection.append(ids[i]);
  m_savedTypes.clear();
  Refresh(nullptr);
  // The classes of the whole selection are kept apart from the manager's, which is rebuilt for a
  // filtered view; the type list's numbers refer to this copy.
  m_savedTypes = m_manager->classCounts;
}

// Rebuilds rows and grid for the selection, or for one class of it. While m_refreshing is set,
// OnPropertyChanged ignores reports from the grid.
void CObjectPropertyDialog::Refresh(QyRxClass* classFilter) {
  m_refreshing = true;
  // Both point at grid entries that are about to go; a timer still running then finds nothing to
  // do.
  m_pendingColor = nullptr;
  m_pendingCoord = nullptr;
  // The grid is emptied before the manager builds or clears, since its entries point at the old
  // rows.
  m_grid.RemoveAll();
  ForgetEntries();
  if (KvDraw::IsShowPropertyEditWindow(m_control) != 0) {
    m_manager->BuildProperties(m_selection, classFilter);
    BuildGrid();
    // A filtered view leaves the type list alone, so the other classes can still be chosen.
    if (classFilter == nullptr) FillTypeCombo();
  } else {
    m_manager->Clear();
  }
  DropVertexMarker();
  m_refreshing = false;
}

void CObjectPropertyDialog::ShowVertexMarker(const QyGePoint3d& point) {
  // The marker is made and registered at the first vertex shown, and just moved after that.
  if (m_marker == nullptr) {
    m_marker = new CDynamicDrawPoint(m_control);
    KvDraw::RegistDynamicDrawObject(m_marker, 1);
  }
  m_marker->point = point;
  m_marker->visible = true;
  m_marker->UpDisplay();
}

void CObjectPropertyDialog::DropVertexMarker() {
  if (m_marker == nullptr) return;
  // The control's list must not keep a marker that is about to go.
  KvDraw::UnRegistDynamicDrawObject(m_marker, 1);
  delete m_marker;
  m_marker = nullptr;
}

void CObjectPropertyDialog::UpdateGridFont() {
  // The old font has to go before CreateFontIndirect can attach a new one to the same object.
  m_gridFont.DeleteObject();
  LOGFONT font{};
  afxGlobalData.fontRegular.GetLogFont(&font);
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    // The face stays that of the framework's regular font; height, weight and slant follow the
    // system's menu font, unless the system call fails.
    font.lfHeight = metrics.lfMenuFont.lfHeight;
    font.lfWeight = metrics.lfMenuFont.lfWeight;
    font.lfItalic = metrics.lfMenuFont.lfItalic;
  }
  m_gridFont.CreateFontIndirect(&font);
  if (m_grid.GetSafeHwnd() != nullptr) m_grid.SetFont(&m_gridFont, TRUE);
}

void CObjectPropertyDialog::RecalcLayout(int cx, int cy) {
  // A size message can come before CreateControls has run, and then there is nothing to place.
  if (m_separator.GetSafeHwnd() == nullptr) return;
  auto childRect = [this](CWnd& child) {
    RECT r{0, 0, 0, 0};
    child.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  const RECT button = childRect(m_closeButton);
  const int h = button.bottom - button.top;
  // The close button becomes a square at the right edge. With cx 200 and a button 18 high it
  // starts at 182, and the line and type list run from 9 to 173.
  m_closeButton.SetWindowPos(nullptr, cx - h, button.top, h, h, SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT line = childRect(m_separator);
  const int left = h / 2;
  const int right = cx - h - h / 2;
  m_separator.SetWindowPos(nullptr, left, line.top, right - left, line.bottom - line.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT combo = childRect(m_typeCombo);
  m_typeCombo.SetWindowPos(nullptr, left, combo.top, right - left, combo.bottom - combo.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  // Measured again because a combo box settles its own height; the grid starts 2 pixels below it
  // and ends 2 pixels above the bottom edge.
  const RECT placed = childRect(m_typeCombo);
  if (m_grid.GetSafeHwnd() != nullptr)
    m_grid.SetWindowPos(nullptr, 2, placed.bottom + 2, cx - 4, cy - placed.bottom - 4,
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void CObjectPropertyDialog::OnCloseButton() { KvDraw::ShowPropertyEditWindow(m_control, 0); }

void CObjectPropertyDialog::OnSelchangeTypeCombo() {
  const int line = m_typeCombo.GetCurSel();
  if (line < 0 || m_savedTypes.empty()) return;
  QyRxClass* chosen = nullptr;
  const DWORD_PTR k = m_typeCombo.GetItemData(line);
  // The first line stands for the whole selection and leaves chosen null. Other lines carry a
  // position counted from 1, so 2 picks the second saved class.
  if (line != 0 && k >= 1 && k <= m_savedTypes.size()) {
    auto it = m_savedTypes.begin();
    std::advance(it, static_cast<long>(k - 1));
    chosen = it->first;
  }
  Refresh(chosen);
}

LRESULT CObjectPropertyDialog::OnSelectOtherColor(CMFCPropertyGridProperty* editor) {
  m_pendingColor = editor;
  // The colour dialog is modal, so it is opened from a short timer and not inside the grid's
  // message, which can return first.
  if (editor != nullptr) SetTimer(kColorTimer, 10, nullptr);
  return 0;
}

LRESULT CObjectPropertyDialog::OnPickPoint(CMFCPropertyGridProperty* editor) {
  m_pendingCoord = editor;
  if (editor != nullptr) SetTimer(kPickTimer, 10, nullptr);
  return 0;
}

// Filters out reports that come from a rebuild, during a running command or from entries no longer
// listed. What is left either moves the vertex display or goes to the document as a command.
LRESULT CObjectPropertyDialog::OnPropertyChanged(CMFCPropertyGridProperty* property) {
  if (m_refreshing || KvDraw::IsRuningCommand(nullptr) != 0) return 0;
  CWnd* view = KvDraw::GetKvDrawWnd(m_control);
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return 0;
  // The address is looked up before GetData follows it, and the row is checked the same way before
  // its first use.
  if (property == nullptr || !OwnsEntry(property)) return 0;
  auto* row = reinterpret_cast<CObjectPropertyData*>(property->GetData());
  if (row == nullptr || !OwnsRow(row)) return 0;
  if (row->GetKind() == 1061) {
    if (auto* selector = dynamic_cast<CKvGridVertexProperty*>(property)) {
      const bool complete = selector->xProperty && selector->yProperty && selector->zProperty &&
                            selector->startWidthProperty && selector->endWidthProperty;
      // All five dependent entries must be there, because ChangeVertex writes to them without
      // asking again.
      if (!complete) return 0;
      CString name, description;
      row->GetNameAndDescription(name, description);
      // Just the entry that bears the property's own name selects a vertex; others go on to the
      // command below.
      if (selector->GetName() == name) {
        ChangeVertex(*selector, *row);
        return 0;
      }
    }
  }
  // The list carries bare addresses, so the receiver has to check them, as FindOwner allows,
  // before following them.
  resbuf* list = Kv::qyutBuildList(KvRb::kObjectId, property, KvRb::kObjectId, row, 5000);
  SendToDocument(_T("Kv_MProperties"), list);
  return 0;
}

// Shows another vertex without changing the entity: the marker moves and the five entries take the
// vertex's values.
void CObjectPropertyDialog::ChangeVertex(CKvGridVertexProperty& selector,
                                         CObjectPropertyData& row) {
  const CString text = selector.FormatProperty().Trim();
  if (text.IsEmpty() || text.SpanIncluding(_T("0123456789")) != text) return;
  // The user counts from 1 and the row from 0, so "3" gives 2, while "0" gives -1 and is refused.
  // GetInt holds the number of vertices.
  const int v = _wtoi(text.GetString()) - 1;
  if (v < 0 || v >= row.GetInt()) return;
  // The higher bits tell the provider which value is wanted: vertex 2 asks for 0x1002 for the
  // position, 0x2002 for the start width and 0x3002 for the end width.
  const QyGePoint3d p = row.GetPoint(0x1000 | v);
  ShowVertexMarker(p);
  selector.xProperty->SetValue(COleVariant(FormatReal(p.x)));
  selector.yProperty->SetValue(COleVariant(FormatReal(p.y)));
  selector.zProperty->SetValue(COleVariant(FormatReal(p.z)));
  selector.startWidthProperty->SetValue(COleVariant(FormatReal(row.GetDouble(0x2000 | v))));
  selector.endWidthProperty->SetValue(COleVariant(FormatReal(row.GetDouble(0x3000 | v))));
}

// Takes over the arguments: they are released here when there is no document, and otherwise passed
// on with the command, so the caller must not touch them afterwards.
void CObjectPropertyDialog::SendToDocument(const TCHAR* command, resbuf* arguments) {
  QyApDocument* document = Kv::qyDocManager()->document(KvDraw::GetDatabase(m_control));
  if (document == nullptr) {
    Kv::qyutRelRb(arguments);
    return;
  }
  Kv::qyDocManager()->sendStringToExecute(document, command, true, false, false, arguments, false,
                                          false);
}

void CObjectPropertyDialog::OnTimer(UINT_PTR id) {
  if (id == kColorTimer) {
    // Stopped before the work starts, because the modal dialog keeps handling messages and the
    // timer would fire again under it.
    KillTimer(kColorTimer);
    if (m_pendingColor != nullptr) {
      OnColorTimer();
      m_pendingColor = nullptr;
    }
  } else if (id == kPickTimer) {
    KillTimer(kPickTimer);
    if (m_pendingCoord != nullptr) {
      OnPickTimer();
      m_pendingCoord = nullptr;
    }
  }
  CDialog::WindowProc(WM_TIMER, id, 0);
}

void CObjectPropertyDialog::OnColorTimer() {
  auto* editor = dynamic_cast<CKvGridColorProperty*>(m_pendingColor);
  // The entry may have been closed or removed while the timer ran, so it must still be listed and
  // in editing.
  if (editor == nullptr || !OwnsEntry(editor) || editor->GetInPlaceWnd() == nullptr ||
      editor->GetComboWnd() == nullptr)
    return;
  CColorDialog dialog(0, 0, KvDraw::GetKvDrawWnd(nullptr));
  if (dialog.DoModal() != IDOK) return;
  const COLORREF rgb = dialog.GetColor();
  const uint32_t previous = editor->color.color();
  editor->color.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  editor->rgb = Kv::qyedGetRGB(editor->color);
  // An entry that varies is reported even when the colour is unchanged, since picking the first
  // row's colour must still reach the other rows.
  if (editor->color.color() != previous || editor->varies) m_grid.OnPropertyChanged(editor);
  // The report may have rebuilt the grid through its command.
  if (!OwnsEntry(editor)) return;
  editor->varies = false;
  editor->Redraw();
}

void CObjectPropertyDialog::OnPickTimer() {
  auto* editor = dynamic_cast<CKvGridCoordProperty*>(m_pendingCoord);
  if (editor == nullptr || !OwnsEntry(editor) || KvDraw::IsRuningCommand(nullptr) != 0) return;
  CWnd* view = KvDraw::GetKvDrawWnd(m_control);
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  // Cleared first, so a true value after the command can come from this pick alone.
  editor->picked = false;
  SendToDocument(_T("Kv_CoordProperties"), Kv::qyutBuildList(KvRb::kObjectId, editor, 5000));
  // The command ran at once when the document was idle; the entry may be gone since.
  if (OwnsEntry(editor) && editor->picked && editor->group != nullptr)
    editor->group->ShowPoint(editor->pickedPoint);
}

bool CObjectPropertyDialog::OwnsEntry(const CMFCPropertyGridProperty* entry) const {
  // Compares addresses without following them, so it can be asked about an entry that is already
  // gone.
  return entry != nullptr && m_entries.count(entry) != 0;
}

bool CObjectPropertyDialog::OwnsRow(const CObjectPropertyData* row) const {
  return row != nullptr && m_rows.count(row) != 0;
}

// Finds the palette that lists the entry and, when a row is given, lists that row too; null means
// the address is stale.
CObjectPropertyDialog* CObjectPropertyDialog::FindOwner(const CMFCPropertyGridProperty* entry,
                                                        const CObjectPropertyData* row) {
  for (CObjectPropertyDialog* palette : LivePalettes())
    if (palette->OwnsEntry(entry) && (row == nullptr || palette->OwnsRow(row))) return palette;
  return nullptr;
}

// The three records are cleared together, so no address stays listed after the grid is emptied.
void CObjectPropertyDialog::ForgetEntries() {
  m_commandEntries.Clear();
  m_entries.clear();
  m_rows.clear();
}

}  // namespace KvPropEdit

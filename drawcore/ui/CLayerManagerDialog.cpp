/*
 * Shows the layers of a database as a grid and lets the user edit them there. The grid itself is
 * the store of pending edits: image indexes hold the on, lock, freeze and plot states, and item
 * data holds the layer id, the colour word and the linetype id. FillRows loads these cells from
 * the layer table, and the click, button and command handlers below change only cells. The OK step
 * later reads the same images and data back, so a cell must be filled in the form that step
 * expects.
 */
#include "drawcore/ui/CLayerManagerDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/CLineSelectDialog.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "drawcore/ui/KvLayerTexts.h"
#include "drawcore/ui/KvUiCustomEvent.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CStatic.h"

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

// The IDC_LAYERLISTPOS_STATIC frame has no kShown, unlike its neighbours: it only marks the
// rectangle in which OnInitDialog creates the list. Moving or resizing the list is therefore done
// by editing this item.
UiDialogTemplate LayerTemplate() {
  UiDialogTemplate t;
  t.id = IDD_LAYER_DIALOG;
  t.caption = _T("图层管理");
  t.cx = 420;
  t.cy = 230;
  t.items = {
      {_T("BUTTON"), IDC_MLSTATUS_STATIC, _T("图层状态列表"), kShown | BS_GROUPBOX, 5, 5, 410, 190},
      {_T("STATIC"), IDC_LAYERLISTPOS_STATIC, _T(""), SS_BLACKFRAME, 12, 18, 396, 170},
      {_T("BUTTON"), IDC_OFF_BUTTON, _T("关闭所有图层"), kField, 5, 205, 60, 14},
      {_T("BUTTON"), IDC_REVERSE_OFF_BUTTON, _T("反选"), kField, 70, 205, 40, 14},
      {_T("BUTTON"), IDC_ADDLAYER_BUTTON, _T("增加图层"), kField, 115, 205, 50, 14},
      {_T("BUTTON"), IDC_DEL_BUTTON, _T("删除图层"), kField, 170, 205, 50, 14},
      {_T("BUTTON"), IDOK, _T("确定(&O)"), kField | BS_DEFPUSHBUTTON, 305, 205, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消(&C)"), kField, 365, 205, 50, 14},
  };
  return t;
}

// Entered once when the library loads, as a module's resource section is.
const bool s_registered = (CLayerManagerDialog::RegisterTemplate(), true);

}  // namespace

// Must have run before a dialog is opened by IDD_LAYER_DIALOG. It returns nothing, so the
// initializer of s_registered joins it to true with a comma to get a value.
void CLayerManagerDialog::RegisterTemplate() {
  UiRegisterDialogTemplate(CKvDrawLocalResource::ControlResources(), LayerTemplate());
}

// The list has no window yet; OnInitDialog creates it. The database is kept as a plain pointer
// that this class never deletes, so it must outlive the dialog. With a null one FillRows leaves
// the list empty.
CLayerManagerDialog::CLayerManagerDialog(QyDbDatabase* database, CWnd* parent)
    : CKvDrawDialog(IDD_LAYER_DIALOG, parent),
      m_pDatabase(database),
      m_list(nullptr, nullptr, 1, 3, 20) {}

CLayerManagerDialog::~CLayerManagerDialog() = default;

// The order matters: the base class sets up the controls, then the list window is created over the
// placeholder, then it gets its images and columns, and only then do rows go in.
BOOL CLayerManagerDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  ML::setWindowText(this, "IDD_LAYER_DIALOG", nullptr);
  const std::pair<UINT, const char*> keys[] = {{IDC_LAYERLISTPOS_STATIC, "IDC_LAYERLISTPOS_STATIC"},
                                               {IDC_MLSTATUS_STATIC, "IDC_MLSTATUS_STATIC"},
                                               {IDC_OFF_BUTTON, "IDC_OFF_BUTTON"},
                                               {IDC_REVERSE_OFF_BUTTON, "IDC_REVERSE_OFF_BUTTON"},
                                               {IDC_ADDLAYER_BUTTON, "IDC_ADDLAYER_BUTTON"},
                                               {IDC_DEL_BUTTON, "IDC_DEL_BUTTON"},
                                               {IDOK, "IDOK"},
                                               {IDCANCEL, "IDCANCEL"}};
  for (const auto& [id, key] : keys) ML::SetDlgItemTextW(this, static_cast<int>(id), key, nullptr);
  {
    // Held just while the images are loaded; the closing brace ends its life before the list is
    // built.
    CKvDrawLocalResource own;
    KvLayerStateImages::Load(m_imageList);
  }
  // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
  // client coordinates, hence the conversion. Without the placeholder the frame stays empty.
  RECT frame{0, 0, 0, 0};
  if (CWnd* place = GetDlgItem(IDC_LAYERLISTPOS_STATIC)) {
    place->GetWindowRect(&frame);
    ScreenToClient(&frame);
  }
  m_list.Create(frame, this, IDC_LAYER_LIST, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_list.SetImageList(&m_imageList);
  // The order must match the Column enum, because every cell is addressed by those constants: the
  // third entry, for example, is the colour column, kColor = 2.
  std::vector<std::pair<CString, double>> columns = {
      {ML::GetLanguageString("ID_LAYERNAME", L"图层名"), 20},
      {ML::GetLanguageString("ID_LAYERVISIBLE", L"可见"), 7},
      {ML::GetLanguageString("ID_LAYERCOLOR", L"颜色"), 13},
      {ML::GetLanguageString("ID_LAYERLOCK", L"锁定"), 7},
      {ML::GetLanguageString("ID_LAYERFROZEN", L"冻结"), 7},
      {ML::GetLanguageString("ID_LAYERLINETYPE", L"线型"), 38},
      {ML::GetLanguageString("ID_LAYERPRINT", L"打印"), 7}};
  m_list.SetColumn(columns, TRUE);
  // Null when the control is missing or is no CButton; OnAllOnOff copes with that.
  m_pOffButton = dynamic_cast<CButton*>(GetDlgItem(IDC_OFF_BUTTON));
  FillRows();
  return TRUE;
}

// A layer that cannot be opened or named is skipped and the rest are still listed. The iterator
// belongs to this method: the early returns come before there is one, and each continue stays in
// the loop, so the delete at the end is reached.
void CLayerManagerDialog::FillRows() {
  if (m_pDatabase == nullptr) return;
  QyDbObjectPointer<QyDbLayerTable> table(m_pDatabase->layerTableId(), QyDb::kForRead);
  QyDbLayerTableIterator* walk = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk) != Qycore::eOk) return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForRead);
    const TCHAR* name = nullptr;
    if (layer.openStatus() != Qycore::eOk || layer->getName(name) != Qycore::eOk) continue;
    // AppendRow takes a CString, so the name is copied while the record is still open.
    const int row = AppendRow(name, id);
    SetRowColor(row, layer->color());
    SetRowLinetype(row, layer->linetypeObjectId());
    using Images = KvLayerStateImages;
    // WriteLayer recovers the four flags by comparing these images with kOff, kLocked, kFrozen and
    // kPlottable, so a new state picture must be added in both places.
    m_list.SetItemImage(row, layer->isOff() ? Images::kOff : Images::kOn, kVisible);
    m_list.SetItemImage(row, layer->isLocked() ? Images::kLocked : Images::kUnlocked, kLock);
    m_list.SetItemImage(row, layer->isFrozen() ? Images::kFrozen : Images::kThawed, kFrozen);
    m_list.SetItemImage(row, layer->isPlottable() ? Images::kPlottable : Images::kNotPlottable,
                        kPrint);
  }
  delete walk;
}

// The id stored with the name cell ties the row to its layer even after the name is edited. A null
// id marks a row that has no layer yet, and WriteRow makes or revives one for it.
int CLayerManagerDialog::AppendRow(const CString& name, const QyDbObjectId& id) {
  const int row = m_list.InsertItem(name.GetString(), -1);
  m_list.SetItemData(row, static_cast<LPARAM>(id.asOldId()), kName);
  return row;
}

// The text and RGB are for display only. The data keeps the whole colour word, from which
// WriteLayer rebuilds the colour, so an indexed colour is not flattened to its RGB.
void CLayerManagerDialog::SetRowColor(int row, const QyCmColor& color) {
  CString text;
  uint32_t rgb = 0;
  Kv::GetColorInformation(color, text, rgb, QyDbObjectId());
  m_list.SetItemText(row, kColor, static_cast<COLORREF>(rgb), TRUE, text.GetString());
  m_list.SetItemData(row, static_cast<LPARAM>(color.color()), kColor);
}

// Leaves the cell untouched when the record cannot be read. A name DASHED with the description "__
// __" shows as "DASHED,__ __", so the text is not a reliable key; the id in the data is what gets
// written.
void CLayerManagerDialog::SetRowLinetype(int row, const QyDbObjectId& linetype) {
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(linetype, QyDb::kForRead);
  const TCHAR* name = nullptr;
  if (record.openStatus() != Qycore::eOk || record->getName(name) != Qycore::eOk) return;
  CString description;
  record->commentsEx(description);
  CString text(name);
  if (!description.IsEmpty()) text.Format(_T("%s,%s"), name, description.GetString());
  m_list.SetItemText(row, kLinetype, text.GetString());
  m_list.SetItemData(row, static_cast<LPARAM>(linetype.asOldId()), kLinetype);
}

// Resolves the name to an id and leaves the cell to the other overload. The table is closed before
// the record is opened. The result tells only whether the table knows the name.
bool CLayerManagerDialog::SetRowLinetype(int row, const CString& name) {
  if (m_pDatabase == nullptr) return false;
  QyDbObjectPointer<QyDbLinetypeTable> table(m_pDatabase->linetypeTableId(), QyDb::kForRead);
  QyDbObjectId id;
  if (table.openStatus() != Qycore::eOk || table->getAt(name, id) != Qycore::eOk) return false;
  table.close();
  SetRowLinetype(row, id);
  return true;
}

// The list passes the address of its event in wParam, and the value returned here is the list's
// answer, so the event has to be handled at once and not kept for later.
LRESULT CLayerManagerDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kListEventMessage && wParam != 0)
    return OnListEvent(*reinterpret_cast<MyListEvent*>(wParam));
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}

// Picks by control id in the low word. OK and Cancel fall through to the base class.
BOOL CLayerManagerDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_OFF_BUTTON:
      OnAllOnOff();
      return TRUE;
    case IDC_REVERSE_OFF_BUTTON:
      OnInvert();
      return TRUE;
    case IDC_ADDLAYER_BUTTON:
      OnAddLayer();
      return TRUE;
    case IDC_DEL_BUTTON:
      OnDeleteLayer();
      return TRUE;
    default:
      return CKvDrawDialog::OnCommand(wParam, lParam);
  }
}

// The result steers the list: 1 lets it go on with its own handling, -1 says the cell has been
// dealt with or the edit is refused.
LRESULT CLayerManagerDialog::OnListEvent(MyListEvent& event) {
  switch (event.kind) {
    case MyListEvent::kInsertItem:
      // Layer "0" keeps its name: only the other names are edited in place.
      if (m_list.GetItemText(event.insertItem, kName) != _T("0"))
        m_list.ShowEdit(event.insertItem, kName, FALSE);
      return 1;
    case MyListEvent::kBeginEdit:
      // A plain cell would take typed text too: layer "0" keeps its name and the picture cells
      // their pictures. The colour cell's edit is its "..." button.
      if (event.beginEditColumn == kColor) return 1;
      if (event.beginEditColumn != kName ||
          m_list.GetItemText(event.beginEditItem, kName) == _T("0"))
        return -1;
      return 1;
    case MyListEvent::kButton:
      return event.buttonColumn == kColor ? OnColorButton(event.buttonItem, event.buttonColumn) : 1;
    case MyListEvent::kLButtonDown:
      return OnCellClick(event.clickItem, event.clickColumn);
    // Windows reports the second press of a quick pair as a double click, not as another button
    // down. Treating both alike makes each press count, so two quick presses on a state cell flip
    // it twice.
    case MyListEvent::kDoubleClick:
      return OnCellClick(event.doubleClickItem, event.doubleClickColumn);
    default:
      return 1;
  }
}

// Anything other than first becomes first, a cell with no picture included. With kOff and kOn, an
// off cell turns on and every other cell turns off.
void CLayerManagerDialog::Toggle(int row, int col, int first, int second) {
  m_list.SetItemImage(row, m_list.GetItemImage(row, col) == first ? second : first, col);
}

// A click outside the rows is passed back to the list. State cells are flipped and answered with
// -1; name and colour cells get 1, so the list can start its own edit or button.
LRESULT CLayerManagerDialog::OnCellClick(int row, int col) {
  if (row < 0 || row >= m_list.GetItemCount()) return 1;
  using Images = KvLayerStateImages;
  switch (col) {
    case kVisible:
      Toggle(row, col, Images::kOff, Images::kOn);
      break;
    case kLock:
      Toggle(row, col, Images::kLocked, Images::kUnlocked);
      break;
    case kFrozen:
      Toggle(row, col, Images::kFrozen, Images::kThawed);
      break;
    case kPrint:
      Toggle(row, col, Images::kPlottable, Images::kNotPlottable);
      break;
    case kLinetype:
      return OnLinetypeCell(row);
    default:
      return 1;
  }
  m_list.Invalidate();
  return -1;
}

LRESULT CLayerManagerDialog::OnColorButton(int row, int /*col*/) {
  if (row < 0 || row >= m_list.GetItemCount()) return 1;
  const auto word = static_cast<uint32_t>(m_list.GetItemData(row, kColor));
  // The colour word has red in bits 16 to 23 and blue in the low byte, and COLORREF is the
  // reverse. A word ending in FF8000 gives red 255, green 128, blue 0, which is COLORREF 0x0080FF.
  // The top byte of the word is dropped.
  const COLORREF start = RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
  CColorDialog dialog(start, CC_FULLOPEN, this);
  if (dialog.DoModal() != IDOK) return 1;
  const COLORREF chosen = dialog.GetColor();
  QyCmColor color;
  // A picked colour is stored by its RGB even where an indexed colour looks the same.
  color.setColorMethod(QyCmColor::kByColor);
  color.setRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
  SetRowColor(row, color);
  m_list.Invalidate();
  return 1;
}

LRESULT CLayerManagerDialog::OnLinetypeCell(int row) {
  // The selection starts on the row's linetype by its record's name; the cell's text, which may
  // carry the description after a comma, only when the record cannot be read.
  CString start = m_list.GetItemText(row, kLinetype);
  QyDbObjectId current;
  // The data is the same old id that SetRowLinetype stored; a null one leaves the cell's text as
  // the starting name.
  current.setFromOldId(static_cast<int64_t>(m_list.GetItemData(row, kLinetype)));
  if (!current.isNull()) {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(current, QyDb::kForRead);
    CString name;
    if (record.openStatus() == Qycore::eOk && record->getNameEx(name) == Qycore::eOk &&
        !name.IsEmpty())
      start = name;
  }
  CString chosen;
  {
    CKvDrawLocalResource own;
    // This dialog lists the linetypes of the current drawing, which need not be m_pDatabase. That
    // is why only a name is taken from it and looked up again below.
    CLineSelectDialog dialog(this, start);
    if (dialog.DoModal() != IDOK) return -1;
    chosen = dialog.Name();
  }
  // The layers are written into this database at OK, so the linetype must be one of its records;
  // a name it does not know leaves the cell as it was.
  if (SetRowLinetype(row, chosen)) m_list.Invalidate();
  return -1;
}

// The button's caption is the only memory of which way the next press goes. The first press finds
// a caption other than openAll, turns every row off and sets openAll; the second finds openAll,
// turns all on and sets offAll. Single clicks and OnInvert do not change the caption. Without the
// button the rows are turned off.
void CLayerManagerDialog::OnAllOnOff() {
  const CString openAll = ML::GetLanguageString("ID_OPENALLLAYE", L"打开所有图层");
  const CString offAll = ML::GetLanguageString("ID_OFFALLLAYE", L"关闭所有图层");
  const bool turnOff = m_pOffButton == nullptr || m_pOffButton->GetWindowText() != openAll;
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    m_list.SetItemImage(row, turnOff ? KvLayerStateImages::kOff : KvLayerStateImages::kOn,
                        kVisible);
  if (m_pOffButton != nullptr) m_pOffButton->SetWindowText(turnOff ? openAll : offAll);
  m_list.Invalidate();
}

void CLayerManagerDialog::OnInvert() {
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    Toggle(row, kVisible, KvLayerStateImages::kOff, KvLayerStateImages::kOn);
  m_list.Invalidate();
}

// Compares without case, as OnOK does, so the proposal cannot clash there. Only rows in the list
// count as taken: the name of an erased layer may be proposed, and MakeOrReviveLayer then brings
// that layer back.
void CLayerManagerDialog::OnAddLayer() {
  std::vector<CString> names;
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    names.push_back(m_list.GetItemText(row, kName));
  auto taken = [&](const CString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const CString& n) { return n.CompareNoCase(name) == 0; });
  };
  CString proposal = Kv::GetLanguageString("ID_KV_NEWLAYER", L"新建图层1");
  const CString numbered = Kv::GetLanguageString("ID_KV_NEWLAYER2_", L"新建图层%d");
  // The first proposal is used if free; otherwise 2, 3 and so on are tried until a name is free.
  for (int n = 2; taken(proposal); ++n) proposal = KvLayerTexts::WithNumber(numbered, n);
  const int row = AppendRow(proposal, QyDbObjectId());
  QyCmColor color;
  color.setColorIndex(7);
  SetRowColor(row, color);
  // Looked up by name in the database; if it is not there the linetype cell stays empty.
  SetRowLinetype(row, CString(_T("Continuous")));
  m_list.SetItemImage(row, KvLayerStateImages::kOn, kVisible);
  m_list.SetItemImage(row, KvLayerStateImages::kUnlocked, kLock);
  m_list.SetItemImage(row, KvLayerStateImages::kThawed, kFrozen);
  m_list.SetItemImage(row, KvLayerStateImages::kPlottable, kPrint);
}

// The dialog's own window is the owner, so the box stays above it.
int CLayerManagerDialog::Message(const CString& text, UINT buttons) {
  return Kv::KvMessageBox(text, buttons, GetSafeHwnd());
}

/*
 * Shows the drawing's layers in a dockable panel and writes the user's changes back to the layer
 * table. A fill stores the layer id, the colour and the on or off image in each row, and the later
 * handlers work from these rather than from the layer's name. List events arrive through
 * WindowProc and change one layer; buttons arrive through OnCommand, and all but one of them send
 * a command string, which comes back through the functions at the end. Changes made here finish
 * with Redisplay, after the layer records are closed.
 */
#include "plugins/annotate/CLayerToolDialog.h"

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorDialog.h"
#include "plugins/annotate/AnnotateResources.h"

// Lets the dock bar make and find the panel from its RUNTIME_CLASS alone, which needs the
// constructor without arguments.
IMPLEMENT_DYNCREATE(CLayerToolDialog, KvDockbarBaseDialog)

namespace {

constexpr DWORD kListStyle = 0x50810000;
constexpr int kSide = KvLayerStateImages::kSide;
// Pixels of exactly this green become the transparent part of the images when the bitmap is added
// to the image list.
constexpr COLORREF kTransparent = RGB(0, 255, 0);
// Anchoring of the resizable base: the list follows the panel's width and height.
constexpr unsigned short kFollowSize = 12;
// This caption doubles as state: AllOffOrOn compares the button's text with it to choose the
// direction, so the comparison and the text set on the button must use the same constant.
constexpr const wchar_t* kOpenAll = L"打开所有图层";
constexpr const wchar_t* kCloseAll = L"关闭所有图层";

// The view shows a layer's state and colour as of its last regeneration: a change made here
// regenerates the drawing of the database before the display is updated, as the layer manager
// does, or a layer turned off would stay drawn.
void Redisplay(QyDbDatabase* database) {
  QyApDocManager* manager = Kv::qyDocManager();
  // Without a database, a manager or an open document there is nothing to regenerate, and only the
  // display is updated.
  if (database != nullptr && manager != nullptr)
    if (QyApDocument* document = manager->document(database)) Kv::Regen(document, QyDbObjectId());
  Kv::qyedUpdateDisplay();
}

// Rebuilds the id that FillLayerList stored as an integer in the name column. Row numbers cannot
// stand for positions in the layer table, since a fill skips layers it cannot read.
QyDbObjectId RowLayer(CMyListCtrl& list, int row) {
  QyDbObjectId id;
  id.setFromOldId(static_cast<int64_t>(list.GetItemData(row, CLayerToolDialog::kName)));
  return id;
}

}  // namespace

CLayerToolDialog::CLayerToolDialog()
    : KvDockbarBaseDialog(IDD, nullptr), m_list(nullptr, nullptr, 1, 3, 20, 0xC4653601, false) {
  // Has to come before createPanel, which looks the template up by its id.
  annotate::RegisterAnnotateTemplates();
}

CLayerToolDialog::~CLayerToolDialog() = default;

// The group box has no WS_VISIBLE: it only marks the place that OnInitDialog gives to the list.
// Both button columns keep to its width, as 72 + 64 = 136 = 4 + 132.
UiDialogTemplate CLayerToolDialog::Template() {
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.id = IDD;
  t.style = WS_CHILD | DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 140;
  t.cy = 260;
  t.items = {
      // The buttons stand above the list, which grows downwards with the panel.
      {_T("BUTTON"), kListFrame, _T(""), BS_GROUPBOX, 4, 56, 132, 200},
      {_T("BUTTON"), kAllOffOn, _T("关闭所有"), kField, 4, 4, 64, 14},
      {_T("BUTTON"), kInvert, _T("反选"), kField, 72, 4, 64, 14},
      {_T("BUTTON"), kManager, _T("高级管理..."), kField, 4, 22, 64, 14},
      {_T("BUTTON"), kPickOff, _T("选择关闭"), kField, 72, 22, 64, 14},
  };
  return t;
}

UiImage CLayerToolDialog::Images() {
  // The bulbs of the control's layer pictures: lit for on, dark for off.
  const UiImage strip = KvLayerStateImages::Picture();
  // Copies the two leftmost squares of the strip, row by row. Their order must match the Image
  // enum, lit at kOn = 0 and dark at kOff = 1, because the enum values are used as image indexes.
  UiImage two;
  two.width = 2 * kSide;
  two.height = kSide;
  two.pixels.resize(static_cast<size_t>(two.width) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < two.width; ++x)
      two.pixels[static_cast<size_t>(y) * two.width + x] = strip.At(x, y);
  return two;
}

bool CLayerToolDialog::createPanel(CWnd* parent) {
  QyApDocManager* manager = Kv::qyDocManager();
  // The template and the bitmap are registered with the plug-in's module, so its handle is put in
  // front for the creation and taken away again straight after.
  if (manager != nullptr) manager->pushResourceHandle(annotate::AnnotateResources());
  (void)Create(IDD, parent);
  if (manager != nullptr) manager->popResourceHandle();
  return true;
}

BOOL CLayerToolDialog::OnInitDialog() {
  KvDockbarBaseDialog::OnInitDialog();
  CBitmap bitmap;
  if (bitmap.LoadBitmap(kImagesBitmap) &&
      m_images.Create(kSide, kSide, ILC_COLOR32 | ILC_MASK, 6, 6))
    (void)m_images.Add(&bitmap, kTransparent);
  // Used as it is only when the template has no frame control.
  RECT place{0, 0, 200, 300};
  if (CWnd* frame = GetDlgItem(kListFrame)) {
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_list.Create(place, this, kList, kListStyle);
  m_list.SetImageList(&m_images);
  SetControlInfo(&m_list.GetGridCtrl(), kFollowSize);
  for (UINT id : {kAllOffOn, kInvert, kPickOff, kManager})
    SetControlInfo(static_cast<unsigned short>(id), 0);
  // The list is made with one column; the panel has three.
  m_list.SetColCount(3);
  m_list.SetColumn(kName, ML::GetLanguageString("ID_LAYERNAME", L"图层名", nullptr), 20.0, 1);
  m_list.SetColumn(kVisible, ML::GetLanguageString("ID_LAYERVISIBLE", L"可见", nullptr), 7.0, 1);
  m_list.SetColumn(kColor, ML::GetLanguageString("ID_LAYERCOLOR", L"颜色", nullptr), 13.0, 1);
  FillLayerList();
  return TRUE;
}

void CLayerToolDialog::FillLayerList() {
  // Cleared before the first early return, so that a panel without a drawing shows no rows left
  // from an earlier one.
  m_list.DeleteAllItems();
  QyDbDatabase* database = KvDraw::GetDatabase(getKvDraw());
  if (database == nullptr) return;
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbLayerTableIterator* walk = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk, true, true) != Qycore::eOk ||
      walk == nullptr)
    return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForRead);
    const TCHAR* name = nullptr;
    if (layer.openStatus() != Qycore::eOk || layer->getName(name) != Qycore::eOk) continue;
    const int row = m_list.InsertItem(name != nullptr ? name : _T(""), -1);
    // Item data is kept per column: the name column holds the layer id for RowLayer, the colour
    // column the packed colour for ChangeColor.
    m_list.SetItemData(row, static_cast<LPARAM>(id.asOldId()), kName);
    SetRowColor(row, layer->color());
    m_list.SetItemImage(row, layer->isOff() ? kOff : kOn, kVisible);
  }
  // The iterator belongs to the caller. The loop skips bad records with continue, as a return from
  // inside it would leak the iterator.
  delete walk;
}

void CLayerToolDialog::SetRowColor(int row, const QyCmColor& color) {
  CString text;
  uint32_t rgb = 0;
  (void)Kv::qyedGetColorInformation(color, text, rgb);
  m_list.SetItemText(row, kColor, static_cast<COLORREF>(rgb), 1, text.GetString());
  // Keeps the packed colour value and not the rgb shown, so that ChangeColor can rebuild the same
  // QyCmColor from it with setColor.
  m_list.SetItemData(row, static_cast<LPARAM>(color.color()), kColor);
}

LRESULT CLayerToolDialog::OnListEvent(const MyListEvent& event) {
  switch (event.kind) {
    case MyListEvent::kLButtonDown:
      return ToggleVisibility(event.clickItem, event.clickColumn);
    // The second press of a fast pair arrives as a double click, not as another button-down.
    // Handling both alike makes every press count: two quick clicks turn a layer off and on again.
    case MyListEvent::kDoubleClick:
      return ToggleVisibility(event.doubleClickItem, event.doubleClickColumn);
    case MyListEvent::kButton:
      if (event.buttonColumn == kColor) ChangeColor(event.buttonItem);
      return 1;
    default:
      return 1;
  }
}

LRESULT CLayerToolDialog::ToggleVisibility(int row, int col) {
  if (col != kVisible || row < 0 || row >= m_list.GetItemCount()) return 1;
  const int current = m_list.GetItemImage(row, kVisible);
  // The image is the current state: a row showing kOn gives off = true, so the image becomes kOff
  // and the layer is turned off.
  const bool off = current != kOff;
  m_list.SetItemImage(row, off ? kOff : kOn, kVisible);
  QyDbObjectPointer<QyDbLayerTableRecord> layer(RowLayer(m_list, row), QyDb::kForWrite);
  // A layer that already has the wanted state costs no write and no regeneration. Otherwise it is
  // closed explicitly, since it would stay open for write during Redisplay until the scope ends.
  if (layer.openStatus() == Qycore::eOk && layer->isOff() != off) {
    layer->setIsOff(off);
    (void)layer.close();
    Redisplay(KvDraw::GetDatabase(getKvDraw()));
  }
  return -1;
}

void CLayerToolDialog::ChangeColor(int row) {
  if (row < 0 || row >= m_list.GetItemCount()) return;
  QyCmColor old;
  (void)old.setColor(static_cast<uint32_t>(m_list.GetItemData(row, kColor)));
  CColorDialog dialog(RGB(old.red(), old.green(), old.blue()), 0, this);
  if (dialog.DoModal() != IDOK) return;
  const COLORREF chosen = dialog.GetColor();
  QyCmColor color;
  (void)color.setColorMethod(QyCmColor::kByColor);
  (void)color.setRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
  SetRowColor(row, color);
  m_list.Invalidate();
  QyDbObjectPointer<QyDbLayerTableRecord> layer(RowLayer(m_list, row), QyDb::kForWrite);
  // Choosing the colour the layer already has ends here, without a regeneration.
  if (layer.openStatus() != Qycore::eOk || layer->color().color() == color.color()) return;
  layer->setColor(color);
  (void)layer.close();
  Redisplay(KvDraw::GetDatabase(getKvDraw()));
}

void CLayerToolDialog::AllOffOrOn() {
  CWnd* button = GetDlgItem(kAllOffOn);
  CString label;
  if (button != nullptr) button->GetWindowText(label);
  // Any text but kOpenAll means off, including the template's shorter first caption. The first
  // press therefore turns the layers off and sets kOpenAll; the next finds it, turns them on and
  // sets kCloseAll.
  const bool off = label != kOpenAll;
  if (button != nullptr) button->SetWindowText(off ? kOpenAll : kCloseAll);
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    m_list.SetItemImage(row, off ? kOff : kOn, kVisible);
  m_list.Invalidate();
  QyDbDatabase* database = KvDraw::GetDatabase(getKvDraw());
  if (database == nullptr) return;
  // Walks the layer table and not the rows, so layers that are missing from the list are switched
  // too.
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbLayerTableIterator* walk = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk, true, true) != Qycore::eOk ||
      walk == nullptr)
    return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    if (layer.openStatus() == Qycore::eOk) layer->setIsOff(off);
  }
  delete walk;
  // One regeneration after the loop serves all the layers.
  Redisplay(database);
}

void CLayerToolDialog::InvertLayers() {
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const int current = m_list.GetItemImage(row, kVisible);
    m_list.SetItemImage(row, current == kOff ? kOn : kOff, kVisible);
    QyDbObjectPointer<QyDbLayerTableRecord> layer(RowLayer(m_list, row), QyDb::kForWrite);
    // The new state comes from the image read above, not from the layer: a row shown as on ends
    // off even if the layer was changed elsewhere since the last fill.
    if (layer.openStatus() == Qycore::eOk) layer->setIsOff(current != kOff);
  }
  m_list.Invalidate();
  Redisplay(KvDraw::GetDatabase(getKvDraw()));
}

void CLayerToolDialog::Send(const wchar_t* command) {
  // A command running in the panel's control is cancelled first.
  (void)KvDraw::SendStringToExecute(getKvDraw(), command, true, false, true, nullptr, false, false);
}

BOOL CLayerToolDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kManager:
      Send(L"Kv_callKvLayerManager");
      return TRUE;
    case kAllOffOn:
      AllOffOrOn();
      return TRUE;
    case kInvert:
      // Comes back through InvertLayersCommand to InvertLayers, so the button and the typed
      // command share one path.
      Send(L"Kv_RLayer");
      return TRUE;
    case kPickOff:
      Send(L"Kv_callSelOffLayer");
      return TRUE;
    default:
      return KvDockbarBaseDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CLayerToolDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // wParam carries the address of the event, which is read only during this call; a zero goes on
  // to the base class.
  if (message == kListEventMessage && wParam != 0)
    return OnListEvent(*reinterpret_cast<const MyListEvent*>(wParam));
  // The base class handles the message first, so that the columns are fitted to the list's new
  // size. The window test is needed because a WM_SIZE can arrive before OnInitDialog has made the
  // list.
  const LRESULT result = KvDockbarBaseDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && m_list.GetGridCtrl().GetSafeHwnd() != nullptr)
    m_list.RecalcColunWidth();
  return result;
}

namespace annotate {
namespace {

// Gives null when the control has no such panel, so callers test the result.
CLayerToolDialog* Panel(COcxDlg* control) {
  return dynamic_cast<CLayerToolDialog*>(
      KvDraw::GetDockbarDialog(RUNTIME_CLASS(CLayerToolDialog), control));
}

// The control's own command, not cancelling one that runs; the list filled again right after,
// whether or not the sent command has run by then.
void CallAndRefill(const wchar_t* command) {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  (void)KvDraw::SendStringToExecute(control, command, true, false, false, nullptr, true, false);
  if (CLayerToolDialog* panel = Panel(control)) panel->FillLayerList();
}

}  // namespace

void LayerToolCommand() { KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(CLayerToolDialog), nullptr); }

// The panel's button sends Kv_callKvLayerManager, and this passes on the control's own command
// under its different name.
void CallLayerManagerCommand() { CallAndRefill(L"KvLayerManager"); }

void CallSelOffLayerCommand() { CallAndRefill(L"_SelOffLayer"); }

void InvertLayersCommand() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  // The inversion takes its states from the rows of the panel, so nothing is changed unless the
  // panel is shown.
  if (KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CLayerToolDialog), control) == 0) return;
  if (CLayerToolDialog* panel = Panel(control)) panel->InvertLayers();
}

}  // namespace annotate

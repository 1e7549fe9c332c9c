/*
 * Lets the user pick a linetype of the current drawing from a list with drawn samples, and load
 * further ones from a definition. FillRows first has MakeSample draw each linetype into m_images,
 * with m_samples mapping the linetype's id to its image, and then builds the rows from that map.
 * LoadLinetype adds or replaces a record and ShowLoaded brings its row up to date. m_name is both
 * input and result: it chooses the first selection, and OK or a double click overwrites it with
 * the chosen name.
 */
#include "drawcore/ui/CLineSelectDialog.h"

#include <cmath>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/draw/KvDrawToDC.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/CLoadLinetypeDialog.h"
#include "drawcore/ui/KvCloseOnListDoubleClick.h"
#include "drawcore/ui/KvLinetypeDialogTemplates.h"
#include "drawcore/ui/KvLinetypeLoader.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

namespace {

constexpr UINT kCloseDelay = 100;
// Pixels of exactly this colour become transparent when a sample is added to the image list. It
// differs from pure black, so a black sample line stays visible.
constexpr COLORREF kTransparent = 0x0B0B0B;

// Holds copies, so the record can be closed before the row is used.
struct LinetypeRow {
  QyDbObjectId id;
  CString name;
  CString description;
};

// These two take their pattern from the layer or block, so they have nothing of their own to draw
// and get neither sample nor row.
bool IsByLayerOrBlock(const CString& name) {
  return name.CompareNoCase(_T("ByLayer")) == 0 || name.CompareNoCase(_T("ByBlock")) == 0;
}

// The linetypes of the drawing in table order, erased ones left out.
std::vector<LinetypeRow> Linetypes(QyDbDatabase* database) {
  std::vector<LinetypeRow> rows;
  // getLinetypeTable hands back an open table, so every path after it succeeds has to reach the
  // close at the end, also when the cast or the iterator fails.
  QyDbSymbolTable* symbols = nullptr;
  if (database == nullptr || database->getLinetypeTable(symbols, QyDb::kForRead) != Qycore::eOk ||
      symbols == nullptr)
    return rows;
  QyDbLinetypeTable* table = QyDbLinetypeTable::cast(symbols);
  QyDbLinetypeTableIterator* it = nullptr;
  if (table != nullptr && table->newIterator(it, true, true) == Qycore::eOk && it != nullptr) {
    for (; !it->done(); it->step()) {
      QyDbLinetypeTableRecord* record = nullptr;
      if (it->getRecord(record, QyDb::kForRead) != Qycore::eOk || record == nullptr) continue;
      LinetypeRow row;
      row.id = record->objectId();
      record->getNameEx(row.name);
      record->commentsEx(row.description);
      record->close();
      rows.push_back(row);
    }
    delete it;
  }
  symbols->close();
  return rows;
}

// The name and the description of one linetype; false when it cannot be opened.
bool ReadLinetype(const QyDbObjectId& id, LinetypeRow& row) {
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  row.id = id;
  record->getNameEx(row.name);
  record->commentsEx(row.description);
  return true;
}

// Gaps are stored as negative lengths, so absolute values give the length of one repeat: 0.5 and
// -0.25 make 0.75. A linetype without dashes gives 0, as does one that cannot be opened.
double PatternSum(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < record->numDashes(); ++i) sum += std::abs(record->dashLengthAt(i));
  return sum;
}

void SetLanguageTexts(CWnd* dialog) {
  ML::setWindowText(dialog, "IDD_LINESELECT_DIALOG", nullptr);
  ML::SetDlgItemTextW(dialog, IDC_LOAD_FROMFILE_BUTTON, "IDC_LOAD_FROMFILE_BUTTON", nullptr);
  ML::SetDlgItemTextW(dialog, IDC_LS_ADY_STATIC, "IDC_LS_ADY_STATIC", nullptr);
  ML::SetDlgItemTextW(dialog, IDOK, "IDOK", nullptr);
  ML::SetDlgItemTextW(dialog, IDCANCEL, "IDCANCEL", nullptr);
}

}  // namespace

CLineSelectDialog::CLineSelectDialog(CWnd* parent, const CString& startName)
    : CKvDrawDialog(IDD_LINESELECT_DIALOG, parent),
      m_list(nullptr, nullptr, 1, 3, 20),
      m_name(startName) {}

// Returns -1 for a linetype without a sample, which callers test before setting an image.
int CLineSelectDialog::SampleOf(const QyDbObjectId& id) const {
  const auto found = m_samples.find(id);
  return found != m_samples.end() ? found->second : -1;
}

// Draws a horizontal line in the linetype into a bitmap and files it under the id. On false
// nothing is entered in m_samples, so the row can still be shown without a picture.
bool CLineSelectDialog::MakeSample(const QyDbObjectId& id) {
  LinetypeRow row;
  if (!ReadLinetype(id, row) || IsByLayerOrBlock(row.name)) return false;
  QyDbDatabase* database = Kv::qydbCurDwg();
  if (database == nullptr) return false;
  const double ltscale = database->ltscale() != 0.0 ? database->ltscale() : 1.0;
  // The scale cancels the drawing's ltscale and shrinks long patterns to fit. With ltscale 2 and a
  // sum of four sample widths it is 1/2 * 1/4 = 0.125, and 4 * 2 * 0.125 gives one width. A
  // shorter pattern keeps its own length. A zero ltscale counts as 1, which avoids dividing by
  // zero.
  const double sum = PatternSum(id);
  // One pattern never takes more than the sample's width.
  const double scale = sum > kSampleWidth ? (1.0 / ltscale) * kSampleWidth / sum : 1.0 / ltscale;
  QyDbLine line(QyGePoint3d(0, kSampleHeight / 2, 0),
                QyGePoint3d(kSampleWidth, kSampleHeight / 2, 0));
  line.setColorIndex(7);
  // The displays draw colour 7 white whatever lies behind it: over a light window the sample
  // would vanish, so there it is drawn in black, the colour 7 stands for on a light ground.
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // The three parts are averaged against 128: white gives 765, above 384, so the line is black; a
  // dark grey of 32 each gives 96 and keeps colour 7.
  if (GetRValue(window) + GetGValue(window) + GetBValue(window) > 3 * 128) {
    QyCmColor black;
    black.setRGB(0, 0, 0);
    line.setColor(black);
  }
  line.setLinetype(id);
  line.setLinetypeScale(scale);

  CDC screen;
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(&screen) ||
      !bitmap.CreateCompatibleBitmap(&screen, kSampleWidth, kSampleHeight))
    return false;
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, kSampleWidth, kSampleHeight, window);
  const bool drawn = Kv::DrawEntityToDc(&line, kSampleWidth, kSampleHeight, 0, 0, kSampleWidth,
                                        kSampleHeight, &memory, database, &window);
  // A bitmap still selected into a device context cannot be added to an image list, so the old one
  // is put back first, also when drawing failed.
  if (old != nullptr) memory.SelectObject(old);
  if (!drawn) return false;
  const int image = m_images.Add(&bitmap, kTransparent);
  if (image < 0) return false;
  m_samples[id] = image;
  return true;
}

// Samples are made before the rows because the rows look up their image index. The pointer to the
// Continuous entry stays valid since the vector is not changed after it is filled.
void CLineSelectDialog::FillRows() {
  const std::vector<LinetypeRow> linetypes = Linetypes(Kv::qydbCurDwg());
  for (const LinetypeRow& linetype : linetypes) MakeSample(linetype.id);
  const LinetypeRow* continuous = nullptr;
  for (const LinetypeRow& linetype : linetypes) {
    if (IsByLayerOrBlock(linetype.name)) continue;
    if (linetype.name.CompareNoCase(_T("Continuous")) == 0) {
      continuous = &linetype;
      continue;
    }
    const int row = m_list.InsertItem(linetype.name);
    if (row < 0) continue;
    m_list.SetItemImage(row, SampleOf(linetype.id) >= 0 ? SampleOf(linetype.id) : kListNone, 1);
    m_list.SetItemText(row, 2, linetype.description);
  }
  if (continuous != nullptr) {
    // Inserting at index 0 moves all other rows down by one, which is why the selection is
    // searched only afterwards.
    const int row = m_list.InsertItem(continuous->name, 0);
    if (row >= 0) {
      if (SampleOf(continuous->id) >= 0) m_list.SetItemImage(row, SampleOf(continuous->id), 1);
      m_list.SetItemText(row, 2, _T("Solid line"));
    }
  }
  // The row itself is selected, counted after Continuous was put first.
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    // The starting name may match a name or a description, and the first matching row wins. If
    // none matches, this loop selects nothing.
    if (m_list.GetItemText(row, 0).CompareNoCase(m_name) == 0 ||
        m_list.GetItemText(row, 2).CompareNoCase(m_name) == 0) {
      m_list.SetCurSel(row);
      break;
    }
  }
}

BOOL CLineSelectDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  SetLanguageTexts(this);
  // Used as the list's place only when the template has no frame control.
  RECT r{0, 0, 300, 200};
  if (CWnd* frame = GetDlgItem(IDC_LINETYPE_LIST_FRAME)) {
    frame->GetWindowRect(&r);
    ScreenToClient(&r);
  }
  m_list.Create(r, this, IDC_LINETYPE_LIST);
  m_list.EnableSelection(TRUE);
  m_list.SetColCount(3);
  m_list.SetColumn(0, L"线型", 30, TRUE);
  m_list.SetColumn(1, L"外观", 45, TRUE);
  m_list.SetColumn(2, L"说明", 25, TRUE);
  // Must exist before FillRows, since MakeSample adds its bitmaps to it.
  m_images.Create(kSampleWidth, kSampleHeight, ILC_COLOR32 | ILC_MASK, 6, 6);
  m_list.SetImageList(&m_images);
  FillRows();
  return TRUE;
}

// Without a valid selection the dialog stays open and m_name keeps its value. Otherwise the name
// is stored before the base class closes the dialog.
void CLineSelectDialog::OnOK() {
  const int row = m_list.GetCurSel();
  if (row < 0 || row >= m_list.GetItemCount()) {
    Kv::KvMessageBox(_T("选择项为空"), MB_OK, GetSafeHwnd());
    return;
  }
  m_name = m_list.GetItemText(row, 0);
  CKvDrawDialog::OnOK();
}

// Returns a null id when the user cancels, the definition cannot be turned into a record, or the
// record is not added. The strings are copied out because the load dialog ends with its block.
QyDbObjectId CLineSelectDialog::LoadLinetype() {
  CString name, description, definition;
  {
    CKvDrawLocalResource resources;
    CLoadLinetypeDialog dialog(this);
    if (dialog.DoModal() != IDOK) return QyDbObjectId();
    name = dialog.Name();
    description = dialog.Description();
    definition = dialog.Definition();
  }
  QyDbDatabase* database = Kv::qydbCurDwg();
  QyDbLinetypeTableRecord* record =
      KvLinetypeLoader::MakeRecord(definition, name, description, database);
  if (record == nullptr) {
    Kv::KvMessageBox(_T("文件中的线型数据不正确，加载失败"), MB_OK, nullptr);
    return QyDbObjectId();
  }
  const QyDbObjectId id = KvLinetypeLoader::AddOrReplace(
      record, database, KvLinetypeLoader::Existing::kAsk, GetSafeHwnd());
  if (!id.isNull()) ShowLoaded(id);
  return id;
}

// Having a sample tells a known linetype from a new one. A new id gets a row at the end; a known
// one has been redefined, so its picture and description are replaced in the row it has.
void CLineSelectDialog::ShowLoaded(const QyDbObjectId& id) {
  LinetypeRow linetype;
  if (!ReadLinetype(id, linetype)) return;
  if (SampleOf(id) < 0) {
    MakeSample(id);
    const int row = m_list.InsertItem(linetype.name);
    if (row < 0) return;
    if (SampleOf(id) >= 0) m_list.SetItemImage(row, SampleOf(id), 1);
    m_list.SetItemText(row, 2, linetype.description);
    m_list.SetCurSel(row);
    return;
  }
  // The old image stays in the list, unused.
  m_samples.erase(id);
  // The old entry is gone by now, so if drawing fails SampleOf gives -1 and the row shows no
  // picture instead of the outdated one.
  MakeSample(id);
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    if (m_list.GetItemText(row, 0) != linetype.name) continue;
    m_list.SetItemImage(row, SampleOf(id) >= 0 ? SampleOf(id) : kListNone, 1);
    m_list.SetItemText(row, 2, linetype.description);
    m_list.SetCurSel(row);
    break;
  }
}

BOOL CLineSelectDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_LOAD_FROMFILE_BUTTON && HIWORD(wParam) == BN_CLICKED) {
    LoadLinetype();
    return TRUE;
  }
  return CKvDrawDialog::OnCommand(wParam, lParam);
}

LRESULT CLineSelectDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Does for a double click what OnOK does for the button: it stores the row's name. False for a
  // position outside the rows leaves m_name alone.
  const auto takeRow = [this](int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return false;
    m_name = m_list.GetItemText(row, 0);
    return true;
  };
  // A true result means the helper has dealt with the message, so the base class does not see it.
  if (KvCloseOnListDoubleClick(*this, m_list, kCloseTimer, kCloseDelay, message, wParam, takeRow))
    return 0;
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}

/*
 * Runs the attach dialog, whose members hold the state and whose controls are a view of it.
 * Handlers follow one pattern: ReadControls saves what the user typed, the members change, and
 * WriteControls shows the result; writing without reading first would throw typed text away.
 * m_paths maps each listed name to its file, and m_chosenPath is the file that the preview, the
 * measuring and the caller use. The on-screen choices are loaded from the profile at the start and
 * stored on OK.
 */
#include "drawcore/output/KvInsertImageDialog.h"

#include <algorithm>
#include <cwchar>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/output/KvInsertImageFile.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/Gdiplus.h"
#include "platform/ui/GdiplusGraphics.h"
#include "platform/win/Profile.h"

namespace {

constexpr const wchar_t* kSection = L"KvDraw";
constexpr const wchar_t* kPointKey = L"InsertImager_m_isInsertPoint";
constexpr const wchar_t* kAngleKey = L"InsertImager_m_isAngle";
constexpr const wchar_t* kScaleKey = L"InsertImager_m_isScale";
constexpr const TCHAR* kCannotOpen = _T("\n 图片文件不能打开");
// The preview's margin inside its frame.
constexpr int kPreviewMargin = 20;

constexpr DWORD kShown = WS_VISIBLE;
// Controls the user can reach by Tab; kShown alone serves labels, frames and group boxes.
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

// Builds the layout in code instead of a resource script. The name list is not among the items:
// OnInitDialog creates it. Ids written as plain numbers belong to labels and group boxes, which
// only ApplyLanguage looks up again.
UiDialogTemplate AttachTemplate() {
  using D = KvInsertImageDialog;
  UiDialogTemplate t;
  t.id = D::kTemplateId;
  t.caption = _T("附着图像");
  t.cx = 330;
  t.cy = 220;
  t.items = {
      {_T("STATIC"), 4070, _T("名称:"), kShown, 7, 9, 30, 10},
      {_T("BUTTON"), D::kBrowse, _T("浏览..."), kField, 200, 7, 50, 14},
      {_T("STATIC"), D::kPreview, _T("预览"), kShown | SS_BLACKFRAME, 7, 28, 150, 110},
      {_T("BUTTON"), 4071, _T("插入点"), kShown | BS_GROUPBOX, 165, 28, 78, 80},
      {_T("BUTTON"), D::kPointOnScreen, _T("在屏幕上指定"), kField | BS_AUTOCHECKBOX, 170, 40, 70,
       10},
      {_T("EDIT"), D::kX, _T("0"), kField, 180, 54, 55, 12},
      {_T("EDIT"), D::kY, _T("0"), kField, 180, 70, 55, 12},
      {_T("EDIT"), D::kZ, _T("0"), kField, 180, 86, 55, 12},
      {_T("BUTTON"), 4075, _T("缩放比例"), kShown | BS_GROUPBOX, 248, 28, 75, 45},
      {_T("BUTTON"), D::kScaleOnScreen, _T("在屏幕上指定"), kField | BS_AUTOCHECKBOX, 252, 40, 70,
       10},
      {_T("EDIT"), D::kScale, _T("1"), kField, 255, 54, 60, 12},
      {_T("BUTTON"), 4076, _T("旋转"), kShown | BS_GROUPBOX, 248, 78, 75, 60},
      {_T("BUTTON"), D::kAngleOnScreen, _T("在屏幕上指定"), kField | BS_AUTOCHECKBOX, 252, 90, 70,
       10},
      {_T("STATIC"), 4077, _T("角度:"), kShown, 252, 106, 20, 10},
      {_T("EDIT"), D::kAngle, _T("0"), kField, 275, 104, 40, 12},
      {_T("BUTTON"), 4072, _T("图像尺寸(像素)"), kShown | BS_GROUPBOX, 165, 140, 158, 40},
      {_T("STATIC"), 4073, _T("宽度:"), kShown, 170, 155, 25, 10},
      {_T("EDIT"), D::kWidth, _T(""), kField, 195, 153, 40, 12},
      {_T("STATIC"), 4074, _T("高度:"), kShown, 245, 155, 25, 10},
      {_T("EDIT"), D::kHeight, _T(""), kField, 270, 153, 40, 12},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 200, 195, 55, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 265, 195, 55, 14},
  };
  return t;
}

// Entered once when the library loads, as a module's resource section is.
const bool s_registered =
    (UiRegisterDialogTemplate(CKvDrawLocalResource::ControlResources(), AttachTemplate()), true);

CString Text(const char* key, const wchar_t* defaultText) {
  return CString(KvDrawLanguage::Instance()->GetString(key, defaultText, nullptr).GetString());
}

CString Number(int value) {
  CString text;
  text.Format(_T("%d"), value);
  return text;
}

}  // namespace

// The pixel size is turned into text at once, because width and height are edited and checked as
// typed strings.
KvInsertImageDialog::KvInsertImageDialog(const CString& path, int width, int height, CWnd* parent)
    : CKvDrawDialog(kTemplateId, parent),
      m_width(Number(width)),
      m_height(Number(height)),
      m_path(path),
      m_chosenPath(path) {}

// Loads the saved choices, fills the name list with the given file and the drawing's own images,
// and selects the given file.
BOOL KvInsertImageDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  m_pointOnScreen = WinGetProfileInt(kSection, kPointKey, 1) != 0;
  m_angleOnScreen = WinGetProfileInt(kSection, kAngleKey, 0) != 0;
  m_scaleOnScreen = WinGetProfileInt(kSection, kScaleKey, 1) != 0;
  // The name list: a sorted drop-down list made where the template leaves room for it.
  m_names.Create(CBS_DROPDOWNLIST | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, RECT{60, 12, 300, 200},
                 this, kName);
  m_chosenPath = m_path;
  m_currentName = KvInsertImageFile::Name(m_path);
  AddName(m_currentName, m_path);
  // The members must reach the window before OnCheckOnScreen, which begins by reading the controls
  // back: in the other order the template's unticked boxes would replace the choices just loaded
  // from the profile.
  WriteControls();
  OnCheckOnScreen();
  // The images the drawing defines already, by the names of their files.
  QyDbDatabase* database = Kv::qydbHostApplicationServices()->workingDatabase();
  QyDbDictionary* named = nullptr;
  if (database != nullptr &&
      database->getNamedObjectsDictionary(named, QyDb::kForRead) == Qycore::eOk) {
    QyDbObjectId imagesId;
    const bool found =
        named->getAt(QyDbRasterImageDef::kImageDictionaryName, imagesId) == Qycore::eOk;
    // The parent dictionary is closed as soon as the id is known; the image dictionary is opened
    // on its own through that id.
    named->close();
    QyDbObjectPointer<QyDbDictionary> images(imagesId, QyDb::kForRead);
    if (found && images.openStatus() == Qycore::eOk) {
      QyDbDictionaryIterator* it = images->newIterator();
      for (; it != nullptr && !it->done(); it->next()) {
        QyDbObjectPointer<QyDbRasterImageDef> definition(it->objectId(), QyDb::kForRead);
        // A definition that cannot be opened is skipped, and the loop still moves on through
        // it->next().
        if (definition.openStatus() != Qycore::eOk) continue;
        const CString source = definition->sourceFileName();
        const CString name = KvInsertImageFile::Name(source);
        // The current picture is already listed with the path the user picked, so a definition of
        // the same name, whatever its case, must not add a second entry.
        if (name.CompareNoCase(m_currentName) != 0) AddName(name, source);
      }
      // The iterator from newIterator belongs to the caller.
      delete it;
    }
  }
  m_names.SelectString(-1, m_currentName);
  ApplyLanguage();
  return TRUE;
}

// Enters a name in both the map and the list, which must hold the same names because
// OnSelchangeName looks the selected text up in m_paths. An empty name is ignored, and for a
// repeated one the first path stays.
void KvInsertImageDialog::AddName(const CString& name, const CString& path) {
  if (name.IsEmpty() || m_paths.count(name) != 0) return;
  m_paths.emplace(name, path);
  // Sorted by name, case counting, as the map is.
  int at = 0;
  for (CString text; at < m_names.GetCount(); ++at) {
    m_names.GetLBText(at, text);
    // Stops at the first entry that sorts after the name: with "a" and "c" listed, "b" stops at
    // index 1 and goes in before "c". If none does, the index equals the count and the name goes
    // last.
    if (name < text) break;
  }
  m_names.InsertString(at, name);
}

// Replaces the template's texts by those of the language table. An empty answer leaves the
// control's present text, so a partly filled table still gives a usable dialog.
void KvInsertImageDialog::ApplyLanguage() {
  const CString title = Text("IDD_INSERT_IMAGE_DIALOG", L"");
  if (!title.IsEmpty()) SetWindowText(title);
  struct Label {
    const char* key;
    UINT id;
  };
  static const Label kLabels[] = {
      {"IDC_BOWNER_BUTTON", kBrowse},
      {"IDC_PRVVIEW_STATIC", kPreview},
      {"IDC_IIINSERTPOINT_STATIC", 4071},
      {"IDC_IISCALE_STATIC", 4075},
      {"IDC_IIANGEL_STATIC", 4076},
      {"IDC_INSERTPOINT_CHECK", kPointOnScreen},
      {"IDC_SCALE_CHECK", kScaleOnScreen},
      {"IDC_ANGLE_CHECK", kAngleOnScreen},
      {"IDC_IIANGLETIP_STATIC", 4077},
      {"IDC_IINAME_STATIC", 4070},
      {"IDC_IIWH_STATIC", 4072},
      {"IDC_IIWIDTH_STATIC", 4073},
      {"IDC_II_HEIGHT_STATIC", 4074},
      {"IDOK", IDOK},
      {"IDCANCEL", IDCANCEL},
  };
  for (const Label& label : kLabels) {
    const CString text = Text(label.key, L"");
    CWnd* item = GetDlgItem(static_cast<int>(label.id));
    if (!text.IsEmpty() && item != nullptr) item->SetWindowText(text);
  }
}

void KvInsertImageDialog::ReadControls() { ExchangeControls(true); }

void KvInsertImageDialog::WriteControls() { ExchangeControls(false); }

// Keeping both directions in one list means a new field is added once and cannot be read without
// also being written. A control that is not found leaves its member unchanged.
void KvInsertImageDialog::ExchangeControls(bool save) {
  const auto Checked = [this, save](UINT id, bool& value) {
    auto* box = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id)));
    if (box == nullptr) return;
    if (save)
      value = box->GetCheck() == BST_CHECKED;
    else
      box->SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
  };
  const auto Field = [this, save](UINT id, CString& value) {
    CWnd* item = GetDlgItem(static_cast<int>(id));
    if (item == nullptr) return;
    if (save)
      value = item->GetWindowText();
    else
      item->SetWindowText(value);
  };
  Checked(kPointOnScreen, m_pointOnScreen);
  Checked(kScaleOnScreen, m_scaleOnScreen);
  Checked(kAngleOnScreen, m_angleOnScreen);
  Field(kX, m_x);
  Field(kY, m_y);
  Field(kZ, m_z);
  Field(kScale, m_scale);
  Field(kAngle, m_angle);
  Field(kWidth, m_width);
  Field(kHeight, m_height);
}

// The low word of wParam is the control's id and the high word its notification code. What is not
// handled here, OK and Cancel included, goes on to the base class.
BOOL KvInsertImageDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (code == BN_CLICKED &&
      (id == kPointOnScreen || id == kScaleOnScreen || id == kAngleOnScreen)) {
    OnCheckOnScreen();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kBrowse) {
    OnBrowse();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kName) {
    OnSelchangeName();
    return TRUE;
  }
  return CKvDrawDialog::OnCommand(wParam, lParam);
}

LRESULT KvInsertImageDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Painting comes before the base handling. CPaintDC validates the update region, so the base
  // then finds nothing left to paint; when OnPaint returns before making one, the region is left
  // for the base.
  if (message == WM_PAINT) OnPaint();
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}

// Brings the fields in line with the boxes: ticking one disables the matching fields, since that
// value will be picked on screen. Their text is kept and comes back into use when the box is
// unticked.
void KvInsertImageDialog::OnCheckOnScreen() {
  ReadControls();
  for (UINT id : {kX, kY, kZ})
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(!m_pointOnScreen);
  if (CWnd* item = GetDlgItem(static_cast<int>(kScale))) item->EnableWindow(!m_scaleOnScreen);
  if (CWnd* item = GetDlgItem(static_cast<int>(kAngle))) item->EnableWindow(!m_angleOnScreen);
}

// Closes the dialog only when the typed values can be used. Returning without calling the base
// OnOK keeps it open for correction.
void KvInsertImageDialog::OnOK() {
  ReadControls();
  // Stored before the checks, so the three choices are remembered even when a value is refused
  // below.
  WinWriteProfileInt(kSection, kPointKey, m_pointOnScreen ? 1 : 0);
  WinWriteProfileInt(kSection, kAngleKey, m_angleOnScreen ? 1 : 0);
  WinWriteProfileInt(kSection, kScaleKey, m_scaleOnScreen ? 1 : 0);
  const auto IsNumber = [](const CString& text) { return KvT::IsNumerical(text.GetString()); };
  const TCHAR* refusal = nullptr;
  // Only the first failing check is reported. Point, angle and scale are checked only if they are
  // typed here; a value left to the screen may hold any text.
  if (!m_pointOnScreen && (!IsNumber(m_x) || !IsNumber(m_y) || !IsNumber(m_z)))
    refusal = _T("插入点坐标必须是数字!");
  else if (!m_angleOnScreen && !IsNumber(m_angle))
    refusal = _T("旋转角度必须是数字!");
  else if (!m_scaleOnScreen && !IsNumber(m_scale))
    refusal = _T("缩放比例必须是数字!");
  else if (!IsNumber(m_width))
    refusal = _T("宽度必须是数字!");
  else if (!IsNumber(m_height))
    refusal = _T("高度必须是数字!");
  else if (std::wcstod(m_width.GetString(), nullptr) < 1)
    refusal = _T("宽度必须大于0!");
  else if (std::wcstod(m_height.GetString(), nullptr) < 1)
    refusal = _T("高度必须大于0!");
  if (refusal != nullptr) {
    Kv::KvMessageBox(refusal, MB_OK, nullptr);
    return;
  }
  CKvDrawDialog::OnOK();
}

// Changes the members only; both callers follow with WriteControls to show the new size. When the
// file cannot be measured, the previous width and height stay.
void KvInsertImageDialog::MeasureChosen() {
  int width = 0, height = 0;
  if (!KvInsertImageFile::Size(m_chosenPath, width, height)) {
    Kv::KvMessageBox(kCannotOpen, MB_OK, nullptr);
    return;
  }
  m_width = Number(width);
  m_height = Number(height);
}

void KvInsertImageDialog::OnSelchangeName() {
  ReadControls();
  const int at = m_names.GetCurSel();
  // A negative index means that nothing is selected.
  if (at < 0) return;
  CString name;
  m_names.GetLBText(at, name);
  const auto found = m_paths.find(name);
  if (found == m_paths.end()) return;
  m_currentName = name;
  m_chosenPath = found->second;
  MeasureChosen();
  WriteControls();
  Invalidate();
}

// Takes a file from disk into the list and makes it the chosen one. Cancelling the file choice, or
// a path that yields no name, leaves the dialog as it was.
void KvInsertImageDialog::OnBrowse() {
  ReadControls();
  CString path;
  if (!KvInsertImageFile::Pick(this, path)) return;
  const CString name = KvInsertImageFile::Name(path);
  if (name.IsEmpty()) return;
  // A name already listed only gets the new path, which keeps the list free of duplicates; a new
  // name goes to the top, not to its sorted place.
  if (m_paths.count(name) != 0)
    m_paths[name] = path;
  else {
    m_paths.emplace(name, path);
    m_names.InsertString(0, name);
  }
  // The -1 makes the search begin at the top of the list.
  m_names.SelectString(-1, name);
  m_currentName = name;
  m_chosenPath = path;
  MeasureChosen();
  WriteControls();
  Invalidate();
}

// Draws the chosen picture centred on black inside the preview frame, reading the file again at
// each paint.
void KvInsertImageDialog::OnPaint() {
  CWnd* frame = GetDlgItem(static_cast<int>(kPreview));
  if (frame == nullptr) return;
  RECT r;
  frame->GetWindowRect(&r);
  // GetWindowRect answers in screen coordinates, while the DC below draws in the dialog's client
  // coordinates.
  ScreenToClient(&r);
  r.left += kPreviewMargin;
  r.top += kPreviewMargin;
  r.right -= kPreviewMargin;
  r.bottom -= kPreviewMargin;
  const int frameWidth = r.right - r.left, frameHeight = r.bottom - r.top;
  if (frameWidth <= 0 || frameHeight <= 0) return;
  CPaintDC dc(this);
  // Filled before the file is tried, so an unreadable picture leaves a black area and not the
  // previous image.
  dc.FillSolidRect(r.left, r.top, frameWidth, frameHeight, RGB(0, 0, 0));
  int width = 0, height = 0;
  if (!KvInsertImageFile::Size(m_chosenPath, width, height)) return;
  Gdiplus::Image image(m_chosenPath.GetString());
  // The larger ratio makes the whole picture fit with its proportions kept: 800 by 400 in a 200 by
  // 200 area gives ratios 4 and 2, so f is 4 and the picture shows as 200 by 100, placed 50 below
  // the top. A small picture gets f below 1 and is enlarged.
  const double f =
      std::max(static_cast<double>(width) / frameWidth, static_cast<double>(height) / frameHeight);
  // A zero f, from a picture without extent, would be a divisor just below.
  if (image.GetLastStatus() != Gdiplus::Ok || f == 0) return;
  const double shownWidth = width / f, shownHeight = height / f;
  Gdiplus::Graphics graphics(&dc);
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  graphics.DrawImage(&image, static_cast<Gdiplus::REAL>(r.left + (frameWidth - shownWidth) / 2),
                     static_cast<Gdiplus::REAL>(r.top + (frameHeight - shownHeight) / 2),
                     static_cast<Gdiplus::REAL>(shownWidth),
                     static_cast<Gdiplus::REAL>(shownHeight));
  graphics.Restore(state);
}

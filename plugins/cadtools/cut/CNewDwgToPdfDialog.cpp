/*
 * Collects the settings of a PDF export, checks them and runs the export on the current drawing,
 * or hands a whole folder to a batch command. m_values is the shared state: Take fills it from the
 * controls, Put writes it back, and the handlers work from it, so a handler that depends on the
 * controls calls Take first. OnExport goes through ReadInput, Sizes and, for a shown or picked
 * area, Window before it picks ExportExtents or ExportWindow. Both place temporary FramePoints in
 * the drawing that must exist while the export runs.
 */
#include "plugins/cadtools/cut/CNewDwgToPdfDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/public/KvCADTmpSetSysvar.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "drawcore/ui/KvChooseFolder.h"
#include "platform/win/FileApi.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/cut/QyChooseMatrix.h"

namespace {

// A function-local static, constructed on first use, so SetBatchSender can be called at any time.
// An empty function means that OnConvertFolder uses the drawing control's command queue.
CNewDwgToPdfDialog::BatchSender& Sender() {
  static CNewDwgToPdfDialog::BatchSender sender;
  return sender;
}

void Message(const CString& text) { KvDraw::KvMessageBox(text, MB_OK, nullptr); }

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// Gives an empty string when the manager, database, document or file name is absent;
// CompleteOutput and OnInitDialog take that as a drawing without a file and fall back to the user
// path.
CString DocumentFile() {
  QyDbDatabase* database = WorkingDatabase();
  QyApDocManager* manager = Kv::qyDocManager();
  QyApDocument* document =
      manager != nullptr && database != nullptr ? manager->document(database) : nullptr;
  return document != nullptr && document->fileName() != nullptr ? CString(document->fileName())
                                                                : CString();
}

// A missing entry reads as 0, and any stored number other than 1 counts as off as well.
bool Flag(const wchar_t* entry) {
  return KvDraw::GetProfileIntW(entry, 0, CNewDwgToPdfDialog::kSection) == 1;
}

// The cast yields null for a missing control or one that is not a button, and both count as
// unchecked.
bool Checked(const CWnd* window) {
  const auto* box = dynamic_cast<const CButton*>(window);
  return box != nullptr && box->GetCheck() == BST_CHECKED;
}

void SetChecked(CWnd* window, bool checked) {
  if (auto* box = dynamic_cast<CButton*>(window))
    box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

// The folder part of a path, up to and with its last separator.
CString FolderOf(const CString& path) {
  // Takes the later of the two separators, so mixed paths work: "C:\a/b.pdf" gives "C:\a/". A bare
  // file name gives an empty string.
  const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
  return slash < 0 ? CString() : path.Left(slash + 1);
}

// Two points that make the export's extents the window's, removed again with the object.
class FramePoints {
 public:
  // The modified flag is read in the initialiser list, before the body adds anything, because the
  // destructor needs the state from before the points.
  FramePoints(QyDbDatabase* database, const QyGePoint3d& low, const QyGePoint3d& high)
      : m_database(database), m_modified(KvDraw::IsModifyed(KvDraw::GetCurOcxHandle())) {
    for (const QyGePoint3d& at : {low, high}) {
      auto* point = new QyDbPoint(at);
      point->setLayer(_T("0"));
      point->setColorIndex(7);
      // A point the drawing did not accept still belongs to this code and is deleted here; an
      // accepted one is remembered by id and closed, so that the destructor can open it for
      // writing.
      if (KplDbgUtils::addToCurrentSpace(point, database) != Qycore::eOk) {
        delete point;
        continue;
      }
      m_ids.push_back(point->objectId());
      point->close();
    }
  }
  // Erasing goes by id and skips a point that cannot be opened. The modified flag is cleared after
  // the erasing, and just when the drawing was unmodified at the start, so the user's own unsaved
  // changes stay marked.
  ~FramePoints() {
    for (const QyDbObjectId& id : m_ids) {
      QyDbObjectPointer<QyDbEntity> point(id, QyDb::kForWrite);
      if (point.openStatus() == Qycore::eOk) point->erase(true);
    }
    // The points were the export's, not the user's: the drawing's state stays as it was.
    if (!m_modified) KvDraw::SetIsModifyed(false, KvDraw::GetCurOcxHandle());
  }
  // A copy would hold the same ids and erase the points a second time, or while the other object
  // still needs them.
  FramePoints(const FramePoints&) = delete;
  FramePoints& operator=(const FramePoints&) = delete;

 private:
  QyDbDatabase* m_database;
  bool m_modified;
  std::vector<QyDbObjectId> m_ids;
};

}  // namespace

void CNewDwgToPdfDialog::SetBatchSender(BatchSender sender) { Sender() = std::move(sender); }

CNewDwgToPdfDialog::CNewDwgToPdfDialog(CWnd* parent) : CMdUiDialog(IDD, parent) {
  cadtools::RegisterCadToolsTemplates();
}

// Loads the values kept between sessions; the defaults here match those of Values. The output, the
// input and the picked corners are not among them.
void CNewDwgToPdfDialog::ReadSettings() {
  m_values.title = KvDraw::GetProfileStringW(L"DwgToPdf_Title", _T("KvCAD"), kSection);
  m_values.width = KvDraw::GetProfileStringW(L"DwgToPdf_Width", _T("2610"), kSection);
  m_values.height = KvDraw::GetProfileStringW(L"DwgToPdf_Height", _T("3912"), kSection);
  m_values.exportLayouts = Flag(L"DwgToPdf_ExportLayout");
  m_values.blackWhite = Flag(L"DwgToPdf_SolidColor");
  // Clamped because the number selects one of three radio buttons and the export branch; a stored
  // 7, for example, becomes 2.
  m_values.rangeType = std::clamp(KvDraw::GetProfileIntW(L"DwgToPdf_RangeType", 0, kSection), 0, 2);
  m_values.autoHeight = Flag(L"DwgToPdf_AutoHeight");
  m_values.useOpen = Flag(L"IsUseCurOpenFile");
}

void CNewDwgToPdfDialog::StoreSettings() {
  KvDraw::SetProfileString(L"DwgToPdf_Title", m_values.title, kSection);
  KvDraw::SetProfileString(L"DwgToPdf_Width", m_values.width, kSection);
  KvDraw::SetProfileString(L"DwgToPdf_Height", m_values.height, kSection);
  KvDraw::SetProfileInt(L"DwgToPdf_ExportLayout", m_values.exportLayouts ? 1 : 0, kSection);
  KvDraw::SetProfileInt(L"DwgToPdf_SolidColor", m_values.blackWhite ? 1 : 0, kSection);
  KvDraw::SetProfileInt(L"DwgToPdf_RangeType", m_values.rangeType, kSection);
  KvDraw::SetProfileInt(L"DwgToPdf_AutoHeight", m_values.autoHeight ? 1 : 0, kSection);
  KvDraw::SetProfileInt(L"IsUseCurOpenFile", m_values.useOpen ? 1 : 0, kSection);
}

// Overwrites the values with what the controls hold now. A missing control gives empty text or an
// unchecked state, so a value set in m_values alone is lost here unless Put or SetWindowText has
// shown it.
void CNewDwgToPdfDialog::Take() {
  auto text = [this](UINT id) {
    const CWnd* item = GetDlgItem(static_cast<int>(id));
    return item != nullptr ? item->GetWindowText() : CString();
  };
  m_values.output = text(kOutput);
  m_values.title = text(kTitle);
  m_values.width = text(kWidth);
  m_values.height = text(kHeight);
  m_values.exportLayouts = Checked(GetDlgItem(kExportLayouts));
  m_values.blackWhite = Checked(GetDlgItem(kBlackWhite));
  // The range is derived from the buttons: 2 for picked, 1 for shown, and 0 for the extents, which
  // is also the result when none is checked.
  m_values.rangeType = Checked(GetDlgItem(kRangePicked))  ? 2
                       : Checked(GetDlgItem(kRangeShown)) ? 1
                                                          : 0;
  m_values.x1 = text(kX1);
  m_values.y1 = text(kY1);
  m_values.x2 = text(kX2);
  m_values.y2 = text(kY2);
  m_values.autoHeight = Checked(GetDlgItem(kAutoHeight));
  m_values.useOpen = Checked(GetDlgItem(kUseOpen));
  m_values.input = text(kInput);
  m_values.autoRun = Checked(GetDlgItem(kAutoRun));
}

void CNewDwgToPdfDialog::Put() {
  auto set = [this](UINT id, const CString& value) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetWindowText(value);
  };
  set(kOutput, m_values.output);
  set(kTitle, m_values.title);
  set(kWidth, m_values.width);
  set(kHeight, m_values.height);
  SetChecked(GetDlgItem(kExportLayouts), m_values.exportLayouts);
  SetChecked(GetDlgItem(kBlackWhite), m_values.blackWhite);
  SetChecked(GetDlgItem(kRangeExtents), m_values.rangeType == 0);
  SetChecked(GetDlgItem(kRangeShown), m_values.rangeType == 1);
  SetChecked(GetDlgItem(kRangePicked), m_values.rangeType == 2);
  set(kX1, m_values.x1);
  set(kY1, m_values.y1);
  set(kX2, m_values.x2);
  set(kY2, m_values.y2);
  SetChecked(GetDlgItem(kAutoHeight), m_values.autoHeight);
  SetChecked(GetDlgItem(kUseOpen), m_values.useOpen);
  set(kInput, m_values.input);
  SetChecked(GetDlgItem(kAutoRun), m_values.autoRun);
}

// Decides from m_values and not from the controls, so Take or ReadSettings has to run before it.
// The corner fields need range 2, the height needs automatic height off, and the input fields need
// the open drawing unselected.
void CNewDwgToPdfDialog::UpdateEnabled() {
  auto enable = [this](UINT id, bool on) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(on ? TRUE : FALSE);
  };
  for (UINT id : {kX1, kY1, kX2, kY2, kPick}) enable(id, m_values.rangeType == 2);
  enable(kHeight, !m_values.autoHeight);
  enable(kInput, !m_values.useOpen);
  enable(kChooseInput, !m_values.useOpen);
}

BOOL CNewDwgToPdfDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  // Shows the built-in defaults first, as the next line returns without reading the stored
  // settings when there is no working drawing.
  Put();
  if (WorkingDatabase() == nullptr) return TRUE;
  ReadSettings();
  const CString file = DocumentFile();
  if (!file.IsEmpty()) {
    CString drive, folder, name, extension;
    KvDraw::SplitPath(file, drive, folder, name, extension);
    // Proposes a PDF beside the drawing: for "C:\work\plan.dwg" the output becomes
    // "C:\work\plan.pdf". The parts are joined without separators, so the folder part has to carry
    // its own.
    m_values.output.Format(_T("%s%s%s.pdf"), drive.GetString(), folder.GetString(),
                           name.GetString());
  } else {
    m_values.output.Format(_T("%s/kvempty.pdf"), KvDraw::GetUserPath().GetString());
  }
  Put();
  UpdateEnabled();
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kOutput))) {
    const int end = m_values.output.GetLength();
    // Equal start and end select nothing and put the caret behind the last character.
    edit->SetSel(end, end);
  }
  return TRUE;
}

// Returning TRUE marks a command as handled. IDOK is taken here and not passed to the base class,
// so a failed check in OnExport can leave the dialog open.
BOOL CNewDwgToPdfDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kRangeExtents:
    case kRangeShown:
    case kRangePicked:
      // The three act as one group of automatic radio buttons.
      for (UINT id : {kRangeExtents, kRangeShown, kRangePicked})
        SetChecked(GetDlgItem(static_cast<int>(id)), id == LOWORD(wParam));
      // Has to follow the loop above, because Take works out the range from the buttons that were
      // just set.
      Take();
      UpdateEnabled();
      return TRUE;
    case kAutoHeight:
      Take();
      UpdateEnabled();
      return TRUE;
    case IDOK:
      OnExport();
      return TRUE;
    case kChooseOutput:
      OnChooseOutput();
      return TRUE;
    case kChooseInput:
      OnChooseInput();
      return TRUE;
    case kPick:
      OnPick();
      return TRUE;
    case kFolder:
      OnConvertFolder();
      return TRUE;
    case IDCANCEL:
      // Cancelling still keeps the settings for the next time; what it skips is the export.
      Take();
      StoreSettings();
      EndDialog(IDCANCEL);
      return TRUE;
    case kUseOpen:
      Take();
      UpdateEnabled();
      // Written at once, so the choice is kept however the dialog is closed afterwards.
      KvDraw::SetProfileInt(L"IsUseCurOpenFile", m_values.useOpen ? 1 : 0, kSection);
      return TRUE;
    case kAutoRun:
      Take();
      KvDraw::SetProfileInt(L"NewDwgToPdfDialog_isAutoRun", m_values.autoRun ? 1 : 0, kSection);
      return TRUE;
    default:
      return CMdUiDialog::OnCommand(wParam, lParam);
  }
}

void CNewDwgToPdfDialog::OnChooseOutput() {
  const CString initial = KvDraw::GetProfileStringW(L"SavePdfDir", CString(), L"KvDraw");
  CFileDialog dialog(FALSE, _T("pdf"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     _T("pdf(*.pdf) | *.pdf||"), this);
  // The structure holds just the pointer, so the string has to outlive DoModal; it is a local of
  // this method for that reason.
  dialog.m_ofn.lpstrInitialDir = initial.GetString();
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  // Remembers the folder without the file name, as the starting place for the next choice.
  // OnChooseInput keeps its folder under a different entry and section, so the two do not affect
  // each other.
  KvDraw::SetProfileString(L"SavePdfDir", FolderOf(path), L"KvDraw");
  m_values.output = path;
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kOutput))) {
    edit->SetWindowText(path);
    edit->SetFocus();
    // From 0 to -1 selects the whole text, so typing replaces the chosen path.
    edit->SetSel(0, -1);
  }
}

void CNewDwgToPdfDialog::OnChooseInput() {
  const CString initial = KvDraw::GetProfileStringW(L"OpenDwgDir", CString(), L"KvCAD");
  CFileDialog dialog(
      TRUE, _T("dwg"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
      _T("DWG files (*.dwg)|*.dwg|dxf files (*.dxf)|*.dxf|dwf files (*.dwf)|*.dwf||"), this);
  dialog.m_ofn.lpstrInitialDir = initial.GetString();
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  KvDraw::SetProfileString(L"OpenDwgDir", FolderOf(path), L"KvCAD");
  m_values.input = path;
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kInput))) {
    edit->SetWindowText(path);
    edit->SetFocus();
    edit->SetSel(0, -1);
  }
}

void CNewDwgToPdfDialog::OnPick() {
  // The Put at the end rewrites every field, so text typed before picking has to be taken over
  // first or it would be lost.
  Take();
  BeginEditorCommand();
  // With ortho mode on, the second point would be held level or upright with the first, and the
  // two could not span a rectangle.
  const KvCADTmpSetSysvar ortho(L"ORTHOMODE", 0);
  KplDbgUiPrPoint first(_T("选择区域第一个点"));
  if (first.go() != KplDbgUiPrBase::kValue) {
    // Each way out closes the command begun above: the two abandoned prompts cancel it, and two
    // good points complete it.
    CancelEditorCommand();
    return;
  }
  // Built on the first corner and handed to the second prompt by address, so it has to live until
  // that prompt has returned.
  QyChooseMatrix rectangle(first.value());
  KplDbgUiPrPoint second(_T("选择区域第二个点"), nullptr, first.value());
  second.setUserDraw(&rectangle);
  if (second.go() != KplDbgUiPrBase::kValue) {
    CancelEditorCommand();
    return;
  }
  CompleteEditorCommand(TRUE);
  const QyGePoint3d a = first.value();
  const QyGePoint3d b = second.value();
  // The corners are sorted, so the order of picking does not matter: (50, 10) and (20, 40) give x1
  // 20, y1 10, x2 50, y2 40. The text keeps four decimals, and Window later parses it back into
  // numbers.
  m_values.x1.Format(_T("%.4lf"), std::min(a.x, b.x));
  m_values.y1.Format(_T("%.4lf"), std::min(a.y, b.y));
  m_values.x2.Format(_T("%.4lf"), std::max(a.x, b.x));
  m_values.y2.Format(_T("%.4lf"), std::max(a.y, b.y));
  Put();
}

// Keeps the proportions of the window: width 2610 for 420 by 297 gives 1845.6, cut to 1845. A
// result of 10 or less falls back to the width, so 1000 by 2 gives 5 and then 2610. The sign of dx
// and dy is ignored, but dx must not be zero; the callers check the window's size first.
int CNewDwgToPdfDialog::FollowingHeight(int width, double dx, double dy) {
  const int height = static_cast<int>(width * std::fabs(dy) / std::fabs(dx));
  return height <= 10 ? width : height;
}

CString CNewDwgToPdfDialog::CompleteOutput(const CString& output, const CString& documentFile) {
  // The comparison ignores case, so "A.PDF" stays as it is. A text of just ".pdf" has no name
  // before the extension and gets the suffix too.
  const bool hasPdf = output.GetLength() > 4 && output.Right(4).MakeLower() == _T(".pdf");
  const TCHAR* suffix = hasPdf ? _T("") : _T(".pdf");
  CString completed;
  // An absolute path gets at most the suffix. A relative one is placed in the document's folder,
  // or in the user path when the document has no file: "plan" for "C:\work\a.dwg" becomes
  // "C:\work\plan.pdf".
  if (KvDraw::isAbsolutePath(output)) {
    completed = output + suffix;
  } else if (!documentFile.IsEmpty()) {
    CString drive, folder, name, extension;
    KvDraw::SplitPath(documentFile, drive, folder, name, extension);
    completed.Format(_T("%s%s%s%s"), drive.GetString(), folder.GetString(), output.GetString(),
                     suffix);
  } else {
    completed.Format(_T("%s/%s%s"), KvDraw::GetUserPath().GetString(), output.GetString(), suffix);
  }
  return completed;
}

// Reads the input file into the current control unless the open drawing is to be converted. A
// drawing with changes is replaced only when the user agrees, so that nothing is lost unasked.
bool CNewDwgToPdfDialog::ReadInput() {
  if (m_values.useOpen) return true;
  // With no input path, agreeing means going on with the drawing that is already open; nothing is
  // read then.
  if (m_values.input.IsEmpty())
    return KvDraw::KvMessageBox(_T("输入DWG文件路径为空，是否直接转换当前打开的图纸?"), MB_YESNO,
                                this) == IDYES;
  if (KvDraw::IsModifyed(KvDraw::GetCurOcxHandle())) {
    CString question;
    question.Format(_T("当前图纸已修改，打开%s将放弃这些修改，是否继续?"),
                    m_values.input.GetString());
    if (KvDraw::KvMessageBox(question, MB_YESNO, this) != IDYES) return false;
  }
  // ReadDwg reports success with a nonzero result. The read replaces the content of the current
  // control, so the file name and extents have to be asked for after this method.
  if (KvDraw::ReadDwg(KvDraw::GetCurOcxHandle(), m_values.input, true, Qycore::kReadAll, nullptr,
                      nullptr, 0, nullptr, false, 0) != 0)
    return true;
  CString message;
  message.Format(_T("打开dwg文件%s失败"), m_values.input.GetString());
  Message(message);
  return false;
}

// Turns the size texts into numbers and shows one message for the first check that fails. A false
// result leaves width and height unfit for use, and OnExport stops with the dialog still open.
bool CNewDwgToPdfDialog::Sizes(int& width, int& height) {
  if (m_values.output.IsEmpty()) {
    Message(_T("输出路径不能为空"));
    return false;
  }
  if (!KvDraw::IsNumerical(m_values.width)) {
    Message(_T("输入的宽度无效"));
    return false;
  }
  width = static_cast<int>(std::wcstol(m_values.width.GetString(), nullptr, 10));
  // Under automatic height this value stands in until Window or OnExport works out the real one,
  // and it passes the lower limit below whenever the width does. The height field is not read in
  // that case.
  height = width;
  if (!m_values.autoHeight) {
    if (!KvDraw::IsNumerical(m_values.height)) {
      Message(_T("输入的高度无效"));
      return false;
    }
    height = static_cast<int>(std::wcstol(m_values.height.GetString(), nullptr, 10));
  }
  if (width < 100) {
    Message(_T("输入的宽度不能小于100"));
    return false;
  }
  if (height < 100) {
    Message(_T("输入的高度不能小于100"));
    return false;
  }
  return true;
}

// The window of range 1 or 2, and the height that follows it.
bool CNewDwgToPdfDialog::Window(int width, int& height, QyGePoint3d& min, QyGePoint3d& max) {
  if (m_values.rangeType == 2) {
    // Checked before parsing because wcstod gives 0 for text that is not a number, which would
    // pass for a real coordinate.
    for (const CString* text : {&m_values.x1, &m_values.y1, &m_values.x2, &m_values.y2})
      if (!KvDraw::IsNumerical(*text)) {
        Message(_T("范围值X1无效"));
        return false;
      }
    min = QyGePoint3d(std::wcstod(m_values.x1.GetString(), nullptr),
                      std::wcstod(m_values.y1.GetString(), nullptr), 0);
    max = QyGePoint3d(std::wcstod(m_values.x2.GetString(), nullptr),
                      std::wcstod(m_values.y2.GetString(), nullptr), 0);
  } else {
    COcxDlg* control = KvDraw::GetCurOcxHandle();
    CWnd* view = control != nullptr ? control->GetViewWnd() : nullptr;
    if (view == nullptr) return false;
    RECT client{};
    view->GetClientRect(&client);
    // Client coordinates grow downwards, so the top left corner can have the larger drawing y and
    // min.y can exceed max.y. The checks below therefore use absolute differences.
    min = KvDraw::ViewToDocCoord(control, CPoint(client.left, client.top));
    max = KvDraw::ViewToDocCoord(control, CPoint(client.right, client.bottom));
  }
  const bool picked = m_values.rangeType == 2;
  // At least one drawing unit is required in each direction, which also keeps FollowingHeight from
  // dividing by zero.
  if (std::fabs(min.x - max.x) < 1) {
    Message(picked ? _T("范围值坐标X方向范围太小") : _T("当前显示坐标X方向范围太小"));
    return false;
  }
  if (std::fabs(min.y - max.y) < 1) {
    Message(picked ? _T("范围值坐标Y方向范围太小") : _T("当前显示坐标Y方向范围太小"));
    return false;
  }
  if (m_values.autoHeight) height = FollowingHeight(width, max.x - min.x, max.y - min.y);
  return true;
}

bool CNewDwgToPdfDialog::ExportExtents(const CString& output, int width, int height) {
  QyDbDatabase* database = WorkingDatabase();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const bool bound = Kv::GetQyDbDatabaseBound(database, x0, y0, x1, y1, QyDbObjectId());
  // Declared outside the block so that the points last until the export in the return statement
  // has finished. Without bounds, as none could be found, the export runs without them.
  std::unique_ptr<FramePoints> points;
  if (bound) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The points lie half a percent outside the extents on each side: 0 to 1000 gives -5 and 1005,
    // which leaves a narrow margin around the drawing.
    points =
        std::make_unique<FramePoints>(database, QyGePoint3d(x0 - 0.005 * dx, y0 - 0.005 * dy, 0),
                                      QyGePoint3d(x1 + 0.005 * dx, y1 + 0.005 * dy, 0));
  }
  return KvDraw::ExprotPdf(KvDraw::GetCurOcxHandle(), output, height, width,
                           m_values.title.GetString(), m_values.exportLayouts ? 1 : 0,
                           m_values.blackWhite ? 1 : 0, nullptr, nullptr) != 0;
}

bool CNewDwgToPdfDialog::ExportWindow(const CString& output, int width, int height, QyGePoint3d min,
                                      QyGePoint3d max) {
  // Sorting comes first: with swapped corners the growth below would be negative and shrink the
  // window.
  const QyGePoint3d low(std::min(min.x, max.x), std::min(min.y, max.y), 0);
  const QyGePoint3d high(std::max(min.x, max.x), std::max(min.y, max.y), 0);
  // Each side moves out by three percent of the window's size, so 0 to 100 becomes -3 to 103.
  const double growX = 0.03 * (high.x - low.x);
  const double growY = 0.03 * (high.y - low.y);
  min = QyGePoint3d(low.x - growX, low.y - growY, 0);
  max = QyGePoint3d(high.x + growX, high.y + growY, 0);
  // The arguments go by position: the four window coordinates, the output, width, height, the
  // black and white flag and the title. A change of this order has to be matched by the called
  // function.
  KvResbuf in;
  in.AddDouble(min.x);
  in.AddDouble(min.y);
  in.AddDouble(max.x);
  in.AddDouble(max.y);
  in.AddString(output);
  in.AddDouble(width);
  in.AddDouble(height);
  in.AddLong(m_values.blackWhite ? 1 : 0);
  in.AddString(m_values.title);
  // The points sit one percent inside the grown window: for -3 to 103 the inset is 1.06, giving
  // -1.94 and 101.94. They stay within the area to be cut and still outside the one the user
  // chose.
  const double insetX = 0.01 * (max.x - min.x);
  const double insetY = 0.01 * (max.y - min.y);
  const FramePoints points(WorkingDatabase(), QyGePoint3d(min.x + insetX, min.y + insetY, 0),
                           QyGePoint3d(max.x - insetX, max.y - insetY, 0));
  KvResbuf out;
  // The call is evaluated before the locals are destroyed, so the frame points are in the drawing
  // throughout and are erased on return.
  return Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &in, &out);
}

// The checks run before anything is stored or exported, and a failed one returns with the dialog
// open. Once the export has been tried, its result is shown and the dialog closes.
void CNewDwgToPdfDialog::OnExport() {
  Take();
  // The input is read before the sizes and the window are worked out, since a shown area or the
  // extents must be those of the drawing just read.
  if (WorkingDatabase() == nullptr || !ReadInput()) return;
  int width = 0, height = 0;
  if (!Sizes(width, height)) return;
  QyGePoint3d min, max;
  if (m_values.rangeType != 0) {
    if (!Window(width, height, min, max)) return;
  } else if (m_values.autoHeight) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // When the bounds are missing or no more than one unit in either direction, the height stays
    // equal to the width as Sizes left it, so the page is square.
    if (Kv::GetQyDbDatabaseBound(WorkingDatabase(), x0, y0, x1, y1, QyDbObjectId()) &&
        x1 - x0 > 1 && y1 - y0 > 1)
      height = FollowingHeight(width, x1 - x0, y1 - y0);
  }
  StoreSettings();
  // DocumentFile is asked here, after ReadInput, so that a relative output is completed for the
  // document as it is now.
  m_values.output = CompleteOutput(m_values.output, DocumentFile());
  // Clears an earlier error, so that the reason shown after a failure is not left over from some
  // other operation.
  Kv::ClearError();
  const bool exported = m_values.rangeType == 0
                            ? ExportExtents(m_values.output, width, height)
                            : ExportWindow(m_values.output, width, height, min, max);
  CString message;
  const CString reason = KvDraw::GetLastError();
  if (exported)
    message.Format(_T("导出Pdf成功,位置:%s"), m_values.output.GetString());
  else if (!reason.IsEmpty())
    message.Format(_T("导出Pdf文件失败!原因为：%s"), reason.GetString());
  else
    message = _T("导出Pdf文件失败!");
  Message(message);
  EndDialog(IDOK);
}

std::vector<CString> CNewDwgToPdfDialog::FolderDrawings(const CString& folder) {
  std::vector<CString> files;
  CString base = folder;
  // Adds a separator when the folder has none, because base is used both for the search pattern
  // and as the front of each path.
  if (base.Right(1) != _T("/") && base.Right(1) != _T("\\")) base += _T("/");
  WIN32_FIND_DATAW entry{};
  HANDLE find = FindFirstFileW((base + _T("*")).GetString(), &entry);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    const CString name(entry.cFileName);
    // Directories are skipped and not entered, so just the folder's own files are taken. In this
    // do-while loop, continue still evaluates FindNextFileW and moves on to the next entry.
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
        name == _T(".") || name == _T(".."))
      continue;
    const int dot = name.ReverseFind(_T('.'));
    // The extension is what follows the last dot, in lower case: "a.b.DWG" gives "dwg". A name
    // without a dot gives an empty one and is passed over.
    CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
    extension.MakeLower();
    // DWG cannot be read here, so a folder's DXF drawings are taken as well.
    if (extension != _T("dwg") && extension != _T("dwf") && extension != _T("dxf")) continue;
    const CString path = base + name;
    // Leaves out a drawing that has a companion with ".tdwg" added to its full name, so "plan.dwg"
    // is skipped while "plan.dwg.tdwg" exists.
    if (GetFileAttributesW((path + _T(".tdwg")).GetString()) != INVALID_FILE_ATTRIBUTES) continue;
    files.push_back(path);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return files;
}

void CNewDwgToPdfDialog::OnConvertFolder() {
  Take();
  // Text that does not start with a number parses as 0 and is turned away by the lower limit.
  const int width = static_cast<int>(std::wcstol(m_values.width.GetString(), nullptr, 10));
  if (width < 100) {
    Message(_T("输入的宽度不能小于100"));
    return;
  }
  // With automatic height the width is sent as the height, along with the flag that says so,
  // because the files' proportions are not known here.
  int height = width;
  if (!m_values.autoHeight) {
    height = static_cast<int>(std::wcstol(m_values.height.GetString(), nullptr, 10));
    if (height < 100) {
      Message(_T("输入的高度不能小于100"));
      return;
    }
  }
  // Stored before the folder is chosen, so the settings are kept even when the choice is cancelled
  // or the folder has no drawings.
  StoreSettings();
  const CString path = KvChooseFolder();
  if (path.IsEmpty()) return;
  const std::vector<CString> files = FolderDrawings(path);
  if (files.empty()) {
    Message(_T("该目录下没有DWG文件"));
    return;
  }
  KvResbuf arguments;
  // The command receives its arguments by position: six fixed ones, then the files. The files come
  // last because their number varies.
  arguments.AddLong(width, KvRb::kLong);
  arguments.AddLong(height, KvRb::kLong);
  arguments.AddString(m_values.title, KvRb::kString);
  arguments.AddLong(m_values.blackWhite ? 1 : 0, KvRb::kLong);
  arguments.AddLong(m_values.exportLayouts ? 1 : 0, KvRb::kLong);
  arguments.AddLong(m_values.autoHeight ? 1 : 0, KvRb::kLong);
  for (const CString& file : files) arguments.AddString(file, KvRb::kString);
  // An installed sender takes the place of the command queue. The result is ignored either way,
  // and the dialog closes once the request has been handed over.
  if (Sender())
    (void)Sender()(L"KvC_BitchToPdf", arguments.GetResbuf());
  else
    (void)KvDraw::SendStringToExecute(KvDraw::GetCurOcxHandle(), L"KvC_BitchToPdf", true, false,
                                      false, arguments.GetResbuf(), false, true);
  EndDialog(IDCANCEL);
}

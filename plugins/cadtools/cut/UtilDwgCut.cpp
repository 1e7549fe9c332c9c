/*
 * Lets the user pick rectangles in the drawing, lists each with a small picture and writes each to
 * a file of its own. Three vectors are kept in step: area i belongs to item i and to picture i +
 * 1, because picture 0 and the last item stand for adding. InitConvertDialog has to run first, as
 * it creates picture 0 and the add item on which the index arithmetic rests. A click on the list
 * then adds or removes an area, and the start button sends the areas one by one to
 * CutDrawingToFile. The black-and-white state and the chosen folder are kept in the profile
 * between runs.
 */
#include "plugins/cadtools/cut/UtilDwgCut.h"

#include <algorithm>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadshell/public/KvCADTmpSetSysvar.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/win/FileApi.h"
#include "plugins/cadtools/CadToolsConvert.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/cut/KvDrawingCut.h"
#include "plugins/cadtools/cut/QyChooseMatrix.h"

namespace {

// The add item's picture: a light cross on black, black being the list's mask colour.
UiImage AddPicture() {
  UiImage image;
  image.width = UtilDwgCut::kPictureSide;
  image.height = UtilDwgCut::kPictureSide;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0xFF000000u);
  // The two bars are 80 pixels long and 10 thick. Both are centred on pixel 100 of 200, so the
  // same pair of loops draws one and, with row and column swapped, the other.
  for (int a = 60; a < 140; ++a)
    for (int b = 95; b < 105; ++b) {
      image.pixels[static_cast<size_t>(a) * image.width + b] = 0xFFC0C0C0u;
      image.pixels[static_cast<size_t>(b) * image.width + a] = 0xFFC0C0C0u;
    }
  return image;
}

CString DesktopFolder() { return KvDraw::GetUserPath() + _T("/Desktop"); }

bool IsFolder(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = GetFileAttributesW(path.GetString());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// The template must be registered before the dialog is created from its id, so every dialog built
// on this class registers them itself.
UtilDwgCut::UtilDwgCut(UINT templateId, CWnd* parent) : CMdUiDialog(templateId, parent) {
  cadtools::RegisterCadToolsTemplates();
}

// The extension is both the ending of the output files and the name of the profile entry for the
// black-and-white state. InitConvertDialog reads the entry of the extension set at that moment,
// and SaveState writes the one set at closing.
void UtilDwgCut::SetFileExt(const CString& extension) { m_extension = extension; }

void UtilDwgCut::OnExit() { EndDialog(IDOK); }

CString UtilDwgCut::DrawingNameOf(const CString& fileName) {
  // ReverseFind gives -1 when nothing is found, so the larger result is the last separator of
  // either kind. The dot is sought only after the folders are cut off: "a.b/site.v2.dwg" gives
  // "site.v2", and "a.b/plan" gives "plan".
  const int slash = std::max(fileName.ReverseFind(_T('\\')), fileName.ReverseFind(_T('/')));
  CString name = slash < 0 ? fileName : fileName.Mid(slash + 1);
  const int dot = name.ReverseFind(_T('.'));
  if (dot >= 0) name = name.Left(dot);
  return name;
}

BOOL UtilDwgCut::InitConvertDialog() {
  // The base goes first, since the lines below look up controls that must already exist.
  CMdUiDialog::OnInitDialog();
  m_blackWhite = KvDraw::GetProfileIntW(m_extension, 0, kSection) != 0;
  if (auto* box = dynamic_cast<CButton*>(GetDlgItem(kBlackWhite)))
    box->SetCheck(m_blackWhite ? BST_CHECKED : BST_UNCHECKED);
  CString folder = KvDraw::GetProfileStringW(kSavePath, CString(), kSection);
  // A saved folder may have been deleted or never set; the desktop folder then takes its place.
  if (!IsFolder(folder)) folder = DesktopFolder();
  if (CWnd* edit = GetDlgItem(kFolder)) edit->SetWindowText(folder);
  // A bar is made only if the template did not bring one. The dialog owns the object through
  // m_ownedBar, while Progress() finds it by its id like any other control.
  if (GetDlgItem(kProgress) == nullptr) {
    RECT rect{10, 10, 300, 24};
    auto* bar = new CProgressCtrl();
    if (bar->Create(WS_CHILD | WS_VISIBLE, rect, this, kProgress)) bar->SetRange32(0, 100);
    m_ownedBar.reset(bar);
  }
  m_pictures.clear();
  m_items.clear();
  // The qualified name is needed because the member AddPicture hides the free function here. The
  // picture goes in before AppendAddItem, whose item refers to picture 0.
  m_pictures.push_back(::AddPicture());
  AppendAddItem();
  m_drawingName.Empty();
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyApDocManager* manager = Kv::qyDocManager();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  QyApDocument* document =
      manager != nullptr && database != nullptr ? manager->document(database) : nullptr;
  // Without a document the name stays empty, and the items then read " - 1", " - 2" and so on.
  if (document != nullptr && document->fileName() != nullptr)
    m_drawingName = DrawingNameOf(CString(document->fileName()));
  UpdateStartButton();
  return TRUE;
}

void UtilDwgCut::SaveState() {
  if (m_saveState) KvDraw::SetProfileInt(m_extension, m_blackWhite ? 1 : 0, kSection);
}

// The last item is the add item, the ones before it are areas: with three items, a click on 2 adds
// and a click on 0 or 1 asks for removal. A click beside the items gives -1 and does neither.
void UtilDwgCut::OnListClick(int item) {
  const int count = static_cast<int>(m_items.size());
  if (item >= 0 && item == count - 1) {
    if (!AddItem()) return;
  } else if (item >= 0 && item < count) {
    (void)RemoveItem(item);
  }
  UpdateStartButton();
}

void UtilDwgCut::OnChoosePath() {
  const CString folder = cadtools::BrowseForFolder();
  if (!folder.IsEmpty())
    if (CWnd* edit = GetDlgItem(kFolder)) edit->SetWindowText(folder);
  KvDraw::SetProfileString(kSavePath, folder, kSection);
}

void UtilDwgCut::OnStartConvert() {
  // The folder is read from the edit field at this point, so a typed path counts as much as a
  // chosen one.
  const CString folder = ExistingFolder();
  if (folder.IsEmpty()) {
    KvDraw::KvMessageBox(_T("路径不存在！"), MB_OK, nullptr);
    return;
  }
  CProgressCtrl* bar = Progress();
  int lower = 0, upper = 100;
  if (bar != nullptr) bar->GetRange(lower, upper);
  const int count = static_cast<int>(m_areas.size());
  for (int i = 1; i <= count; ++i) {
    // i counts from 1 to match the numbers shown in the list, hence the - 1 for the index.
    const Area& area = m_areas[static_cast<size_t>(i - 1)];
    if (bar != nullptr) {
      bar->SetPos(0);
      bar->SetPos(i * (upper / count));
    }
    CString label;
    label.Format(_T("%s - %d"), m_drawingName.GetString(), i);
    SetCurrent(label);
    CString path;
    // For the second area of "plan" with the extension "pdf" and the folder "/out" this gives
    // "/out/plan - 2.pdf". CutDrawingToFile chooses the format from that ending.
    path.Format(_T("%s/%s.%s"), folder.GetString(), label.GetString(), m_extension.GetString());
    if (bar != nullptr) bar->SetPos(upper / 2);
    // A failure is reported with its reason, and the loop goes on with the next area.
    if (!cadtools::CutDrawingToFile(area.min, area.max, path, BlackWhite())) {
      CString message = label + _T("转换失败！");
      const CString reason = KvDraw::GetLastError();
      if (!reason.IsEmpty()) message += _T("\n") + reason;
      KvDraw::KvMessageBox(message, MB_OK, this);
    }
    if (bar != nullptr) bar->SetPos(upper);
  }
  KvDraw::KvMessageBox(_T("转换完成"), MB_OK, this);
  SetCurrent(_T("无"));
  if (bar != nullptr) bar->SetPos(0);
}

bool UtilDwgCut::PickArea(Area& area) {
  // Every way out of this method after this call has to pass CompleteEditorCommand, the cancelled
  // picks included.
  BeginEditorCommand();
  // Ortho mode would hold the second point level with the first or straight above or below it,
  // which leaves a rectangle without area.
  const KvCADTmpSetSysvar ortho(L"ORTHOMODE", 0);
  KplDbgUiPrPoint first(_T("选择第一个点"));
  if (first.go() != KplDbgUiPrBase::kValue) {
    CompleteEditorCommand(TRUE);
    return false;
  }
  // The prompt keeps only a pointer to this object, so it is declared before the prompt and
  // outlives it.
  QyChooseMatrix rectangle(first.value());
  KplDbgUiPrPoint second(_T("选择第二个点"), nullptr, first.value());
  second.setUserDraw(&rectangle);
  if (second.go() != KplDbgUiPrBase::kValue) {
    CompleteEditorCommand(TRUE);
    return false;
  }
  CompleteEditorCommand(TRUE);
  const QyGePoint3d a = first.value();
  const QyGePoint3d b = second.value();
  // The corners may be picked in any order: (10, 2) and (4, 8) give the minimum (4, 2) and the
  // maximum (10, 8).
  area.min = QyGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), 0);
  area.max = QyGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), 0);
  return true;
}

bool UtilDwgCut::PictureOf(const Area& area, UiImage& picture) {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  CDC screen;
  CDC memory;
  CBitmap bitmap;
  if (control == nullptr || !memory.CreateCompatibleDC(&screen) ||
      !bitmap.CreateCompatibleBitmap(&screen, kPictureSide, kPictureSide))
    return false;
  CBitmap* old = memory.SelectObject(&bitmap);
  // The coordinate axes setting is switched off for the picture, and the value returned here is
  // handed back after drawing.
  const bool axes = KvDraw::SetDrawCoord(control, false);
  const int drawn = KvDraw::DrawToDc(control, &memory, 0, 0, kPictureSide, kPictureSide, area.min.x,
                                     area.min.y, area.max.x, area.max.y, nullptr, 1, 1);
  (void)KvDraw::SetDrawCoord(control, axes);
  // The bitmap is taken out of the memory context before it is read and before the locals are
  // destroyed; GDI does not delete a bitmap that is still selected. The result is tested only
  // after this, so a failed drawing is tidied up as well.
  if (old != nullptr) memory.SelectObject(old);
  if (drawn == 0) return false;
  picture = bitmap.ToImage();
  return picture.IsValid();
}

// Returns false only for a cancelled pick. The lists change only once the picture exists, so an
// early return leaves them in step.
bool UtilDwgCut::AddItem() {
  Area area;
  if (!PickArea(area)) return false;
  UiImage picture;
  // A picture that cannot be drawn adds nothing, yet the pick itself went through.
  if (!PictureOf(area, picture)) return true;
  // k is the new picture's index and also the area's number. With two areas present it is 3: the
  // add item at position 2 is removed, "name - 3" takes its place with picture 3, and a new add
  // item follows.
  const int k = AddPicture(picture);
  DeleteItem(static_cast<int>(m_items.size()) - 1);
  CString text;
  text.Format(_T("%s - %d"), m_drawingName.GetString(), k);
  InsertItem(k - 1, text, k);
  AppendAddItem();
  m_areas.push_back(area);
  return true;
}

bool UtilDwgCut::RemoveItem(int index) {
  // The add item's index equals the number of areas, so it is refused here.
  if (index < 0 || index >= static_cast<int>(m_areas.size())) return false;
  CString question;
  question.Format(_T("是否移除%s?"), m_items[static_cast<size_t>(index)].text.GetString());
  if (KvDraw::KvMessageBox(question, MB_YESNO, this) != IDYES) return false;
  m_areas.erase(m_areas.begin() + index);
  // With three areas, removing index 1 erases picture 2, and the old picture 3 moves down to 2.
  // The items from index 1 on are then rebuilt, as both their numbers and their picture indices
  // have changed.
  RemovePicture(index + 1);
  RebuildFrom(index);
  return true;
}

// The items from the position on, each reading its position and showing its area's picture.
void UtilDwgCut::RebuildFrom(int position) {
  while (static_cast<int>(m_items.size()) > position) DeleteItem(position);
  for (int p = position; p < static_cast<int>(m_areas.size()); ++p) {
    CString text;
    text.Format(_T("%s - %d"), m_drawingName.GetString(), p + 1);
    InsertItem(p, text, p + 1);
  }
  AppendAddItem();
}

LRESULT UtilDwgCut::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam != 0) {
    // The header is the first member of the click notice, so the pointer can be read as NMHDR
    // first and as the longer type once id and code match.
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (notice->idFrom == kList && notice->code == kClickCode) {
      OnListClick(reinterpret_cast<const KvListClickNotice*>(lParam)->item);
      return 0;
    }
  }
  if (message == WM_DESTROY) {
    // The base handles the message first; SaveState needs no control, since it writes the
    // m_blackWhite member.
    const LRESULT result = CMdUiDialog::WindowProc(message, wParam, lParam);
    SaveState();
    return result;
  }
  return CMdUiDialog::WindowProc(message, wParam, lParam);
}

BOOL UtilDwgCut::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kStart:
      OnStartConvert();
      return TRUE;
    case kExit:
      OnExit();
      return TRUE;
    case kChoosePath:
      OnChoosePath();
      return TRUE;
    case kBlackWhite:
      // An automatic check box has already toggled when its command arrives, so the new state is
      // copied to the member at once.
      m_blackWhite = BlackWhite();
      return TRUE;
    default:
      return CMdUiDialog::OnCommand(wParam, lParam);
  }
}

void UtilDwgCut::OnCancel() {
  // Read while the box still exists, before the base closes the dialog.
  m_blackWhite = BlackWhite();
  CMdUiDialog::OnCancel();
}

void UtilDwgCut::InsertItem(int position, const CString& text, int picture) {
  // A position past the end becomes an append, so the insert iterator stays within the vector.
  position = std::clamp(position, 0, static_cast<int>(m_items.size()));
  m_items.insert(m_items.begin() + position, Item{text, picture});
}

void UtilDwgCut::DeleteItem(int position) {
  if (position >= 0 && position < static_cast<int>(m_items.size()))
    m_items.erase(m_items.begin() + position);
}

void UtilDwgCut::AppendAddItem() { InsertItem(static_cast<int>(m_items.size()), _T("添加"), 0); }

// Returns the index of the stored picture, which AddItem also uses as the item's number. Scaling
// gives all pictures in the list the same size.
int UtilDwgCut::AddPicture(const UiImage& picture) {
  m_pictures.push_back(UiScaleImage(picture, kPictureSide, kPictureSide));
  return static_cast<int>(m_pictures.size()) - 1;
}

// Picture 0 is refused because the add item needs it. Later pictures move down by one, so the
// caller must renew the items that refer to them.
void UtilDwgCut::RemovePicture(int index) {
  if (index > 0 && index < static_cast<int>(m_pictures.size()))
    m_pictures.erase(m_pictures.begin() + index);
}

void UtilDwgCut::ClearPictures() {
  if (m_pictures.size() > 1) m_pictures.resize(1);
}

void UtilDwgCut::UpdateStartButton() {
  // The add item counts as one, so more than one item means that there is something to convert.
  if (CWnd* start = GetDlgItem(kStart)) start->EnableWindow(m_items.size() > 1 ? TRUE : FALSE);
}

CString UtilDwgCut::ExistingFolder() const {
  CWnd* edit = GetDlgItem(kFolder);
  const CString folder = edit != nullptr ? edit->GetWindowText() : CString();
  return IsFolder(folder) ? folder : CString();
}

bool UtilDwgCut::BlackWhite() const {
  const auto* box = dynamic_cast<const CButton*>(GetDlgItem(kBlackWhite));
  // Without such a box the last known state in the member is used.
  return box != nullptr ? box->GetCheck() == BST_CHECKED : m_blackWhite;
}

CProgressCtrl* UtilDwgCut::Progress() const {
  // The result is null when there is no bar, and OnStartConvert tests for that before each use.
  return dynamic_cast<CProgressCtrl*>(GetDlgItem(kProgress));
}

void UtilDwgCut::SetCurrent(const CString& text) {
  if (CWnd* label = GetDlgItem(kCurrent)) label->SetWindowText(text);
}

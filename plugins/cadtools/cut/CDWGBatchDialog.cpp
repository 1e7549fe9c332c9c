#include "plugins/cadtools/cut/CDWGBatchDialog.h"

#include <algorithm>
#include <memory>

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"
#include "plugins/cadtools/CadToolsConvert.h"
#include "plugins/cadtools/cut/CKvShowRateDialog.h"
#include "plugins/cadtools/cut/KvResourceScope.h"

namespace {

constexpr int kBoxWidth = 188;
constexpr int kBoxHeight = 186;
constexpr int kInset = 4;

CString NameAfterFolder(const CString& path) {
  const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
  return slash < 0 ? path : path.Mid(slash + 1);
}

// The drawn size of a preview of w by h in the box, its proportion kept.
void FitPreview(int w, int h, int& width, int& height) {
  if (w < h) {
    height = std::min(h, kBoxHeight);
    width = w * height / h;
    if (width > kBoxWidth) {
      height = height * kBoxWidth / width;
      width = kBoxWidth;
    }
  } else {
    width = std::min(w, kBoxWidth);
    height = h * width / w;
    if (height > kBoxHeight) {
      width = width * kBoxHeight / height;
      height = kBoxHeight;
    }
  }
}

}  // namespace

CDWGBatchDialog::CDWGBatchDialog(UINT templateId, CWnd* parent) : UtilDwgCut(templateId, parent) {
  // The batch dialogs keep the box's state as the cut dialog stored it.
  m_saveState = false;
}

BOOL CDWGBatchDialog::OnInitDialog() { return InitConvertDialog(); }

UiImage CDWGBatchDialog::MakeFileThumbnail(const CString& path) {
  UiImage picture;
  picture.width = kPictureSide;
  picture.height = kPictureSide;
  picture.pixels.assign(static_cast<size_t>(kPictureSide) * kPictureSide, 0xFF000000u);
  const std::unique_ptr<CBitmap> preview(KvDraw::GetPreviewBmp(path));
  if (preview == nullptr || preview->Width() <= 0 || preview->Height() <= 0) return picture;
  int width = 0, height = 0;
  FitPreview(preview->Width(), preview->Height(), width, height);
  if (width <= 0 || height <= 0) return picture;
  const UiImage scaled = UiScaleImage(preview->ToImage(), width, height);
  const int left = kInset + (kBoxWidth - width) / 2;
  const int top = kInset + (kBoxHeight - height) / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.pixels[static_cast<size_t>(top + y) * kPictureSide + (left + x)] = scaled.At(x, y);
  return picture;
}

bool CDWGBatchDialog::AddItem() {
  m_files = cadtools::ChooseDrawingFiles({_T("dwg"), _T("kvg"), _T("dxf")}, _T("选择文件"));
  ClearPictures();
  m_items.clear();
  for (const CString& file : m_files) {
    const int picture = AddPicture(MakeFileThumbnail(file));
    InsertItem(static_cast<int>(m_items.size()), NameAfterFolder(file), picture);
  }
  AppendAddItem();
  return true;
}

bool CDWGBatchDialog::RemoveItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_files.size())) return true;
  CString question;
  question.Format(_T("是否移除%s?"), m_items[static_cast<size_t>(index)].text.GetString());
  if (KvDraw::KvMessageBox(question, MB_YESNO, this) != IDYES) return true;
  m_files.erase(m_files.begin() + index);
  RemovePicture(index + 1);
  RebuildFilesFrom(index);
  return true;
}

void CDWGBatchDialog::RebuildFilesFrom(int position) {
  while (static_cast<int>(m_items.size()) > position) DeleteItem(position);
  for (int p = position; p < static_cast<int>(m_files.size()); ++p)
    InsertItem(p, NameAfterFolder(m_files[static_cast<size_t>(p)]), p + 1);
  AppendAddItem();
}

void CDWGBatchDialog::OnStartConvert() {
  const CString folder = ExistingFolder();
  if (folder.IsEmpty()) {
    KvDraw::KvMessageBox(_T("路径不存在！"), MB_OK, nullptr);
    return;
  }
  BeginEditorCommand();
  {
    const KvResourceScope resources;
    CKvShowRateDialog progress(BlackWhite(), folder, m_files, m_extension, Password(),
                               KvDraw::GetKvDrawWnd(nullptr));
    (void)progress.DoModal();
  }
  CompleteEditorCommand(TRUE);
}

/*
 * Lets the user choose a picture file and reads its pixel size, without decoding anything that
 * does not start like a PNG, JPEG or BMP. Size sends the path through IsReadablePicture, and only
 * a path that passes reaches the GDI+ image. Pick does not test the content, so a TIFF chosen
 * there, which the filter allows, is refused in Size.
 */
#include "drawcore/output/KvInsertImageFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/core/KvFilePath.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/WinPath.h"

namespace {

constexpr const TCHAR* kFilter =
    _T("jpg(*.jpg) | *.jpg|bmp(*.bmp) | *.bmp|png(*.png) | *.png|tif(*.tif) | *.tif||");

// Whether the file starts as a PNG, JPEG or BMP file does. TIFF is not among them: no decoder
// of ours reads it, and a file of any other kind is not handed to one.
bool IsReadablePicture(const CString& path) {
  // The lower-case copy serves only the tests on the name; the file is opened under the path as
  // given.
  CString lower = path;
  lower.MakeLower();
  if (lower.Find(_T("://")) >= 0) return false;
  const int dot = lower.ReverseFind(_T('.'));
  const CString extension = dot >= 0 ? lower.Mid(dot + 1) : CString();
  if (extension == _T("tif") || extension == _T("tiff")) return false;
  unsigned char head[8] = {};
  FILE* file = std::fopen(WinNativePath(path.GetString()).c_str(), "rb");
  if (file == nullptr) return false;
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The PNG test needs all eight bytes; a shorter file can still pass as JPEG with three or as BMP
  // with two.
  if (got == 8 && std::memcmp(head, kPng, 8) == 0) return true;
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return true;
  return got >= 2 && head[0] == 'B' && head[1] == 'M';
}

}  // namespace

namespace KvInsertImageFile {

bool Pick(CWnd* owner, CString& path) {
  CFileDialog dialog(TRUE, _T("jpg"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter,
                     owner);
  // The dialog structure stores only a pointer to the text, so this string must live until DoModal
  // returns.
  const CString folder = KvDrawCommand::InitialFolder(kFolderKey, false);
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  KvDrawCommand::RememberFolder(kFolderKey, path);
  return true;
}

bool Size(const CString& path, int& width, int& height) {
  if (path.IsEmpty() || !IsReadablePicture(path)) return false;
  Gdiplus::Image image(path.GetString());
  // On failure width and height keep the values the caller had in them.
  if (image.GetLastStatus() != Gdiplus::Ok || image.GetWidth() == 0 || image.GetHeight() == 0)
    return false;
  width = static_cast<int>(image.GetWidth());
  height = static_cast<int>(image.GetHeight());
  return true;
}

CString Name(const CString& path) { return KvT::AnalyzeFileName(path, false); }

}  // namespace KvInsertImageFile

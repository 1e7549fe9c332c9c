// The static face's pictures of a control's drawing: its current layout or a window of it
// written as BMP, PNG or JPEG files, and such a picture uploaded to a web server.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/core/KvError.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/network/CMyUpFile.h"
#include "drawcore/output/CDwg2BmpOpt.h"
#include "drawcore/output/KvBitmapFiles.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/WinPath.h"

namespace {

// The save dialog's flags: hide the read-only box, ask before overwriting.
constexpr DWORD kSaveDialogFlags = 6;
// The side of a window picture when neither side is given.
constexpr int kDefaultWindowSide = 1000;
// The most pixels on a side of a window's picture.
constexpr int kMostWindowSide = 16384;

int WriteLayout(COcxDlg* control, const CString& path, int width, int height,
                const unsigned long* background, bool byExtension) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr) return 0;
  COLORREF ground = 0;
  if (background != nullptr) ground = static_cast<COLORREF>(*background);
  CDwg2BmpOpt render(document->DataBase(), path, byExtension);
  return render.DrawExtentsToBitmap(document, width, height,
                                    background != nullptr ? &ground : nullptr)
             ? 1
             : 0;
}

// The picture's size for the asked one: -1 takes the side from the other and the window's
// proportions. Each side is held at kMostWindowSide, so that a thin window cannot ask for
// millions of rows.
void WindowPictureSize(double windowWidth, double windowHeight, int& width, int& height) {
  if (width == -1 && height == -1) {
    width = height = kDefaultWindowSide;
    return;
  }
  // Compared before the conversion, so that a window of extreme proportions stays in range.
  const auto Truncated = [](double value) {
    return value >= kMostWindowSide ? kMostWindowSide : static_cast<int>(value);
  };
  if (width == -1) width = Truncated(height * windowWidth / windowHeight);
  if (height == -1) height = Truncated(width * windowHeight / windowWidth);
  if (width == -1) width = kDefaultWindowSide;
  if (height == -1) height = kDefaultWindowSide;
  width = std::clamp(width, 2, kMostWindowSide);
  height = std::clamp(height, 2, kMostWindowSide);
}

void DeleteIfThere(const CString& path) {
  const std::string native = WinNativePath(path.GetString());
  if (::access(native.c_str(), F_OK) == 0) ::unlink(native.c_str());
}

}  // namespace

int KvDraw::WriteBmp(COcxDlg* control, const CString& path, int width, int height,
                     unsigned long* background) {
  return WriteLayout(control, path, width, height, background, false);
}

int KvDraw::WriteJpg(COcxDlg* control, const CString& path, int width, int height,
                     unsigned long* background) {
  if (control == nullptr || control->GetDocument() == nullptr) return 0;
  CString target = path;
  if (target.IsEmpty()) {
    CFileDialog dialog(FALSE, _T("jpg"), nullptr, kSaveDialogFlags,
                       _T("jpg(*.jpg) | *.jpg | png(*.png) | *.png||"), control);
    if (dialog.DoModal() != IDOK) return 0;
    target = dialog.GetPathName();
  }
  return WriteLayout(control, target, width, height, background, true);
}

int KvDraw::DrawToJpg(COcxDlg* control, const CString& path, double x1, double y1, double x2,
                      double y2, int width, int height, unsigned long* background) {
  if (control == nullptr) control = GetCurOcxHandle();
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr || path.IsEmpty()) return 0;
  const double windowWidth = std::fabs(x2 - x1);
  const double windowHeight = std::fabs(y2 - y1);
  // A window of no size shows nothing: refused before any side is taken from its proportions.
  if (KvT::IsZero(windowWidth, KvBase::kDblEpsilon) ||
      KvT::IsZero(windowHeight, KvBase::kDblEpsilon))
    return 0;
  WindowPictureSize(windowWidth, windowHeight, width, height);
  if (int64_t{width} * height > CDwg2BmpOpt::kMostPixels) {
    Kv::ErrObj().Set1(_T("位图尺寸%d x %d太大"), width, height);
    return 0;
  }
  const COLORREF ground =
      background != nullptr ? static_cast<COLORREF>(*background) : document->GetViewBkColor();
  CDC screen;
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, width, height))
    return 0;
  CBitmap* old = memory.SelectObject(&bitmap);
  const bool drawn = KvDrawServices::PictureWriters().DrawToDc(
      document, &memory, 0, 0, width, height, QyGePoint2d(x1, y1), QyGePoint2d(x2, y2), ground);
  if (old != nullptr) memory.SelectObject(old);
  if (!drawn) return 0;
  CString extension = KvPictureExtension(path);
  extension.MakeLower();
  const bool written = extension == _T("bmp") ? WriteBitmapToBmpFile(path, bitmap)
                                              : SaveBitmapByExtension(path, bitmap);
  return written ? 1 : 0;
}

int KvDraw::WriteJpgToURL(COcxDlg* control, const CString& server, const CString& path,
                          const CString& component, const CString& port, CString& reply,
                          const CString& tag, int width, int height, unsigned long* background,
                          bool window, double x1, double y1, double x2, double y2) {
  if (control == nullptr || control->GetDocument() == nullptr) return 0;
  const int dot = tag.ReverseFind(_T('.'));
  const CString extension = dot >= 0 ? tag.Mid(dot + 1) : CString();
  const CString file = GetTmpFileName(extension.IsEmpty() ? nullptr : extension.GetString());
  const int written = window ? DrawToJpg(control, file, x1, y1, x2, y2, width, height, background)
                             : WriteJpg(control, file, width, height, background);
  if (written == 0) {
    reply = _T("保存文件失败");
    DeleteIfThere(file);
    return 0;
  }
  CMyUpFile upload;
  upload.m_server = server;
  upload.m_path = path;
  upload.m_tag = tag;
  upload.m_port = port;
  upload.m_component = component;
  const int uploaded = upload.UpFile(file, reply, 0, nullptr);
  DeleteIfThere(file);
  return uploaded;
}

/*
 * Holds one decoded picture and paints it into a DC at a set opacity. SetImageFile checks the
 * path, decodes the file and keeps the settings; Draw then asks TargetRect for the destination and
 * stretches the whole bitmap into it. Drawing changes no state, so one loaded picture serves
 * repeated paints at different target sizes.
 */
#include "drawcore/output/CKvImageBackGround.h"

#include <algorithm>

#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/GdiplusGraphics.h"
#include "platform/win/FileApi.h"

bool CKvImageBackGround::IsPictureType(const CString& path) {
  // ReverseFind gives -1 when nothing is found, so a bare name without a dot fails the test below.
  // A dot in a folder name, as in "a.b/c", lies before the slash and is not taken for an
  // extension.
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  const int dot = path.ReverseFind(_T('.'));
  if (dot <= slash) return false;
  CString extension = path.Mid(dot + 1);
  extension.MakeLower();
  return extension == _T("bmp") || extension == _T("jpg") || extension == _T("jpeg") ||
         extension == _T("png");
}

bool CKvImageBackGround::SetImageFile(const CPoint& offset, const CString& path, int opacity,
                                      int positionMode) {
  m_opacity = std::clamp(opacity, 0, 100);
  m_positionMode = positionMode;
  // Here only the opacity and position mode have changed; the offset keeps its old value.
  if (path.IsEmpty()) return HasImage();
  // Addresses are fetched by the caller; reading one here would bypass that.
  if (path.Find(_T("://")) >= 0) return false;
  // From here on the old picture is gone, so each later failure leaves none held. The refusal of
  // an address above still keeps it.
  m_image.reset();
  if (KvSystemEventManager::IsSuddenExitApping()) return false;
  if (KvSystemEventManager::IsSystemDestroying()) return false;
  m_offset = offset;
  if (!IsPictureType(path) || !PathFileExists(path.GetString())) return false;
  auto image = std::make_unique<Gdiplus::Bitmap>(CStringW(path).GetString());
  // The GDI+ constructor reports failure only through the status. Zero sizes are refused because
  // TargetRect divides by both.
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
    return false;
  m_image = std::move(image);
  return true;
}

CRect CKvImageBackGround::TargetRect(int width, int height) const {
  if (m_image == nullptr) return CRect();
  const int imageWidth = static_cast<int>(m_image->GetWidth());
  const int imageHeight = static_cast<int>(m_image->GetHeight());
  if (m_positionMode == 0)
    return CRect(m_offset.x, m_offset.y, m_offset.x + imageWidth, m_offset.y + imageHeight);
  // Wide products: a large picture in a large target must not overflow.
  int fittedWidth = width;
  // Fits to the width first, then to the height if that is too tall. A 400x200 picture in a
  // 300x100 target gives height 150, so it becomes 200x100.
  int fittedHeight = static_cast<int>(static_cast<long long>(imageHeight) * width / imageWidth);
  if (fittedHeight > height) {
    fittedWidth = static_cast<int>(static_cast<long long>(imageWidth) * height / imageHeight);
    fittedHeight = height;
  }
  // In the fitted mode the offset is an inset on both sides, and the test leaves at least one
  // pixel each way. With offset (10, 5) the 200x100 fit in 300x100 runs from (60, 5) to (240, 95).
  if (fittedWidth >= 2 * m_offset.x + 1 && fittedHeight >= 2 * m_offset.y + 1) {
    const int left = (width - fittedWidth) / 2 + m_offset.x;
    const int top = (height - fittedHeight) / 2 + m_offset.y;
    return CRect(left, top, left + fittedWidth - 2 * m_offset.x,
                 top + fittedHeight - 2 * m_offset.y);
  }
  return CRect(0, 0, fittedWidth, fittedHeight);
}

bool CKvImageBackGround::Draw(CDC* dc, int width, int height) const {
  if (m_image == nullptr || dc == nullptr || width < 1 || height < 1) return false;
  Gdiplus::ColorMatrix matrix{};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
  // The matrix is the identity except for alpha, so colours stay and opacity 50 halves the alpha
  // of each pixel.
  matrix.m[3][3] = static_cast<Gdiplus::REAL>(m_opacity) / 100.0f;
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault,
                            Gdiplus::ColorAdjustTypeBitmap);
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  const CRect target = TargetRect(width, height);
  const Gdiplus::Rect dest(target.left, target.top, target.Width(), target.Height());
  graphics.DrawImage(m_image.get(), dest, 0, 0, static_cast<INT>(m_image->GetWidth()),
                     static_cast<INT>(m_image->GetHeight()), Gdiplus::UnitPixel, &attributes);
  return true;
}

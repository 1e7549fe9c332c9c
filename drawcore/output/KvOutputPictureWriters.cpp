/*
 * Writes a document's layout to a picture file, or draws a window of the drawing into a device
 * context. Both file writers go through WriteLayout and differ only in whether the path's
 * extension is allowed to choose the format. DrawToDc renders into an off-screen bitmap and copies
 * it over only after the drawing succeeded, so a failed drawing leaves the target untouched.
 */
#include "drawcore/output/KvOutputPictureWriters.h"

#include <algorithm>
#include <utility>

#include "base/core/KvNumeric.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/output/CDwg2BmpOpt.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CDC.h"

namespace {

int WriteLayout(KvDocArx* document, const CString& path, int width, int height,
                const COLORREF* background, bool byExtension) {
  if (document == nullptr) return 0;
  CDwg2BmpOpt render(document->GetDatabase(), path, byExtension);
  return render.DrawExtentsToBitmap(document, width, height, background) ? 1 : 0;
}

}  // namespace

KvOutputPictureWriters& KvOutputPictureWriters::Get() {
  static KvOutputPictureWriters writers;
  return writers;
}

int KvOutputPictureWriters::WriteJpg(KvDocArx* document, const CString& path, int width, int height,
                                     const COLORREF* background) {
  return WriteLayout(document, path, width, height, background, true);
}

int KvOutputPictureWriters::WriteBmp(KvDocArx* document, const CString& path, int width, int height,
                                     const COLORREF* background) {
  return WriteLayout(document, path, width, height, background, false);
}

bool KvOutputPictureWriters::DrawToDc(KvDocArx* document, CDC* dc, int x, int y, int width,
                                      int height, const QyGePoint2d& lowerLeft,
                                      const QyGePoint2d& upperRight, COLORREF background) {
  double x1 = lowerLeft.x, x2 = upperRight.x, y1 = lowerLeft.y, y2 = upperRight.y;
  // The corners may come in either order: x from 10 to 4 becomes 4 to 10, so the spans tested
  // below are not negative.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (document == nullptr || dc == nullptr || width <= 0 || height <= 0 ||
      KvT::IsZero(x2 - x1, KvBase::kDblEpsilon) || KvT::IsZero(y2 - y1, KvBase::kDblEpsilon))
    return false;
  void* display = document->DisplayHandle();
  if (display == nullptr) return false;
  CDC memory;
  CBitmap bitmap;
  // The bitmap is made compatible with the target dc, because a new memory DC holds a monochrome
  // bitmap and one made to match it would be monochrome too.
  if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height))
    return false;
  CBitmap* old = memory.SelectObject(&bitmap);
  const uint32_t ground = background;
  const bool drawn = KvDisplay::CoustomViewParamForDisplay(
      display, width, height, x1, y1, x2, y2, &memory, &ground, true, true, nullptr, nullptr);
  if (drawn) dc->BitBlt(x, y, width, height, &memory, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory DC, in reverse order of declaration, and GDI does
  // not delete a bitmap that is still selected.
  if (old != nullptr) memory.SelectObject(old);
  return drawn;
}

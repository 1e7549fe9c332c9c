// The parts of a device context that printing needs: handles, the document and page calls a
// memory DC refuses, point fonts and clip regions.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/ui/CRgn.h"

namespace {

// The function-local statics here are built on first use, so a device context made during static
// initialisation still finds them ready.
std::mutex& HandleLock() {
  static std::mutex lock;
  return lock;
}
std::map<HDC, CDC*>& Handles() {
  static std::map<HDC, CDC*> handles;
  return handles;
}
// Handles are numbers from a rising counter, not addresses; the first given out is 0x5010. Change
// it only while holding HandleLock.
uintptr_t& LastHandle() {
  static uintptr_t last = 0x5000;
  return last;
}

// a * b / c rounded to the nearest, as the system's MulDiv.
int MulDivRounded(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is formed in double, so it cannot overflow int. For example 120 * 96 / 720 gives
  // 16, and 100 * 96 / 720 gives 13.
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Whether the region is one rectangle along the axes, and that rectangle within the picture.
bool ClipIsRectangle(const std::vector<std::vector<POINT>>& polygons, int width, int height,
                     RECT* box) {
  if (polygons.size() != 1 || polygons[0].size() != 4) return false;
  const std::vector<POINT>& p = polygons[0];
  // The four corners may start along a horizontal or a vertical edge, so both orders are tested.
  // In either case p[0] and p[2] are opposite corners, which is all the box needs.
  const bool alongX = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool alongY = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!alongX && !alongY) return false;
  // ApplyClip turns the box into buffer offsets, so the clamp keeps those inside the picture. A
  // rectangle wholly off the picture collapses to an empty box, and every pixel then counts as
  // outside.
  const auto clamp = [](LONG v, int high) { return std::max<LONG>(0, std::min<LONG>(v, high)); };
  box->left = clamp(std::min(p[0].x, p[2].x), width);
  box->right = clamp(std::max(p[0].x, p[2].x), width);
  box->top = clamp(std::min(p[0].y, p[2].y), height);
  box->bottom = clamp(std::max(p[0].y, p[2].y), height);
  return true;
}

}  // namespace

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
  if (m_created) return FALSE;
  LOGFONT font{};
  const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // The size is in tenths of a point, 720 to the inch: 120 at 96 dots per inch gives -16. A
  // negative height asks for character height instead of cell height.
  font.lfHeight = -std::abs(MulDivRounded(pointSize, dpi, 720));
  font.lfWeight = 400;
  if (faceName != nullptr) {
    size_t i = 0;
    // The name is cut at LF_FACESIZE - 1 characters to leave room for the terminator.
    for (; i + 1 < LF_FACESIZE && faceName[i] != 0; ++i) font.lfFaceName[i] = faceName[i];
    font.lfFaceName[i] = 0;
  }
  return CreateFontIndirect(&font);
}

CDC* CDC::FromHandle(HDC dc) {
  if (dc == nullptr) return nullptr;
  // The lock covers the lookup only. The caller must see that the device context outlives its use
  // of the returned pointer.
  std::lock_guard<std::mutex> hold(HandleLock());
  const auto found = Handles().find(dc);
  return found == Handles().end() ? nullptr : found->second;
}

HDC CDC::MakeHandle() {
  std::lock_guard<std::mutex> hold(HandleLock());
  LastHandle() += 0x10;
  HDC handle = reinterpret_cast<HDC>(LastHandle());
  Handles()[handle] = this;
  return handle;
}

void CDC::ForgetHandle(HDC dc) {
  std::lock_guard<std::mutex> hold(HandleLock());
  Handles().erase(dc);
}

// SP_ERROR is negative, so a caller that tests for a result of zero or less stops before it draws
// a page.
int CDC::StartDoc(const DOCINFOW*) { return SP_ERROR; }
int CDC::StartPage() { return SP_ERROR; }
int CDC::EndPage() { return SP_ERROR; }
int CDC::EndDoc() { return SP_ERROR; }
int CDC::AbortDoc() { return SP_ERROR; }
int CDC::SetAbortProc(ABORTPROC) { return SP_ERROR; }

int CDC::SelectClipRgn(const CRgn* region) {
  if (m_bitmap == nullptr || m_bitmap->m_surface == nullptr) return 0;
  // The old clip must be settled while its polygons and kept pixels still exist: this puts back
  // whatever was drawn outside it. Clearing them first would leave those pixels in the picture.
  if (m_clipped) ApplyClip(false);
  m_clipped = false;
  m_clipPolygons.clear();
  m_clipKept.clear();
  m_clipKept.shrink_to_fit();
  if (region == nullptr) return NULLREGION;
  m_clipPolygons = region->Polygons();
  m_clipped = true;
  // With nothing kept yet, this call restores nothing and only takes the first copy of the pixels.
  ApplyClip(true);
  return region->IsEmpty() ? NULLREGION
                           : (m_clipPolygons.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

// The clip works by repair: drawing goes everywhere, and this method then puts the kept pixels
// back outside the region. With again set it takes a new copy so the clip goes on; otherwise it
// drops the copy.
void CDC::ApplyClip(bool again) {
  if (!m_clipped || m_bitmap == nullptr || m_bitmap->m_surface == nullptr) return;
  cairo_surface_t* surface = m_bitmap->m_surface;
  // Cairo needs a flush before its pixels are touched directly and a mark_dirty after they are
  // written, or it may work from stale contents.
  cairo_surface_flush(surface);
  const int width = m_bitmap->m_width, height = m_bitmap->m_height;
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* words = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  const size_t count = static_cast<size_t>(stride) * height;
  RECT box{};
  if (ClipIsRectangle(m_clipPolygons, width, height, &box)) {
    // A rectangle (the usual clip of a printed page) keeps only the strips around it.
    const auto spans = [&](auto&& visit) {
      // Each pass visits the strips in the same order, so the packed copy needs no positions. For
      // a 100 by 50 picture and a box from (10,5) to (90,45), it holds 10 * 100 + 40 * 20 = 1800
      // words instead of 5000.
      for (int y = 0; y < height; ++y) {
        if (y < box.top || y >= box.bottom) {
          visit(y, 0, width);
          continue;
        }
        if (box.left > 0) visit(y, 0, static_cast<int>(box.left));
        if (box.right < width) visit(y, static_cast<int>(box.right), width);
      }
    };
    size_t outside = 0;
    spans([&](int, int x0, int x1) { outside += static_cast<size_t>(x1 - x0); });
    // A matching size shows that a copy was taken for this clip; right after SelectClipRgn it is
    // empty and the restore is skipped.
    if (m_clipKept.size() == outside && outside > 0) {
      size_t at = 0;
      spans([&](int y, int x0, int x1) {
        std::memcpy(words + static_cast<size_t>(y) * stride + x0, m_clipKept.data() + at,
                    static_cast<size_t>(x1 - x0) * 4);
        at += static_cast<size_t>(x1 - x0);
      });
      cairo_surface_mark_dirty(surface);
    }
    m_clipKept.clear();
    if (again) {
      m_clipKept.reserve(outside);
      spans([&](int y, int x0, int x1) {
        const uint32_t* row = words + static_cast<size_t>(y) * stride;
        m_clipKept.insert(m_clipKept.end(), row + x0, row + x1);
      });
    }
    return;
  }
  if (m_clipKept.size() == count) {
    // The inside of the region as a mask: what was drawn there stays.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(mask);
    // Without antialiasing a mask byte is either 0 or 255, so the test against 128 below has no
    // half-covered edge pixels to decide.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const auto& polygon : m_clipPolygons) {
      if (polygon.size() < 3) continue;
      cairo_move_to(cr, polygon[0].x, polygon[0].y);
      for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].x, polygon[i].y);
      cairo_close_path(cr);
      // Each polygon is filled by itself, so overlapping polygons add up. The even-odd rule
      // applies only where one polygon crosses itself.
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const unsigned char* inside = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < height; ++y) {
      const unsigned char* row = inside + static_cast<size_t>(y) * maskStride;
      uint32_t* pixels = words + static_cast<size_t>(y) * stride;
      const uint32_t* kept = m_clipKept.data() + static_cast<size_t>(y) * stride;
      for (int x = 0; x < width; ++x)
        if (row[x] < 128) pixels[x] = kept[x];
    }
    cairo_surface_destroy(mask);
    cairo_surface_mark_dirty(surface);
  }
  if (again)
    m_clipKept.assign(words, words + count);
  else
    m_clipKept.clear();
}

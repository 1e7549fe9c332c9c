/*
 * Finds each pixel row of a cairo-backed bitmap in place. The constructor keeps the surface's
 * memory, stride and size, PremultipliedRow turns a row number into a pointer, and Row adds the
 * conversion where a row needs it.
 */
#include "platform/ui/CBitmapRows.h"

#include <cairo.h>

#include "platform/ui/CDC.h"

CBitmapRows::CBitmapRows(const CBitmap& bitmap) {
  cairo_surface_t* surface = bitmap.CairoSurface();
  if (surface == nullptr) return;
  // Drawing still pending on the surface lands in its memory first.
  cairo_surface_flush(surface);
  m_data = cairo_image_surface_get_data(surface);
  m_stride = cairo_image_surface_get_stride(surface);
  if (m_data == nullptr) return;
  // The smaller size keeps reads inside the surface. After an early return both sizes stay 0.
  m_width = std::min(bitmap.Width(), cairo_image_surface_get_width(surface));
  m_height = std::min(bitmap.Height(), cairo_image_surface_get_height(surface));
}

const uint32_t* CBitmapRows::PremultipliedRow(int y) const {
  if (m_data == nullptr || y < 0 || y >= m_height) return nullptr;
  // The stride counts bytes, so it is applied before the cast.
  return reinterpret_cast<const uint32_t*>(m_data + static_cast<size_t>(y) * m_stride);
}

const uint32_t* CBitmapRows::Row(int y) {
  const uint32_t* row = PremultipliedRow(y);
  if (row == nullptr) return nullptr;
  const uint32_t* end = row + m_width;
  const bool opaque = std::all_of(row, end, [](uint32_t p) { return (p >> 24) == 255; });
  if (opaque) return row;
  m_row.resize(static_cast<size_t>(m_width));
  std::transform(row, end, m_row.begin(), &CBitmapRows::Straight);
  return m_row.data();
}

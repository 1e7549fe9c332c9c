#include "cadshell/batch/CKvPdfBatch.h"

#include <cmath>

namespace {
CKvPdfBatch* g_batch = nullptr;
}  // namespace

CKvPdfBatch& CKvPdfBatch::Instance() {
  if (!g_batch) g_batch = new CKvPdfBatch;
  return *g_batch;
}

void CKvPdfBatch::Free() {
  delete g_batch;
  g_batch = nullptr;
}

CKvPdfBatch::Sizes CKvPdfBatch::FitSizes(int height, int width, bool fit, bool haveBound,
                                         double xExtent, double yExtent) {
  Sizes sizes{height, width};
  const double dx = std::fabs(xExtent);
  const double dy = std::fabs(yExtent);
  if (!fit || !haveBound || dx <= 1.0 || dy <= 1.0) return sizes;
  const int w = static_cast<int>(height * dy / dx);
  if (w > 10)
    sizes.width = w;
  else
    sizes.height = w;
  return sizes;
}

#include "drawcore/commands/CMagnifyingGlassClientDialog.h"

#include <algorithm>
#include <cmath>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvCursorDrawManager.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

CMagnifyingGlassClientDialog::CMagnifyingGlassClientDialog(KvDocArx* document, double factor)
    : CDialog(IDD_MAGNIFYINGGLASS_CLIENT_DIALOG, nullptr), m_document(document), m_factor(factor) {
  if (!ClampFactor(m_factor)) m_factor = 5.0;
}

bool CMagnifyingGlassClientDialog::ClampFactor(double& factor) {
  if (std::isnan(factor)) return false;
  factor = std::clamp(factor, 1.0, 12.0);
  return true;
}

void CMagnifyingGlassClientDialog::MagnifiedCorners(const KvViewData& view,
                                                    const QyGePoint2d& cursor, int width,
                                                    int height, double factor, QyGePoint2d& corner1,
                                                    QyGePoint2d& corner2) {
  // The cursor in the main view's pixels, which count y downward.
  const QyGePoint2d v = view.DToV(cursor);
  const double vx = v.x, vy = view.GetVylong() - v.y;
  const double dx = width / (2.0 * factor), dy = height / (2.0 * factor);
  // The window's lower-left and upper-right corners in the view's own frame, as the kernel
  // takes them: pixels count y downward, so the lower corner has the larger pixel y.
  corner1 = QyGePoint2d(KvViewDataServices::VxToDx(view, vx - dx, vy + dy),
                        KvViewDataServices::VyToDy(view, vx - dx, vy + dy));
  corner2 = QyGePoint2d(KvViewDataServices::VxToDx(view, vx + dx, vy - dy),
                        KvViewDataServices::VyToDy(view, vx + dx, vy - dy));
}

bool CMagnifyingGlassClientDialog::Paint(CDC* dc) {
  if (Kv::ActiveDoc() == nullptr || m_document == nullptr) return false;
  void* display = m_document->DisplayHandle();
  const KvViewData* view = m_document->ViewData();
  QyGePoint3d cursor;
  if (display == nullptr || view == nullptr ||
      !KvCursorDrawManager::GetCursorPosDocCoord(display, cursor))
    return false;
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  QyGePoint2d corner1, corner2;
  MagnifiedCorners(*view, QyGePoint2d(cursor.x, cursor.y), width, height, m_factor, corner1,
                   corner2);
  // This kernel fills the picture only with a ground it is given: the view's.
  const uint32_t ground = KvDisplay::GetBkColor(display);
  return KvDisplay::CoustomViewParamForDisplay(display, width, height, corner1.x, corner1.y,
                                               corner2.x, corner2.y, dc, &ground, true, true,
                                               nullptr, nullptr);
}

LRESULT CMagnifyingGlassClientDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return TRUE;
  if (message == WM_PAINT) {
    {
      CPaintDC dc(this);
      Paint(&dc);
    }
    // The default marks the window painted.
    return CDialog::WindowProc(message, wParam, lParam);
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

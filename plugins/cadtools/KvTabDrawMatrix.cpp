#include "plugins/cadtools/KvTabDrawMatrix.h"

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"

KvTabDrawMatrix::KvTabDrawMatrix(COcxDlg* control) : KvTabDraw(control) {}

void KvTabDrawMatrix::Draw(CDC* dc) {
  if (dc == nullptr || m_shown == 0 || !PanelShownFor(GetOcxHandle())) return;
  const Corners corners = m_useStored ? m_corners : entityCorners();
  CPen cyan(PS_SOLID, 1, RGB(0, 255, 255));
  CPen* old = dc->SelectObject(&cyan);
  CPoint pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = KvDraw::DocToViewCoord(GetOcxHandle(), corners[i]);
  // Upper left, lower left, lower right, upper right and back.
  dc->MoveTo(pixels[0].x, pixels[0].y);
  dc->LineTo(pixels[1].x, pixels[1].y);
  dc->LineTo(pixels[3].x, pixels[3].y);
  dc->LineTo(pixels[2].x, pixels[2].y);
  dc->LineTo(pixels[0].x, pixels[0].y);
  dc->SelectObject(old);
}

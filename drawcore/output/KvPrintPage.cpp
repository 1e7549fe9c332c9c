/*
 * Works out a page's geometry from the print job: the far corner of the window in the drawing, the
 * clip rectangle in pixels and the matrix from drawing to paper. Margins are divided by 100 to
 * give millimetres, while paper sizes are used as millimetres directly.
 */
#include "drawcore/output/KvPrintPage.h"

#include "geometry/api/QyGeVector2d.h"

namespace KvPrintPage {

QyGePoint2d FarCorner(const stuPrintJob& job) {
  // With origin (10, 20), scale 2 and a printable area of 100 by 50 this is (210, 120), before the
  // turn about the origin.
  const QyGePoint2d corner(job.origin.x + job.scale * job.PrintableWidth(),
                           job.origin.y + job.scale * job.PrintableHeight());
  return QyGeMatrix2d::rotation(job.angle, job.origin) * corner;
}

RECT ClipRect(const stuPrintJob& job, double pixelsPerMm) {
  RECT clip;
  // A margin of 500 at 10 pixels a millimetre gives 500 / 100 * 10 = 50; the casts drop fractions.
  clip.left = static_cast<LONG>(job.margins.left / 100 * pixelsPerMm);
  clip.top = static_cast<LONG>(job.margins.top / 100 * pixelsPerMm);
  clip.right =
      static_cast<LONG>(pixelsPerMm * job.paperWidth - job.margins.right / 100 * pixelsPerMm);
  clip.bottom =
      static_cast<LONG>(pixelsPerMm * job.paperHeight - job.margins.bottom / 100 * pixelsPerMm);
  return clip;
}

QyGeMatrix2d DrawingToPaper(const stuPrintJob& job, double pixelsPerMm) {
  const QyGeVector2d corner(job.margins.left / 100 * pixelsPerMm,
                            job.margins.bottom / 100 * pixelsPerMm);
  // Applied from right to left: the job's origin moves to zero, then comes the scaling, the turn
  // back by the angle and the shift by the margins. The origin thus lands on the margin corner.
  return QyGeMatrix2d::translation(corner) * QyGeMatrix2d::rotation(-job.angle) *
         QyGeMatrix2d::scaling(pixelsPerMm / job.scale) *
         QyGeMatrix2d::translation(QyGePoint2d::kOrigin - job.origin);
}

CString JobName(const CString& buildName, const CString& fileName, const wchar_t* given) {
  if (given != nullptr && *given != 0) return CString(given);
  CString name;
  if (!fileName.IsEmpty())
    name.Format(_T("%s-打印,文档名：%s"), buildName.GetString(), fileName.GetString());
  else
    name.Format(_T("%s-打印"), buildName.GetString());
  return name;
}

}  // namespace KvPrintPage

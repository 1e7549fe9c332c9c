#pragma once
// The signature being written, shown over the view: the stroke in the signature's pen and the
// pen's picture under the pen's position. Each new point shows at once; the whole stroke is
// painted again with every display update.
#include <memory>
#include <vector>

#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"
#include "platform/ui/GdiTypes.h"

namespace Gdiplus {
class Image;
}

namespace extools {

class CSignNameDynamicDraw : public CKvDrawDynamicDrawObject {
 public:
  // The pen's picture is read from the file; without one (a missing or unreadable file) only
  // the strokes show.
  CSignNameDynamicDraw(COcxDlg* control, double penWidth, const QyGePoint3d& currentPoint,
                       const CString& penImageFile);
  ~CSignNameDynamicDraw() override;
  void Draw(CDC* dc) override;
  // The point becomes the pen's position and joins the stroke, whose newest segments (four at
  // most) are drawn on the view straight away.
  void addPoint(const QyGePoint3d& point);

  // The database's current colour as 0x00BBGGRR, turned white on a black view when it is black
  // and black on a white view when it is white, so that the strokes always show.
  static COLORREF PenColour(COcxDlg* control);
  // The pen's width in whole pixels: 0 unless it is above 0.
  int PenPixels() const;
  bool HasPenImage() const { return m_penImage != nullptr; }

  std::vector<QyGePoint3d> m_points;
  double m_penWidth;
  std::unique_ptr<Gdiplus::Image> m_penImage;
  QyGePoint3d m_currentPoint;
};

// The pen's picture the signature shows: "pen.png" in the program's folder.
CString PenImageFile();

}  // namespace extools

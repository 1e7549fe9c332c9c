#pragma once
// The geometry of an aerial view: which area of the drawing the window shows (the drawing's
// extents with a margin, or a square of the document bounds when they do not fit), where that
// area's picture lies in the window, the maps between drawing and window pixels (turned with
// the view's twist), and the rectangle that marks the main view. Window pixels count y
// downward; the maps work with y upward and the turn-over is applied on the way in and out.
#include "drawcore/commands/KvViewAidBounds.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/GdiTypes.h"

// The main view as the rectangle follows it: its centre in drawing units, its size in pixels
// and the drawing units of one pixel.
struct KvDsMainView {
  QyGePoint2d centre;
  double widthPixels = 0.0;
  double heightPixels = 0.0;
  double unitsPerPixel = 0.0;
};

class KvDsViewerMapping {
 public:
  // The drawing's extents; absent when the drawing has none.
  struct Extents {
    bool found = false;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  };

  // The area shown: the extents widened by a thirtieth of their width on each side, boxed in
  // the view's orientation, when that box lies strictly inside the document bounds and is more
  // than 10 units each way; else a square of side width / sqrt(2) about the bounds' centre.
  // True when the extents were used.
  bool CalcDrawingArea(const KvViewAidBounds& bounds, double twist, const Extents& extents);
  // Fits the area's picture into the client rectangle and sets the maps and the rectangle;
  // false (and not valid) when there is no room or no area.
  bool CalcMapping(const RECT& client, const KvDsMainView& view);
  // The rectangle at the main view's place and size (no fit test).
  void FollowView(const KvDsMainView& view);
  // The rectangle at the client's centre with an eighth of its width and height.
  void CentreRectangle(const RECT& client);

  // Window pixel of a drawing point and back.
  QyGePoint2d ToWindow(const QyGePoint2d& drawing) const;
  QyGePoint2d ToDrawing(double x, double y) const;
  // Strictly inside the rectangle, while valid.
  bool Hit(POINT point) const;
  // A drag from a press at the point: the offset of the rectangle's centre from it.
  void BeginDrag(POINT point);
  // The rectangle's centre follows the mouse, held inside the client rectangle.
  void DragTo(POINT point, const RECT& client);
  // The main view's window a drag asks for: its centre and its size in drawing units.
  QyGePoint2d DraggedCentre() const;
  double DraggedWidth() const { return m_rectWidth / m_scale; }
  double DraggedHeight() const { return m_rectHeight / m_scale; }

  bool IsValid() const { return m_valid; }
  const QyGePoint2d& CornerA() const { return m_cornerA; }
  const QyGePoint2d& CornerB() const { return m_cornerB; }
  double AreaWidth() const { return m_areaWidth; }
  double AreaHeight() const { return m_areaHeight; }
  double Twist() const { return m_twist; }
  double Scale() const { return m_scale; }
  double PictureLeft() const { return m_pictureLeft; }
  double PictureTop() const { return m_pictureTop; }
  double PictureRight() const { return m_pictureRight; }
  double PictureBottom() const { return m_pictureBottom; }
  double RectCentreX() const { return m_rectCentreX; }
  double RectCentreY() const { return m_rectCentreY; }
  double RectWidth() const { return m_rectWidth; }
  double RectHeight() const { return m_rectHeight; }
  // The rectangle's closed outline as the window draws it.
  void Outline(POINT points[5]) const;

 private:
  QyGePoint2d m_cornerA{0.0, 0.0};
  QyGePoint2d m_cornerB{10.0, 10.0};
  double m_areaHeight = 10.0;
  double m_areaWidth = 10.0;
  double m_twist = 0.0;
  double m_pictureLeft = 0.0, m_pictureTop = 0.0, m_pictureRight = 1.0, m_pictureBottom = 1.0;
  double m_scale = 1.0;
  double m_rectCentreX = 5.0, m_rectCentreY = 5.0;
  double m_rectWidth = 2.0, m_rectHeight = 2.0;
  bool m_valid = false;
  QyGeMatrix2d m_toWindow;
  QyGeMatrix2d m_toDrawing;
  int m_clientHeight = 10;
  int m_dragX = 0, m_dragY = 0;
};

#pragma once
// The rubber band of the window selection as a dragged entity: the screen rectangle from the
// first corner to the cursor, dashed with a translucent green fill while it is a crossing (the
// cursor left of the first corner on the screen), solid with a translucent blue fill while it is
// a window. Never added to a database.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class CDC;
class IntelliSelectNewJig;
class KvDocBase;
namespace Gdiplus {
class TextureBrush;
}

class IntelliSelectNewEnt : public QyDbEntity {
 public:
  IntelliSelectNewEnt(const QyGePoint3d& first, KvDocBase* document)
      : firstCorner(first), secondCorner(first), document(document) {}
  ~IntelliSelectNewEnt() override = default;

  bool worldDraw(QyGiWorldDraw* draw) override;

  // Fills the box of an owner-drawn unit (centre and size in device pixels) with the tint its
  // record names, clipped to the device.
  static int PaintFill(CDC* dc, int x, int y, int width, int height, int, int, int,
                       Gdiplus::TextureBrush*, bool, bool, double, void* record);
  static bool FreeFill(void* record);

  QyGePoint3d firstCorner;
  QyGePoint3d secondCorner;
  IntelliSelectNewJig* jig = nullptr;
  // The view's twist in radians: the rectangle's sides run along the screen's axes.
  double twist = 0.0;
  KvDocBase* document;
};

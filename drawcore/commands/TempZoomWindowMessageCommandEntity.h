#pragma once
// The rubber band of the zoom window: the rectangle between its two corners (drawing
// coordinates), kept upright on the screen when the view is twisted. Never added to a
// database; it draws nothing until it knows its document.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint2d.h"

class KvDocBase;
class KvViewData;

class TempZoomWindowMessageCommandEntity : public QyDbEntity {
 public:
  TempZoomWindowMessageCommandEntity() = default;
  ~TempZoomWindowMessageCommandEntity() override = default;

  bool worldDraw(QyGiWorldDraw* draw) override;

  QyGePoint2d firstCorner;
  QyGePoint2d secondCorner;
  KvDocBase* document = nullptr;
};

namespace KvTempObjects {
// The other two corners of the rectangle with the opposite corners first and second whose
// sides run along the view's axes (in drawing coordinates): third shares first's height on
// the screen, fourth second's.
void ClacOrthViewRect(const KvViewData& view, const QyGePoint2d& first, const QyGePoint2d& second,
                      QyGePoint2d& third, QyGePoint2d& fourth);
}  // namespace KvTempObjects

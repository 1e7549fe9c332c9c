#pragma once
// What every dimension creator shares: the dimension block with its placement, the text
// placement and text, the style, the text layout, the elevation and the normal. Each kind
// adds its own defining points.
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbDimension.h"

class QyDbDimension;

class CreatorDimension : public EntityCreator {
 public:
  // Reading: the shared fields into the new CAD API dimension; the block and the style go
  // through the converter's maps (the null id when they hold none).
  void dimensionOd2Qy(const OdDbDimension* od, QyDbDimension* qy) const;
  // The normal, then the common read step.
  void endOd2Qy(const OdDbDimension* od, QyDbDimension* qy, QyDbBlockTableRecord* block);
  // Writing: the shared fields into the new kit dimension.
  void dimensionQy2Od(const QyDbDimension* qy, OdDbDimension* od) const;
  // The normal and the common write step; the dimension is then appended to the block record
  // (when the common step has not) and its id joins the converter's written dimensions. The
  // dimension variables go as the drawing has them, whatever fonts this machine has.
  void endQy2Od(const QyDbDimension* qy, OdDbDimension* od, OdDbBlockTableRecord* block);
};

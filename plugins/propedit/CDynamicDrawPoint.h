#pragma once
// The mark of a polyline's chosen vertex in the drawing: a red cross 14 pixels wide, drawn with
// a 2-pixel pen over the view on every display update while it is visible.
#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"

namespace KvPropEdit {

class CDynamicDrawPoint : public CKvDrawDynamicDrawObject {
 public:
  using CKvDrawDynamicDrawObject::CKvDrawDynamicDrawObject;
  void Draw(CDC* dc) override;

  QyGePoint3d point;
  bool visible = false;
};

}  // namespace KvPropEdit

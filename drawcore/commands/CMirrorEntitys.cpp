/*
 * Two coincident points fix no line, so Drawable turns them down.
 */
#include "drawcore/commands/CMirrorEntitys.h"

bool CMirrorEntitys::Drawable() const { return !CurrentPoint().isEqualTo(BasePoint()); }

bool CMirrorEntitys::Transform(QyDbEntity& copy) const {
  return copy.Mirror(CurrentPoint(), BasePoint()) == Qycore::eOk;
}

#pragma once
// The mirror command's preview: the copies mirrored about the line from the base point (the
// line's first point) to the current point (its second). Equal points draw only the band.
#include "drawcore/commands/KvDrawTransformPreview.h"

class CMirrorEntitys : public KvDrawTransformPreview {
 public:
  CMirrorEntitys(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& first)
      : KvDrawTransformPreview(ids, first) {}

 protected:
  bool Drawable() const override;
  // Drawn only when the copy mirrored.
  bool Transform(QyDbEntity& copy) const override;
};

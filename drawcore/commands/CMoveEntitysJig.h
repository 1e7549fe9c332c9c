#pragma once
// The drag of the move and copy commands and of the paste: each acquired point becomes the
// preview's current point. The jig owns its preview.
#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/CCMoveEntitys.h"

class CMoveEntitysJig : public QyEdJig {
 public:
  CMoveEntitysJig() = default;
  ~CMoveEntitysJig() override;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return m_preview; }

  // Takes the preview over; the one held before is deleted.
  void SetPreview(CCMoveEntitys* preview);
  CCMoveEntitys* Preview() const { return m_preview; }

  QyGePoint3d basePoint;

 private:
  CCMoveEntitys* m_preview = nullptr;
};

#pragma once
// The rotate command's drag: a typed or picked angle, or the cursor's direction from the base
// point, becomes the preview's rotation angle, measured from the reference direction.
#include <memory>

#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/CCRotationEntitys.h"

class CRotationEntitysJig : public QyEdJig {
 public:
  CRotationEntitysJig() = default;
  ~CRotationEntitysJig() override;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return m_preview.get(); }

  // Replaces (and deletes) the preview; the jig owns the new one.
  void SetPreview(CCRotationEntitys* preview) { m_preview.reset(preview); }
  CCRotationEntitys* Preview() const { return m_preview.get(); }

 private:
  std::unique_ptr<CCRotationEntitys> m_preview;
};

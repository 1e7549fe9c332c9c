#pragma once
// The scale command's drag: a typed factor, or the cursor's distance from the base point
// against the preview's reference size, becomes the preview's scale factor.
#include <memory>

#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/CScaleEntitys.h"

class CScaleEntitysJig : public QyEdJig {
 public:
  CScaleEntitysJig() = default;
  ~CScaleEntitysJig() override;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return m_preview.get(); }

  void SetPreview(CScaleEntitys* preview) { m_preview.reset(preview); }
  CScaleEntitys* Preview() const { return m_preview.get(); }

 private:
  std::unique_ptr<CScaleEntitys> m_preview;
};

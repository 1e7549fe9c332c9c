#pragma once
// The mirror command's drag: each acquired point becomes the second point of the mirror line.
#include <memory>

#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/CMirrorEntitys.h"

class CMirrorEntitysJig : public QyEdJig {
 public:
  CMirrorEntitysJig() = default;
  ~CMirrorEntitysJig() override;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return m_preview.get(); }

  void SetPreview(CMirrorEntitys* preview) { m_preview.reset(preview); }
  CMirrorEntitys* Preview() const { return m_preview.get(); }

 private:
  std::unique_ptr<CMirrorEntitys> m_preview;
};

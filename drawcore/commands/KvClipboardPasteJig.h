#pragma once
// The drag of a paste: each acquired point becomes the preview's current point.
#include <memory>

#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/KvClipboardPastePreview.h"

class KvClipboardPasteJig : public QyEdJig {
 public:
  explicit KvClipboardPasteJig(std::unique_ptr<KvClipboardPastePreview> preview)
      : m_preview(std::move(preview)) {}

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_preview.get(); }
  KvClipboardPastePreview& Preview() const { return *m_preview; }

 private:
  std::unique_ptr<KvClipboardPastePreview> m_preview;
};

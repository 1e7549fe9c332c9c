#pragma once
// The marker of the extended grip handle being dragged, drawn in red at its display position:
// the triangle of a corner, a box for every other handle, the rotation handles too.
#include "drawcore/commands/ExGripHandle.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class KvExGripEdittingFocusObject : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvExGripEdittingFocusObject)

 public:
  KvExGripEdittingFocusObject(void* displayHandle, const ExGripHandle& handle,
                              const ExGripCorners& corners)
      : KvTempDisplayObject(displayHandle), m_handle(handle), m_corners(corners) {}

  bool IsEqual(const KvTempDisplayObject*) const override { return false; }
  void Draw(CDC* dc) override;

 private:
  ExGripHandle m_handle;
  ExGripCorners m_corners;
};

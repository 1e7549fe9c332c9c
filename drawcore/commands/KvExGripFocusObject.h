#pragma once
// The highlight of the extended grip handle under the cursor, drawn in green at the handle's
// display position over the view; at most one, found and deleted by its class. It keeps the
// frame's corners as they were when it was made.
#include "drawcore/commands/ExGripHandle.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class KvExGripFocusObject : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvExGripFocusObject)

 public:
  KvExGripFocusObject(void* displayHandle, const ExGripHandle& handle, const ExGripCorners& corners)
      : KvTempDisplayObject(displayHandle), m_handle(handle), m_corners(corners) {}

  const ExGripHandle& Handle() const { return m_handle; }
  // The same handle kind.
  bool IsEqual(const KvTempDisplayObject* other) const override;
  // Nothing for a rotation handle, which shows nothing either.
  void Draw(CDC* dc) override;

 private:
  ExGripHandle m_handle;
  ExGripCorners m_corners;
};

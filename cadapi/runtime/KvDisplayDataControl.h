#pragma once
// The graphics bookkeeping every database object carries. The object implementation owns its
// control, tells it the flags of every write check and tells it when the object closes after
// the close work applies. This base keeps nothing and does nothing; the display code installs
// controls of its own for the objects it shows (entities).
#include <cstdint>

class KvDisplayDataControl {
 public:
  KvDisplayDataControl() = default;
  KvDisplayDataControl(const KvDisplayDataControl&) = delete;
  KvDisplayDataControl& operator=(const KvDisplayDataControl&) = delete;
  virtual ~KvDisplayDataControl() = default;

  // A write check passed with these flags: 0x2 the object's graphics change, 0x1 only its
  // properties (0x4 and 0x8 are the undo and no-mark bits).
  virtual void OnOpenForWrite(uint32_t /*flags*/) {}
  // The object closes; its open state is still the one it was opened in.
  virtual void OnClose() {}
};

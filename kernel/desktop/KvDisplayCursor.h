#pragma once
// The kernel's cursors. A special cursor is the shape the kernel shows at the cursor over one
// display (the cross-hair, the pick box, or none so that the window's cursor shows alone) for
// as long as the object lives; the shape shown before comes back when it goes, unless it was
// told not to restore. The kernel's cursor kinds are the window cursors it hands to a
// document's view.
#include "platform/ui/GdiTypes.h"

class KvSpecialCursor {
 public:
  // Shows the kind over the display until the object goes.
  KvSpecialCursor(void* display, int kind);
  // The display shows again what it showed before; a cursor shown after this one and still
  // living keeps showing.
  ~KvSpecialCursor();
  KvSpecialCursor(const KvSpecialCursor&) = delete;
  KvSpecialCursor& operator=(const KvSpecialCursor&) = delete;

  // The shape stays when the object goes (its owner has already shown the next one, or the
  // display is going away).
  void SetNoRestore() { m_restore = false; }
  void* Display() const { return m_display; }
  int Kind() const { return m_kind; }

  // The kind shown over a display; 0 when none was.
  static int GetKind(void* display);

 private:
  void* m_display;
  int m_kind;
  bool m_restore = true;
};

namespace KvT {
// The kernel's window cursor of a kind: 0 the arrow, 6 the hyperlink hand; null for a kind the
// kernel has no cursor for.
HCURSOR LoadKernelCursor(int kind);
// The kind of a kernel cursor: 0 for null (the arrow), -1 for a cursor the kernel did not make.
int KernelCursorKind(HCURSOR cursor);
}  // namespace KvT

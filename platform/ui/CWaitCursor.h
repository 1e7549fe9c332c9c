#pragma once
// The wait cursor of the thread for the life of a scope: the first one shows the wait cursor
// and the last one to end puts back the cursor that was shown before the first; those made
// while another lives keep the wait cursor up. Counted per thread, as the thread's cursor is.
#include "platform/ui/WinMessage.h"

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// How many wait cursors live on all threads together; read from any thread, so that a server in a
// test sees whether the transfer it answers runs under the wait cursor.
int UiWaitCursorsLiving();

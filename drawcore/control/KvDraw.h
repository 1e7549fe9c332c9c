#pragma once
// The exported static class through which the host program and the plug-ins reach the drawing
// control. Every member is static; an instance carries no data.
#include <cstdint>

#include "platform/win/CString.h"

struct EXCEPTION_POINTERS;

class KvDraw {
 public:
  virtual ~KvDraw();

  // Starts the drawing system once per process: the CAD API services only the control serves
  // (the active document, its model-space views and the undo's command-line echo) are installed
  // and required from then on, then the start-up runs (KvDrawStart). True, also on a second
  // call, which starts nothing again.
  static bool InitKvDraw();
  // Shuts the drawing system down; nothing when it is not started.
  static void UnInitKvDraw();
  // The kernel's exception filter's answer, unchanged: the filter of a host's structured
  // exception handler.
  static int32_t CallHandleExceptionFun(EXCEPTION_POINTERS* exception);
  // The start-up's module-list step: the modules the list file of the library folder names.
  static void LoadModuleListFile();

  // The message handling of the command-line edit windows (the shared record's
  // commandMessageModify): 0 or 1; any other value stores 0.
  static void SetCommandMessgaeModify(int modify);
};

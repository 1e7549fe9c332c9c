#pragma once
// The objects the program makes before its start-up, in their order: the application, the
// batch print's printer settings, the
// drawing system's event reactor (registered with the drawing control at once, which is valid
// before the drawing system starts) and the editor reactor (added to the editor during the
// start-up). They go in the reverse order: the system-event reactor unregisters itself.
#include "cadshell/CKvCADApp.h"
#include "cadshell/CSystemEventReactor.h"
#include "cadshell/KvCommandEditorReactor.h"
#include "cadshell/batch/CKvPrintData.h"

class KvCADProgram {
 public:
  KvCADProgram();
  KvCADProgram(const KvCADProgram&) = delete;
  KvCADProgram& operator=(const KvCADProgram&) = delete;

  CKvCADApp app;
  KvCADBatch::CKvPrintData printData;
  CSystemEventReactor systemEvents;
  KvCommandEditorReactor editorReactor;
};

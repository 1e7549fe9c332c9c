#pragma once
// The objects the program makes before its start-up, in their order: the application, the
// batch print's printer settings and its per-document settings (which listen to the document
// manager at once), the
// drawing system's event reactor (registered with the drawing control at once, which is valid
// before the drawing system starts) and the editor reactor (added to the editor during the
// start-up). They go in the reverse order: the system-event reactor unregisters itself.
#include "cadshell/CKvCADApp.h"
#include "cadshell/CSystemEventReactor.h"
#include "cadshell/KvCommandEditorReactor.h"
#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/NewBatchPrintDataContainer.h"

class KvCADProgram {
 public:
  KvCADProgram();
  KvCADProgram(const KvCADProgram&) = delete;
  KvCADProgram& operator=(const KvCADProgram&) = delete;

  CKvCADApp app;
  KvCADBatch::CKvPrintData printData;
  NewBatchPrintDataContainer batchPrintData;
  CSystemEventReactor systemEvents;
  KvCommandEditorReactor editorReactor;
};

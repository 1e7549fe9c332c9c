#pragma once
// The start-up and shut-down of the drawing system, once per process, on the host's
// user-interface thread (KvDraw::InitKvDraw and KvDraw::UnInitKvDraw). The steps that belong to
// the control's settings, language tables, callback objects and windows go through the control's
// services (KvDrawServices.h); a failure of any step is only reported to the debugger output and
// never stops the start-up.
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class KvDrawStart {
 public:
  // Starts everything once: true, also when it was started already (then nothing is done).
  static bool Init();
  // Takes it all down in reverse; nothing when not started.
  static void UnInit();
  // Between the first step of the start-up and the first step of the shut-down.
  static bool IsStarted();

  // Loads the modules the module-list file "QYCORE.RX" of the folder names, one row each in
  // file order (comment and empty rows skipped), each with the standard texts. A row is a bare
  // module name: one with a folder separator, a drive or ".." is refused (the failure text) and
  // nothing is looked for, and a name is looked for in that folder only. Nothing in server mode,
  // nor when the file is missing.
  static void LoadModuleListFile(const CString& folder);

 private:
  // Loads one module by name and writes the standard success or failure text.
  static bool LoadModuleByName(const CString& name);
  static void StartWindowServices();
  static void StartKernelAndApi();
  static void LoadFileModules();
  static void LoadAlwaysLoadedModules();
  static void RegisterCompareEntityClass();
  static void MakeResourcesManager();
  static void AddEditorReactors();
  static void RegisterGripReactors();
  static void AddCustomFunctions();
  static void SetTArchFolder();
  static void FreeGisLibrary();
};

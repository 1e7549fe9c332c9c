#include "drawcore/control/KvDraw.h"

#include "drawcore/analysis/KvCompareFlagClass.h"

#include "base/core/KvBaseDll.h"
#include "cadapi/runtime/KvServices.h"
#include "drawcore/control/KvControlActiveDocument.h"
#include "drawcore/control/KvControlCustomFunctions.h"
#include "drawcore/control/KvControlDisplaySwitches.h"
#include "drawcore/control/KvControlFilePreviews.h"
#include "drawcore/control/KvControlDrawingReads.h"
#include "drawcore/control/KvControlHostedControls.h"
#include "drawcore/control/KvControlLanguage.h"
#include "drawcore/control/KvControlModelSpaceView.h"
#include "drawcore/control/KvControlUndoEcho.h"
#include "drawcore/control/KvDrawCallbacks.h"
#include "drawcore/control/KvDrawControlHost.h"
#include "drawcore/control/KvDrawViewRecordClose.h"
#include "drawcore/control/KvIeRuningMessageProc.h"
#include "drawcore/commands/CKvDrawMessageCycleSafeProc.h"
#include "drawcore/control/IntelliFilterWinMsgForUpDispaly.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/commands/KvDrawGripReactors.h"
#include "drawcore/commands/KvSelectionGripSet.h"
#include "drawcore/commands/KvDrawResourcesStart.h"
#include "drawcore/control/KvDrawEditorReactors.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/core/KvDrawStart.h"
#include "drawcore/core/KvDrawStartSettings.h"
#include "drawcore/output/KvOutputImageInsertion.h"
#include "drawcore/output/KvOutputPictureWriters.h"
#include "drawcore/ui/KvLayerManagerService.h"
#include "drawcore/output/KvOutputViewOverlays.h"
#include "drawcore/output/KvPrintDialogs.h"
#include "drawcore/ui/KvDrawSetDialogService.h"
#include "drawcore/output/CKvTwinkleManagerDataContainer.h"
#include "kernel/desktop/KvKernelSettings.h"

KvDraw::~KvDraw() = default;

bool KvDraw::InitKvDraw() {
  if (KvDrawStart::IsStarted()) return true;
  KvServices::InstallRequired({.undoEcho = &KvControlUndoEcho::Get(),
                               .modelSpaceView = &KvControlModelSpaceView::Get(),
                               .activeDocument = &KvControlActiveDocument::Get()});
  // The control's own start-up services: the language tables, the settings table, the live
  // control windows and the callback objects of the kernel and the CAD API. A service the host
  // (or a test) installed before stays.
  KvDrawServices::InstallOverDefault({.controlHost = &KvDrawControlHost::Get(),
                                      .startSettings = &KvDrawStartSettings::Get(),
                                      .startLanguage = &KvControlLanguage::Get(),
                                      .startCallbacks = &KvDrawCallbacks::Get(),
                                      .compareEntity = &KvCompareFlagClass::Get(),
                                      .startResources = &KvDrawResourcesStart::Get(),
                                      .editorReactors = &KvDrawEditorReactors::Get(),
                                      .gripReactors = &KvDrawGripReactors::Get(),
                                      .customFunctions = &KvControlCustomFunctions::Get(),
                                      .filePreviews = &KvControlFilePreviews::Get(),
                                      .hostedControls = &KvControlHostedControls::Get(),
                                      .layerManager = &KvLayerManagerService::Get(),
                                      .pictureWriters = &KvOutputPictureWriters::Get(),
                                      .flash = &CKvTwinkleManagerDataContainer::Get(),
                                      .imageInsertion = &KvOutputImageInsertion::Get(),
                                      .drawingReads = &KvControlDrawingReads::Get(),
                                      .output = &KvPrintDialogs::Get(),
                                      .controlDisplay = &KvControlDisplaySwitches::Get(),
                                      .draftingSettings = &KvDrawSetDialogService::Get(),
                                      .viewOverlays = &KvOutputViewOverlays::Get()});
  // The control events made of the kernel's system events.
  CKvDrawSystemEventManager::ListenToKernel();
  // What a command's nested cycle fetches is held back while the command waits.
  CKvDrawMessageCycleSafeProc::Install();
  KvIeRuningMessageProc::Install();
  // The input handlers name the control of a document, and the filters hear display updates.
  KvDocumentControl::Install(
      [](KvDocBase* document) -> COcxDlg* {
        auto* own = dynamic_cast<COcxDoc*>(document);
        return own != nullptr ? own->GetOcxDlg() : nullptr;
      },
      [](COcxDlg* control) -> KvDocBase* {
        // A host may keep an object past the control it named: a released one has no document.
        return COcxDlgObjectAlloc::Get().Contains(control) ? control->GetDocument() : nullptr;
      });
  IntelliFilterWinMsgForUpDispaly::Install();
  // What the selection picks shows its grips, unless the host or a test put grips of its own.
  if (IKvSelectionGrips::Installed() == nullptr)
    IKvSelectionGrips::Install(&KvSelectionGripSet::Get());
  Kv::SetViewRecordCloseEvent(&KvDrawViewRecordClose::Get());
  return KvDrawStart::Init();
}

void KvDraw::UnInitKvDraw() { KvDrawStart::UnInit(); }

int32_t KvDraw::CallHandleExceptionFun(EXCEPTION_POINTERS* exception) {
  return Kv::CallHandleExceptionFun(exception);
}

void KvDraw::LoadModuleListFile() { KvDrawStart::LoadModuleListFile(Kv::GetDllPath()); }

int KvDraw::SetTheme(int theme) {
  KvDrawServices::BarKit().SetTheme(theme);
  return 0;
}

/*
 * Starts the drag zoom in one of two ways, chosen by whether a command is already running while
 * temporary message cycles are on. The nested way finishes inside ZoomR, while the other leaves a
 * heap-made tool with the document and returns.
 */
#include "drawcore/commands/KvDrawZoomR.h"

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvRealTimeZoomMsgCyc.h"
#include "drawcore/commands/TempRealTimeZoomMessageCommand.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvLanguage.h"

namespace KvDrawCommands {

void ZoomR() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  if (Kv::IsUseTmpMessageCycle() && document->IsRunningCommand()) {
    document->GetCmdFace()->AcutPrintfNoFormat(
        Kv::GetLanguageString("ID_ARX_ZoomR", L"按 Esc 或 Enter 键退出，或单击右键显示快捷菜单\n"));
    KvRealTimeZoomMsgCyc cycle(document);
    // Stays in scope until DoMessageCycle returns, and is destroyed before the cycle declared
    // above it. Pan passes its own view kind, 2, where this passes 1.
    CPushDisplayDataForQyDbAbstractViewTableRecord previous(
        document, document->GetAcitveViewportId(), 1, true);
    Kv::MessageCycleManager()->DoMessageCycle(&cycle);
    return;
  }
  CTempMessageCommand* command = new TempRealTimeZoomMessageCommand();
  // The manager owns the tool once it takes it; one it could not take is freed here.
  if (!KvDrawCommand::RunTempCommand(document, command)) {
    delete command;
    return;
  }
  document->GetCmdFace()->AcutPrintfNoFormat(
      Kv::GetLanguageString("ID_ARX_ESCEXIT", L"按 Esc 退出，或单击右键显示快捷菜单\n"));
}

}  // namespace KvDrawCommands

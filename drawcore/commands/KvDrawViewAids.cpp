/*
 * Both handlers create their tool first and pass it to one shared helper, which either gets the
 * active document to run it or frees it.
 */
#include "drawcore/commands/KvDrawViewAids.h"

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/TempDsViewerCommand.h"
#include "drawcore/commands/TempMagnifyingGlassCommand.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// Takes over the command: without an active document, or when RunTempCommand refuses it, it is
// deleted here and no prompt appears.
void RunViewAid(CTempMessageCommand* command) {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr || !KvDrawCommand::RunTempCommand(document, command)) {
    delete command;
    return;
  }
  document->GetCmdFace()->AcutPrintfNoFormat(
      Kv::GetLanguageString("ID_ARX_ESCEXIT", L"按 Esc 退出，或单击右键显示快捷菜单\n"));
}

}  // namespace

namespace KvDrawCommands {

void DsViewer() { RunViewAid(new TempDsViewerCommand()); }

void MagnifyingGlass() { RunViewAid(new TempMagnifyingGlassCommand()); }

}  // namespace KvDrawCommands

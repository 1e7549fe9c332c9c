#include "drawcore/commands/KvDrawWindowZoom.h"

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/TempZoomWindowMessageCommand.h"
#include "kernel/desktop/KvLanguage.h"

namespace KvDrawCommands {

void WindowZoom() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const resbuf* arguments = Kv::qyedGetArgs();
  CTempMessageCommand* command = nullptr;
  if (arguments != nullptr && arguments->restype == 5002)
    command = new TempZoomWindowMessageCommand(
        QyGePoint2d(arguments->resval.rpoint[0], arguments->resval.rpoint[1]));
  else
    command = new TempZoomWindowMessageCommand();
  // The manager owns the tool once it takes it; one it could not take is freed here.
  if (!KvDrawCommand::RunTempCommand(document, command)) {
    delete command;
    return;
  }
  document->GetCmdFace()->AcutPrintfNoFormat(
      Kv::GetLanguageString("ID_WindowZoom", L"\n 点取缩放区域:"));
  // The tool, not the callback's return, gives the command line back.
  document->GetCmdRunObject()->SetIsAutoRestoreCmdStatus(false);
}

}  // namespace KvDrawCommands

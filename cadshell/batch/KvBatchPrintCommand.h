#pragma once
// The batch print command: the printer settings are made ready (margins once per process, the
// default printer when none is held) and the batch print dialog is shown, or the user is told
// that the computer has no printer.
class CWnd;

namespace KvBatchPrintCommand {

// The batch print dialog, shown modally over the owner.
using DialogRunner = void (*)(CWnd* owner);
// The dialog the command shows; the batch print dialog installs itself here.
void SetDialogRunner(DialogRunner runner);

void Run(CWnd* owner);

}  // namespace KvBatchPrintCommand

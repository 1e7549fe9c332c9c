/*
 * Opens the aerial view's frame when the command begins, takes it down at the end and passes view
 * changes to the frame's client.
 */
#include "drawcore/commands/TempDsViewerCommand.h"

#include "drawcore/commands/CDsViewerClientDialog.h"
#include "drawcore/commands/CDsViewerDialog.h"

void TempDsViewerCommand::OnBeginCommand() {
  OpenFrame(std::make_unique<CDsViewerDialog>(Document()));
}

void TempDsViewerCommand::OnEndCommand(bool) { CloseFrame(); }

CDsViewerDialog* TempDsViewerCommand::Dialog() const {
  // The static cast holds because OnBeginCommand opens no other kind of frame.
  return static_cast<CDsViewerDialog*>(Frame());
}

void TempDsViewerCommand::OnViewChanged() {
  if (CDsViewerDialog* dialog = Dialog())
    if (CDsViewerClientDialog* view = dialog->View()) view->UpdateViewRect();
}

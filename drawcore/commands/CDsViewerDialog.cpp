/*
 * Builds the frame around an aerial view: the constructor makes the client dialog and hands its
 * ownership to the frame base class.
 */
#include "drawcore/commands/CDsViewerDialog.h"

#include "drawcore/commands/CDsViewerClientDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"

CDsViewerDialog::CDsViewerDialog(KvDocArx* document)
    : CKvViewAidFrame(IDD_DSVIEWER_DIALOG, std::make_unique<CDsViewerClientDialog>(document),
                      IDD_DSVIEWER_CLIENT_DIALOG, "IDD_DSVIEWER_DIALOG") {}

CDsViewerClientDialog* CDsViewerDialog::View() const {
  // The cast holds because the constructor gives the base a CDsViewerClientDialog.
  return static_cast<CDsViewerClientDialog*>(Client());
}

/*
 * Turns each command into a dialog object that lives on the stack for one modal run; the dialog's
 * result is dropped, so a caller learns nothing about how it was closed.
 */
#include "plugins/cadtools/cut/KvCutCommands.h"

#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/cut/CDWGBatchAddFlockDialog.h"
#include "plugins/cadtools/cut/CDWGCutDialog.h"
#include "plugins/cadtools/cut/CDWGToBMPDialog.h"
#include "plugins/cadtools/cut/CDWGToPDFDialog.h"
#include "plugins/cadtools/cut/CNewDwgToPdfDialog.h"
#include "plugins/cadtools/cut/DWGBatchToJpgDialog.h"
#include "plugins/cadtools/cut/DWGBatchToPdfDialog.h"
#include "plugins/cadtools/cut/KvResourceScope.h"

namespace cadtools {
namespace {

template <class Dialog>
void RunDialog() {
  // The dialog's constructor runs before the resource handle is pushed. Locals are destroyed in
  // reverse order, so the handle is popped again before the dialog object goes.
  Dialog dialog(KvDraw::GetKvDrawWnd(nullptr));
  const KvResourceScope resources;
  (void)dialog.DoModal();
}

}  // namespace

void ShowDwgToPdfDialog() { RunDialog<CDWGToPDFDialog>(); }
void ShowDwgToBmpDialog() { RunDialog<CDWGToBMPDialog>(); }
void ShowDwgCutDialog() { RunDialog<CDWGCutDialog>(); }
void ShowBatchToPdfDialog() { RunDialog<DWGBatchToPdfDialog>(); }
void ShowBatchToJpgDialog() { RunDialog<DWGBatchToJpgDialog>(); }
void ShowBatchEncryptDialog() { RunDialog<CDWGBatchAddFlockDialog>(); }

// The export dialog has no parent window.
void ShowPdfExportDialog() {
  CNewDwgToPdfDialog dialog(nullptr);
  const KvResourceScope resources;
  (void)dialog.DoModal();
}

}  // namespace cadtools

#pragma once
// The commands of the drawing cut and conversion dialogs: each runs its dialog modally over the
// current control's drawing window, with the plug-in's resources current.
namespace cadtools {

void ShowDwgToPdfDialog();
void ShowDwgToBmpDialog();
void ShowDwgCutDialog();
void ShowBatchToPdfDialog();
void ShowBatchToJpgDialog();
void ShowBatchEncryptDialog();
void ShowPdfExportDialog();

}  // namespace cadtools

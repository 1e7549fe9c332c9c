#pragma once
// The presenter's answer to the system's own dialogs for a person: the file dialog, the folder
// browser and the colour dialog run zenity's choosers (ZenityChooser.h) when zenity is on the
// path; a choice is made in the dialog as a person would make it there, and the dialog ends with
// OK, or with cancel when zenity was cancelled. Without zenity (or when it fails) the dialog is
// left to the person in its plain-look window.
class CDialog;

// A UiSystemDialogAnswer (CDialog.h): true when it ended the dialog.
bool UiZenityAnswerSystemDialog(CDialog& dialog);

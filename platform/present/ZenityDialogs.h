#pragma once
// The presenter's answer to the system's own dialogs for a person: the file dialog, the folder
// browser and the colour dialog run zenity's choosers (ZenityChooser.h) when zenity is on the
// path; a choice is made in the dialog as a person would make it there, and the dialog ends with
// OK, or with cancel when zenity was cancelled. Without zenity the file dialog is answered in a
// plain dialog with a path box (UiPathDialog.h); the other dialogs, and any when zenity fails,
// are left to the person in their plain-look windows.
class CDialog;

// A UiSystemDialogAnswer (CDialog.h): true when it ended the dialog.
bool UiZenityAnswerSystemDialog(CDialog& dialog);

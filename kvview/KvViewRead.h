#pragma once
// How the viewer reads its drawing into its control.
#include "platform/win/CString.h"

class COcxDlg;

// Reads the drawing file into the control through the control's read routine; false (with the
// reason in `error`) when it cannot be read.
bool KvViewReadDrawing(COcxDlg* control, const CString& path, CString& error);

#pragma once
// The program's own profile values that its drawing windows read: the folder of the last file
// dialog, the edit or browse mode of new drawing views and the view aids they show.
#include "platform/win/CString.h"

namespace KvCADProfile {

// The folder the file dialogs open in: the one last used, with its trailing separator.
CString OpenDir();
// Remembers the folder of the file (up to and with its last separator); nothing for a file
// without one.
void RememberOpenDir(const CString& file);

// 1 (the default) is edit mode, anything else browse mode.
bool IsEditMode();
// Whether the rulers (off by default) and the scale bar (on by default) are shown.
bool ShowRuler();
bool ShowScaleBar();

}  // namespace KvCADProfile

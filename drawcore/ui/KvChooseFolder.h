#pragma once
// The folder a person picks in the system's folder browser, shown over the main window with
// the title "Selectadirectory" and only file-system folders on offer.
#include "platform/win/CString.h"

// The chosen folder's path; empty when the browser was cancelled or the choice has no path.
CString KvChooseFolder();

#pragma once
// The kernel's switchable log for the layers above it: lines appended to one file while the log
// is on. It is off until the host switches it on, so that nothing is written unasked.
#include "platform/win/CString.h"

namespace Kv {

// Whether lines are written; off unless the host says so.
bool isEnableLogNew();
void EnableLogNew(bool on);
// The folder and file name of the log. An empty folder is the user's state folder (else the
// temporary folder), an empty name "KvDrawLog.txt"; the default until set.
void SetLogPathNew(const CString& folder, const CString& fileName);
// Makes the log's folder when it is missing, so that the first line finds it.
void InitLogNew();
// The log file as the next line goes to it ("/" separators); empty when there is no folder.
CString GetLogFileNew();
// Appends the text and a CR LF while the log is on (the bytes as given). A file that cannot be
// opened drops the line; the file is never replaced.
void WriteLogNew(const char* text);

}  // namespace Kv

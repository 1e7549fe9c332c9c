#pragma once
// The control's commands for support: the build and path information on the command line, the
// crash dump and log files of the temporary folder copied to a folder the user chooses so that
// they can be sent in, and the exception handler's test entry. The listings are shared with the
// static face.
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

namespace KvDrawDiagnosticCommands {

// The system's temporary folder as the system gives it (at most 260 characters); empty when
// there is none.
CString TempFolder();
// Appends the full paths of the crash dump files ("KvBug*.dmp") or the log files
// ("KvLog*.log") of the temporary folder, folders left out, in the order the search gives
// them; the log listing first prints the temporary folder and a line break on the command
// line. True when the list is not empty afterwards.
bool ListDumpFiles(CStringArray& files);
bool ListLogFiles(CStringArray& files);

void About();
void CopyDumpFiles();
void CopyLogFiles();
// Raises a test exception under the guard the handlers run in, which reports it on the
// debugger output.
void TestExceptionHandler();

}  // namespace KvDrawDiagnosticCommands

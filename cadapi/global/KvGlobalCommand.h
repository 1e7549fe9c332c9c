#pragma once
// Commands and custom functions talking to each other through lists: the arguments a running
// command was given, the result list it hands back, its name, and the classic result functions
// that the system keeps as no-ops. None of these copies a list; a list "taken" belongs to the
// caller, who frees it with Kv::qyutRelRb.
#include "cadapi/runtime/KvResbufNode.h"
#include "platform/win/CString.h"

namespace Kv {
// The arguments of the running command: those of a directly called command when there are
// any, else those it was queued with; null when neither.
resbuf* qyedGetArgs();
// The same list, taken from the command stack (a second call gives null).
resbuf* qyedGetReleaseArgs();
// The result list, left with the stack / taken from it.
resbuf* qyedGetRetArgs();
resbuf* qyedGetRetArgsNeedFree();
// Frees the result list held before and keeps this one (the stack owns it from now on).
void qyedSetRetArgs(resbuf* list);
// A copy of the running command's name; empty when none runs.
CString qyedGetCommandName();

// Results are handed back with qyedSetRetArgs; these do nothing and give 5100.
int qyedRetVoid();
int qyedRetNil();
int qyedRetT();
int qyedRetInt(int value);
int qyedRetReal(double value);
int qyedRetPoint(const double point[3]);
int qyedRetStr(const TCHAR* text);
int qyedRetName(const int32_t name[2], int type);
int qyedRetVal(const resbuf* value);
int qyedRetList(const resbuf* list);
int qyedRedraw(const int32_t name[2], int mode);
int qydbRegApp(const TCHAR* applicationName);
}  // namespace Kv

#pragma once
// The functions of the namespace Kv that the drawing control offers its host beside the static
// class KvDraw: the library record's switches, the FTP settings, user parameters, user timers
// and the hidden flag.
#include "platform/win/CString.h"

class COcxDlg;

namespace Kv {
// The library record's switches that the host reads.
bool IsShowToolBar();
bool IsDrawExGripFrame();
bool IsCorelDRAWMode();
bool IsEnableExGripPoint();
bool IsShowCommandWindow();
bool IsShowMenuBar();
bool IsShowStatusBar();
bool IsShowModleBar();
bool IsShowRulerWindow();
bool IsShowScrollWindow();
// The FTP server, user and port InitFtp set. The password stays with the transfers: an empty
// text comes back in its place.
void GetFtp(CString& server, CString& user, CString& password, int& port);
// A user parameter of the control's document: the key upper-cased; a key already there keeps
// its first value. Nothing without a control or for an empty key.
void AddUserParam(COcxDlg* control, const CString& key, const CString& value);
// The control window's plain user timer, (re)started at the period or stopped.
void StartUserTimer(COcxDlg* control, unsigned period);
void StopUserTimer(COcxDlg* control);
// The numbered user timers 1 to 999; any other number, or no control, gives false.
bool StartUserTimerEx(COcxDlg* control, unsigned period, unsigned id);
bool StopUserTimerEx(COcxDlg* control, unsigned id);

// Marks the control hidden by the host: a read then leaves its hidden window hidden.
void SetIsHideKvDraw(COcxDlg* control, bool hidden);
}  // namespace Kv

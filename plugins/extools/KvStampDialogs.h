#pragma once
// The two questions a stamp may need answered, each in the plug-in's modal dialog over the
// control's drawing window with the plug-in's resources current: the scale, starting at 1.0,
// and the password of a stamp drawing. False when the user does not answer with OK.
#include "platform/win/CString.h"

namespace extools {

bool AskStampScale(double& scale);
bool AskStampPassword(CString& password);

}  // namespace extools

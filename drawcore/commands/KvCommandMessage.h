#pragma once
// The message boxes of the commands' dialogs: the build name as the caption, an OK button.
#include "platform/win/CString.h"

class CWnd;

namespace KvCommandMessage {

// The owner may be null (a box without owner window).
int Show(const CString& text, CWnd* owner = nullptr);

}  // namespace KvCommandMessage

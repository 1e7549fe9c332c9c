#pragma once
// The key filter that panel-like dialogs share (the desk command window, the dock bar frame,
// the property panel, the print settings): Esc and Enter key-downs are swallowed so that they
// never close or cancel the panel; every other message gets the dialog's own handling.
#include "platform/ui/CDialog.h"

namespace KvDrawPanelKeys {

// For the dialog's PreTranslateMessage.
BOOL PreTranslateMessage(CDialog& dialog, MSG* msg);

}  // namespace KvDrawPanelKeys

#pragma once
// What every in-place editor of the grid sends its owner (the grid): WM_NOTIFY with the kit's
// display-info record, the item part holding text and parameter (mask 5), the row, the column,
// the text and the key that ended the edit.
#include "platform/ui/GridTypes.h"

LRESULT KvSendGridEditNotice(HWND editor, int code, int row, int col, const CString& text,
                             UINT lastKey);
// The window's text through WM_GETTEXT, so that a check combo answers its joined items.
CString KvWindowText(HWND window);

#include "drawcore/control/COcxDoc.h"

#include "drawcore/control/COcxDlg.h"

HWND COcxDoc::GetOcxWnd() const { return m_owner ? m_owner->GetSafeHwnd() : nullptr; }

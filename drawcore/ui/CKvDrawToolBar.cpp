#include "drawcore/ui/CKvDrawToolBar.h"

IMPLEMENT_DYNCREATE(CKvDrawToolBar, CXTPToolBar)

BOOL CKvDrawToolBar::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

#include "platform/ui/CXTPToolBar.h"

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)

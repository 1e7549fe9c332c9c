/*
 * Supplies the run-time class data for creating CMyKvMenuBar dynamically.
 */
#include "drawcore/ui/CMyKvMenuBar.h"

IMPLEMENT_DYNCREATE(CMyKvMenuBar, CXTPMenuBar)

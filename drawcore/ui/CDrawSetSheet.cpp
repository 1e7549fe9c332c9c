#include "drawcore/ui/CDrawSetSheet.h"

// Its caption is never shown: the sheet is a child of the dialog, whose title is the one seen.
CDrawSetSheet::CDrawSetSheet(CWnd* parent) : CPropertySheet(_T(""), parent, 0) {}

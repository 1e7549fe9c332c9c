#include "platform/ui/CGridCellNumeric.h"

IMPLEMENT_DYNCREATE(CGridCellNumeric, CGridCell)

CGridCellNumeric::CGridCellNumeric() { m_nFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE; }

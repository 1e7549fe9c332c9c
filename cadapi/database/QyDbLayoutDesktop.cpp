// The members of the layout that only the desktop family declares.
#include "cadapi/database/QyDbLayout.h"

const TCHAR* QyDbLayout::getLayoutConstName() const {
  assertReadEnabled();
  return m_layoutImp->getLayoutConstName();
}

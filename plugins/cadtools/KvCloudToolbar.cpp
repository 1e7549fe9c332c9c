#include "plugins/cadtools/KvCloudToolbar.h"

namespace cadtools {

KvCloudToolbar::KvCloudToolbar() {
  AddButton(_T("发送到手机查看"), _T("Kv_SendCloud"), _T("phone.png"));
}

void KvCloudToolbar::getDefaultParam(CRect& rect, XTPDockingPaneDirection& direction) const {
  (void)direction;
  rect.right = rect.left + 200;
}

CString KvCloudToolbar::paneName() const { return _T("云图"); }

bool KvCloudToolbar::isDefaultShow() const { return true; }

}  // namespace cadtools

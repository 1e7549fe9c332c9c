#include "plugins/cadtools/KvCADMarkToolbar.h"

namespace cadtools {

KvCADMarkToolbar::KvCADMarkToolbar() {
  AddButton(_T("云线"), _T("_Revcloud"), _T("could.png"));
  AddButton(_T("任意线"), _T("KvC_Pencil"), _T("pencil.png"));
  AddButton(_T("引出批注"), _T("Kv_Arrow"), _T("arrow.png"));
  AddButton(_T("坐标批注"), _T("Kv_CoorDinate"), _T("coordinate.png"));
  AddButton(_T("圆形批注"), _T("Kv_CircleMark"), _T("arcAnno.png"));
  AddButton(_T("矩形批注"), _T("Kv_MatrixMark"), _T("matrix.png"));
  AddButton(_T("显示/隐藏标注"), _T("Kv_HideAnno"), _T("eye.png"));
}

CString KvCADMarkToolbar::paneName() const { return _T("批注"); }

}  // namespace cadtools

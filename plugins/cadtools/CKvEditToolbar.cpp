#include "plugins/cadtools/CKvEditToolbar.h"

namespace cadtools {

CKvEditToolbar::CKvEditToolbar() {
  // The icon names are the files' own, misspellings included.
  AddButton(_T("删除"), _T("_Erase"), _T("kverase.png"));
  AddButton(_T("复制"), _T("_Copy"), _T("kvcopy.png"));
  AddButton(_T("移动"), _T("_Move"), _T("kvmove.png"));
  AddButton(_T("旋转"), _T("_Rotation"), _T("kvrotation.png"));
  AddButton(_T("缩放"), _T("_Scale"), _T("kvscale.png"));
  AddButton(_T("偏移"), _T("Kv_Offset"), _T("offset.png"));
  AddButton(_T("阵列"), _T("Kv_Array"), _T("array.png"));
  AddButton(_T("镜像"), _T("_Mirror"), _T("mirror.png"));
  AddButton(_T("离散曲线"), _T("_SampleCurve"), _T("sample.png"));
  AddButton(_T("导角"), _T("Kv_Chamfer"), _T("chamfer.png"));
  AddButton(_T("导圆角"), _T("Kv_Fillet"), _T("fillet.png"));
  AddButton(_T("剪切"), _T("Kv_Trim"), _T("rim.png"));
  AddButton(_T("延伸"), _T("Kv_Extend"), _T("extend.png"));
  AddButton(_T("分解"), _T("Kv_Explode"), _T("explode.png"));
  AddButton(_T("打断"), _T("Kv_Break"), _T("break.png"));
  AddButton(_T("合并"), _T("Kv_Join"), _T("jion.png"));
  AddButton(_T("前置"), _T("Kv_DrawOrderTopmost"), _T("topmoset.png"));
  AddButton(_T("后置"), _T("Kv_DrawOrderButtomost"), _T("buttomoset.png"));
  AddButton(_T("置于对象之上"), _T("Kv_DrawOrderTop"), _T("top.png"));
  AddButton(_T("置于对象之下"), _T("Kv_DrawOrderButtom"), _T("buttom.png"));
}

CString CKvEditToolbar::paneName() const { return _T("编辑"); }

}  // namespace cadtools

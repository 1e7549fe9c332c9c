#include "plugins/cadtools/CKvDrawToolbar.h"

namespace cadtools {

CKvDrawToolbar::CKvDrawToolbar() {
  // The icon names are the files' own, misspellings included.
  AddButton(_T("画直线"), _T("Kv_Line"), _T("line.png"));
  AddButton(_T("绘连续直线"), _T("Kv_Pline"), _T("pl.png"));
  AddButton(_T("绘正多边形"), _T("Kv_Polygon"), _T("polygon.png"));
  AddButton(_T("绘多边形"), _T("Kv_Polygon2"), _T("polygon2.png"));
  AddButton(_T("绘矩形框"), _T("Kv_Rectang"), _T("rectang.png"));
  AddButton(_T("绘圆弧"), _T("Kv_Arc"), _T("arc.png"));
  AddButton(_T("绘圆"), _T("Kv_Circle"), _T("circle.png"));
  AddButton(_T("绘样条线"), _T("_DrawSpline"), _T("spline.png"));
  AddButton(_T("绘椭圆"), _T("_DrawEllipse"), _T("ellipse.png"));
  AddButton(_T("绘椭圆弧"), _T("_DrawEllipseArc"), _T("ellipsearc.png"));
  AddButton(_T("绘点"), _T("_DrawPoint"), _T("point.png"));
  AddButton(_T("创建块"), _T("Kv_Block"), _T("ceateblock.png"));
  AddButton(_T("插入块"), _T("Kv_Insert"), _T("insert.png"));
  AddButton(_T("写文字"), _T("_DrawText"), _T("text.png"));
  AddButton(_T("插入图片"), _T("_InsertImage"), _T("image.png"));
  AddButton(_T("多行文本"), _T("KvPE_DrawMText"), _T("mtext.png"));
  AddButton(_T("绘填充"), _T("Kv_Hatch"), _T("hatch.png"));
}

CString CKvDrawToolbar::paneName() const { return _T("绘图"); }

}  // namespace cadtools

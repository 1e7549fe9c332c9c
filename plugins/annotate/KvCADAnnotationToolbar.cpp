/*
 * Fills the measuring tool bar in its constructor, with a label, a command name and an icon for
 * each button. The buttons are tied to their commands by name alone, so renaming a command means
 * changing its string here too.
 */
#include "plugins/annotate/KvCADAnnotationToolbar.h"

namespace annotate {

KvCADAnnotationToolbar::KvCADAnnotationToolbar() {
  // Each label runs the command it names, with the icon named after that command.
  AddButton(_T("对齐"), _T("Kv_Aligned"), _T("Align.png"));
  AddButton(_T("线性"), _T("Kv_Linear"), _T("Liner.png"));
  AddButton(_T("面积"), _T("Kv_Arec"), _T("area.png"));
  AddButton(_T("矩形面积"), _T("Kv_Matrixarec"), _T("matrixArec.png"));
  AddButton(_T("连续测量"), _T("Kv_Conti"), _T("Conti.png"));
  AddButton(_T("弧长"), _T("Kv_ArcLength"), _T("arc.png"));
  AddButton(_T("点到直线距离"), _T("Kv_PtToLine"), _T("PtToLine.png"));
  AddButton(_T("计算曲线长度"), _T("KvCloud_CalculateCurveLength"), _T(""));
  AddButton(_T("设置标注比例"), _T("Kv_Setscale"), _T("Scale.png"));
  // One button serves both directions, and nothing here tracks the current state.
  AddButton(_T("显示/隐藏标注"), _T("Kv_HideAnno"), _T("eye.png"));
}

CString KvCADAnnotationToolbar::paneName() const { return _T("测量"); }

}  // namespace annotate

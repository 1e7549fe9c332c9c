#include "plugins/cadtools/review/CKvReviewcommentsDialog.h"

namespace CKvReviewcomments {

CKvReviewcommentsDialog::CKvReviewcommentsDialog() {
  AddButton(_T("添加审图标记"), _T("Kv_AddReviewMark"), _T("AddReviewMark.png"));
  AddButton(_T("绘制引线标记"), _T("Kv_DrawLeadMark"), _T("DrawLeadMark.png"));
  AddButton(_T("多边形标记"), _T("Kv_PolygonalMark"), _T("PolygonalMark.png"));
  AddButton(_T("曲线范围标记"), _T("Kv_CurveRangeMark"), _T("CurveRangeMark.png"));
  AddButton(_T("轻松手绘"), _T("Kv_FreeDraw"), _T("FreeDraw.png"));
  AddButton(_T("编辑审图标记"), _T("Kv_EditReviewMark"), _T("EditReviewMark.png"));
  AddButton(_T("查询审图标记"), _T("Kv_InquireReviewMark"), _T("InquireReviewMark.png"));
  AddButton(_T("标记"), _T("Kv_PutMark"), _T("PutMark.png"));
  AddButton(_T("删除标记"), _T("Kv_DeleteMark"), _T("DeleteMark.png"));
  AddButton(_T("放大标记"), _T("Kv_ZoomInMark"), _T("ZoomInMark.png"));
  AddButton(_T("缩小标记"), _T("Kv_ZoomOutMark"), _T("ZoomOutMark.png"));
  AddButton(_T("全图白色显示"), _T("Kv_BlackAndwhiteDisplay"), _T("BlackAndwhiteDisplay.png"));
  AddButton(_T("全图彩色显示"), _T("Kv_ColorDisplay"), _T("ColorDisplay.png"));
  AddButton(_T("显示/隐藏标注"), _T("Kv_HideAnno"), _T("eye.png"));
}

CString CKvReviewcommentsDialog::paneName() const { return _T("审图标注"); }

}  // namespace CKvReviewcomments

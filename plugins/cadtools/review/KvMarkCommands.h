#pragma once
// The review mark commands of the group "KvCloud": the tool bar pane, the marks made by
// picking points, the report, the symbol marks and their sizes, and the brightness of the
// drawing.
namespace CKvReviewcomments {

// Registers the commands on the command stack.
void RegistMarkCommands();

void ShowReviewToolbar();
void AddReviewMark();
void DrawLeadMark();
void PolygonalMark();
void CurveRangeMark();
void FreeDrawMark();
void EditReviewMark();
void OutputToHtml();
void PutMark();
void DeleteMark();
void ZoomInMark();
void ZoomOutMark();
void ColorDisplay();
void BlackAndWhiteDisplay();

}  // namespace CKvReviewcomments

#pragma once
// The review report: an HTML page that lists the drawing's review marks, one table a mark with a
// picture of the marked area, the reviewer, the number, the comment, the designer's feedback
// and the handling status. The page and its pictures go into the user's folder, named after the
// drawing; the page is opened with the desktop's program for HTML files once it is written.
#include <vector>

#include "platform/win/CString.h"

class COcxDlg;
class QyDbDatabase;

namespace CKvReviewcomments {

class CKvBaseMark;

struct ReviewReportRow {
  CString statusText;
  CString feedback;
  CString comment;
  int markNumber = 0;
  CString reviewer;
  // The picture's file name beside the page; empty when none was written.
  CString picture;
};

// The words of the status kinds in the report: 0 "已修改", 1 "未修改", 2 "部分修改",
// 3 "拒绝修改", 4 "有争议"; empty for another kind.
CString ReportStatusText(int kind);

// The folder of the reports: "reviewreport" in the user's folder.
CString ReportFolder();
// The report's name for the drawing's file name: its base name, "空文档" without one.
CString ReportBaseName(const CString& drawingFile);

// Writes the picture of the mark's area, grown by ten view pixels, into the folder as
// "<base>_<handle>.jpg" and gives that file name; empty when none could be written.
CString MakeMarkSnapshot(const CKvBaseMark& mark, COcxDlg* control, const CString& folder,
                         const CString& base);

// The whole page: a title, then one table a row; every text from the drawing escaped.
CString ReviewHtmlPage(const CString& title, const std::vector<ReviewReportRow>& rows);

// Writes the page into the folder as "<base>.HTML" (UTF-8; a failed write leaves an old page as
// it was) and opens it when written. The page's path, empty when it was not written.
CString OutputReviewHtml(const CString& folder, const CString& base,
                         const std::vector<ReviewReportRow>& rows);

// The report of the drawing's known marks that open, in the set's order.
CString OutputDrawingReport(COcxDlg* control);

}  // namespace CKvReviewcomments

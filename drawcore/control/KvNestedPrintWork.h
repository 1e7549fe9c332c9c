#pragma once
// Several windows of drawings printed onto one page: BeginPrint opens a job on a printer,
// Print draws one window of a control's drawing over what the earlier calls drew (each call may
// name another control, its own margins, centre and scale), EndPrint ends the page and the
// document. Errors are left in the error object; no message box is shown.
//
// Copies of a work object share its job: the job is finished and freed once, by the first
// EndPrint or BeginPrint of any copy or else with the last copy.
#include <memory>

#include "platform/ui/AtlTypes.h"

class CKvNestedPrint;
class COcxDlg;
class QyGePoint3d;

class KvNestedPrintWork {
 public:
  KvNestedPrintWork();
  KvNestedPrintWork(const KvNestedPrintWork& other);
  KvNestedPrintWork& operator=(const KvNestedPrintWork& other);
  // Finishes a job no copy has finished yet when this is its last holder.
  virtual ~KvNestedPrintWork();

  // Finishes an open job, then opens the printer (empty: the default one; its paper is then
  // left as it is) with the paper and orientation (1 portrait, else landscape). 1 ready, 0
  // failed.
  int BeginPrint(const wchar_t* printerName, const wchar_t* paperName, int orientation,
                 const wchar_t* text, const wchar_t* jobName);
  // One window of the control's drawing, with margins in millimetres (none: the printer's
  // edges; marginsAreArea 1: the printable area's corners from the paper's upper-left corner),
  // fitted or around the centre at the scale. 1 drawn, 0 not.
  int Print(COcxDlg* control, QyGePoint3d corner1, QyGePoint3d corner2, CRect* margins,
            const wchar_t* unused, int marginsAreArea, QyGePoint3d* centre, double scale);
  // 1 when the document was ended or never started, 0 when it failed or was cancelled, or
  // without a job.
  int EndPrint();

 private:
  std::shared_ptr<CKvNestedPrint> m_job;
};

#pragma once
// One nested print job: several windows of drawings drawn onto one page of one document. The
// printer is opened by the job; the document and its page start with the first window drawn,
// and the page and the document end when the job is finished. Errors are left in the error
// object; no message box is shown.
#include <memory>

#include "drawcore/output/stuPrintJob.h"
#include "platform/win/CString.h"

class CKvImageBackGround;
class CKvPrintObject;
class CKvPrintingDialog;
class CWnd;
class KvDocArx;

// One window of a drawing to be drawn onto the job's page.
struct KvNestedWindow {
  KvDocArx* document = nullptr;
  // The twist of the control's current view, radians.
  double angle = 0.0;
  QyGePoint2d first, second;
  // Millimetres; none gives the printer's unprintable edges.
  const RECT* margins = nullptr;
  // 1: the rectangle is the printable area's corners from the paper's upper-left corner.
  int marginsAreArea = 0;
  // With a centre the window is the printable size at the scale around it.
  const QyGePoint2d* centre = nullptr;
  double scale = 1.0;
  const CKvImageBackGround* imageBackground = nullptr;
};

class CKvNestedPrint {
 public:
  CKvNestedPrint();
  virtual ~CKvNestedPrint();
  CKvNestedPrint(const CKvNestedPrint&) = delete;
  CKvNestedPrint& operator=(const CKvNestedPrint&) = delete;

  // Opens the printer (empty name: the default one), sets the paper and orientation (1 or 2,
  // else 2) and makes the printer's device context. False with the reason in the error object.
  bool Begin(const wchar_t* printerName, const wchar_t* paperName, int orientation,
             const wchar_t* text, const wchar_t* jobName);
  // Draws one window over what the earlier ones drew; the first starts the document and its
  // page. 1 drawn, 0 not (and none after a start failure or an abort).
  int Print(const KvNestedWindow& window);
  // Ends the page and the document once; later calls answer the first one's result. 1 when the
  // document was ended or never started, 0 when it failed or was cancelled.
  int Finish();
  bool IsFinished() const { return m_finished; }

 private:
  int PrintWindow(const KvNestedWindow& window);
  bool StartDocument(KvDocArx* document);

  std::unique_ptr<CKvPrintObject> m_printObject;
  CString m_text;
  CString m_jobName;
  stuPrintJob m_job;
  CDC* m_dc = nullptr;
  int m_startFailed = 0;
  std::unique_ptr<CKvPrintingDialog> m_status;
  CWnd* m_disabledOwner = nullptr;
  int m_aborted = 0;
  bool m_finished = false;
  int m_result = 1;
};

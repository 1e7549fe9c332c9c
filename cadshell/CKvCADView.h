#pragma once
// The view of a drawing document. It draws nothing itself: it makes one drawing control that
// fills it, and the control owns the drawing, the command line, the tool bars and every
// editing command. Reading is deferred: the file is only recorded here, and a one-shot view
// timer hands it to the program's open command once the control reports its creation.
//
// The program keeps the set of live views, so that an address that arrives from outside (an
// argument list any script can send) is used only when it is one of them.
#include <cstdint>
#include <vector>

#include "platform/ui/CView.h"
#include "platform/win/CString.h"

class COcxDlg;
class CKvDrawFilterWinMsgObject;

class CKvCADView : public CView {
  DECLARE_DYNCREATE(CKvCADView)

 public:
  // View timers, each one shot (killed at the start of its own handler).
  static constexpr UINT_PTR kReadTimer = 3244;          // send the open command
  static constexpr UINT_PTR kDockbarTimer = 3245;       // show the remembered dock-bar dialog
  static constexpr UINT_PTR kPdfBatchTimer = 3255;      // one step of a PDF batch
  static constexpr UINT_PTR kStartCommandTimer = 3436;  // run the start command
  static constexpr UINT_PTR kNextTestFileTimer = 7849;  // open the next file of a test run
  static constexpr UINT_PTR kPlotTimer = 7855;          // run the control's "Plot"
  static constexpr UINT kReadPeriod = 500;
  static constexpr UINT kDockbarPeriod = 500;
  static constexpr UINT kPdfBatchPeriod = 500;
  static constexpr UINT kStartCommandPeriod = 300;
  static constexpr UINT kNextTestFilePeriod = 800;
  static constexpr UINT kPlotPeriod = 200;
  // The open command's argument kinds: the file, then the asking view's address.
  static constexpr int kFileArgument = 5005;
  static constexpr int kViewArgument = -8000;

  CKvCADView();
  ~CKvCADView() override;

  // The live view at the address, or null when no live view has it. The address is never
  // followed before it is found in the set.
  static CKvCADView* FromAddress(std::int64_t address);
  static bool IsLive(const CKvCADView* view);

  COcxDlg* Control() const { return m_control; }
  CKvDrawFilterWinMsgObject* Filter() const { return m_filter; }

  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // File to read; set when the document opens or by the system-event reactor, emptied when the
  // read is sent.
  CString openFile;
  // Next file of a test run.
  CString nextTestFile;
  // Files of a PDF batch, the next one from 0, and the PDF files written so far.
  std::vector<CString> batchFiles;
  std::int32_t batchIndex = 0;
  std::int32_t batchSucceeded = 0;
  // Start command handed over by the system-event reactor.
  CString startCommand;

 protected:
  int OnCreate(CREATESTRUCT* create);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);

 private:
  void RememberDockbarDialog();
  void SendRead();
  void PdfBatchStep();

  COcxDlg* m_control = nullptr;
  CKvDrawFilterWinMsgObject* m_filter = nullptr;
};

#pragma once
// The output loop of the batch print dialog for files: every frame of the list cut out of the
// current drawing by the sample plug-in's cut function, as a PDF page or as a drawing file of
// its own, named after the drawing and the frame's place in the list. The drawing is handed
// back as it was: the helper points each cut needs leave no undo record and no modified mark.
#include <functional>

#include "cadshell/batch/BatchPrintFrame.h"
#include "geometry/api/QyArray.h"
#include "platform/win/CString.h"

class COcxDlg;
class CWnd;
class QyDbDatabase;

class CNewBatchPrintOutput {
 public:
  enum class Result {
    kStay,   // an input error or a cancelled folder: the dialog stays open
    kClose,  // the run ended, every frame written or one failed: the dialog closes
  };
  // The PDF page sizes of one run, read from the dialog's texts.
  struct PdfSize {
    int width = 0;
    int height = 0;
  };

  // The page sizes from the texts, or false with the message shown.
  bool ReadPdfSize(PdfSize& size) const;
  // The page height for a window: its proportion of the width with automatic height, or the
  // width itself when that proportion leaves one unit or less.
  static int AutoHeight(int width, double windowWidth, double windowHeight);
  // The drawing's file title, "kvempty" for a drawing without a file.
  static CString BaseName(QyDbDatabase& database);

  // Every frame as one page on the held printer (the default one when none is held), with the
  // line-width scale and black-and-white printing of the run; both are restored afterwards.
  Result Print();
  Result ExportPdf();
  Result ExportDwg();

  BatchPrintFrameList frames;
  bool boldPrint = false;
  bool blackWhite = false;
  bool autoPdfHeight = false;
  CString pdfWidthText = _T("2610");
  CString pdfHeightText = _T("3912");
  CWnd* owner = nullptr;
  // The output folder; empty when the user cancelled. The shell's folder browser by default.
  std::function<CString()> chooseFolder;

 private:
  struct Window {
    double x1, y1, z1, x2, y2, z2;
  };
  static bool FrameWindow(const BatchPrintFrame& frame, Window& window);
  void Say(const CString& text) const;
  CString Folder() const;
  bool CutWithHelperPoints(COcxDlg* control, QyDbDatabase& database, const Window& window,
                           const class KvResbuf& input) const;
};

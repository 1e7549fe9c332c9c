#pragma once
// The batch print dialog: the user finds the drawing frames of the current drawing, reviews and
// deletes them or views them as marks in the drawing, chooses the printer and the page, and
// prints every frame as a page or writes every frame as a PDF or a drawing file of its own.
#include <functional>
#include <memory>

#include "cadapi/global/CMdUiDialog.h"
#include "cadshell/batch/BatchPrintFrame.h"
#include "cadshell/batch/CNewBatchPrintSettings.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

class CMyListCtrl;
class NewBatchPrintData;

class CNewBatchPrintDialog : public CMdUiDialog {
 public:
  enum { IDD = 337 };
  enum : UINT {
    kSearch = 1010,
    kPolylineStyle = 1015,
    kBlockStyle = 1016,
    kLineStyle = 1017,
    kLayerName = 1018,
    kBlockName = 1019,
    kPrintOutput = 1020,
    kPdfOutput = 1021,
    kDwgOutput = 1022,
    kBoldPrint = 1023,
    kBlackWhite = 1024,
    kSelectPrinter = 1025,
    kPageSetup = 1026,
    kDeleteFrame = 1029,
    kViewFrames = 1028,
    kDeleteAll = 1031,
    kLayerLabel = 1032,
    kBlockLabel = 1033,
    kDeviceName = 1034,
    kListPlace = 1037,
    kPaperName = 1038,
    kPrintableArea = 1039,
    kIconPlace = 1040,
    kPdfHeightLabel = 1041,
    kAutoPdfHeight = 15042,
    kPdfWidth = 15068,
    kPdfHeight = 15153,
    kFrameList = 9321,
  };

  explicit CNewBatchPrintDialog(CWnd* parent = nullptr);
  ~CNewBatchPrintDialog() override;

  // Registers the dialog's template (again changes nothing).
  static void RegisterTemplate();
  // Makes the batch print command show this dialog.
  static void Install();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Closing the window keeps the choices as Cancel does.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The controls into the members (true) or the members into the controls (false).
  void UpdateData(BOOL fromControls);
  void SaveSettings() const { settings.Save(); }
  void UpdateControlStates();
  void UpdatePrinterInfo();
  void FillFrameList();

  void OnSearchFrames();
  void OnViewFrames();
  void OnDeleteFrame();
  void OnDeleteAllFrames();
  void OnStartOutput();
  void OnSelectPrinter();
  void OnPageSetup();

  CNewBatchPrintSettings settings;
  CString deviceName;
  CString paperName;
  CString printableArea;
  BatchPrintFrameList frames;
  std::unique_ptr<CMyListCtrl> frameList;
  // The icon from bitmap 339, drawn where the hidden static 1040 stands.
  CImageList icons;
  POINT iconPlace{0, 0};
  // The output folder; empty when the user cancelled. The shell's folder browser by default.
  std::function<CString()> chooseFolder;

 private:
  static NewBatchPrintData* CurrentBatchData();
  int CheckedOf(UINT first, UINT last) const;
  bool IsChecked(UINT id) const;
  void Check(UINT first, UINT last, int index);
  void SetText(UINT id, const CString& text);
  CString TextOf(UINT id) const;
  void Enable(UINT id, bool enable);
  void PaintIcon();
};

#pragma once
// The print settings dialog that the main and batch print dialogs embed: the printer and paper,
// what part of the drawing is printed and at what scale, a preview on a picture of the paper
// (the control's own view moved onto it), the choices kept in the application profile, and the
// print itself. It watches the current view record so that every change of the printed view
// resets its scale texts to what the view now shows.
#include <memory>

#include "cadapi/runtime/QyDbObject.h"
#include "drawcore/output/CKvPrintPreviewControl.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CDialog.h"

class CKvPrintData;
class CKvPrintPreView;
class KvDocArx;

// What the settings dialog prints and shows: the document, the control window its view belongs
// to, and the area the caller gave.
struct KvPrintSetTarget {
  KvDocArx* document = nullptr;
  CWnd* controlWindow = nullptr;
  bool hasArea = false;
  QyGePoint2d areaCentre;
  double areaWidth = 10.0;
  double areaHeight = 10.0;
  bool allowRegionSelection = false;
  bool autoPaperDirectionEnabled = false;
};

class CKvPrintSetDlg : public CDialog, public QyDbObjectReactor {
 public:
  static constexpr UINT kTemplateId = 4018;
  // Controls of the template.
  enum : UINT {
    kPrinterName = 1000,
    kPaperName = 1001,
    kPrintableArea = 1002,
    kSelectPrinter = 1003,
    kExtentsRadio = 1004,
    kDisplayRadio = 1005,
    kMillimetres = 1010,
    kUnits = 1011,
    kFreeSelect = 1012,
    kPreviewFrame = 1013,
    kApplyScale = 4002,
    kCopies = 4003,
    kFixedRatioSelect = 4030,
    kLastRange = 4032,
    kPageSetup = 4041,
    kTip = 4044,
    kBlackWhite = 4045,
    kBold = 4046,
    kZoomIn = 4047,
    kZoomOut = 4048,
    kBoldFactor = 4057,
    kAutoPaperDirection = 4096,
    kBoldFactorLabel = 4097,
  };

  CKvPrintSetDlg(CKvPrintData* printData, const KvPrintSetTarget& target, CWnd* parent);
  ~CKvPrintSetDlg() override;
  CKvPrintSetDlg(const CKvPrintSetDlg&) = delete;
  CKvPrintSetDlg& operator=(const CKvPrintSetDlg&) = delete;

  // Enters the template into the control library's resources unless it is there.
  static void RegisterTemplate();

  // Checks the settings, keeps them in the profile and prints what the preview shows: 1 when
  // the job printed, 0 after an input error (reported), -1 when the job failed (its reason kept
  // in the error object).
  int DoPrint();
  // The preview shows the window between the corners, grown by the print correction.
  void ShowArea(const QyGePoint2d& corner1, const QyGePoint2d& corner2);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL DestroyWindow() override;
  void objectClose(const QyDbObject* object) override;

  CKvPrintPreviewControl& Preview() { return *m_preview; }
  double BaseScale() const { return m_baseScale; }
  double ZoomFactor() const { return m_zoomFactor; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void TranslateTexts();
  void ReadProfile();
  void RefreshPaperInfo();
  void ShowRegion(bool useArea);
  // Portrait when taller than wide; true when the orientation changed.
  bool OrientByShape(double width, double height);
  bool ReadScale(double& millimetres, double& units);
  void OnApplyScale();
  void OnZoom(double step);
  void OnLastRange();
  void OnRegionRadio(UINT id);
  void OnAutoPaperDirection();
  void OnSelectPrinter();
  void OnPageSetup();
  void EnableBoldFactor();
  void SetScaleTexts(const CString& millimetres, const CString& units);
  void StoreSettings();
  void Paint();
  bool IsChecked(UINT id) const;
  void SetChecked(UINT id, bool on);
  CString Text(UINT id) const;
  void Enable(UINT id, bool on);

  CKvPrintData* m_printData;
  KvPrintSetTarget m_target;
  CWnd* m_parentDialog;
  int m_region = 0;
  double m_baseScale = 1.0;
  double m_zoomFactor = 1.0;
  QyGePoint2d m_extentsCentre, m_displayCentre, m_lastCentre;
  double m_extentsWidth = 0, m_extentsHeight = 0;
  double m_displayWidth = 0, m_displayHeight = 0;
  double m_lastWidth = 100, m_lastHeight = 100;
  bool m_react = true;
  // Set while the dialog writes the scale texts itself, which is no edit of the user's.
  bool m_writingTexts = false;
  bool m_watching = false;
  std::unique_ptr<CKvPrintPreviewControl> m_preview;
};

// The holder the main and batch dialogs keep their embedded settings dialog in.
class CKvPrintPreView {
 public:
  CKvPrintPreView() = default;
  virtual ~CKvPrintPreView();
  CKvPrintPreView(const CKvPrintPreView&) = delete;
  CKvPrintPreView& operator=(const CKvPrintPreView&) = delete;
  std::unique_ptr<CKvPrintSetDlg> m_setDialog;
};

// Makes the settings dialog a child of the parent at the point with the template's own size,
// keeps it in the holder and shows it; the rectangle it took. False when it could not be made.
bool CreatePrintSetDlg(CKvPrintPreView& holder, POINT topLeft, CWnd* parent,
                       CKvPrintData* printData, const KvPrintSetTarget& target, CRect& placed);

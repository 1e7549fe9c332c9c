#pragma once
// The print settings dialog's preview: the control's own view window taken into the dialog and
// laid exactly onto the printable area of a drawn sheet of paper, so that what the view shows is
// what the job prints. While the view is in the dialog it is drawn on white and its changes
// write no undo records; given back, the view window and the view are as they were.
#include <memory>

#include "drawcore/output/stuPrintJob.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/AtlTypes.h"

class CDC;
class CNoRecordUndoManager;
class CWnd;
class KvDocArx;

// Where the paper lies in a frame: the frame less a band of 10 pixels on the right and at the
// bottom (for the shadow), the paper as large as fits there and centred, the printable area the
// paper less the margins; `pixelsPerMm` is the paper's scale.
struct KvPreviewPaperLayout {
  CRect paper;
  CRect printable;
  double pixelsPerMm = 0.0;
};

class CKvPrintPreviewControl {
 public:
  // The document whose view window is moved, and the control window it belongs to.
  CKvPrintPreviewControl(KvDocArx* document, CWnd* controlWindow);
  // Gives the view window back when it is still attached.
  virtual ~CKvPrintPreviewControl();
  CKvPrintPreviewControl(const CKvPrintPreviewControl&) = delete;
  CKvPrintPreviewControl& operator=(const CKvPrintPreviewControl&) = delete;

  // Paper in millimetres, margins in hundredths of a millimetre (paper of no size: nothing).
  static KvPreviewPaperLayout Layout(const RECT& frame, double paperWidth, double paperHeight,
                                     const stuPrintMargins& margins);

  // Takes the view window into the host onto the frame's printable area; false without a view
  // window or when already attached.
  bool Attach(CWnd* host, const RECT& frame);
  // Gives the view window back to the control window where it was, with its edges, background
  // and window of the drawing.
  void Detach();
  bool IsAttached() const { return m_host != nullptr; }

  // New paper: while attached the view window moves onto the new printable area and the view
  // record is opened and closed for write, so that whoever watches it hears of the change.
  void SetPaper(double paperWidth, double paperHeight, const stuPrintMargins& margins);
  // The view shows the window of the drawing; with `correct` and both sides given, each side
  // grows by the print correction times the drawing units of one view pixel.
  void ShowArea(const QyGePoint2d& centre, double width, double height, bool correct);
  // The view shows the printable area at the scale (drawing units per paper millimetre) around
  // its centre.
  void ApplyScale(double unitsPerMillimetre);
  // The sheet around the view: shadow, white margin bands, frame and the margins' edges.
  void PaintPaper(CDC* dc) const;

  // 1 portrait when the last area shown was taller than wide, else 2 landscape.
  int OrientationHint() const { return m_orientationHint; }
  double PaperWidth() const { return m_paperWidth; }
  double PaperHeight() const { return m_paperHeight; }
  const stuPrintMargins& Margins() const { return m_margins; }
  // The printable paper's width in millimetres.
  double PrintableWidth() const;
  KvPreviewPaperLayout CurrentLayout() const;

 private:
  void PlaceView() const;
  // Writes the window into the current view record (opened for write).
  void WriteView(const QyGePoint2d& centre, double width, double height) const;

  CRect m_savedRect;
  QyGePoint2d m_savedCentre;
  double m_savedWidth = 100.0;
  double m_savedHeight = 100.0;
  uint32_t m_savedBackground = 0;
  KvDocArx* m_document;
  CWnd* m_controlWindow;
  CWnd* m_host = nullptr;
  CWnd* m_savedParent = nullptr;
  DWORD m_savedStyle = 0;
  DWORD m_savedExStyle = 0;
  std::unique_ptr<CNoRecordUndoManager> m_noUndo;
  double m_paperWidth = 0.0;
  double m_paperHeight = 0.0;
  stuPrintMargins m_margins;
  CRect m_frame;
  int m_orientationHint = 2;
};

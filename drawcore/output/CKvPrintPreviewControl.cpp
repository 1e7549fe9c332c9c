/*
 * Moves the document's view window onto a drawn sheet of paper and back again. Layout turns the
 * frame, paper size and margins into pixel rectangles, which PlaceView uses to position the window
 * and PaintPaper uses to draw the sheet around it. What the view shows is changed by writing
 * centre, width and height into the active view record. Attach saves the window and view state
 * that Detach restores, and m_host being set is what marks the preview as attached.
 */
#include "drawcore/output/CKvPrintPreviewControl.h"

#include <cmath>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/WinMessage.h"

namespace {

// The view window's sunken edge, which it loses on the paper.
constexpr DWORD kStaticEdge = 0x00020000u;
constexpr int kShadowBand = 10;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// Null without a document, without a view window, or when no CWnd object is attached to the
// handle.
CWnd* ViewWindowOf(KvDocArx* document) {
  if (document == nullptr || document->GetViewWindow() == nullptr) return nullptr;
  return CWnd::FromHandlePermanent(document->GetViewWindow());
}

}  // namespace

CKvPrintPreviewControl::CKvPrintPreviewControl(KvDocArx* document, CWnd* controlWindow)
    : m_document(document), m_controlWindow(controlWindow) {}

CKvPrintPreviewControl::~CKvPrintPreviewControl() {
  if (IsAttached()) Detach();
}

KvPreviewPaperLayout CKvPrintPreviewControl::Layout(const RECT& frame, double paperWidth,
                                                    double paperHeight,
                                                    const stuPrintMargins& margins) {
  KvPreviewPaperLayout layout;
  if (paperWidth <= 0.0 || paperHeight <= 0.0) return layout;
  const double wf = frame.right - kShadowBand - frame.left;
  const double hf = frame.bottom - kShadowBand - frame.top;
  if (wf <= 0.0 || hf <= 0.0) return layout;
  double left = frame.left, top = frame.top;
  double right = frame.right - kShadowBand, bottom = frame.bottom - kShadowBand;
  // The smaller of the two scales is used so that the whole sheet fits, and the spare space is
  // halved. With 300 by 200 usable pixels and paper of 200 by 100 mm the scales are 1.5 and 2, so
  // 1.5 is taken: the paper is 150 pixels high, with 25 free above and below.
  if (hf / paperHeight <= wf / paperWidth) {
    layout.pixelsPerMm = hf / paperHeight;
    const double sx = (wf - layout.pixelsPerMm * paperWidth) / 2;
    left += sx;
    right -= sx;
  } else {
    layout.pixelsPerMm = wf / paperWidth;
    const double sy = (hf - layout.pixelsPerMm * paperHeight) / 2;
    top += sy;
    bottom -= sy;
  }
  // Margins are in hundredths of a millimetre, so at 1.5 pixels per millimetre a margin of 1000
  // takes 15 pixels.
  const double k = layout.pixelsPerMm / 100;
  layout.paper = CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                       static_cast<int>(bottom));
  layout.printable = CRect(
      static_cast<int>(left + k * margins.left), static_cast<int>(top + k * margins.top),
      static_cast<int>(right - k * margins.right), static_cast<int>(bottom - k * margins.bottom));
  return layout;
}

KvPreviewPaperLayout CKvPrintPreviewControl::CurrentLayout() const {
  return Layout(m_frame, m_paperWidth, m_paperHeight, m_margins);
}

double CKvPrintPreviewControl::PrintableWidth() const {
  return m_paperWidth - m_margins.left / 100 - m_margins.right / 100;
}

bool CKvPrintPreviewControl::Attach(CWnd* host, const RECT& frame) {
  CWnd* view = ViewWindowOf(m_document);
  // A view window implies a document, so the code below uses m_document without testing it again.
  if (host == nullptr || view == nullptr || IsAttached()) return false;
  const CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  m_host = host;
  // Held until Detach has written the old view back, so that the restoring write is covered as
  // well.
  m_noUndo = std::make_unique<CNoRecordUndoManager>(m_document->DataBase()->imp()->UndoController(),
                                                    false);
  const QyDbObjectId viewId = m_document->GetAcitveViewportId();
  QyDbAbstractViewTableRecordImp::RecordPrvViweData(viewId, false);
  {
    // The inner scope closes the record as soon as its values are read, before the window is
    // moved.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(viewId, QyDb::kForRead);
    if (record.openStatus() == Qycore::eOk) {
      m_savedCentre = record->centerPoint();
      m_savedWidth = record->width();
      m_savedHeight = record->height();
    }
  }
  // A child's window rectangle is kept in its parent's client coordinates.
  view->GetWindowRect(&m_savedRect);
  m_savedParent = view->GetParent();
  m_savedStyle = view->GetStyle();
  m_savedExStyle = view->GetExStyle();
  UiSetWindowOwner(view->GetSafeHwnd(), host->GetSafeHwnd());
  // Both edges are removed so that the drawing fills the whole printable rectangle; the saved
  // styles let Detach put them back.
  SetWindowLongPtr(view->GetSafeHwnd(), GWL_EXSTYLE, m_savedExStyle & ~kStaticEdge);
  view->ModifyStyle(WS_BORDER, 0);
  if (KvViewData* data = m_document->ViewData()) data->SetPrintPreview(true);
  m_savedBackground = KvDisplay::SetBkColor(m_document->DisplayHandle(), RGB(255, 255, 255));
  // PlaceView works from m_frame, so this must be set first. The paper size has to be known by
  // then too: without one the printable area is empty and the window isn't moved.
  m_frame = frame;
  PlaceView();
  return true;
}

void CKvPrintPreviewControl::Detach() {
  if (!IsAttached()) return;
  const CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  const QyDbObjectId viewId = m_document->GetAcitveViewportId();
  QyDbAbstractViewTableRecordImp::RecordPrvViweData(viewId, true);
  if (CWnd* view = ViewWindowOf(m_document)) {
    // A view window that had no parent when it was taken goes to the control window.
    CWnd* parent = m_savedParent != nullptr ? m_savedParent : m_controlWindow;
    UiSetWindowOwner(view->GetSafeHwnd(), parent != nullptr ? parent->GetSafeHwnd() : nullptr);
    SetWindowLongPtr(view->GetSafeHwnd(), GWL_EXSTYLE, m_savedExStyle);
    // Adds the border only if the window had one before.
    view->ModifyStyle(0, m_savedStyle & WS_BORDER);
    view->MoveWindow(m_savedRect.left, m_savedRect.top, m_savedRect.Width(), m_savedRect.Height());
  }
  if (KvViewData* data = m_document->ViewData()) data->SetPrintPreview(false);
  KvDisplay::SetBkColor(m_document->DisplayHandle(), m_savedBackground);
  WriteView(m_savedCentre, m_savedWidth, m_savedHeight);
  // Released after WriteView, while m_host is cleared last, so the preview counts as attached
  // until everything is restored.
  m_noUndo.reset();
  m_host = nullptr;
}

void CKvPrintPreviewControl::PlaceView() const {
  CWnd* view = ViewWindowOf(m_document);
  if (view == nullptr) return;
  const CRect printable = CurrentLayout().printable;
  if (printable.Width() <= 0 || printable.Height() <= 0) return;
  view->MoveWindow(printable.left, printable.top, printable.Width(), printable.Height());
}

void CKvPrintPreviewControl::WriteView(const QyGePoint2d& centre, double width,
                                       double height) const {
  if (m_document == nullptr) return;
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(m_document->GetAcitveViewportId(),
                                                        QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return;
  record->setCenterPoint(centre);
  record->setWidth(width);
  record->setHeight(height);
}

void CKvPrintPreviewControl::SetPaper(double paperWidth, double paperHeight,
                                      const stuPrintMargins& margins) {
  // Stored even when detached, for a later Attach. While attached they must be in place before the
  // record closes below, because the settings dialog then divides by PrintableWidth.
  m_paperWidth = paperWidth;
  m_paperHeight = paperHeight;
  m_margins = margins;
  if (!IsAttached()) return;
  PlaceView();
  {
    // Opened and closed at once: the settings dialog watching the record recomputes its scale.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(m_document->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
  }
  // Makes the host repaint the sheet, whose edges have moved with the new paper.
  m_host->Invalidate();
}

void CKvPrintPreviewControl::ShowArea(const QyGePoint2d& centre, double width, double height,
                                      bool correct) {
  // A square area counts as landscape.
  m_orientationHint = width < height ? kPortrait : kLandscape;
  if (correct && width != 0.0 && height != 0.0 && m_document != nullptr) {
    const KvViewData* view = m_document->ViewData();
    // Without view data the factor is 0 and nothing is added. With a correction of 2 and 0.5 units
    // per pixel, an area of 100 by 50 becomes 101 by 51.
    const double unitsPerPixel = view != nullptr ? view->VlongToDlong(1.0) : 0.0;
    const double grow = KvDrawData::Get().correctPrintValue * unitsPerPixel;
    width += grow;
    height += grow;
  }
  WriteView(centre, width, height);
}

void CKvPrintPreviewControl::ApplyScale(double unitsPerMillimetre) {
  if (m_document == nullptr) return;
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(m_document->GetAcitveViewportId(),
                                                        QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return;
  // The centre isn't written and so stays put. Paper 210 mm wide with margins of 500 on both sides
  // leaves 200 mm; at 2 units per millimetre the view becomes 400 units wide.
  record->setWidth((m_paperWidth - m_margins.left / 100 - m_margins.right / 100) *
                   unitsPerMillimetre);
  record->setHeight((m_paperHeight - m_margins.top / 100 - m_margins.bottom / 100) *
                    unitsPerMillimetre);
}

void CKvPrintPreviewControl::PaintPaper(CDC* dc) const {
  const KvPreviewPaperLayout layout = CurrentLayout();
  if (dc == nullptr || layout.paper.IsRectEmpty()) return;
  const CRect& p = layout.paper;
  const double k = layout.pixelsPerMm / 100;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // The shadow starts 7 pixels in from the corner and fills the band of kShadowBand pixels that
  // Layout leaves free to the right and below.
  dc->FillSolidRect(p.left + 7, p.bottom, p.right - p.left - 7, kShadowBand, shadow);
  dc->FillSolidRect(p.right, p.top + 7, kShadowBand, p.bottom + kShadowBand - p.top - 7, shadow);
  const int left = p.left + static_cast<int>(k * m_margins.left);
  const int right = p.right - static_cast<int>(k * m_margins.right);
  const int top = p.top + static_cast<int>(k * m_margins.top);
  const int bottom = p.bottom - static_cast<int>(k * m_margins.bottom);
  const COLORREF white = RGB(255, 255, 255);
  // Only the four margin bands are painted, overlapping in the corners; the view window itself
  // lies over the printable middle.
  dc->FillSolidRect(p.left, p.top, left - p.left, p.Height(), white);
  dc->FillSolidRect(right, p.top, p.right - right, p.Height(), white);
  dc->FillSolidRect(p.left, p.top, p.Width(), top - p.top, white);
  dc->FillSolidRect(p.left, bottom, p.Width(), p.bottom - bottom, white);
  CBrush black(RGB(0, 0, 0));
  dc->FrameRect(&p, &black);
  // The stand-in's one broken pen marks the margins' edges.
  CPen dotted(PS_DASH, 1, RGB(0, 0, 0));
  CPen* old = dc->SelectObject(&dotted);
  // The lines run one pixel outside the computed printable area, where the view window doesn't
  // hide them.
  dc->MoveTo(left - 1, p.top);
  dc->LineTo(left - 1, p.bottom);
  dc->MoveTo(right + 1, p.top);
  dc->LineTo(right + 1, p.bottom);
  dc->MoveTo(p.left, top - 1);
  dc->LineTo(p.right, top - 1);
  dc->MoveTo(p.left, bottom + 1);
  dc->LineTo(p.right, bottom + 1);
  // The pen must be out of the device context before its destructor deletes it.
  dc->SelectObject(old);
}

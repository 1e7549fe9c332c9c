/*
 * Shows a reduced picture of one document's drawing and keeps an outline on it in step with that
 * document's main view. Two paths move the outline: UpdateViewRect follows a change made in the
 * main view, while OnMouseMove drags it and writes the new view to the viewport record. Flags keep
 * the two from feeding each other. The coordinate work lies in m_mapping, which CalcDrawingArea
 * sets up before a resize may call CalcMapping by itself.
 */
#include "drawcore/commands/CDsViewerClientDialog.h"

#include <cmath>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/SystemParameters.h"

namespace {

// Set while any aerial view moves its rectangle: the view record's close that the move causes
// does not move it again.
bool g_updatingRect = false;

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

CDsViewerClientDialog::CDsViewerClientDialog(KvDocArx* document)
    : CDialog(IDD_DSVIEWER_CLIENT_DIALOG, nullptr), m_document(document) {}

BOOL CDsViewerClientDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CalcDrawingArea();
  if (const KvResourcesManager* resources = KvDrawData::Get().resourcesManager)
    m_moveCursor = resources->GetResource(kPanHandCursor);
  m_arrowCursor = LoadCursor(nullptr, IDC_ARROW);
  // Null means that this window asks for no cursor of its own; WindowProc then leaves WM_SETCURSOR
  // to the default.
  m_currentCursor = nullptr;
  return TRUE;
}

RECT CDsViewerClientDialog::Client() const {
  RECT client{0, 0, 0, 0};
  if (GetSafeHwnd() != nullptr) GetClientRect(&client);
  return client;
}

bool CDsViewerClientDialog::MainViewOf(KvDocArx* document, KvDsMainView& view) {
  const KvViewData* data = document != nullptr ? document->ViewData() : nullptr;
  if (data == nullptr) return false;
  const double w = data->GetVxlong(), h = data->GetVylong();
  // The centre is the drawing point under the middle pixel, (400, 300) in a view of 800 x 600.
  view.centre = QyGePoint2d(KvViewDataServices::VxToDx(*data, w / 2.0, h / 2.0),
                            KvViewDataServices::VyToDy(*data, w / 2.0, h / 2.0));
  view.widthPixels = w;
  view.heightPixels = h;
  view.unitsPerPixel = data->getPointSize();
  return true;
}

void CDsViewerClientDialog::CalcDrawingArea() {
  const KvViewData* data = m_document != nullptr ? m_document->ViewData() : nullptr;
  const KvViewAidBounds bounds = KvViewAidBounds::Of(data);
  KvDsViewerMapping::Extents extents;
  if (m_document != nullptr)
    extents.found =
        Kv::GetQyDbDatabaseBound(m_document->DataBase(), extents.minX, extents.minY, extents.maxX,
                                 extents.maxY, m_document->GetCurLayoutBlockTableRecordId());
  m_mapping.CalcDrawingArea(bounds, data != nullptr ? data->GetViewAng() : 0.0, extents);
  CalcMapping();
  m_mapping.CentreRectangle(Client());
  // From here on WM_SIZE recomputes the mapping; sizes that arrive earlier find no area to map.
  m_initialised = true;
}

bool CDsViewerClientDialog::CalcMapping() {
  KvDsMainView view;
  MainViewOf(m_document, view);
  return m_mapping.CalcMapping(Client(), view);
}

void CDsViewerClientDialog::UpdateViewRect() {
  // m_moving is set while a drag writes the view record, and g_updatingRect while an outline is
  // being moved; without them a change made here could come back as a new request.
  if (!m_mapping.IsValid() || m_moving || g_updatingRect) return;
  KvDsMainView view;
  if (!MainViewOf(m_document, view)) return;
  g_updatingRect = true;
  CDC* dc = GetSafeHwnd() != nullptr ? GetDC() : nullptr;
  // XOR drawing at the old place erases the outline, so this must run before FollowView changes
  // the mapping. Without a device context the mapping still follows.
  if (dc != nullptr) DrawViewRect(dc);
  m_mapping.FollowView(view);
  if (dc != nullptr) {
    DrawViewRect(dc);
    ReleaseDC(dc);
  }
  g_updatingRect = false;
}

COLORREF CDsViewerClientDialog::BackgroundColour() const {
  if (m_document == nullptr) return Kv::GetDefBkColor();
  if (void* display = m_document->DisplayHandle()) return KvDisplay::GetBkColor(display);
  return m_document->GetViewBkColor();
}

void CDsViewerClientDialog::DrawViewRect(CDC* dc) {
  if (!m_mapping.IsValid() || dc == nullptr) return;
  // XOR of this pen shows red over white and over black, and a second drawing erases it.
  CPen pen(PS_SOLID, 3, BackgroundColour() == kWhite ? RGB(0, 255, 255) : RGB(255, 0, 0));
  CPen* previous = dc->SelectObject(&pen);
  const int mode = dc->SetROP2(R2_XORPEN);
  POINT outline[5];
  m_mapping.Outline(outline);
  dc->Polyline(outline, 5);
  dc->SetROP2(mode);
  // The local pen must be out of the device context before its destructor deletes it.
  dc->SelectObject(previous);
}

// A window whose document is not the active one neither starts a drag nor shows the hand.
bool CDsViewerClientDialog::HitViewRect(POINT point) const {
  return m_mapping.IsValid() && m_document != nullptr && Kv::ActiveDoc() == m_document &&
         m_mapping.Hit(point);
}

void CDsViewerClientDialog::OnPaint() {
  CPaintDC paint(this);
  if (Kv::ActiveDoc() == nullptr) return;
  const RECT client = Client();
  const int width = client.right - client.left, height = client.bottom - client.top;
  void* display = m_document != nullptr ? m_document->DisplayHandle() : nullptr;
  if (!m_mapping.IsValid() || Kv::ActiveDoc() != m_document || display == nullptr || width <= 0 ||
      height <= 0) {
    paint.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return;
  }
  // This context holds the whole client area, and the one named drawing just the reduced picture.
  // The outline goes on last, so that its XOR meets finished pixels.
  CDC memory;
  CBitmap picture;
  memory.CreateCompatibleDC(&paint);
  if (!picture.CreateCompatibleBitmap(&paint, width, height)) return;
  memory.SelectObject(&picture);
  memory.FillSolidRect(&client, BackgroundColour());
  const double scale = m_mapping.Scale();
  // Truncation gives whole pixels: a scale of 0.5 and an area 301 wide make 150. A result of 0
  // skips the picture and leaves the ground and the outline.
  const int w = static_cast<int>(std::trunc(scale * m_mapping.AreaWidth()));
  const int h = static_cast<int>(std::trunc(scale * m_mapping.AreaHeight()));
  CDC drawing;
  CBitmap area;
  drawing.CreateCompatibleDC(&paint);
  if (w > 0 && h > 0 && area.CreateCompatibleBitmap(&paint, w, h)) {
    drawing.SelectObject(&area);
    const QyGePoint2d& a = m_mapping.CornerA();
    const QyGePoint2d& b = m_mapping.CornerB();
    // This kernel fills the picture only with a ground it is given: the view's.
    const uint32_t ground = BackgroundColour();
    if (KvDisplay::CoustomViewParamForDisplay(display, w, h, a.x, a.y, b.x, b.y, &drawing, &ground,
                                              true, true, nullptr, nullptr))
      memory.BitBlt(static_cast<int>(std::trunc(m_mapping.PictureLeft())),
                    static_cast<int>(std::trunc(m_mapping.PictureTop())), w, h, &drawing, 0, 0,
                    SRCCOPY);
  }
  DrawViewRect(&memory);
  paint.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
}

void CDsViewerClientDialog::OnLButtonDown(POINT point) {
  if (!HitViewRect(point)) return;
  m_mapping.BeginDrag(point);
  // With the capture the drag goes on when the pointer leaves the window.
  SetCapture();
  m_dragging = true;
}

void CDsViewerClientDialog::OnLButtonUp() {
  if (!m_dragging) return;
  m_dragging = false;
  ::ReleaseCapture();
}

void CDsViewerClientDialog::OnMouseMove(POINT point) {
  if (!m_dragging) {
    if (HitViewRect(point)) {
      // The hand is set at once and also remembered, so that WM_SETCURSOR keeps it.
      m_currentCursor = m_moveCursor;
      ::SetCursor(m_currentCursor);
    } else if (m_currentCursor != nullptr) {
      m_currentCursor = nullptr;
      ::SetCursor(m_arrowCursor);
    }
    return;
  }
  // m_document is not null here, since a drag begins only after HitViewRect has checked it.
  if (Kv::ActiveDoc() != m_document) return;
  CDC* dc = GetDC();
  // The two DrawViewRect calls must enclose DragTo: the first erases the outline at its old place,
  // the second draws it at the new one.
  if (dc != nullptr) DrawViewRect(dc);
  m_mapping.DragTo(point, Client());
  if (dc != nullptr) {
    DrawViewRect(dc);
    ReleaseDC(dc);
  }
  // Keeps UpdateViewRect from moving the outline again while the record is written and the display
  // refreshed.
  m_moving = true;
  bool written = false;
  {
    // The record goes out of scope before the display update, so that the update does not meet a
    // record still open for write.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(m_document->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    if (record.openStatus() == Qycore::eOk) {
      const QyGePoint2d centre = m_mapping.DraggedCentre();
      const double height = m_mapping.DraggedHeight(), width = m_mapping.DraggedWidth();
      record->setCenterPoint(centre);
      record->setHeight(height);
      record->setWidth(width);
      written = true;
    }
  }
  m_updatingDisplay = true;
  if (written && m_document->DisplayHandle() != nullptr)
    KvDisplay::UpdateDisplay(m_document, m_document->DisplayHandle(), nullptr, 0, 0, nullptr, 0,
                             true, false);
  m_updatingDisplay = false;
  m_moving = false;
}

LRESULT CDsViewerClientDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Meaningful for the mouse messages, whose lParam carries client coordinates. The signed
  // extraction keeps positions left of or above the window negative during a captured drag.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT:
      OnPaint();
      // The default marks the window painted.
      break;
    case WM_ERASEBKGND:
      // Painting is double-buffered.
      return TRUE;
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      if (m_initialised) CalcMapping();
      return result;
    }
    case WM_SETCURSOR:
      if (m_currentCursor != nullptr) {
        ::SetCursor(m_currentCursor);
        // TRUE stops the default handling from putting another cursor back.
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      // Moves end here, while the button messages also go on to CDialog.
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point);
      break;
    case WM_LBUTTONUP:
      OnLButtonUp();
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

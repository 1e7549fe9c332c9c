/*
 * Shows a second drawing behind a control's own. OpenFile makes a hidden dialog with its own
 * control if there is none, reads the file into it, changes its colours and refreshes the main
 * view; Draw then paints that drawing with the main view's window, twist and ground colour.
 * BackgroundControl gives null unless the dialog and the control both have a window, and the
 * placing, opening and drawing steps test for that. Remove takes the dialog down, and a later
 * OpenFile makes a new one.
 */
#include "drawcore/output/CKvDwgBackGround.h"

#include <algorithm>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "base/core/KvError.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/CDrawBackgroundDialog.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"

// The sum wraps at 256 and a result of 0 becomes 10, so 0 is never returned. Channel 100 with tint
// 50 gives 151; 200 with 100 gives 301 % 256 = 45; 255 with 0 gives 256 % 256 = 0 and so 10. A
// tint of 0 still raises a channel by 1.
uint8_t CKvDwgBackGround::TintChannel(uint8_t channel, uint8_t tint) {
  const int shifted = (channel + tint + 1) % 256;
  return static_cast<uint8_t>(shifted == 0 ? 10 : shifted);
}

QyCmColor CKvDwgBackGround::Recolour(const QyCmColor& color, COLORREF tint, bool fixedColour) {
  // Only a colour set directly, by value or by index, is changed. An entity that takes its colour
  // from its layer keeps doing so and follows the change made to the layer.
  if (!color.isByColor() && !color.isByACI()) return color;
  const uint8_t red = GetRValue(tint);
  const uint8_t green = GetGValue(tint);
  const uint8_t blue = GetBValue(tint);
  QyCmColor result;
  if (fixedColour)
    result.setRGB(red, green, blue);
  else
    result.setRGB(TintChannel(color.red(), red), TintChannel(color.green(), green),
                  TintChannel(color.blue(), blue));
  return result;
}

namespace {

void RecolourLayers(QyDbDatabase* database, COLORREF tint, bool fixedColour) {
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbLayerTableIterator* walk = nullptr;
  // A failed open ends the test before the table is used. The iterator belongs to this function
  // once newIterator succeeds, hence the delete after the loop.
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk) != Qycore::eOk) return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    // A layer that cannot be opened for writing keeps its colour, and the walk goes on with the
    // next one.
    if (layer.openStatus() != Qycore::eOk) continue;
    layer->setColor(CKvDwgBackGround::Recolour(layer->color(), tint, fixedColour));
  }
  delete walk;
}

// Visits the entities placed directly in the current space; those inside the definitions of
// inserted blocks are not reached.
void RecolourSpace(QyDbDatabase* database, COLORREF tint, bool fixedColour) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    entity->setColor(CKvDwgBackGround::Recolour(entity->color(), tint, fixedColour), true);
  }
  delete walk;
}

}  // namespace

// The shift starts from the colours the database holds now, so a second call without fixedColour
// shifts them again: channel 100 with tint 50 becomes 151, then 202.
void CKvDwgBackGround::RecolourDatabase(QyDbDatabase* database, COLORREF tint, bool fixedColour) {
  if (database == nullptr) return;
  RecolourLayers(database, tint, fixedColour);
  RecolourSpace(database, tint, fixedColour);
}

CKvDwgBackGround::CKvDwgBackGround(COcxDlg* control) : m_control(control) {}

CKvDwgBackGround::~CKvDwgBackGround() { Remove(); }

bool CKvDwgBackGround::IsDrawingType(const CString& name) {
  CString path = name;
  // The query or fragment is cut from web addresses only, since # may be part of a local file
  // name. An address ending in plan.dwg?id=7 is judged as plan.dwg.
  if (path.Find(_T("://")) >= 0 && path.FindOneOf(_T("?#")) >= 0)
    path = path.Left(path.FindOneOf(_T("?#")));
  const int dot = path.ReverseFind(_T('.'));
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  // A dot before the last slash belongs to a folder: in plans.v2/site the dot is at 5 and the
  // slash at 8, so the name has no extension.
  if (dot < 0 || dot < slash) return false;
  const CString extension = path.Mid(dot + 1);
  for (const TCHAR* known :
       {_T("dwg"), _T("dxf"), _T("dwf"), _T("kvg"), _T("bmp"), _T("jpg"), _T("png")})
    if (extension.CompareNoCase(known) == 0) return true;
  return false;
}

bool CKvDwgBackGround::IsLive() const { return BackgroundControl() != nullptr; }

COcxDlg* CKvDwgBackGround::BackgroundControl() const {
  if (m_dialog == nullptr || m_dialog->GetSafeHwnd() == nullptr) return nullptr;
  COcxDlg* background = m_dialog->BackgroundControl();
  CWnd* window = KvDrawServices::HostedControls().ControlWindow(background);
  return window != nullptr && window->GetSafeHwnd() != nullptr ? background : nullptr;
}

void CKvDwgBackGround::PlaceOnMainWindow() {
  KvHostedControls& hosted = KvDrawServices::HostedControls();
  CWnd* main = hosted.ControlWindow(m_control);
  COcxDlg* background = BackgroundControl();
  if (main == nullptr || background == nullptr) return;
  RECT place{0, 0, 0, 0};
  CWnd* parent = main->GetParent();
  // A child window is placed in its parent's client coordinates, so the screen rectangle is
  // converted. With the main window at (300, 200) on the screen and the parent's client area
  // starting at (100, 50), the place is (200, 150).
  if (parent != nullptr) {
    main->GetWindowRect(&place);
    parent->ScreenToClient(&place);
  } else {
    main->GetClientRect(&place);
  }
  m_dialog->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top,
                       FALSE);
  // The inner view windows are matched as well, so the background's view gets the client size of
  // the main view.
  CWnd* mainView = hosted.ViewWindow(m_control);
  CWnd* view = hosted.ViewWindow(background);
  if (mainView == nullptr || view == nullptr) return;
  RECT client{0, 0, 0, 0};
  mainView->GetClientRect(&client);
  view->MoveWindow(client.left, client.top, client.right - client.left, client.bottom - client.top,
                   FALSE);
}

bool CKvDwgBackGround::CreateBackgroundDialog() {
  CKvDrawLocalResource resources;
  CWnd* main = KvDrawServices::HostedControls().ControlWindow(m_control);
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return false;
  CDrawBackgroundDialog::RegisterTemplate();
  // Kept in a local pointer until both window and control exist, so a failure up to there leaves
  // m_dialog as it was.
  auto dialog = std::make_unique<CDrawBackgroundDialog>(m_control);
  if (!dialog->Create(CDrawBackgroundDialog::kTemplateId, main->GetParent()) ||
      dialog->BackgroundControl() == nullptr) {
    if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    return false;
  }
  m_dialog = std::move(dialog);
  // IsLive looks through m_dialog, so it can be asked only after the move; from here on a failure
  // has to be undone with Remove.
  if (!IsLive()) {
    Remove();
    return false;
  }
  m_dialog->ShowWindow(SW_HIDE);
  PlaceOnMainWindow();
  return true;
}

void CKvDwgBackGround::FollowMainWindow() {
  if (IsLive()) PlaceOnMainWindow();
}

void CKvDwgBackGround::Remove() {
  if (m_dialog == nullptr) return;
  // The timers are stopped while the control still exists; the window goes next, and the dialog's
  // destructor frees the control last. The pointer is asked of the dialog itself, so a control
  // whose window is already gone is covered too.
  KvDrawServices::HostedControls().StopTimers(m_dialog->BackgroundControl());
  if (m_dialog->GetSafeHwnd() != nullptr) m_dialog->DestroyWindow();
  m_dialog.reset();
}

void CKvDwgBackGround::RefreshMainView(bool redraw) {
  KvDocArx* document = KvDrawServices::HostedControls().Document(m_control);
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display == nullptr) return;
  // The buffers are invalidated even when no redraw is asked, so that the next paint does not
  // reuse a picture with the earlier background.
  KvDisplay::InvalidateAllBufer(display);
  if (redraw) KvDisplay::UpdateDisplay(document, display, nullptr, 0, 0, nullptr, 0, true, false);
}

int CKvDwgBackGround::OpenFile(const CString& path, COLORREF colour, int fixedColour,
                               int zoomExtents, int redraw, const CString* fetched) {
  // A dialog left by an earlier call is reused, and the new file is read into the same control.
  if (m_dialog == nullptr && !CreateBackgroundDialog()) return 0;
  COcxDlg* background = BackgroundControl();
  if (background == nullptr) return 0;
  KvHostedControls& hosted = KvDrawServices::HostedControls();
  // Addresses are fetched by the caller; a file of another type is not handed to a reader.
  const CString local = fetched != nullptr ? *fetched : path;
  // The type is judged by the path as given, while the file read is the local one, so the name of
  // a fetched copy does not matter. An address without a fetched copy is not readable and ends in
  // the failure branch below.
  const bool readable =
      !path.IsEmpty() && IsDrawingType(path) && !local.IsEmpty() && local.Find(_T("://")) < 0;
  // An empty path sets no error text: it is simply not readable, which removes the background and
  // returns 0.
  if (!readable && !path.IsEmpty() && !IsDrawingType(path))
    Kv::ErrObj().Set2(_T("不能作为背景打开的文件类型"));
  KvDocBase* active = Kv::ActiveDoc();
  const bool read = readable && hosted.OpenDrawing(background, local, Qycore::kReadAll) != 0;
  // The background never becomes the document the user works in.
  if (Kv::ActiveDoc() != active) Kv::SetActiveDoc(active);
  // A failed read also takes down a background shown earlier, and the main view is repainted
  // whatever redraw says.
  if (!read) {
    Remove();
    RefreshMainView(true);
    return 0;
  }
  QyDbDatabase* database = hosted.Database(background);
  // The colours are changed before the refresh below, so the repaint it may cause already shows
  // them.
  RecolourDatabase(database, colour, fixedColour != 0);
  KvDocArx* main = hosted.Document(m_control);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // It is the main view that zooms to the extents of the background's current space; Draw later
  // makes the background follow it. When there are no extents the main view stays where it is.
  if (zoomExtents != 0 && main != nullptr &&
      Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, Kv::CurrentSpaceId(database)))
    Kv::ZoomW(minX, minY, maxX, maxY, main->QyApDoc());
  RefreshMainView(redraw != 0);
  if (main != nullptr && main->GetInformationFace() != nullptr) {
    main->GetInformationFace()->RetSet();
    main->GetInformationFace()->Notify();
  }
  return 1;
}

bool CKvDwgBackGround::Draw(CDC* dc) {
  COcxDlg* background = BackgroundControl();
  KvHostedControls& hosted = KvDrawServices::HostedControls();
  KvDocArx* main = hosted.Document(m_control);
  KvDocArx* behind = background != nullptr ? hosted.Document(background) : nullptr;
  // The background is painted only while the main document is in model space.
  if (dc == nullptr || main == nullptr || behind == nullptr || !main->IsModelSpace()) return false;
  void* mainDisplay = main->DisplayHandle();
  void* display = behind->DisplayHandle();
  KvViewData* mainView = mainDisplay != nullptr ? KvDisplay::ViewData(mainDisplay) : nullptr;
  if (mainView == nullptr || display == nullptr) return false;
  // The window the main view shows, as its view record keeps it.
  const double width = mainView->GetVxlong();
  const double height = mainView->GetVylong();
  // The middle of the view is taken in view coordinates and converted to a drawing point: a view
  // of 800 by 600 gives (400, 300) before the conversion.
  const QyGePoint3d centre = mainView->VToD(QyGePoint3d(width * 0.5, height * 0.5, 0.0));
  {
    // Declared before the record, so it is destroyed after it and is still in force when the
    // record closes. The braces make that close happen before the display is updated.
    const CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
    QyDbObjectPointer<QyDbViewportTableRecord> record(behind->GetAcitveViewportId(),
                                                      QyDb::kForWrite);
    if (record.openStatus() != Qycore::eOk) return false;
    record->setCenterPoint(QyGePoint2d(centre.x, centre.y));
    record->setHeight(mainView->VlongToDlong(height));
    record->setWidth(mainView->VlongToDlong(width));
    record->setViewTwist(mainView->GetViewAng());
  }
  // The background's document and display both take the main view's ground colour, so the two
  // drawings stand on the same one.
  const uint32_t ground = KvDisplay::GetBkColor(mainDisplay);
  behind->SetViewBkColor(ground);
  KvDisplay::SetBkColor(display, ground);
  KvDisplay::UpdateDisplay(nullptr, display, dc, 1, 0, nullptr, 0, true, false);
  return true;
}

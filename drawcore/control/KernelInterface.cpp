/*
 * Answers the kernel's requests for colours, downloads, cursors, language texts, conversion events
 * and painting in a control's view. Cursor calls go through the static functions of COcxDoc;
 * language and twinkle calls look up a shared table or manager and fall back to a default or do
 * nothing when it is null. Paint calls that get a display first turn it into its control document
 * with ControlDocumentOf, so an off-screen display gets no icon, scale bar or animation.
 * PaintBackground gets the document itself and picks one of three sources.
 */
#include "drawcore/control/KernelInterface.h"

#include <cmath>

#include "cadapi/database/KvArxOptions.h"
#include "drawcore/output/CKvTwinkleManager.h"
#include "drawcore/output/CKvTwinkleManagerDataContainer.h"

#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/CKvCDCBackGroud.h"
#include "drawcore/output/CKvDwgBackGround.h"
#include "drawcore/output/CKvImageBackGround.h"
#include "drawcore/output/KvDrawDrawAnimationForUpdisplay.h"
#include "kernel/desktop/KvDownLoad.h"
#include "kernel/desktop/KvDownLoadTo.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvLogNew.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/WinMessage.h"

// The colour holds red in its lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
void KernelInterface::GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) {
  const uint32_t color = Kv::GetDefBkColor();
  red = static_cast<unsigned char>(color & 0xFF);
  green = static_cast<unsigned char>((color >> 8) & 0xFF);
  blue = static_cast<unsigned char>((color >> 16) & 0xFF);
}

// The path works both ways. A path given by the caller is the target of the download; an empty one
// is filled with the place of the fetched file, and stays empty when the download fails.
bool KernelInterface::DownloadWebFile(const CString& address, CString& localPath) {
  // An address with none of these schemes is refused before any download starts; the comparison is
  // case-sensitive.
  if (address.Find(_T("http://")) < 0 && address.Find(_T("https://")) < 0 &&
      address.Find(_T("ftp://")) < 0) {
    return false;
  }
  CWaitCursor wait;
  if (!localPath.IsEmpty()) return KvT::DownLoad3(address, localPath);
  CString fetched;
  if (!KvT::DownLoad(address, fetched)) return false;
  localPath = fetched;
  return true;
}

// The result is 1 whether or not the document had a control to release.
int KernelInterface::FreeOcxWindow(KvDocBase* document) {
  KvDrawServices::ControlHost().ReleaseControlOf(document);
  return 1;
}

HCURSOR KernelInterface::GetCursor(KvDocBase* document) { return COcxDoc::GetCursorOf(document); }

HCURSOR KernelInterface::SetCursor(KvDocBase* document, HCURSOR cursor) {
  return COcxDoc::SetCursorOf(document, cursor);
}

HCURSOR KernelInterface::SetCursorById(KvDocBase* document, int id) {
  const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  const HCURSOR cursor = resources != nullptr ? resources->GetResource(id) : nullptr;
  // Stops here because SetCursorOf takes a null cursor as a request for the default one; an
  // unknown id must leave the cursor as it is.
  if (cursor == nullptr) return nullptr;
  return COcxDoc::SetCursorOf(document, cursor);
}

CString KernelInterface::GetLanguageString(const char* key, const CString& defaultText) {
  KvDrawLanguage* table = KvDrawLanguage::Instance();
  // Without a table the caller's own text is shown, so a missing language never leaves a message
  // blank.
  if (table == nullptr) return defaultText;
  return table->GetString(key, defaultText.GetString(), nullptr);
}

CString KernelInterface::GetLanguage() {
  KvDrawLanguage* table = KvDrawLanguage::Instance();
  return table != nullptr ? table->GetLanguage() : CString();
}

bool KernelInterface::AskWhetherToConvertTz() {
  return CKvDrawSystemEventManager::Get().AskWhetherToConvertTz();
}

// Called on the conversion workers' threads: it only logs and posts.
int KernelInterface::PostConvertTzEvent(HWND window, int stage, int result) {
  // The window can be closed while a conversion still runs; the event is then dropped and the
  // result is 1 all the same. Posting does not wait for the window's thread, so a worker is not
  // held up by it.
  if (!::IsWindow(window)) return 1;
  if (Kv::isEnableLogNew()) {
    CString line;
    line.Format(_T("event:%d,param:%d"), stage, result);
    KvDraw::WriteLogNew(line, "convertTzEvent");
  }
  ::PostMessage(window, kConvertTzEventMessage, static_cast<WPARAM>(stage),
                static_cast<LPARAM>(result));
  return 1;
}

void KernelInterface::ClearSelection(void* control) {
  // The pointer is cast unchecked, so the caller must pass a COcxDlg and no other window type.
  KvDraw::ClearCurrentSelect(static_cast<COcxDlg*>(control), 1);
}

namespace {

// The control document that shows the display in its view; none for an off-screen display.
COcxDoc* ControlDocumentOf(void* display) {
  // A view can lead to a document from a display that is not the document's own, which is why the
  // handles are compared as well.
  KvViewBase* view = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  auto* document = view != nullptr ? dynamic_cast<COcxDoc*>(view->GetDoc()) : nullptr;
  return document != nullptr && document->DisplayHandle() == display ? document : nullptr;
}

}  // namespace

// The kernel hands the display's handle in the slot's display argument.
bool KernelInterface::PaintUcsIcon(KvDisplay* display, CDC* dc) {
  void* handle = display;
  COcxDoc* document = ControlDocumentOf(handle);
  if (dc == nullptr || document == nullptr || !document->Icon().drawn) return false;
  const COcxDoc::CoordinateIcon& icon = document->Icon();
  return KvDrawServices::ViewOverlays().PaintCoordIcon(dc, handle, icon.reversedTexts,
                                                       icon.atOrigin);
}

bool KernelInterface::PaintScaleBar(KvDisplay* display, CDC* dc) {
  void* handle = display;
  COcxDoc* document = ControlDocumentOf(handle);
  if (dc == nullptr || document == nullptr || !document->Icon().scaleBar) return false;
  return KvDrawServices::ViewOverlays().PaintScaleBar(dc, handle);
}

// Tries a live background drawing, then a picture, then the reactors, and the first one present
// decides alone. False means that none of them painted the background.
bool KernelInterface::PaintBackground(KvDocBase* document, CDC* dc) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  COcxDlg* control = doc != nullptr ? doc->GetOcxDlg() : nullptr;
  CBitmap* picture = dc != nullptr ? dc->GetCurrentBitmap() : nullptr;
  // The bitmap selected into the context gives the size of the area to fill, so a context without
  // one cannot be served.
  if (control == nullptr || picture == nullptr) return false;
  // A background drawing hides the picture and the reactors, in a layout as well.
  if (CKvDwgBackGround* drawing = control->DwgBackground(); drawing != nullptr && drawing->IsLive())
    return doc->IsModelSpace() && drawing->Draw(dc);
  CKvImageBackGround* image = control->ImageBackground();
  CKvCDCBackGroud* painted = control->DcBackground();
  const bool hasImage = image != nullptr && image->HasImage();
  const bool hasReactors = painted != nullptr && painted->HasReactors();
  // A layout shows neither: both belong to the model's view.
  if ((!hasImage && !hasReactors) || !doc->IsModelSpace()) return false;
  const COLORREF colour = static_cast<COLORREF>(doc->GetViewGroundColor());
  // A picture hides what the reactors would paint.
  if (hasImage) {
    // Filled before the picture is drawn, so that any part the picture does not cover shows the
    // view's colour.
    dc->FillSolidRect(0, 0, picture->Width(), picture->Height(), colour);
    return image->Draw(dc, picture->Width(), picture->Height());
  }
  void* display = doc->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return false;
  QyGePoint3d low, high;
  // The reactors get the same area twice, as the view's bounds in the drawing and as its size on
  // the display, and can map one to the other with the twist passed along.
  view->GetViewDocBound(low, high);
  // Rounded to the nearest whole number, where a plain cast would cut off: 799.6 gives 800, not
  // 799.
  const CPoint bottomRight(static_cast<int>(std::lround(view->GetVxlong())),
                           static_cast<int>(std::lround(view->GetVylong())));
  return painted->Draw(static_cast<KvDisplay*>(display), dc, colour, low, high, CPoint(0, 0),
                       bottomRight, view->GetViewAng()) != 0;
}

void KernelInterface::PaintAnimation(KvDisplay* display, CDC* dc) {
  COcxDoc* document = ControlDocumentOf(display);
  // Animated clones are drawn in model space alone; a layout is left untouched.
  if (document == nullptr || dc == nullptr || !document->IsModelSpace()) return;
  KvDrawDrawAnimationForUpdisplay(document->AnimationData()).OnDraw(display, dc);
}

void KernelInterface::UpdateTwinkle(KvDocBase* document, void* data) {
  if (!Kv::isAlwaysTwinke()) return;
  // Find gives null for a document without a manager, and nothing is drawn for it. The data
  // pointer must be the CDC to draw on.
  if (CKvTwinkleManager* manager = CKvTwinkleManagerDataContainer::Get().Find(document))
    manager->DrawTwinkle(static_cast<CDC*>(data));
}

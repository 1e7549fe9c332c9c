/*
 * Supplies the fallback answers of the control's services and the table that says which
 * implementation of each is in use. A base body reports that nothing was done, in some cases with
 * a debug line as well. The list macro KV_DRAW_SERVICES generates the default objects, the initial
 * table and the installing and uninstalling steps, so a new service needs a row there and its base
 * bodies here. Callers reach an implementation through an accessor that follows the pointer in
 * s_current. The table does not own its targets: whoever installs an object keeps it alive until
 * it is taken out.
 */
#include "drawcore/core/KvDrawServices.h"

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvBmpDC.h"
#include "platform/ui/CDC.h"
#include "platform/win/Debug.h"

// --- The answers when none is installed ---

void KvControlHost::MakeControlList() {}

void KvControlHost::ReleaseAllControls() {}

int KvControlHost::ReleaseControlOf(KvDocBase* /*document*/) { return 0; }

// A caller that puts the previous control back passes this null on, which by the interface's
// contract changes nothing.
COcxDlg* KvControlHost::SetCurrentControl(COcxDlg* /*control*/) {
  OutputDebugString(L"KvControlHost: no control host, the current control stays");
  return nullptr;
}

// A length of 0 is a possible answer, so a caller must not divide by it unchecked.
double KvControlHost::PixelsToDrawing(COcxDlg* /*control*/, int32_t /*pixels*/) {
  OutputDebugString(L"KvControlHost: no control host, no view to measure");
  return 0.0;
}

void KvStartSettings::MakeAndRunFirstPass() {}

void KvStartSettings::RunSecondPass() {}

void KvStartSettings::Drop() {}

bool KvStartLanguage::LoadLanguage(const CString& /*key*/, const CString& /*fileName*/) {
  return false;
}

void KvStartLanguage::FreeTables() {}

IKernel* KvStartCallbacks::MakeKernelInterface() { return nullptr; }

IKvArx* KvStartCallbacks::MakeArxInterface() { return nullptr; }

QyRxClass::PseudoConstructor KvCompareEntity::PseudoConstructor() { return nullptr; }

KvResourcesManager* KvStartResources::MakeResourcesManager() { return nullptr; }

QyEditorReactor* KvEditorReactors::PropertyToolBarReactor() { return nullptr; }

QyEditorReactor* KvEditorReactors::AerialViewReactor() { return nullptr; }

KvSystemEventReactor* KvGripReactors::GripReactor() { return nullptr; }

KvSystemEventReactor* KvGripReactors::ExGripReactor() { return nullptr; }

void KvBarKit::SetTheme(int /*theme*/) {}

void KvBarKit::Release() {}

KvCustomFunctions::Function KvCustomFunctions::Body(const CString& /*name*/) { return nullptr; }

void KvSockets::Cleanup() {}

std::unique_ptr<CBitmap> KvFilePreviews::GetPreviewBmp(const CString& /*path*/) { return nullptr; }

// The null given here can be passed to the other default bodies of this interface, since none of
// them reads its control.
COcxDlg* KvHostedControls::CreateControl(CWnd* /*parent*/, const RECT& /*rect*/,
                                         const CString& /*toolbarFiles*/) {
  return nullptr;
}

void KvHostedControls::FreeControl(COcxDlg* /*control*/) {}

int KvHostedControls::OpenDrawing(COcxDlg* /*control*/, const CString& /*path*/, int /*mode*/) {
  return 0;
}

void KvHostedControls::RegisterStatusReactor(COcxDlg* /*control*/,
                                             CStatusBarInformationReactor* /*reactor*/) {}

void KvHostedControls::RemoveStatusReactor(COcxDlg* /*control*/,
                                           CStatusBarInformationReactor* /*reactor*/) {}

QyDbDatabase* KvHostedControls::Database(COcxDlg* /*control*/) { return nullptr; }

// A default-constructed id stands for no viewport, so a caller tests the id before opening a
// record with it.
QyDbObjectId KvHostedControls::CurrentViewportId(COcxDlg* /*control*/) { return QyDbObjectId(); }

bool KvHostedControls::DrawWindowToDC(COcxDlg* /*control*/, CDC* /*dc*/, int /*width*/,
                                      int /*height*/, const QyGePoint2d& /*corner1*/,
                                      const QyGePoint2d& /*corner2*/) {
  return false;
}

COcxDlg* KvHostedControls::CreateHiddenControl(CWnd* /*parent*/, const RECT& /*rect*/) {
  return nullptr;
}

CWnd* KvHostedControls::ControlWindow(COcxDlg* /*control*/) { return nullptr; }

CWnd* KvHostedControls::ViewWindow(COcxDlg* /*control*/) { return nullptr; }

KvDocArx* KvHostedControls::Document(COcxDlg* /*control*/) { return nullptr; }

void KvHostedControls::StopTimers(COcxDlg* /*control*/) {}

// 2 is the value of IDCANCEL, so callers take the same path as when the user cancels the dialog.
int KvLayerManagerDialog::DoModal(QyDbDatabase* /*database*/, CWnd* /*parent*/) { return 2; }

int KvDraftingSettingsDialog::DoModal(int /*page*/, KvDocArx* /*document*/, COcxDlg* /*control*/) {
  OutputDebugString(L"KvDraftingSettingsDialog: no drafting settings dialog, nothing shown");
  return 2;
}

bool KvPanBackground::HasBackgroundLayers(KvDocBase* /*document*/) {
  OutputDebugString(L"KvPanBackground: no map background is installed\n");
  return false;
}

// The returned unique_ptr needs KvBmpDC as a complete type for its deleter, hence the include of
// its header above; the interface header only declares the class.
std::unique_ptr<KvBmpDC> KvPanBackground::BeginMovingPicture(KvDocBase* /*document*/) {
  OutputDebugString(L"KvPanBackground: no map background moves\n");
  return nullptr;
}

// Has nothing to undo, because the default BeginMovingPicture never hands out a picture.
void KvPanBackground::EndMovingPicture(KvDocBase* /*document*/) {}

int KvPictureWriters::WriteJpg(KvDocArx* /*document*/, const CString& /*path*/, int /*width*/,
                               int /*height*/, const COLORREF* /*background*/) {
  OutputDebugString(L"KvPictureWriters: no picture writer, no JPEG written");
  return 0;
}

int KvPictureWriters::WriteBmp(KvDocArx* /*document*/, const CString& /*path*/, int /*width*/,
                               int /*height*/, const COLORREF* /*background*/) {
  OutputDebugString(L"KvPictureWriters: no picture writer, no BMP written");
  return 0;
}

bool KvPictureWriters::DrawToDc(KvDocArx* /*document*/, CDC* /*dc*/, int /*x*/, int /*y*/,
                                int /*width*/, int /*height*/, const QyGePoint2d& /*lowerLeft*/,
                                const QyGePoint2d& /*upperRight*/, COLORREF /*background*/) {
  OutputDebugString(L"KvPictureWriters: no picture writer, nothing drawn");
  return false;
}

bool KvFlashService::IsFlashing(KvDocBase* /*document*/, const QyDbObjectId& /*entity*/) {
  OutputDebugString(L"KvFlashService: no flashing service, nothing flashes");
  return false;
}

void KvImageInsertion::InsertImageCommand() {
  OutputDebugString(L"KvImageInsertion: no image insertion, no image inserted");
}

// No error object is filled in here, so a 0 from this default comes without a reason to show the
// user.
int KvDrawingReads::ReadDwg(KvDocArx* /*document*/, const CString& /*path*/, bool /*readOnly*/,
                            int /*content*/, const wchar_t* /*password*/, bool /*partialLoad*/) {
  OutputDebugString(L"KvDrawingReads: no control reads drawings, nothing read");
  return 0;
}

int KvDrawingReads::OpenWebDwg(KvDocArx* /*document*/, const CString& /*address*/, int /*content*/,
                               const wchar_t* /*password*/, bool /*partialLoad*/) {
  OutputDebugString(L"KvDrawingReads: no control opens addresses, nothing read");
  return 0;
}

// Only repick is written, so that a caller does not go on to pick a window. fixedRatio keeps the
// value passed in and must therefore be set before the call.
int KvOutputService::ShowMainPrintDialog(CWnd* /*parent*/, bool /*windowGiven*/,
                                         const QyGePoint2d& /*centre*/, double /*width*/,
                                         double /*height*/, bool& repick, int /*mode*/,
                                         double& /*fixedRatio*/) {
  repick = false;
  OutputDebugString(L"KvOutputService: no print dialog, nothing printed");
  return 2;
}

bool KvControlDisplay::IsHighQualityDraw(COcxDlg* /*control*/) {
  OutputDebugString(L"KvControlDisplay: no control display, no high-quality drawing");
  return false;
}

bool KvControlDisplay::IsShowLineWeight(COcxDlg* /*control*/) {
  OutputDebugString(L"KvControlDisplay: no control display, no line weights shown");
  return false;
}

// Nothing is remembered: after setting true, the default IsHighQualityDraw still answers false, so
// a toggle built on the two never changes state.
void KvControlDisplay::SetHighQualityDraw(COcxDlg* /*control*/, bool /*on*/) {
  OutputDebugString(L"KvControlDisplay: no control display, the drawing quality stays");
}

void KvControlDisplay::SetShowLineWeight(COcxDlg* /*control*/, bool /*on*/) {
  OutputDebugString(L"KvControlDisplay: no control display, the line weights stay");
}

void KvControlDisplay::SetViewColor(COcxDlg* /*control*/, COLORREF /*colour*/) {
  OutputDebugString(L"KvControlDisplay: no control display, the background stays");
}

// Silent, unlike the other display defaults of this interface.
void KvControlDisplay::RefreshAerialView(COcxDlg* /*control*/) {}

void KvControlDisplay::SetFullScreen(COcxDlg* /*control*/, int /*mode*/) {
  OutputDebugString(L"KvControlDisplay: no control display, full screen stays");
}

bool KvControlDisplay::CustomizeToolbars(COcxDlg* /*control*/) {
  OutputDebugString(L"KvControlDisplay: no control display, no tool bars to customise");
  return false;
}

bool KvViewOverlays::PaintCoordIcon(CDC* /*dc*/, void* /*display*/, bool /*reverseLetters*/,
                                    bool /*atOrigin*/) {
  OutputDebugString(L"KvViewOverlays: no overlay painter, no coordinate icon drawn");
  return false;
}

bool KvViewOverlays::PaintScaleBar(CDC* /*dc*/, void* /*display*/) {
  OutputDebugString(L"KvViewOverlays: no overlay painter, no scale bar drawn");
  return false;
}

// --- The services object ---

namespace {
// The defaults: the bases themselves, constant initialised, so that a service asked while the
// libraries are still loading finds them.
#define KV_DRAW_SERVICE_DEFAULT(type, member, accessor) constinit type k_##member;
// Each row becomes one object, for example constinit KvControlHost k_controlHost. An interface
// that gained a member needing construction at run time would stop compiling here.
KV_DRAW_SERVICES(KV_DRAW_SERVICE_DEFAULT)
#undef KV_DRAW_SERVICE_DEFAULT
}  // namespace

#define KV_DRAW_SERVICE_DEFAULT_ADDRESS(type, member, accessor) &k_##member,
// The addresses fill the set by position. That works because the members of Set are generated from
// the same list in the same order. Every slot is non-null from the start, which lets the accessors
// dereference without a check.
constinit KvDrawServices::Set KvDrawServices::s_current = {
    KV_DRAW_SERVICES(KV_DRAW_SERVICE_DEFAULT_ADDRESS)};
#undef KV_DRAW_SERVICE_DEFAULT_ADDRESS

// The parameter is never read; its type alone selects the overload, so callers pass a typed null.
// The bodies have to stand in this file because the default objects are local to it, while the
// Exchange template in the header needs to reach them.
#define KV_DRAW_SERVICE_DEFAULT_OF(type, member, accessor) \
  type& KvDrawServices::Default(type*) { return k_##member; }
KV_DRAW_SERVICES(KV_DRAW_SERVICE_DEFAULT_OF)
#undef KV_DRAW_SERVICE_DEFAULT_OF

void KvDrawServices::Install(const Set& services) {
// Null members are skipped because Exchange takes null as a request for the default and would
// throw out the service in use. The previous pointer that Exchange returns is dropped, so a caller
// who wants to restore it later must use Exchange directly.
#define KV_DRAW_SERVICE_INSTALL(type, member, accessor) \
  if (services.member != nullptr) Exchange(services.member);
  KV_DRAW_SERVICES(KV_DRAW_SERVICE_INSTALL)
#undef KV_DRAW_SERVICE_INSTALL
}

// A slot counts as free when it holds the address of its own default. If a test has installed its
// own output service and the set brings output and flash, output stays and flash is taken from the
// set. After Uninstall every slot counts as free again.
void KvDrawServices::InstallOverDefault(const Set& services) {
#define KV_DRAW_SERVICE_OVER_DEFAULT(type, member, accessor)                                   \
  if (services.member != nullptr && s_current.member == &Default(static_cast<type*>(nullptr))) \
    s_current.member = services.member;
  // The slots are plain pointers without a lock, so no other thread may be calling a service while
  // they are being changed.
  KV_DRAW_SERVICES(KV_DRAW_SERVICE_OVER_DEFAULT)
#undef KV_DRAW_SERVICE_OVER_DEFAULT
}

void KvDrawServices::Uninstall() {
// The type is spelled out because it cannot be deduced from nullptr. Exchange turns the null into
// the default's address, so no slot is empty at any moment.
#define KV_DRAW_SERVICE_UNINSTALL(type, member, accessor) Exchange<type>(nullptr);
  // The objects taken out are not deleted here; that remains with their owner, who can release
  // them once no call into them is still running.
  KV_DRAW_SERVICES(KV_DRAW_SERVICE_UNINSTALL)
#undef KV_DRAW_SERVICE_UNINSTALL
}

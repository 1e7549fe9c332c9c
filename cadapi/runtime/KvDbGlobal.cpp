#include "cadapi/runtime/KvDbGlobal.h"

#include "platform/ui/CWinApp.h"
#include "platform/win/KvFamily.h"

namespace {

Kv::UcsMatrixSource s_ucsSource = nullptr;

bool Convert(const double src[3], double dst[3], bool toUcs) {
  QyGeMatrix3d ucs;
  QyGePoint3d p(src[0], src[1], src[2]);
  if (s_ucsSource != nullptr && s_ucsSource(ucs)) p = (toUcs ? ucs.inverse() : ucs) * p;
  dst[0] = p.x;
  dst[1] = p.y;
  dst[2] = p.z;
  return true;
}

}  // namespace

namespace Kv {

void SetUcsMatrixSource(UcsMatrixSource source) { s_ucsSource = source; }
bool qydbWcs2Ucs(const double src[3], double dst[3], bool) { return Convert(src, dst, true); }
bool qydbUcs2Wcs(const double src[3], double dst[3], bool) { return Convert(src, dst, false); }
// A desktop program has the application object it built; the server family never has one. No
// main window or frame handle is kept by this library.
CWinApp* qyedGetAcadWinApp() {
  if constexpr (kv::kServerFamily) {
    return nullptr;
  } else {
    return AfxGetApp();
  }
}
CMDIFrameWnd* qyedGetAcadFrame() { return nullptr; }
HWND qdsw_acadMainWnd() { return nullptr; }
CDocument* qyedGetAcadDoc() { return nullptr; }
HWND qdsw_acadDocWnd() { return nullptr; }
Qycore::ErrorStatus qyedSetCurrentView(QyDbViewTableRecord*, QyDbViewport*) {
  return Qycore::eInvalidInput;
}

}  // namespace Kv

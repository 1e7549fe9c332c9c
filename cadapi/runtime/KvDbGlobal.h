#pragma once
// Small global functions of the API: point conversion between the world and the current UCS
// of the active document's working database, and the host-window queries.
#include "cadapi/runtime/QyDbTypes.h"
#include "kernel/core/KvKernelGeometry.h"
#include "platform/win/WinTypes.h"

class CDocument;
class CMDIFrameWnd;
class CWinApp;
class QyDbViewTableRecord;
class QyDbViewport;

namespace Kv {
// The UCS matrix of the active document's working database: false when there is no active
// document or working database. The document layer installs it; null removes it.
using UcsMatrixSource = bool (*)(QyGeMatrix3d& ucs);
void SetUcsMatrixSource(UcsMatrixSource source);

// World to UCS (the inverse of the UCS matrix) and UCS to world (the matrix itself). Without an
// active document the point is copied unchanged. Always true; the flag is not used. The
// source and destination may be the same array.
bool qydbWcs2Ucs(const double src[3], double dst[3], bool unused);
bool qydbUcs2Wcs(const double src[3], double dst[3], bool unused);

// The application object of the current module state, its main window when that is a
// multi-document frame, and that frame's window handle. This library runs headless, without an
// application object of its own, so there is no host window and all three are null.
CWinApp* qyedGetAcadWinApp();
CMDIFrameWnd* qyedGetAcadFrame();
HWND qdsw_acadMainWnd();
// The API keeps no document window of its own: always null.
CDocument* qyedGetAcadDoc();
HWND qdsw_acadDocWnd();
// Changes nothing; 3.
Qycore::ErrorStatus qyedSetCurrentView(QyDbViewTableRecord* view, QyDbViewport* viewport);
}  // namespace Kv

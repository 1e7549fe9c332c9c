// The static face's backgrounds: the picture behind a control's drawing, the reactors that
// paint there, and the reference points between drawing and map coordinates.
#include <unistd.h>

#include <cmath>
#include <string>

#include "base/core/KvBaseDll.h"
#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/output/CKvCDCBackGroud.h"
#include "drawcore/output/CKvImageBackGround.h"
#include "platform/win/Module.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {

// The map module's file name and whether the image library is loaded before it, shared by
// every control of the process; the reference points are the control data's.
struct GisModule {
  CString name{_T("gismap52.dll")};
  bool loadImageLibrary = true;
};

GisModule& Module() {
  static GisModule module;
  return module;
}

// Whether the named module lies in the folder, by the file name its name maps to.
bool ModuleIsThere(const CString& folder, const CString& name) {
  const std::string file =
      WinNativePath(folder.GetString()) + "/" + WinModuleFileName(WinNativePath(name.GetString()));
  return ::access(file.c_str(), F_OK) == 0;
}

// A bare file name: a folder or a drive in the name would load a module from elsewhere.
bool IsBareName(const CString& name) {
  return !name.IsEmpty() && name.FindOneOf(_T("/\\:")) < 0 && name != _T("..") && name != _T(".");
}

bool LoadModule() {
  const CString folder = Kv::GetDllPath();
  const GisModule& module = Module();
  if (!IsBareName(module.name) || !ModuleIsThere(folder, module.name)) return false;
  if (module.loadImageLibrary) {
    const CString imageLibrary = _T("cximageu.dll");
    if (!ModuleIsThere(folder, imageLibrary)) return false;
    CString imagePath;
    imagePath.Format(_T("%s\\%s"), folder.GetString(), imageLibrary.GetString());
    // The map module needs it for as long as the process runs.
    if (LoadLibraryW(imagePath.GetString()) == nullptr) return false;
  }
  CString path;
  path.Format(_T("%s\\%s"), folder.GetString(), module.name.GetString());
  HMODULE library = LoadLibraryW(path.GetString());
  if (library == nullptr) return false;
  using Init = bool (*)();
  auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(library, "Init")));
  if (init == nullptr || !init()) {
    FreeLibrary(library);
    return false;
  }
  KvDrawData::Get().gisLibrary = library;
  return true;
}

}  // namespace

int KvDraw::OpenBackgroundImageFile(COcxDlg* control, const CPoint& position, const CString& path,
                                    int transparency, ImagePos imagePos, bool repaint) {
  if (control == nullptr || control->ImageBackground() == nullptr) return 0;
  CKvImageBackGround* background = control->ImageBackground();
  if (path.IsEmpty()) {
    background->DeleteImage();
  } else {
    // The type is checked on the name before anything is fetched, so an address of a type
    // the picture cannot decode is never downloaded.
    CString name = path;
    if (name.Find(_T("://")) >= 0 && name.FindOneOf(_T("?#")) >= 0)
      name = name.Left(name.FindOneOf(_T("?#")));
    if (!CKvImageBackGround::IsPictureType(name)) return 0;
    const CDownLoadToTempFile local(path);
    if (local.Path().IsEmpty()) return 0;
    if (!background->SetImageFile(position, local.Path(), transparency, imagePos)) return 0;
  }
  ClearDisplayBuffer(control);
  if (repaint) UpdateDisplay(control);
  return 1;
}

void KvDraw::RegistDrawBackGroundReactor(COcxDlg* control, KvDrawBackGroundReactor* reactor) {
  if (control == nullptr || reactor == nullptr || control->DcBackground() == nullptr) return;
  control->DcBackground()->RegisterReactor(reactor);
}

void KvDraw::UnRegistDrawBackGroundReactor(COcxDlg* control, KvDrawBackGroundReactor* reactor) {
  if (control == nullptr || reactor == nullptr || control->DcBackground() == nullptr) return;
  control->DcBackground()->RemoveReactor(reactor);
}

void KvDraw::SetKvGisDefaultData(const QyGePoint2d& mapPoint, double scale,
                                 const QyGePoint2d* drawingPoint, const CString* moduleName) {
  if (moduleName != nullptr) {
    Module().name = *moduleName;
    Module().loadImageLibrary = false;
  }
  KvDrawData& gis = KvDrawData::Get();
  gis.gisCentre = mapPoint;
  gis.gisResolution = scale;
  gis.gisOrigin = drawingPoint != nullptr ? *drawingPoint : mapPoint;
}

QyGePoint3d KvDraw::KvCadToGisCoord(const QyGePoint3d& point) {
  const KvDrawData& gis = KvDrawData::Get();
  return QyGePoint3d(point.x + gis.gisCentre.x - gis.gisOrigin.x,
                     point.y + gis.gisCentre.y - gis.gisOrigin.y, point.z);
}

QyGePoint3d KvDraw::KvGisToCadCoord(const QyGePoint3d& point) {
  const KvDrawData& gis = KvDrawData::Get();
  return QyGePoint3d(point.x + gis.gisOrigin.x - gis.gisCentre.x,
                     point.y + gis.gisOrigin.y - gis.gisCentre.y, point.z);
}

bool KvDraw::LoadKvGisLibrary() {
  if (!KvDrawData::Get().systemInitialised) return false;
  const bool loaded = KvDrawData::Get().gisLibrary != nullptr || LoadModule();
  OutputDebugStringW(loaded ? L"成功 加载gismap50.dll" : L"没有 加载gismap50.dll");
  return loaded;
}

int KvDraw::InitKvGisOcxStatus(COcxDlg* control) {
  if (control == nullptr) return 0;
  COcxDoc* document = control->GetDocument();
  document->SetGisMode(true);
  const KvDrawData& gis = KvDrawData::Get();
  const double resolution = std::fabs(gis.gisResolution);
  if (resolution <= KvBase::kDblEpsilon) return 1;
  CWnd* view = CWnd::FromHandlePermanent(document->GetViewWindow());
  if (view == nullptr) return 1;
  RECT client{0, 0, 0, 0};
  view->GetClientRect(&client);
  const double halfWidth = (client.right - client.left) * resolution * 0.5;
  const double halfHeight = (client.bottom - client.top) * resolution * 0.5;
  if (halfWidth < 1e-5 || halfHeight < 1e-5) return 1;
  const CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  Kv::ZoomW(gis.gisOrigin.x - halfWidth, gis.gisOrigin.y - halfHeight, gis.gisOrigin.x + halfWidth,
            gis.gisOrigin.y + halfHeight, document->QyApDoc());
  return 1;
}

bool KvDraw::ReDrawBackGroundObject(COcxDlg* control) {
  if (control == nullptr) control = GetCurOcxHandle();
  if (control == nullptr) return false;
  COcxDoc* document = control->GetDocument();
  KvLayoutViewportComponent* component = document->GetViewprotComponent();
  const QyDbObjectId id = component != nullptr ? component->CustomBackgroundId() : QyDbObjectId();
  QyDbDatabase* database = document->DataBase();
  if (id.isNull() || database == nullptr) return false;
  CNoRecordUndoManager noUndo(database->imp()->UndoController(), false);
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForWrite);
  if (object.openStatus() != Qycore::eOk) return false;
  // Written, so that its display is built again when it closes.
  object->assertWriteEnabled();
  return true;
}

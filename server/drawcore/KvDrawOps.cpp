// The static operations on one control object's drawing, commands, coordinates and the
// forwarded diagnostics.
#include <cmath>

#include "base/core/KvError.h"
#include "base/core/KvNumeric.h"
#include "base/core/KvRunTime.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/space/KvClip.h"
#include "kernel/view/KvViewData.h"
#include "base/server/KvBaseProcess.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawCallbacks.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"
#include "platform/server/KvTimeObject.h"

namespace {

// The control object's document, or the active control object's; null when there is none.
COcxDoc* DocOf(KvOcxObject* ocx) {
  if (ocx == nullptr) ocx = KvDraw::GetCurOcxHandle();
  return ocx != nullptr ? ocx->GetDoc() : nullptr;
}

QyDbDatabase* DatabaseOf(KvOcxObject* ocx) {
  COcxDoc* document = DocOf(ocx);
  return document != nullptr ? document->DataBase() : nullptr;
}

// The view data of the document's current display; null without one.
KvViewData* ViewOf(KvOcxObject* ocx) {
  COcxDoc* document = DocOf(ocx);
  if (document == nullptr) return nullptr;
  void* display = document->DisplayHandle();
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

}  // namespace

bool KvDraw::NewFile(KvOcxObject* ocx) {
  COcxDoc* document = DocOf(ocx);
  if (document == nullptr || document->DataBase() == nullptr) return false;
  if (KvDispalyTable* table = document->DispalyTable()) table->ClearBlockRecords();
  document->DataBase()->readDwgFile("", 64, false, nullptr, -1, nullptr);
  bool changed = false;
  Kv::ZoomE(document->QyApDoc(), changed);
  Kv::Regen(document, 4.0, 0, QyDbObjectId(), true, false);
  document->UpKvDrawLogicMatrix();
  document->UpKvDrawViewMatrix();
  Kv::SystemEventManager().FireOcxOpenDwgFile(document);
  return false;
}

bool KvDraw::WriteFile(const char* path, KvOcxObject* ocx, long number, bool flag, void* extra) {
  QyDbDatabase* database = DatabaseOf(ocx);
  if (database == nullptr || path == nullptr) return false;
  switch (KvT::GetFileType(KvStringA(path))) {
    case Kv::kFileDwg:
      return database->saveAs(path, nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
                              QyDb::kSaveDwg) == Qycore::eOk;
    case Kv::kFileDxf:
      // A file named ".dxf" must hold a DXF drawing, not a container file.
      return database->saveAs(path, nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
                              QyDb::kSaveDxf) == Qycore::eOk;
    case Kv::kFileKvbuf:
    case Kv::kFileKvb:
    case Kv::kFileKvs:
    case Kv::kFileM3d:
      return database->writeKvFile(path, 3, nullptr, 1, number, flag, extra) == Qycore::eOk;
    default:
      // No writer makes what the extension names: writing something else under it would only
      // mislead whoever opens the file by its name.
      return false;
  }
}

int KvDraw::ExprotPdf(const char* path, KvOcxObject* ocx, double pageWidth, double pageHeight,
                      const char* text, int flag, int /*reserved*/) {
  QyDbDatabase* database = DatabaseOf(ocx);
  if (database == nullptr) return 0;
  if (pageWidth < 10) pageWidth = 210;
  if (pageHeight < 10) pageHeight = 297;
  const bool exported =
      CTeighaOpt().ExportPdf(database, path, "", "", "", text != nullptr ? text : "", "", pageWidth,
                             pageHeight, flag != 0);
  return exported ? 1 : 0;
}

bool KvDraw::IsModifyed(KvOcxObject* ocx) {
  QyDbDatabase* database = DatabaseOf(ocx);
  return database != nullptr && database->imp()->IsModifyed();
}

void KvDraw::SetIsModifyed(bool modified, KvOcxObject* ocx) {
  if (QyDbDatabase* database = DatabaseOf(ocx)) database->imp()->SetModifyed(modified);
}

bool KvDraw::EnableUndo(bool enable, KvOcxObject* ocx) {
  if (ocx == nullptr) return true;
  if (QyDbDatabase* database = ocx->GetDoc()->DataBase()) database->imp()->enableUndo(enable);
  return true;
}

void KvDraw::Regen(bool /*unused*/, KvOcxObject* ocx, bool flag) {
  COcxDoc* document = DocOf(ocx);
  if (document == nullptr) return;
  const unsigned colour = KvDrawData::Get().viewColor & 0x00FFFFFFu;
  Kv::Regen(document, -1.0, colour, QyDbObjectId(), flag, false);
  if (void* display = document->DisplayHandle()) KvDisplay::InvalidateAllBufer(display);
}

bool KvDraw::SetKvInformationFaceObserver(KvOcxObject* ocx, IKvInformationFaceObserver*& observer) {
  COcxDoc* document = DocOf(ocx);
  if (document == nullptr || document->GetInformationFace() == nullptr) return false;
  CInformationFace* face = document->GetInformationFace();
  if (observer == nullptr) {
    face->SetObserver(nullptr);
    return true;
  }
  if (!observer->ownsImp()) return false;
  KvInformationFaceObserver* imp = observer->getImp();
  if (!imp->IsInstalled()) {
    imp->SetInstalled();
    face->SetObserver(imp);
  }
  observer = nullptr;
  return true;
}

bool KvDraw::SendStringToExecute(const char* command, resbuf* arguments) {
  KvOcxObject* ocx = getOcx();
  if (ocx != nullptr)
    Kv::SetActiveDoc(ocx->GetDoc());
  else
    ocx = GetCurOcxHandle();
  const char* text = command != nullptr ? command : "";
  // The manager runs a known command at once and answers success whatever the name; a name
  // without a command ran nothing and is reported so. The list goes to the manager either way.
  const bool known = Kv::qyedRegCmds()->lookupGlobalCmd(text) != nullptr;
  QyApDocument* document = ocx != nullptr ? ocx->GetDoc()->QyApDoc() : nullptr;
  const Qycore::ErrorStatus status =
      Kv::qyDocManager()->sendStringToExecute(document, text, true, false, false, arguments, false);
  return status == Qycore::eOk && known;
}

resbuf* KvDraw::GetCommandParam() {
  auto* manager = static_cast<QyApDocManagerImp*>(Kv::qyDocManager());
  return manager != nullptr ? manager->getCommandParam() : nullptr;
}

KvStringA KvDraw::GetCommandParamString() {
  const resbuf* first = GetCommandParam();
  if (first == nullptr || first->restype != 5005 || first->resval.rstring == nullptr)
    return KvStringA();
  return KvStringA(first->resval.rstring);
}

QyGePoint3d KvDraw::DocToView(const QyGePoint3d& point, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->DToV(point) : QyGePoint3d();
}

QyGePoint3d KvDraw::ViewToDoc(const QyGePoint3d& point, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->VToD(point) : QyGePoint3d();
}

QyGePoint2d KvDraw::ViewToDoc2d(const Kv2dPoint& point, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  if (view == nullptr) return QyGePoint2d();
  const QyGePoint3d drawing = view->VToD(QyGePoint3d(point.x, point.y, 0));
  return QyGePoint2d(drawing.x, drawing.y);
}

QyGePoint3d KvDraw::LogicToDoc(const QyGePoint3d& point, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->LToD(point) : QyGePoint3d();
}

QyGePoint3d KvDraw::DocToLogic(const QyGePoint3d& point, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->DToL(point) : QyGePoint3d();
}

double KvDraw::DocLongToViewCoord(double length, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->DlongToVlong(length) : 0.0;
}

double KvDraw::DocLongToLogic(double length, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->DlongToLlong(length) : 0.0;
}

double KvDraw::LogicLongToDoc(double length, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->LlongToDlong(length) : 0.0;
}

double KvDraw::ViewLongToDocCoord(double length, KvOcxObject* ocx) {
  const KvViewData* view = ViewOf(ocx);
  return view != nullptr ? view->VlongToDlong(length) : 0.0;
}

KvPoint KvDraw::ScreenToClient(KvOcxObject* ocx, KvPoint point) {
  COcxDoc* document = DocOf(ocx);
  if (document == nullptr || document->GetView() == nullptr) return KvPoint();
  return document->GetView()->screenToClient(point);
}

KvPoint KvDraw::ClientToScreen(KvOcxObject* ocx, KvPoint point) {
  COcxDoc* document = DocOf(ocx);
  if (document == nullptr || document->GetView() == nullptr) return KvPoint();
  return document->GetView()->clientToScreen(point);
}

KvStringA KvDraw::GetLastError() { return KvStringA(Kv::ErrObj().Get()); }
void KvDraw::Bug(const char* text) { Kv::Bug(text); }
void KvDraw::WriteLog(const std::string& text) { Kv::WriteLog(text); }
void KvDraw::OutTime(const char* name) {
  KvRunTime::getInstance()->OutTime(CString(name != nullptr ? name : ""));
}
void KvDraw::OutTime(const char* text, const char* file, int line) {
  KvRunTime::getInstance()->OutTime(text, file, line);
}
void KvDraw::OutAllTime(const char* text, const char* file, int line) {
  KvRunTime::getInstance()->OutAllTime(text, file, line);
}
void KvDraw::ReInit() { KvRunTime::getInstance()->ReInit(); }
void KvDraw::OutThreadID() { KvT::OutThreadID(nullptr); }
void KvDraw::SetOutTimeDebug(bool on) { KvTimeObject::SetOut(on); }
void KvDraw::InitWorkDir(const std::string& folder) { Kv::InitWorkDir(folder); }
const std::string& KvDraw::GetWorkDir() { return Kv::getWorkDir(); }
KvStringA KvDraw::GetWorkDir2() { return KvStringA(Kv::getWorkDir()); }
void KvDraw::SetShxDir(const std::string& folder) { Kv::SetShxDir(folder); }
const char* KvDraw::GetKvDrawPath() { return Kv::GetDllPath(); }
const char* KvDraw::GetOcxAppPath() { return Kv::GetDllPath(); }
bool KvDraw::IsNumerical(const char* text) { return KvT::IsNumerical(text); }
bool KvDraw::IsZero(const double& value, const double& tolerance) {
  return KvT::IsZero(value, tolerance);
}
bool KvDraw::IsZero(const float& value, const float& tolerance) {
  return -tolerance <= value && value <= tolerance;
}
bool KvDraw::IsEqual(const double& a, const double& b, const double& tolerance) {
  return KvT::IsEqual(a, b, tolerance);
}
bool KvDraw::IsEqual(const float& a, const float& b, const float& tolerance) {
  const float difference = a - b;
  return -tolerance <= difference && difference <= tolerance;
}

int KvDraw::PointInPolygon(const std::vector<QyGePoint2d>& polygon, double x, double y) {
  return KvT::PointInPolyline(polygon, x, y) ? 1 : 0;
}

int KvDraw::PointInPolygon(const QyArray<QyGePoint3d>& polygon, QyGePoint3d point) {
  std::vector<QyGePoint2d> flat;
  flat.reserve(static_cast<size_t>(polygon.length()));
  for (int32_t i = 0; i < polygon.length(); ++i) flat.emplace_back(polygon[i].x, polygon[i].y);
  return PointInPolygon(flat, point.x, point.y);
}

void KvDraw::exitApp() {}

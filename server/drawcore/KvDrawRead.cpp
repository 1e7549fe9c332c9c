#include "server/drawcore/KvDrawRead.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/global/KvRegenExtents.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "base/server/KvFileType.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

KvOcxObject* ControlOrActive(KvOcxObject* control) {
  if (control != nullptr) return control;
  COcxDoc* active = Kv::ActiveOcxDoc();
  return active != nullptr ? active->GetOcx() : nullptr;
}

// The reader the file type names; the status of the read.
Qycore::ErrorStatus ReadByType(QyDbDatabase* database, Kv::FileType type, const KvStringA& path,
                               int readFlags,
                               const std::function<KvStringA(const KvStringA&)>& mapText,
                               KvFileArxContentOption* option) {
  switch (type) {
    case Kv::kFileDwg:
    case Kv::kFileDxf:
    case Kv::kFileTmp:
      return database->readDwgFile(path.c_str(), 64, false, nullptr, readFlags, mapText);
    case Kv::kFileDwf: {
      unsigned long result = 0;
      return database->imp()->readDwfFile(path.c_str(), true, &result);
    }
    case Kv::kFileKvbuf:
    case Kv::kFileKvb:
    case Kv::kFileKvs:
    case Kv::kFileM3d:
      // With a content option the stored display data go into the display the option
      // stands for, so the drawing is filled in place rather than made afresh.
      return database->imp()->readKvFile(path.c_str(), nullptr, option == nullptr, option);
    default:
      // Pictures and files of no known type are no drawings: nothing is read, and saying it
      // was would leave the caller with an unchanged drawing it believes to be the file.
      return Qycore::eInvalidInput;
  }
}

}  // namespace

namespace Kv {

void ShowCurrentLayout(KvOcxObject* control) {
  COcxDoc* doc = control != nullptr ? control->GetDoc() : nullptr;
  if (doc == nullptr || doc->DispalyTable() == nullptr) return;
  KvLayoutViewportComponent* set = doc->GetViewprotComponent();
  if (set == nullptr) return;
  set->CreateDisplayHandle();
  if (set->DisplayHandle() != nullptr) doc->DispalyTable()->SetCurDisplayData(set->DisplayHandle());
}

bool ReadDrawFileToOcx(const char* path, KvOcxObject* control, bool placeView, int readFlags,
                       const std::function<KvStringA(const KvStringA&)>& mapText,
                       KvFileArxContentOption* option, bool regenFlag, QyGeMatrix3d* dToL,
                       QyGeMatrix3d* lToW) {
  const KvStringA text(path != nullptr ? path : "");
  if (text.empty()) KvDraw::NewFile(control);
  control = ControlOrActive(control);
  COcxDoc* doc = control != nullptr ? control->GetDoc() : nullptr;
  if (doc == nullptr) return false;
  QyDbDatabase* database = doc->DataBase();
  if (database == nullptr) return false;
  const Kv::FileType type = KvT::GetFileType(text);
  if (type == Kv::kFileBmp) return false;

  // The empty path has been answered by the reset: there is nothing more to read.
  // The drawing read replaces the database: its blocks are drawn anew, never the last one's.
  if (!text.empty() && doc->DispalyTable() != nullptr) doc->DispalyTable()->ClearBlockRecords();
  const bool read =
      text.empty() || ReadByType(database, type, text, readFlags, mapText, option) == Qycore::eOk;
  if (QyApDocument* apiDoc = database->imp()->GetDocument()) apiDoc->SetFileName(text.c_str());
  ShowCurrentLayout(control);

  if (read && placeView) {
    void* display = doc->DisplayHandle();
    KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
    if (dToL != nullptr && lToW != nullptr && view != nullptr) {
      view->SetDToL(*dToL);
      view->SetLToW(*lToW);
    } else {
      bool changed = false;
      Kv::ZoomE(database->imp()->GetDocument(), changed);
    }
    Kv::Regen(doc, 4.0, 0, QyDbObjectId(), true, regenFlag);
  }
  return read;
}

}  // namespace Kv

bool KvDraw::DoInternal2(const char* path, KvOcxObject* ocx, bool placeView, QyGeMatrix3d* dToL,
                         QyGeMatrix3d* lToW) {
  return Kv::ReadDrawFileToOcx(path, ocx, placeView, 0x10140, nullptr, nullptr, true, dToL, lToW);
}

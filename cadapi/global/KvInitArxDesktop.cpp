// The desktop family's part of the start-up: the classes, hooks and steps the server family does
// not have.
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvExtensionCopy.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvInitArxDetail.h"
#include "cadapi/global/KvRegenExtents.h"

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbMlineStyle.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/entities/QyDbShape.h"
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/picture/QyDbKvQrCode.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbComment.h"

namespace {

using KvInitArxDetail::BuiltInClass;
using KvInitArxDetail::DesktopClasses;

const BuiltInClass kImageBase[] = {
    {&QyDbImage::rxInit, 44, nullptr, _T("图像")},
};

const BuiltInClass kLinesAndMarks[] = {
    {&QyDbXline::rxInit, 39, _T("XLINE"), _T("X射线")},
    {&QyDbRay::rxInit, 101, _T("RAY"), _T("射线")},
    // A custom-style class: no number, its own names.
    {&QyDbComment::rxInit, -2, nullptr, nullptr},
    {&QyDbKvQrCode::rxInit, -2, nullptr, nullptr},
};

const BuiltInClass kObjectsAndFrames[] = {
    {&QyDbGroup::rxInit, 88},
    {&QyDbMlineStyle::rxInit, 89},
    {&QyDbOle2Frame::rxInit, 91, _T("OLE")},
    {&QyDbWipeout::rxInit, 98, _T("WIPEOUT")},
};

const BuiltInClass kShape[] = {
    {&QyDbShape::rxInit, 103, _T("SHAPE")},
};

template <size_t N>
void Register(const BuiltInClass (&rows)[N]) {
  for (const BuiltInClass& row : rows) row.rxInit(row.dxfName, row.number, row.appName);
}

class Regeneration : public KvRegenService {
 public:
  void RegenViewRecord(QyDbAbstractViewTableRecord* record) override {
    Kv::RegenForViewRecord(record);
  }
  // A view whose size re-centred its logic square has its document's current layout built
  // again.
  void RebuildCurrentLayout(KvDocArx* document) override {
    if (document != nullptr) Kv::BulidSpaceData(document->QyApDoc(), QyDbObjectId(), -1.0);
  }
};

class ExtensionCopy : public KvExtensionCopyService {
 public:
  bool CopyExtensionDictionary(QyDbObject* source, QyDbObject* target) override {
    return Kv::copyExtensionDictionary(source, target);
  }
};

}  // namespace

void KvInitArxDetail::RegisterDesktopClasses(DesktopClasses classes) {
  switch (classes) {
    case DesktopClasses::kImageBase:
      Register(kImageBase);
      break;
    case DesktopClasses::kLinesAndMarks:
      Register(kLinesAndMarks);
      break;
    case DesktopClasses::kObjectsAndFrames:
      Register(kObjectsAndFrames);
      break;
    case DesktopClasses::kShape:
      Register(kShape);
      break;
  }
}

void KvInitArxDetail::StartDesktop(ArxData& data) {
  data.cmdRunManager = &CCmdRunManager::Get();
  KvQuickCommand::Get().LoadAtStart(data.defQuickCommandFilePath, Kv::GetDllPath());
}

void KvInitArxDetail::InstallDesktopRegeneration() {
  QyDbXline::desc()->setDynmainRegenType(1);
  QyDbShape::desc()->setDynmainRegenType(1);
  // Images have a regeneration kind of their own.
  QyDbImage::desc()->setDynmainRegenType(3);
}

void KvInitArxDetail::LoadDesktopIcon() { Kv::LoadKvIcon(); }

void KvInitArxDetail::AddDesktopServices(KvServices::Set& services) {
  static ExtensionCopy extensionCopy;
  static Regeneration regeneration;
  services.blockExplode = &KvHatch::ExplodeService();
  services.extensionCopy = &extensionCopy;
  services.regen = &regeneration;
}

void KvInitArxDetail::WblockViewport(QyDbEntity* viewport, QyDbDatabase* target,
                                     QyDbBlockTableRecord* modelSpace, QyDbIdMapping& mapping,
                                     QyDbIdMapping* callerMapping) {
  Kv::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
}

int KvInitArxDetail::ActiveJigExitStatus() {
  const KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr ? document->getQyEdJigExitStatus() : 0;
}

namespace Kv {

HWND qyedGetAcadDwgView() {
  const KvDocArx* document = ActiveArxDoc();
  return document != nullptr ? document->GetViewWindow() : nullptr;
}

}  // namespace Kv

#include "cadapi/global/KvInitArx.h"

#include "base/core/KvError.h"
#include "cadapi/database/KvDatabaseSlice.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/dimension/KvDimensionSlice.h"
#include "cadapi/draw/KvDrawSlice.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvEditorSlice.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/KvEntitiesSlice.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvGlobalSlice.h"
#include "cadapi/global/KvInitArxDetail.h"
#include "cadapi/hatch/KvHatchSlice.h"
#include "cadapi/layout/KvLayoutSlice.h"
#include "cadapi/picture/KvPictureSlice.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvDbGlobal.h"
#include "cadapi/runtime/KvRuntimeSlice.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/text/KvTextSlice.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/KvFamily.h"
#include "platform/win/Profile.h"

namespace {

// The API's own implementations of the services its lower folders ask for.
KvServices::Set ApiServices() {
  KvServices::Set services;
  for (const KvStartSlice& slice : Kv::StartSlices()) KvStart::AddServices(slice, services);
  return services;
}

void StartStep(ArxData& data) {
  data.sysRegistry = new QyRxDictionary();
  // Without an application object there is no user profile to take the snap mode from.
  data.defOsmode = Kv::qyedGetAcadWinApp() != nullptr
                       ? WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 16383)
                       : 0;
  // The server family has no command runner, no command line and so no quick commands.
  if constexpr (!kv::kServerFamily) KvInitArxDetail::StartDesktop(data);
  data.anonymousNames.insert(CString(_T("KvDrawLinetypeShp")));
  KvColorTable::FillReverseMap(data.rgbToIndex);
  KvColorTable::FillColorNames(data.colorNames);
}

void KeepCallback(ArxData& data, IKvArx* callback) {
  if (data.arxCallback == callback) return;
  delete data.arxCallback;
  data.arxCallback = callback;
}

void FillRegistry(QyRxDictionary& registry) {
  registry.atPut(_T("QYCORE_REGISTERED_COMMANDS"), new QyEdCommandStack());
  registry.atPut(_T("DynamicLinker"), new QyRxDynamicLinkerImp());
  registry.atPut(_T("AcEditor"), new QyEditorImp());
}

}  // namespace

namespace Kv {

std::vector<KvStartSlice> StartSlices() {
  return {KvRuntimeSlice(),   KvDatabaseSlice(), KvDrawSlice(),   KvEntitiesSlice(),
          KvTextSlice(),      KvHatchSlice(),    KvLayoutSlice(), KvPictureSlice(),
          KvDimensionSlice(), KvEditorSlice(),   KvGlobalSlice()};
}

void InitArx(int /*reserved*/, IKvArx* callback) {
  ArxData& data = ArxData::Get();
  // The services go in at the first start, and again at a start after Kv::UnInitArx took them
  // out; a test's or a host's own service installed since stays.
  if (!data.servicesInstalled) {
    KvServices::Install(ApiServices());
    data.servicesInstalled = true;
  }
  // Only the first call counts: a later callback object is neither kept nor released (it is
  // still its caller's).
  if (data.started) return;
  data.started = true;
  StartStep(data);
  KeepCallback(data, callback);
  for (const KvStartSlice& slice : Kv::StartSlices()) KvStart::RegisterClasses(slice);
  FillRegistry(*data.sysRegistry);
  if constexpr (!kv::kServerFamily) KvInitArxDetail::LoadDesktopIcon();
}

bool IsCommandModifyed(QyDbDatabase* database) {
  return database != nullptr && database->imp()->IsCommandModifyed();
}

void ClearError() { ErrObj().Clear(); }

KvDocArx* ActiveArxDoc() { return dynamic_cast<KvDocArx*>(ActiveDoc()); }

QyApDocManagerImp* qyDocManagerImp() { return &QyApDocManagerImp::Get(); }

int getQyEdJigExitStatus() {
  // The server family has no jigs.
  if constexpr (kv::kServerFamily) {
    return 0;
  } else {
    return KvInitArxDetail::ActiveJigExitStatus();
  }
}

}  // namespace Kv

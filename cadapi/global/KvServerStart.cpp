#include "cadapi/global/KvServerStart.h"

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace Kv {

void DoInternal3(void* /*first*/, void* /*second*/, int /*third*/) {
  // The server's host hands over no callback object; the started mark makes later calls do
  // nothing.
  InitArx(0, nullptr);
}

void UnInitArx() {
  if (QyRxDynamicLinkerImp* linker = QyRxDynamicLinkerImp::cast(qyedDynamicLinker()))
    linker->ReleaseModuleRecords();
  ArxData& data = ArxData::Get();
  IKvArx* callback = data.arxCallback;
  data.arxCallback = nullptr;
  delete callback;
  // The lower folders take their defaults again until the next start.
  KvServices::Uninstall();
  data.servicesInstalled = false;
}

}  // namespace Kv

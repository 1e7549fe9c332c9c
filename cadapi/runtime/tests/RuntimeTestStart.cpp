#include "cadapi/runtime/tests/RuntimeTestStart.h"

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/runtime/QyRxEvent.h"
#include "platform/win/KvFamily.h"

namespace {

using KvTestStart::ClassRow;

// In the order and with the numbers of Kv::InitArx.
const ClassRow kRuntimeClasses[] = {
    {&QyDbObjectReactor::rxInit, 18},
    {&QyDbDwgFiler::rxInit, 19},
    {&QyDbDwgCopyFiler::rxInit, kv::kServerFamily ? 21 : 20},
    {&QyDbDeepCloneFiler::rxInit, kv::kServerFamily ? -2 : 21},
    {&QyDbUndoFiler::rxInit, 22},
    {&KvFileRelpaceIdFilter::rxInit, 23},
    {&QyGiDrawable::rxInit, 24},
    {&QyDbObject::rxInit, 25},
    {&QyDbEntity::rxInit, 31},
    {&QyRxDictionary::rxInit, 69},
    {&QyRxDynamicLinker::rxInit, 72},
    {&QyRxDynamicLinkerImp::rxInit, 73},
    {&QyRxDLinkerReactor::rxInit, 74},
    {&QyRxEventReactor::rxInit, 92},
    {&QyRxEvent::rxInit, 94},
};

// The registry made here; it stays reachable when Kv::InitArx puts its own in its place.
QyRxDictionary* g_registry = nullptr;

}  // namespace

void KvTestStart::Runtime() {
  ArxData& data = ArxData::Get();
  if (!data.started && data.sysRegistry == nullptr) {
    g_registry = new QyRxDictionary();
    g_registry->atPut(_T("DynamicLinker"), new QyRxDynamicLinkerImp());
    data.sysRegistry = g_registry;
  }
  data.anonymousNames.insert(CString(_T("KvDrawLinetypeShp")));
  if (data.rgbToIndex.empty()) KvColorTable::FillReverseMap(data.rgbToIndex);
  if (data.colorNames.empty()) KvColorTable::FillColorNames(data.colorNames);
  Register(kRuntimeClasses);
}

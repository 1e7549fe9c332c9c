/*
 * Fills ArxData's registry, names and colour tables before it starts the run-time slice; a
 * registry or table that is already there is kept.
 */
#include "cadapi/runtime/tests/RuntimeTestStart.h"

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvRuntimeSlice.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace {

// The registry made here; it stays reachable when Kv::InitArx puts its own in its place.
QyRxDictionary* g_registry = nullptr;

}  // namespace

void KvTestStart::Runtime() {
  ArxData& data = ArxData::Get();
  // After Kv::InitArx or an earlier call a registry exists already; a second one would hide the
  // entries of the first.
  if (!data.started && data.sysRegistry == nullptr) {
    g_registry = new QyRxDictionary();
    g_registry->atPut(_T("DynamicLinker"), new QyRxDynamicLinkerImp());
    data.sysRegistry = g_registry;
  }
  data.anonymousNames.insert(CString(_T("KvDrawLinetypeShp")));
  if (data.rgbToIndex.empty()) KvColorTable::FillReverseMap(data.rgbToIndex);
  if (data.colorNames.empty()) KvColorTable::FillColorNames(data.colorNames);
  KvStart::Start(KvRuntimeSlice());
}

#include "cadapi/runtime/KvStartSlice.h"

void KvStart::RegisterClasses(const KvStartSlice& slice) {
  for (const KvClassRow& row : slice.classes) row.rxInit(row.dxfName, row.number, row.appName);
  if (slice.classesRegistered != nullptr) slice.classesRegistered();
}

void KvStart::AddServices(const KvStartSlice& slice, KvServices::Set& services) {
#define KV_SLICE_SERVICE(type, member, accessor) \
  if (slice.services.member != nullptr) services.member = slice.services.member;
  KV_SERVICES(KV_SLICE_SERVICE)
#undef KV_SLICE_SERVICE
}

void KvStart::Start(const KvStartSlice& slice) {
  RegisterClasses(slice);
  KvServices::Install(slice.services);
}

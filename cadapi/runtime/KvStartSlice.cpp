/*
 * Runs a slice's class rows through their registration functions in one fixed order, then its
 * follow-up hook, and passes its services on, either into a set being joined or straight to the
 * installer.
 */
#include "cadapi/runtime/KvStartSlice.h"

#include <algorithm>

namespace {

void Register(std::span<const KvClassRow> rows) {
  for (const KvClassRow& row : rows) row.rxInit(row.dxfName, row.number, row.appName);
}

}  // namespace

void KvStart::RegisterClasses(const KvStartSlice& slice) {
  // The default familyAt is the largest size_t, so the clamp puts the family's classes after every
  // shared row. With five rows and familyAt 2 the order is rows 0 and 1, family, rows 2 to 4.
  const std::size_t at = std::min(slice.familyAt, slice.classes.size());
  Register(slice.familyFirst);
  Register(slice.classes.first(at));
  Register(slice.familyClasses);
  Register(slice.classes.subspan(at));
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

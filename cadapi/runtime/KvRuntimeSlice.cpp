#include "cadapi/runtime/KvRuntimeSlice.h"

#include "cadapi/runtime/KvRuntimeSliceFamily.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/runtime/QyRxEvent.h"
#include "platform/win/KvFamily.h"

namespace {

constexpr KvClassRow kRuntimeClasses[] = {
    {&QyDbObjectReactor::rxInit, 18},
    {&QyDbDwgFiler::rxInit, 19},
    // The family's rows go here. The server's numbers: its concrete chain filer takes 20, the
    // copy filer 21, and the deep clone filer, which the server's files never name, has none of
    // its own.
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
// The shared rows before the family's: the object reactor and the filer base.
constexpr std::size_t kFamilyAt = 2;
static_assert(kRuntimeClasses[kFamilyAt - 1].number == 19);

}  // namespace

KvStartSlice KvRuntimeSlice() {
  return {.classes = kRuntimeClasses,
          .familyClasses = KvRuntimeSliceFamily::Classes(),
          .familyAt = kFamilyAt};
}

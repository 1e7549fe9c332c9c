/*
 * Holds the fallback answer of the service interfaces and the table that says which implementation
 * is in use. The table starts out pointing at default objects of the interface classes themselves;
 * installing swaps a pointer, and uninstalling points it back at the default, so callers can
 * dereference a slot without a null test. The tables, default objects and loops over services are
 * expanded from the lists in the header, which keeps them in step. A second table remembers
 * services that became required at run time, and the start-up check compares slots with the
 * default addresses to find what was not installed. Implementations are held by bare pointer and
 * not deleted here, so each must outlive its installation.
 */
#include "cadapi/runtime/KvServices.h"

#include <cstdio>

#include "base/core/KvAssert.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/KvFamily.h"

// --- The answers when none is installed ---

KvDisplayDataControl* KvEntityDisplayService::MakeControl(QyDbEntity* /*entity*/) {
  return nullptr;
}

KvCurveShape::Kind KvCurveShapeService::ShapeOf(const QyDbEntity* /*entity*/,
                                                KvCurveShape& /*shape*/) {
  // The shape is left unwritten, so a caller may read it only after a kind other than kNone.
  return KvCurveShape::kNone;
}

Qycore::ErrorStatus KvCurveShapeService::PolylineWith(
    const QyDbEntity* /*polyline*/, const QyDbEntity* /*other*/, const KvCurveShape& /*otherShape*/,
    QyDb::Intersect /*mode*/, QyArray<QyGePoint3d>& /*points*/, int /*flags*/) {
  return Qycore::eInvalidInput;
}

bool KvCurveDrawService::DrawWidePolyline(const QyDbPolyline& /*polyline*/,
                                          GraphUnitOpt* /*writer*/, bool /*continuous*/,
                                          const QyGeMatrix3d* /*transform*/, bool /*arcsAsArcs*/,
                                          double /*widthScale*/) {
  return false;
}

bool KvCurveDrawService::DrawSpline(const QyDbSplineImp& /*spline*/, GraphUnitOpt* /*writer*/,
                                    const QyGeMatrix3d* /*transform*/) {
  return false;
}

void KvBlockExplodeService::ScaleCopy(QyDbEntity* /*copy*/, double /*xScale*/) {}

bool KvExtensionCopyService::CopyExtensionDictionary(QyDbObject* /*source*/,
                                                     QyDbObject* /*target*/) {
  return false;
}

int KvPolylineIntersectService::LineCircle(const QyGePoint2d& /*start*/, const QyGePoint2d& /*end*/,
                                           const QyGePoint2d& /*centre*/, double /*radius*/,
                                           QyArray<QyGePoint3d>& /*points*/) {
  return 0;
}

void KvDocumentNameService::NameFile(QyApDocument* /*document*/, LPCTSTR /*fileName*/) {}

CString KvDocumentNameService::FileName(QyApDocument* /*document*/) { return CString(); }

KvDocBase* KvDatabaseDocumentService::DocumentOf(QyDbDatabase* /*database*/,
                                                 QyDbObjectId& /*currentSpace*/) {
  // Since currentSpace is not written here, its content says nothing about the database until the
  // result has been tested.
  return nullptr;
}

void KvLayerDisplayService::Refresh(QyDbDatabase* /*database*/) {}

void KvRegenService::RegenViewRecord(QyDbAbstractViewTableRecord* /*record*/) {}

void KvRegenService::RebuildCurrentLayout(KvDocArx* /*document*/) {}

bool KvClipService::CurveEnds(const QyDbEntity* /*curve*/, QyGePoint3d& /*start*/,
                              QyGePoint3d& /*end*/) {
  // Neither point is written, so they hold the ends only when the answer is true.
  return false;
}

Qycore::ErrorStatus KvClipService::ExtentsWithoutClip(const QyDbEntity* reference,
                                                      QyDbExtents& extents) {
  // Alone among these defaults, this one uses its argument: the entity must not be null, and its
  // own status is passed on.
  return reference->getGeomExtents(extents);
}

void KvDatabaseBuildService::TakeDraftingSettings(KvDabebaseSystemVariable& /*variables*/) {}

void KvDatabaseBuildService::WblockViewport(QyDbEntity* /*viewport*/, QyDbDatabase* /*target*/,
                                            QyDbBlockTableRecord* /*modelSpace*/,
                                            QyDbIdMapping& /*mapping*/,
                                            QyDbIdMapping* /*callerMapping*/) {}

int KvCurvesCompositeService::JoinCurves(const QyArray<QyDbObjectId>& /*ids*/, double /*tolerance*/,
                                         QyDbPolyline*& /*polyline*/) {
  // The polyline reference is not set to null, so the caller must go by the status and not by the
  // pointer.
  return Qycore::eInvalidInput;
}

bool KvEntityOcsService::OcsToWorld(const QyGeVector3d& /*normal*/, QyGeMatrix3d& /*matrix*/) {
  return false;
}

void KvUndoEchoService::Echo(const TCHAR* /*text*/) {}

void* KvBlockDisplaySource::BlockDisplay(QyApDocument* /*document*/, uint64_t /*blockHandle*/,
                                         const QyDbObjectId& /*blockId*/,
                                         QyGiSubEntityTraitsImp* /*traits*/) {
  return nullptr;
}

bool KvDocModelSpaceView::HasModelSpaceDisplay() { return false; }

void* KvDocModelSpaceView::CurrentDisplayData() { return nullptr; }

void KvDocModelSpaceView::SetCurrentDisplayData(void* /*displayData*/) {}

void KvDocModelSpaceView::MakeModelSpaceDisplayCurrent() {}

QyDbObjectId KvDocModelSpaceView::ModelSpaceViewId() { return QyDbObjectId(); }

void KvDocModelSpaceView::ZoomPointToSearchSpace(double /*x*/, double /*y*/,
                                                 const QyDbObjectId& /*view*/) {}

// --- The services object ---

namespace {
// The defaults: the bases themselves. Constant initialised, so that a service asked while other
// libraries are still loading finds them.
#define KV_SERVICE_DEFAULT(type, member, accessor) constinit type k_##member;
// The objects are not const because the slots are plain pointers to non-const services. Each
// service class needs a default constructor that can run at compile time, or constinit rejects it.
KV_SERVICES(KV_SERVICE_DEFAULT)
#undef KV_SERVICE_DEFAULT
}  // namespace

#define KV_SERVICE_DEFAULT_ADDRESS(type, member, accessor) &k_##member,
// The addresses are matched to the members of Set by position; this holds because both expand from
// KV_SERVICES in the same order.
constinit KvServices::Set KvServices::s_current = {KV_SERVICES(KV_SERVICE_DEFAULT_ADDRESS)};
#undef KV_SERVICE_DEFAULT_ADDRESS
// Here null means not required at run time, unlike s_current, whose slots must not be null.
constinit KvServices::Set KvServices::s_requiredSince = {};

// The pointer parameter only selects the overload by type and is never read, so callers pass a
// null one. The definitions stand here because the default objects are local to this source file.
#define KV_SERVICE_DEFAULT_OF(type, member, accessor) \
  type& KvServices::Default(type*) { return k_##member; }
KV_SERVICES(KV_SERVICE_DEFAULT_OF)
#undef KV_SERVICE_DEFAULT_OF

void KvServices::Install(const Set& services) {
// The null test matters: Exchange turns null into the default, so without it a partly filled set
// would reset the services it does not mention.
#define KV_SERVICE_INSTALL(type, member, accessor) \
  if (services.member != nullptr) Exchange(services.member);
  KV_SERVICES(KV_SERVICE_INSTALL)
#undef KV_SERVICE_INSTALL
}

// Marks add up over several calls. The stored pointer is only tested for null later, so replacing
// the implementation afterwards does not lift the requirement.
void KvServices::InstallRequired(const Set& services) {
  Install(services);
#define KV_SERVICE_REQUIRE(type, member, accessor) \
  if (services.member != nullptr) s_requiredSince.member = services.member;
  KV_SERVICES(KV_SERVICE_REQUIRE)
#undef KV_SERVICE_REQUIRE
}

void KvServices::Uninstall() {
// The type is given explicitly because a bare nullptr cannot tell the template which service is
// meant. The marks are cleared after the loop, so that a later check does not demand services of a
// finished run.
#define KV_SERVICE_UNINSTALL(type, member, accessor) Exchange<type>(nullptr);
  KV_SERVICES(KV_SERVICE_UNINSTALL)
#undef KV_SERVICE_UNINSTALL
  s_requiredSince = Set();
}

namespace {

// Every service has its need, and no need names a service that is not there.
#define KV_SERVICE_COUNT(type, member, accessor) +1
#define KV_SERVICE_NEED_COUNT(member, need) +1
// With the present lists both sums are 19. This compares only the counts; a need with an unknown
// member name fails to compile in MissingRequired, where it is used as a member of Set.
static_assert((0 KV_SERVICES(KV_SERVICE_COUNT)) == (0 KV_SERVICE_NEEDS(KV_SERVICE_NEED_COUNT)));
#undef KV_SERVICE_NEED_COUNT
#undef KV_SERVICE_COUNT

// Turns a need into yes or no for the family being built: kDesktop, as for regen, gives false in
// the server family, while kServer, as for blockDisplay, gives true there.
constexpr bool RequiredHere(KvServiceNeed need) {
  switch (need) {
    case KvServiceNeed::kRequired:
      return true;
    case KvServiceNeed::kDesktop:
      return !kv::kServerFamily;
    case KvServiceNeed::kServer:
      return kv::kServerFamily;
    case KvServiceNeed::kOptional:
      break;
  }
  return false;
}

}  // namespace

std::vector<const char*> KvServices::MissingRequired() {
  std::vector<const char*> missing;
// A service counts as missing while its slot holds the address of the default object; any other
// object passes, whatever it answers. An optional one such as undoEcho is named only if
// InstallRequired marked it and its slot has since gone back to the default. The names are string
// literals made from the member names, so the returned pointers stay valid after the vector is
// gone.
#define KV_SERVICE_MISSING(member, need)                                          \
  if ((RequiredHere(KvServiceNeed::need) || s_requiredSince.member != nullptr) && \
      s_current.member == &k_##member)                                            \
    missing.push_back(#member);
  KV_SERVICE_NEEDS(KV_SERVICE_MISSING)
#undef KV_SERVICE_MISSING
  return missing;
}

void KvServices::CheckRequired() {
#if KV_ASSERTIONS
  // The names are printed before the assertion, so one failed run shows the whole list and not
  // just the first gap.
  const std::vector<const char*> missing = MissingRequired();
  for (const char* member : missing)
    std::fprintf(stderr, "a required service answers its default: %s\n", member);
  KV_ASSERT(missing.empty());
#endif
}

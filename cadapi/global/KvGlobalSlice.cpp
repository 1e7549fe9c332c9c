#include "cadapi/global/KvGlobalSlice.h"

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvCurvesComposite.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/global/KvInitArxDetail.h"
#include "cadapi/layout/KvLayoutSlice.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "platform/win/KvFamily.h"

namespace {

class Clips : public KvClipService {
 public:
  // Clips read the ends of lines and polylines through the curve base, which lives above them.
  bool CurveEnds(const QyDbEntity* entity, QyGePoint3d& start, QyGePoint3d& end) override {
    const QyDbCurve* curve = QyDbCurve::cast(entity);
    return curve != nullptr && curve->getStartPoint(start) == Qycore::eOk &&
           curve->getEndPoint(end) == Qycore::eOk;
  }
  // Clips measure a nested block reference by its whole block, whatever its own clip.
  Qycore::ErrorStatus ExtentsWithoutClip(const QyDbEntity* entity, QyDbExtents& extents) override {
    const QyDbBlockReference* reference = QyDbBlockReference::cast(entity);
    if (reference == nullptr) return Qycore::eNotApplicable;
    if constexpr (kv::kServerFamily) {
      return reference->getGeomExtents(extents);
    } else {
      return reference->getGeomExtentsNoFilter(extents);
    }
  }
};

// Hatch loops given as several curves are joined by the curve compositing service.
class JoinedCurves : public KvCurvesCompositeService {
 public:
  int JoinCurves(const QyArray<QyDbObjectId>& ids, double tolerance,
                 QyDbPolyline*& polyline) override {
    polyline = Kv::CurvesComposite(ids, tolerance);
    return polyline != nullptr ? Qycore::eOk : Qycore::eInvalidInput;
  }
};

// A new drawing takes the user's drafting settings; a write block treats viewports as the
// layout's build does.
class DatabaseBuild : public KvLayoutDatabaseBuild {
 public:
  void TakeDraftingSettings(KvDabebaseSystemVariable& variables) override {
    Kv::TakeDraftingSettings(variables);
  }
};

KvServices::Set GlobalServices() {
  static Clips clips;
  static JoinedCurves joinedCurves;
  static DatabaseBuild databaseBuild;
  KvServices::Set services;
  services.clip = &clips;
  services.curvesComposite = &joinedCurves;
  services.databaseBuild = &databaseBuild;
  if constexpr (kv::kServerFamily) {
    KvInitArxDetail::AddServerServices(services);
  } else {
    KvInitArxDetail::AddDesktopServices(services);
  }
  return services;
}

}  // namespace

KvStartSlice KvGlobalSlice() { return {.services = GlobalServices()}; }

#include "cadapi/picture/QyDbWipeout.h"

#include <algorithm>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

namespace {

// A wipeout without an outline has nothing to measure.
constexpr Qycore::ErrorStatus kNoOutline = static_cast<Qycore::ErrorStatus>(335);

QyRxObject* NewWipeout() { return new QyDbWipeout(); }

// The drawing's WIPEOUTFRAME when it holds an integer; 0 otherwise and outside a drawing.
int FrameValue(const QyDbDatabase* database) {
  if (database == nullptr) return 0;
  const resbuf* value =
      database->imp()->SysVar().GetSysVar(KvDabebaseSystemVariable::kWIPEOUTFRAME);
  if (value == nullptr) return 0;
  switch (Kv::DXFToType(value->restype)) {
    case 5003:
      return value->resval.rint;
    case 5010:
      return static_cast<int>(value->resval.rlong);
    default:
      return 0;
  }
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbWipeout, QyDbRasterImage, &NewWipeout)

QyDbWipeout::QyDbWipeout() : m_wipeoutImp(new QyDbWipeoutImp()) {}

QyDbWipeout::~QyDbWipeout() { delete m_wipeoutImp; }

bool QyDbWipeout::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  auto* draw = QyGiWorldDrawImp::cast(worldDraw);
  QyGiWorldGeometryImp* geometry = draw != nullptr ? draw->GetGeometry() : nullptr;
  if (geometry == nullptr) return false;
  const bool frame = ArxData::Get().drawWipeoutFrame && FrameValue(database()) != 0;
  const QyArray<QyGePoint3d>& outline = getVertices();
  std::vector<QyGePoint3d> points(outline.begin(), outline.end());
  geometry->Wiepout(points, frame);
  return true;
}

Qycore::ErrorStatus QyDbWipeout::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyArray<QyGePoint3d>& outline = getVertices();
  if (outline.isEmpty()) return kNoOutline;
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  low.x = high.x = outline[0].x;
  low.y = high.y = outline[0].y;
  for (const QyGePoint3d& p : outline) {
    low.x = std::min(low.x, p.x);
    low.y = std::min(low.y, p.y);
    high.x = std::max(high.x, p.x);
    high.y = std::max(high.y, p.y);
  }
  return extents.set(low, high);
}

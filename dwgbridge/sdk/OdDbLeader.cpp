#include "dwgbridge/sdk/OdDbLeader.h"

#include <cmath>
#include <string>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

struct OdDbLeaderCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* leader = static_cast<OdDbLeader*>(obj);
    switch (tag.code) {
      case 76: {
        const int32_t count = in.toInt32(tag);
        if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag))
          in.fail(tag, "a count beyond the data left");
        leader->m_vertices.clear();
        leader->m_vertices.reserve(static_cast<std::size_t>(count));
        return true;
      }
      case 10:
        leader->m_vertices.push_back(tag.point);
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* leader = static_cast<const OdDbLeader*>(obj);
    out.writeInt(76, static_cast<long long>(leader->m_vertices.size()));
    for (const OdGePoint3d& p : leader->m_vertices) out.writePoint(10, p);
  }
};

#define ODDB_CURRENT_CLASS OdDbLeader
ODDB_DEFINE_FIELDS(OdDbLeader, ODDB_LEADER_FIELDS, &OdDbLeaderCodec::read, &OdDbLeaderCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbLeader, OdDbCurve, 45, "LEADER", OdDbLeader::fieldTable())

OdGePoint3d OdDbLeader::vertexAt(int index) const {
  if (index < 0 || index >= numVertices())
    throw OdError(eInvalidIndex, "vertex " + std::to_string(index));
  return m_vertices[static_cast<std::size_t>(index)];
}

namespace {

// The sizes the pieces are drawn with: the leader's style, or a default style without one.
struct LeaderStyle {
  double arrowSize = 0.18, gap = 0.09;
  int16_t textAbove = 0;
  OdDbObjectId arrowBlock;
};

LeaderStyle StyleOf(const OdDbLeader& leader) {
  LeaderStyle style;
  OdSmartPtr<OdDbDimStyleTableRecord> record;
  if (!leader.dimensionStyle().isNull())
    record = OdDbDimStyleTableRecord::cast(leader.dimensionStyle().openObject().get());
  if (record.isNull()) record = OdDbDimStyleTableRecord::createObject();
  const double scale = record->dimscale() == 0.0 ? 1.0 : record->dimscale();
  style.arrowSize = record->dimasz() * scale;
  style.gap = record->dimgap() * scale;
  style.textAbove = record->dimtad();
  style.arrowBlock = record->dimldrblk();
  return style;
}

OdGePoint3d Moved(const OdGePoint3d& p, const OdGeVector3d& v) {
  return OdGePoint3d(p.x + v.x, p.y + v.y, p.z + v.z);
}

void TakeProperties(const OdDbEntity& from, OdDbEntity& to) {
  to.setLayer(from.layerId());
  to.setColor(from.color());
  to.setLinetype(from.linetypeId());
  to.setLinetypeScale(from.linetypeScale());
  to.setLineWeight(from.lineWeight());
}

}  // namespace

OdResult OdDbLeader::explode(OdRxObjectPtrArray& entitySet) const {
  if (m_vertices.size() < 2) return eOk;
  const LeaderStyle style = StyleOf(*this);
  std::vector<OdGePoint3d> path = m_vertices;
  if (m_annoType == 0 && m_hasHookLine && style.textAbove != 0 && m_annoWidth > 0) {
    OdGeVector3d hook = m_horizontalDirection;
    if (m_hooklineDirection == 1) hook = -hook;
    path.push_back(Moved(path.back(), hook * (style.gap + m_annoWidth)));
  }
  if (isSplined()) {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    TakeProperties(*this, *spline);
    spline->setFitData(path, 3, 0.0, path[1] - path[0], path.back() - path[path.size() - 2]);
    entitySet.push_back(spline);
  } else {
    for (std::size_t i = 1; i < path.size(); ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      TakeProperties(*this, *line);
      line->setStartPoint(path[i - 1]);
      line->setEndPoint(path[i]);
      entitySet.push_back(line);
    }
  }
  if (!m_hasArrowHead) return eOk;
  const OdGeVector3d back = m_vertices[0] - m_vertices[1];
  const double rotation = std::atan2(back.y, back.x);
  if (!style.arrowBlock.isNull()) {
    OdDbBlockReferencePtr arrow = OdDbBlockReference::createObject();
    TakeProperties(*this, *arrow);
    arrow->setBlockTableRecord(style.arrowBlock);
    arrow->setPosition(m_vertices[0]);
    arrow->setRotation(rotation);
    arrow->setScaleFactors(OdGeScale3d(style.arrowSize, style.arrowSize, style.arrowSize));
    entitySet.push_back(arrow);
    return eOk;
  }
  // The filled arrow: a triangle a sixth of its length wide on either side, pointing at the
  // first vertex.
  const OdGeVector3d along(std::cos(rotation), std::sin(rotation), 0);
  const OdGeVector3d across(-along.y, along.x, 0);
  const OdGePoint3d tip = m_vertices[0];
  const OdGePoint3d base = Moved(tip, along * -style.arrowSize);
  OdDbSolidPtr arrow = OdDbSolid::createObject();
  TakeProperties(*this, *arrow);
  arrow->setPointAt(0, Moved(base, across * (style.arrowSize / 6)));
  arrow->setPointAt(1, tip);
  arrow->setPointAt(2, Moved(base, across * (-style.arrowSize / 6)));
  arrow->setPointAt(3, Moved(base, across * (-style.arrowSize / 6)));
  entitySet.push_back(arrow);
  return eOk;
}

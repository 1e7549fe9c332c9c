#include "dwgbridge/sdk/OdDbMline.h"

#include <algorithm>
#include <string>

#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDxfCodec.h"
#include "dwgbridge/sdk/OdEnumValue.h"

namespace {

OdGeVector3d Unit(const OdGeVector3d& v, const OdGeVector3d& fallback) {
  const double length = v.length();
  return length > 0.0 ? v * (1.0 / length) : fallback;
}

OdGeVector3d Sum(const OdGeVector3d& a, const OdGeVector3d& b) {
  return OdGeVector3d(a.x + b.x, a.y + b.y, a.z + b.z);
}

OdGePoint3d Moved(const OdGePoint3d& p, const OdGeVector3d& v) {
  return OdGePoint3d(p.x + v.x, p.y + v.y, p.z + v.z);
}

std::size_t CheckedCount(const OdDxfTag& tag, OdDxfIn& in, std::size_t most) {
  const int32_t count = in.toInt32(tag);
  if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag) ||
      static_cast<std::size_t>(count) > most)
    in.fail(tag, "a count beyond the data left");
  return static_cast<std::size_t>(count);
}

}  // namespace

// The style by name and handle, the values, then every vertex with its directions and, per
// element, the counted segment and area fill parameters.
struct OdDbMlineCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* m = static_cast<OdDbMline*>(obj);
    OdDbMline::Vertex* last = m->m_vertices.empty() ? nullptr : &m->m_vertices.back();
    switch (tag.code) {
      case 2:
        m->m_styleName = in.toString(tag);
        return true;
      case 340:
        in.deferReference(&m->m_style, tag.value, "MLINESTYLE");
        return true;
      case 40:
        m->m_scale = in.toDouble(tag);
        return true;
      case 70:
        m->m_justification = OdEnumValue(in.toInt16(tag), Mline::kTop, Mline::kBottom, Mline::kTop);
        return true;
      case 71:
        m->m_flags = in.toInt16(tag);
        return true;
      case 72:
        m->m_vertices.reserve(CheckedCount(tag, in, in.groupsLeft(tag)));
        return true;
      case 73:
        m->m_declaredElements = CheckedCount(tag, in, OdDbMline::kMaxElements);
        return true;
      case 10:
        m->m_start = tag.point;
        return true;
      case 210:
        m->m_normal = tag.point.asVector();
        return true;
      case 11:
        m->m_vertices.emplace_back();
        m->m_vertices.back().point = tag.point;
        m->m_filling = nullptr;
        return true;
      case 12:
      case 13:
        if (last == nullptr) in.fail(tag, "a direction before any vertex");
        (tag.code == 12 ? last->axis : last->miter) = tag.point.asVector();
        return true;
      case 74:
      case 75: {
        if (last == nullptr) in.fail(tag, "parameters before any vertex");
        const std::size_t count = CheckedCount(tag, in, in.groupsLeft(tag));
        if (tag.code == 74) {
          if (last->params.size() >= OdDbMline::kMaxElements)
            in.fail(tag, "more elements than a style has");
          last->params.emplace_back();
        } else if (last->params.empty()) {
          in.fail(tag, "fill parameters before segment parameters");
        }
        m->m_filling = tag.code == 74 ? &last->params.back().m_SegParams
                                      : &last->params.back().m_AreaFillParams;
        m->m_filling->reserve(count);
        m->m_declaredParams = count;
        return true;
      }
      case 41:
      case 42:
        if (m->m_filling == nullptr || m->m_filling->size() >= m->m_declaredParams ||
            (tag.code == 41) != (m->m_filling == &last->params.back().m_SegParams))
          in.fail(tag, "parameters beyond their count");
        m->m_filling->push_back(in.toDouble(tag));
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* m = static_cast<const OdDbMline*>(obj);
    OdDbObjectPtr style = m->m_style.openObject();
    OdString name = m->m_styleName;
    if (auto* s = OdDbMlineStyle::cast(style.get())) name = s->name();
    out.writeString(2, name.isEmpty() ? OdString("STANDARD") : name);
    out.writeReference(340, m->m_style);
    out.writeDouble(40, m->m_scale);
    out.writeInt(70, m->m_justification);
    const bool hasVertices = !m->m_vertices.empty();
    out.writeInt(71, hasVertices ? (m->m_flags | 1) : (m->m_flags & ~1));
    out.writeInt(72, static_cast<long long>(m->m_vertices.size()));
    std::size_t elements = 0;
    for (const auto& v : m->m_vertices) elements = std::max(elements, v.params.size());
    out.writeInt(73, static_cast<long long>(elements));
    out.writePoint(10, hasVertices ? m->m_vertices.front().point : m->m_start);
    out.writePoint(210, OdGePoint3d(m->m_normal.x, m->m_normal.y, m->m_normal.z));
    for (const auto& v : m->m_vertices) {
      out.writePoint(11, v.point);
      out.writePoint(12, OdGePoint3d(v.axis.x, v.axis.y, v.axis.z));
      out.writePoint(13, OdGePoint3d(v.miter.x, v.miter.y, v.miter.z));
      for (std::size_t e = 0; e < elements; ++e) {
        static const OdMLSegment kNone;
        const OdMLSegment& seg = e < v.params.size() ? v.params[e] : kNone;
        out.writeInt(74, static_cast<long long>(seg.m_SegParams.size()));
        for (double p : seg.m_SegParams) out.writeDouble(41, p);
        out.writeInt(75, static_cast<long long>(seg.m_AreaFillParams.size()));
        for (double p : seg.m_AreaFillParams) out.writeDouble(42, p);
      }
    }
  }
};

#define ODDB_CURRENT_CLASS OdDbMline
ODDB_DEFINE_FIELDS(OdDbMline, ODDB_MLINE_FIELDS, &OdDbMlineCodec::read, &OdDbMlineCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbMline, OdDbEntity, 47, "MLINE", OdDbMline::fieldTable())

namespace {

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw OdError(eInvalidIndex, "vertex " + std::to_string(index));
}

}  // namespace

void OdDbMline::appendSeg(const OdGePoint3d& point) {
  Vertex v;
  v.point = point;
  if (!m_vertices.empty()) {
    Vertex& previous = m_vertices.back();
    previous.axis = Unit(point - previous.point, previous.axis);
    v.axis = previous.axis;
    const OdGeVector3d across = m_normal.crossProduct(previous.axis);
    if (m_vertices.size() == 1) {
      previous.miter = Unit(across, previous.miter);
    } else {
      const OdGeVector3d before = m_normal.crossProduct(m_vertices[m_vertices.size() - 2].axis);
      previous.miter = Unit(Sum(before, across), previous.miter);
    }
    v.miter = Unit(across, v.miter);
  }
  m_vertices.push_back(v);
}

OdGePoint3d OdDbMline::vertexAt(int index) const {
  CheckIndex(index, numVertices());
  return m_vertices[static_cast<std::size_t>(index)].point;
}

OdGeVector3d OdDbMline::axisAt(int index) const {
  CheckIndex(index, numVertices());
  return m_vertices[static_cast<std::size_t>(index)].axis;
}

OdGeVector3d OdDbMline::miterAt(int index) const {
  CheckIndex(index, numVertices());
  return m_vertices[static_cast<std::size_t>(index)].miter;
}

void OdDbMline::getParametersAt(int index, OdMLSegmentArray& params) const {
  CheckIndex(index, numVertices());
  params = m_vertices[static_cast<std::size_t>(index)].params;
}

void OdDbMline::setParametersAt(int index, const OdMLSegmentArray& params) {
  CheckIndex(index, numVertices());
  if (params.size() > kMaxElements) throw OdError(eInvalidInput, "more than 16 elements");
  m_vertices[static_cast<std::size_t>(index)].params = params;
}

OdResult OdDbMline::explode(OdRxObjectPtrArray& entitySet) const {
  const std::size_t n = m_vertices.size();
  if (n < 2) return eOk;
  auto on = [this](std::size_t vertex, std::size_t element, OdGePoint3d& point) {
    const Vertex& v = m_vertices[vertex];
    if (element >= v.params.size() || v.params[element].m_SegParams.empty()) return false;
    point = Moved(v.point, v.miter * v.params[element].m_SegParams[0]);
    return true;
  };
  const std::size_t segments = closedMline() ? n : n - 1;
  std::size_t elements = 0;
  for (const auto& v : m_vertices) elements = std::max(elements, v.params.size());
  for (std::size_t i = 0; i < segments; ++i) {
    for (std::size_t e = 0; e < elements; ++e) {
      OdGePoint3d a, b;
      if (!on(i, e, a) || !on((i + 1) % n, e, b)) continue;
      OdDbLinePtr line = OdDbLine::createObject();
      line->setLayer(layerId());
      line->setColor(color());
      line->setLinetype(linetypeId());
      line->setLinetypeScale(linetypeScale());
      line->setLineWeight(lineWeight());
      line->setStartPoint(a);
      line->setEndPoint(b);
      entitySet.push_back(line);
    }
  }
  return eOk;
}

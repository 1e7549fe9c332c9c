#include "dwgbridge/sdk/OdDbMLeader.h"

#include <cmath>
#include <map>
#include <string>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMText.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

// The nested parts by depth: the context data in the entity, the leaders in the context data,
// the lines in a leader.
struct Nest {
  int open, close;
  const char* text;  // what the opening group says; null: any text opens
};
constexpr Nest kNests[] = {
    {300, 301, "CONTEXT_DATA{"}, {302, 303, nullptr}, {304, 305, "LEADER_LINE{"}};
constexpr std::size_t kDepth = sizeof kNests / sizeof kNests[0];

// Whether the group opens a part held by a part at the depth.
bool Opens(int code, const OdString& text, std::size_t depth) {
  if (depth >= kDepth || code != kNests[depth].open) return false;
  return kNests[depth].text == nullptr || text.utf8() == kNests[depth].text;
}

// Whether the group would open a part at some other depth than where it stands.
bool OpensElsewhere(int code, const OdString& text, std::size_t depth) {
  for (std::size_t d = 0; d < kDepth; ++d)
    if (d != depth && code == kNests[d].open && kNests[d].text != nullptr &&
        text.utf8() == kNests[d].text)
      return true;
  return depth >= 2 && code == kNests[1].open;
}

// A 16-bit value of the file, or the fallback for one out of range.
int16_t Int16Of(double value, int16_t fallback) {
  return value >= -32768 && value <= 32767 ? static_cast<int16_t>(value) : fallback;
}

bool IsNumber(OdDxfCode::Type t) {
  return t == OdDxfCode::Bool || t == OdDxfCode::Integer8 || t == OdDxfCode::Integer16 ||
         t == OdDxfCode::Integer32 || t == OdDxfCode::Integer64 || t == OdDxfCode::Double ||
         t == OdDxfCode::Angle;
}

bool IsInteger(OdDxfCode::Type t) {
  return IsNumber(t) && t != OdDxfCode::Double && t != OdDxfCode::Angle;
}

}  // namespace

// The groups of the AcDbMLeader part, nested as they open and close.
struct OdDbMLeaderCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* m = static_cast<OdDbMLeader*>(obj);
    const std::size_t depth = m->m_open.size();
    OdDbMLeaderPart& part = depth == 0 ? m->m_data : *m->m_open.back();
    for (std::size_t d = 0; d < kDepth; ++d)
      if (tag.code == kNests[d].close) {
        if (depth != d + 1) in.fail(tag, "a closing group without its part");
        m->m_open.pop_back();
        return true;
      }
    const OdDxfCode::Type type = OdDxfCode::_getType(tag.code);
    part.groups.emplace_back();
    OdDbMLeaderGroup& g = part.groups.back();
    g.code = tag.code;
    if (type == OdDxfCode::Point) {
      if (tag.dims == 0) in.fail(tag, "a point expected");
      g.point = tag.point;
      g.dims = tag.dims;
    } else if (IsInteger(type)) {
      g.number = in.toInt32(tag);
    } else if (IsNumber(type)) {
      g.number = in.toDouble(tag);
    } else if (OdDxfCode::isReference(type)) {
      in.deferReference(&g.id, tag.value);
    } else {
      g.text = in.toString(tag);
    }
    if (Opens(g.code, g.text, depth)) {
      if (depth == 0 && !part.parts.empty()) in.fail(tag, "a second context");
      part.parts.emplace_back();
      m->m_open.push_back(&part.parts.back());
    } else if (OpensElsewhere(g.code, g.text, depth)) {
      in.fail(tag, "a part where it cannot open");
    }
    return true;
  }
  static void end(OdDbObject* obj, OdDxfIn& in) {
    auto* m = static_cast<OdDbMLeader*>(obj);
    if (m->m_open.empty()) return;
    m->m_open.clear();
    in.fail(OdDxfTag(), "the multileader ends inside its context data");
  }
  static void writePart(const OdDbMLeaderPart& part, OdDxfOut& out, std::size_t depth) {
    std::size_t next = 0;
    for (const OdDbMLeaderGroup& g : part.groups) {
      const OdDxfCode::Type type = OdDxfCode::_getType(g.code);
      if (type == OdDxfCode::Point)
        out.writePoint(g.code, g.point, g.dims < 2 ? 3 : g.dims);
      else if (IsInteger(type))
        out.writeInt(g.code, static_cast<long long>(g.number));
      else if (IsNumber(type))
        out.writeDouble(g.code, g.number);
      else if (OdDxfCode::isReference(type))
        out.writeReference(g.code, g.id);
      else
        out.writeString(g.code, g.text);
      if (!Opens(g.code, g.text, depth)) continue;
      // Every part that opens is closed, an empty one when the part is missing.
      if (next < part.parts.size()) writePart(part.parts[next++], out, depth + 1);
      out.write(kNests[depth].close, "}");
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    writePart(static_cast<const OdDbMLeader*>(obj)->m_data, out, 0);
  }
};

const OdDbFieldTable* OdDbMLeader::fieldTable() {
  static const OdDbFieldDef defs[] = {{100, OdDbFieldKind::kMarker, "AcDbMLeader", nullptr, false},
                                      {0, OdDbFieldKind::kHook, nullptr, nullptr, false}};
  static const OdDbFieldTable table{defs, sizeof defs / sizeof defs[0], &OdDbMLeaderCodec::read,
                                    &OdDbMLeaderCodec::write, &OdDbMLeaderCodec::end};
  return &table;
}
ODRX_DEFINE_MEMBERS(OdDbMLeader, OdDbEntity, 0, "MULTILEADER", OdDbMLeader::fieldTable())

#define ODDB_CURRENT_CLASS OdDbMLeaderStyle
ODDB_DEFINE_FIELDS(OdDbMLeaderStyle, ODDB_MLEADERSTYLE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbMLeaderStyle, OdDbObject, 0, "MLEADERSTYLE", OdDbMLeaderStyle::fieldTable())

const OdDbMLeaderGroup* OdDbMLeaderPart::find(int code) const {
  for (const OdDbMLeaderGroup& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

double OdDbMLeaderPart::number(int code, double fallback) const {
  const OdDbMLeaderGroup* g = find(code);
  return g != nullptr && std::isfinite(g->number) ? g->number : fallback;
}

OdGePoint3d OdDbMLeaderPart::point(int code, const OdGePoint3d& fallback) const {
  const OdDbMLeaderGroup* g = find(code);
  return g != nullptr && g->dims > 0 ? g->point : fallback;
}

OdDbObjectId OdDbMLeaderPart::id(int code) const {
  const OdDbMLeaderGroup* g = find(code);
  return g != nullptr ? g->id : OdDbObjectId();
}

OdString OdDbMLeaderPart::text(int code) const {
  const OdDbMLeaderGroup* g = find(code);
  return g != nullptr ? g->text : OdString();
}

OdGePoint3dArray OdDbMLeaderPart::points(int code) const {
  OdGePoint3dArray found;
  for (const OdDbMLeaderGroup& g : groups)
    if (g.code == code && g.dims > 0) found.push_back(g.point);
  return found;
}

const OdDbMLeaderPart* OdDbMLeader::context() const {
  return m_data.parts.empty() ? nullptr : &m_data.parts.front();
}

namespace {

// The style the multileader names, or a new one when it names none that opens.
OdDbMLeaderStylePtr StyleOf(const OdDbMLeader& leader) {
  OdDbMLeaderStylePtr style;
  if (!leader.MLeaderStyle().isNull())
    style = OdDbMLeaderStyle::cast(leader.MLeaderStyle().openObject().get());
  return style.isNull() ? OdDbMLeaderStyle::createObject() : style;
}

OdDbObjectId IdOr(const OdDbMLeaderPart& part, int code, OdDbObjectId fallback) {
  return part.find(code) != nullptr ? part.id(code) : fallback;
}

}  // namespace

OdDbMLeader::ContentType OdDbMLeader::contentType() const {
  const int type = Int16Of(m_data.number(172, StyleOf(*this)->contentType()), 0);
  return type == kBlockContent || type == kMTextContent ? static_cast<ContentType>(type)
                                                        : kNoneContent;
}

OdDbMLeader::LeaderType OdDbMLeader::leaderLineType() const {
  const int type = Int16Of(m_data.number(170, StyleOf(*this)->leaderLineType()), 0);
  return type == kStraightLeader || type == kSplineLeader ? static_cast<LeaderType>(type)
                                                          : kInVisibleLeader;
}

int OdDbMLeader::numLeaders() const {
  const OdDbMLeaderPart* c = context();
  return c == nullptr ? 0 : static_cast<int>(c->parts.size());
}

namespace {

OdGePoint3d Moved(const OdGePoint3d& p, const OdGeVector3d& v) {
  return OdGePoint3d(p.x + v.x, p.y + v.y, p.z + v.z);
}

// The vector at the length, or the fallback at it when the vector has none.
OdGeVector3d Sized(const OdGeVector3d& v, double length, const OdGeVector3d& fallback) {
  const double l = v.length();
  if (l > 0.0 && std::isfinite(l)) return v * (length / l);
  return fallback * length;
}

// The object coordinate system of a plane, by the arbitrary-axis rule of drawing files: where a
// reference or a solid in the plane keeps its points and angles.
struct Ocs {
  OdGeVector3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  explicit Ocs(const OdGeVector3d& normal) {
    const double length = normal.length();
    if (!(length > 0.0) || !std::isfinite(length)) return;
    const OdGeVector3d n = normal * (1.0 / length);
    if (std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z > 0) return;
    const double kPole = 1.0 / 64.0;
    const OdGeVector3d world = std::fabs(n.x) < kPole && std::fabs(n.y) < kPole
                                   ? OdGeVector3d(0, 1, 0)
                                   : OdGeVector3d(0, 0, 1);
    z = n;
    x = Sized(world.crossProduct(z), 1.0, {1, 0, 0});
    y = z.crossProduct(x);
  }
  OdGeVector3d of(const OdGeVector3d& v) const {
    return OdGeVector3d(v.dotProduct(x), v.dotProduct(y), v.dotProduct(z));
  }
  OdGePoint3d of(const OdGePoint3d& p) const {
    const OdGeVector3d v = of(p.asVector());
    return OdGePoint3d(v.x, v.y, v.z);
  }
};

// A colour word of the file: by layer, by block, a true colour or an index; others by block.
OdCmColor ColorOf(double word) {
  const auto bits = std::fabs(word) < 4294967296.0
                        ? static_cast<uint32_t>(static_cast<int64_t>(word))
                        : uint32_t{0};
  OdCmColor color;
  switch (bits >> 24) {
    case OdCmEntityColor::kByLayer:
      break;
    case OdCmEntityColor::kByColor:
      color.setRGB(static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                   static_cast<uint8_t>(bits));
      break;
    case OdCmEntityColor::kByACI:
      if ((bits & 0xFF) >= 1 && (bits & 0xFF) <= 255) {
        color.setColorIndex(static_cast<int16_t>(bits & 0xFF));
        break;
      }
      [[fallthrough]];
    default:
      color.setColorMethod(OdCmEntityColor::kByBlock);
      break;
  }
  return color;
}

bool IsByBlockWord(double word) {
  const auto bits = std::fabs(word) < 4294967296.0
                        ? static_cast<uint32_t>(static_cast<int64_t>(word))
                        : uint32_t{0};
  return bits == 0 || (bits >> 24) == OdCmEntityColor::kByBlock;
}

// Arrow blocks whose lines reach the arrow's point: the leader line is not shortened for them.
bool ArrowReachesItsPoint(OdDbObjectId block) {
  OdDbObjectPtr object = block.openObject();
  auto* record = OdDbBlockTableRecord::cast(object.get());
  if (record == nullptr) return false;
  std::string name = OdCodePage::asciiLower(record->getName().utf8());
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  for (const char* zero : {"archtick", "oblique", "dotsmall", "small", "integral", "none"})
    if (name == zero) return true;
  return false;
}

struct LeaderLook {
  OdDbObjectId layer, linetype;
  OdCmColor color;
  OdDb::LineWeight weight = OdDb::kLnWtByBlock;
  double linetypeScale = 1.0;
};

void Take(const LeaderLook& look, OdDbEntity& piece, const OdCmColor& color) {
  piece.setLayer(look.layer);
  piece.setColor(color);
  piece.setLinetype(look.linetype);
  piece.setLinetypeScale(look.linetypeScale);
  piece.setLineWeight(look.weight);
}

}  // namespace

OdResult OdDbMLeader::explode(OdRxObjectPtrArray& entitySet) const {
  const OdDbMLeaderPart* c = context();
  if (c == nullptr) return eOk;
  const double scale = c->number(40, 1.0);
  if (std::fabs(scale) <= 1e-9) return eOk;
  const OdDbMLeaderStylePtr style = StyleOf(*this);
  const bool hasText = c->number(290, 0) != 0, hasBlock = c->number(296, 0) != 0;
  // The plane the content lies in: the text's, the block's, or the context's.
  const OdGeVector3d planeX = c->point(111, OdGePoint3d(1, 0, 0)).asVector();
  const OdGeVector3d planeY = c->point(112, OdGePoint3d(0, 1, 0)).asVector();
  OdGeVector3d normal = Sized(planeX.crossProduct(planeY), 1.0, {0, 0, 1});
  if (c->number(297, 0) != 0) normal = -normal;
  if (hasText)
    normal = c->point(11, OdGePoint3d(0, 0, 1)).asVector();
  else if (hasBlock)
    normal = c->point(14, OdGePoint3d(0, 0, 1)).asVector();
  const Ocs ocs(normal);

  // The content.
  if (hasText) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLayer(layerId());
    text->setColor(ColorOf(c->number(90, style->textColor())));
    text->setContents(c->text(304));
    text->setLocation(c->point(12, OdGePoint3d()));
    text->setNormal(normal);
    text->setDirection(c->point(13, OdGePoint3d(1, 0, 0)).asVector());
    text->setTextHeight(c->number(41, style->textHeight()));
    text->setWidth(c->number(43, 0.0) * scale);
    text->setLineSpacingFactor(c->number(45, 1.0));
    text->setLineSpacingStyle(Int16Of(c->number(170, 1), 1));
    text->setAttachment(Int16Of(c->number(171, 1), 1));
    text->setFlowDirection(Int16Of(c->number(172, 1), 1));
    text->setTextStyle(IdOr(*c, 340, style->textStyleId()));
    entitySet.push_back(text);
  } else if (hasBlock && !c->id(341).isNull()) {
    const OdGePoint3d s = c->point(16, OdGePoint3d(1, 1, 1));
    OdDbBlockReferencePtr block = OdDbBlockReference::createObject();
    block->setLayer(layerId());
    block->setColor(ColorOf(c->number(93, style->blockColor())));
    block->setBlockTableRecord(c->id(341));
    block->setPosition(ocs.of(c->point(15, OdGePoint3d())));
    block->setRotation(c->number(46, 0.0));
    block->setNormal(ocs.z);
    try {
      block->setScaleFactors(OdGeScale3d(s.x, s.y, s.z));
      entitySet.push_back(block);
    } catch (const OdError&) {
      // A block scaled to nothing shows nothing.
    }
  }

  // The leaders.
  const LeaderType type = leaderLineType();
  if (type == kInVisibleLeader) return eOk;
  LeaderLook look;
  look.layer = layerId();
  look.linetypeScale = linetypeScale();
  look.color = ColorOf(m_data.number(91, style->leaderLineColor()));
  look.linetype = IdOr(m_data, 341, style->leaderLineTypeId());
  look.weight = static_cast<OdDb::LineWeight>(
      Int16Of(m_data.number(171, style->leaderLineWeight()), OdDb::kLnWtByBlock));
  const bool dogleg = type != kSplineLeader && m_data.number(291, style->enableDogleg()) != 0;
  const OdDbObjectId arrowBlock = IdOr(m_data, 342, style->arrowSymbolId());
  // Arrow blocks of single lines, by line index: each 94 group names the index of the 345 after it.
  std::map<int, OdDbObjectId> arrows;
  for (std::size_t i = 0; i + 1 < m_data.groups.size(); ++i)
    if (m_data.groups[i].code == 94 && m_data.groups[i + 1].code == 345)
      arrows[static_cast<int>(m_data.groups[i].number)] = m_data.groups[i + 1].id;
  const double arrowSize = c->number(140, style->arrowSize());

  for (const OdDbMLeaderPart& leader : c->parts) {
    const bool beside = leader.number(271, 0) == 0;
    const OdGePoint3d last = leader.point(10, OdGePoint3d());
    const double length = leader.number(40, 1.0);
    const OdGeVector3d doglegVector =
        leader.number(291, 0) != 0
            ? Sized(leader.point(11, OdGePoint3d(1, 0, 0)).asVector(), length, {1, 0, 0})
            : OdGeVector3d(length, 0, 0);
    for (const OdDbMLeaderPart& line : leader.parts) {
      OdGePoint3dArray v = line.points(10);
      if (beside) {
        if (dogleg) v.push_back(last);
        v.push_back(Moved(last, doglegVector));
      } else {
        v.push_back(last);
      }
      if (v.size() < 2) continue;
      const OdGeVector3d along = Sized(v[1] - v[0], 1.0, {1, 0, 0});
      const double lineColor = line.number(92, 0);
      const OdCmColor color = IsByBlockWord(lineColor) ? look.color : ColorOf(lineColor);

      const auto index = static_cast<int>(line.number(91, 0));
      const OdDbObjectId arrow = arrows.count(index) ? arrows[index] : arrowBlock;
      // The arrowhead lies in the content's plane, turned as the line leaves its point there.
      const OdGeVector3d inPlane = ocs.of(along);
      const double angle = std::atan2(inPlane.y, inPlane.x);
      const OdGePoint3d tip = ocs.of(v[0]);
      if (!arrow.isNull()) {
        OdDbBlockReferencePtr head = OdDbBlockReference::createObject();
        Take(look, *head, color);
        head->setBlockTableRecord(arrow);
        head->setPosition(tip);
        head->setRotation(angle + std::acos(-1.0));
        head->setNormal(ocs.z);
        try {
          head->setScaleFactors(OdGeScale3d(arrowSize, arrowSize, arrowSize));
          entitySet.push_back(head);
        } catch (const OdError&) {
          // An arrowhead of no size is not drawn.
        }
      } else {
        // The filled arrow: a triangle a sixth of its length wide on either side of the line.
        const OdGeVector3d ahead(std::cos(angle), std::sin(angle), 0);
        const OdGeVector3d across(-ahead.y * arrowSize / 6, ahead.x * arrowSize / 6, 0);
        const OdGePoint3d base = Moved(tip, ahead * arrowSize);
        OdDbSolidPtr head = OdDbSolid::createObject();
        Take(look, *head, color);
        head->setPointAt(0, Moved(base, -across));
        head->setPointAt(1, tip);
        head->setPointAt(2, Moved(base, across));
        head->setPointAt(3, Moved(base, across));
        head->setNormal(ocs.z);
        entitySet.push_back(head);
      }
      if (arrow.isNull() || !ArrowReachesItsPoint(arrow)) v[0] = Moved(v[0], along * arrowSize);

      if (type == kSplineLeader) {
        const OdGeVector3d end = beside ? doglegVector : v.back() - v[v.size() - 2];
        OdDbSplinePtr spline = OdDbSpline::createObject();
        Take(look, *spline, color);
        spline->setFitData(v, 3, 0.0, along, end);
        entitySet.push_back(spline);
        continue;
      }
      for (std::size_t i = 1; i < v.size(); ++i) {
        OdDbLinePtr piece = OdDbLine::createObject();
        Take(look, *piece, color);
        piece->setStartPoint(v[i - 1]);
        piece->setEndPoint(v[i]);
        entitySet.push_back(piece);
      }
    }
  }
  return eOk;
}

/*
 * Carries a multi-line text's contents between memory and the groups of a drawing file, and moves
 * the text through a transform. The codec's two functions go into the class's field table beside
 * the plain fields; its read gathers chunks in m_pendingChunks across calls until the closing
 * group joins them into m_contents. transformBy rebuilds a right-handed unit frame from the
 * normal, direction and rotation, maps its axes with Linear and the location with Apply, and takes
 * the new size from the mapped axes.
 */
#include "dwgbridge/sdk/OdDbMText.h"

#include <cmath>

#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

// Leaves out the matrix's translation column, so directions turn and scale but do not shift; Apply
// adds that column for points.
OdGeVector3d Linear(const OdGeMatrix3d& m, const OdGeVector3d& v) {
  return OdGeVector3d(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
                      m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                      m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
}

OdGePoint3d Apply(const OdGeMatrix3d& m, const OdGePoint3d& p) {
  const OdGeVector3d v = Linear(m, p.asVector());
  return OdGePoint3d(v.x + m(0, 3), v.y + m(1, 3), v.z + m(2, 3));
}

OdGeVector3d Unit(const OdGeVector3d& v) { return v * (1.0 / v.length()); }

// The object X axis of a unit normal by the arbitrary-axis rule of drawing files.
OdGeVector3d ObjectXAxis(const OdGeVector3d& normal) {
  const double kPole = 1.0 / 64.0;
  // Near the world Z axis the cross product with Z would shrink towards zero and Unit would divide
  // by it, so world Y steps in: the normal (0, 0, 1) gives the X axis (1, 0, 0).
  const OdGeVector3d world = std::fabs(normal.x) < kPole && std::fabs(normal.y) < kPole
                                 ? OdGeVector3d(0, 1, 0)
                                 : OdGeVector3d(0, 0, 1);
  return Unit(world.crossProduct(normal));
}

}  // namespace

// The contents travel in 3 groups of at most 250 bytes and a last 1 group.
struct OdDbMTextCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* m = static_cast<OdDbMText*>(obj);
    if (tag.code == 3) {
      m->m_pendingChunks += in.toString(tag).utf8();
      return true;
    }
    if (tag.code == 1) {
      m->m_contents = OdString(m->m_pendingChunks + in.toString(tag).utf8());
      m->m_pendingChunks.clear();
      return true;
    }
    return false;
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const std::string text = static_cast<const OdDbMText*>(obj)->m_contents.utf8();
    std::size_t at = 0;
    // 600 ASCII bytes leave as 250, 250 and a last 100, while exactly 250 go whole into the 1
    // group. The step back stops at at + 1, so each pass moves forward.
    while (text.size() - at > 250) {
      // A chunk ends before a UTF-8 continuation byte, never inside a character.
      std::size_t end = at + 250;
      while (end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
      out.writeString(3, OdString(text.substr(at, end - at)));
      at = end;
    }
    // Written even for empty contents, since read sets m_contents only on a 1 group.
    out.writeString(1, OdString(text.substr(at)));
  }
};

#define ODDB_CURRENT_CLASS OdDbMText
ODDB_DEFINE_FIELDS(OdDbMText, ODDB_MTEXT_FIELDS, &OdDbMTextCodec::read, &OdDbMTextCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbMText, OdDbEntity, 44, "MTEXT", OdDbMText::fieldTable())

OdResult OdDbMText::transformBy(const OdGeMatrix3d& transform) {
  const double normalLength = normal().length();
  // The negated comparison turns away NaN as well as zero.
  if (!(normalLength > 0.0) || !std::isfinite(normalLength)) return eInvalidInput;
  const OdGeVector3d z = normal() * (1.0 / normalLength);
  // The X axis lies in the text's plane: the direction without its normal part, or the object
  // X axis turned by the rotation when the direction gives none.
  OdGeVector3d x = direction();
  x = OdGeVector3d(x.x - z.x * x.dotProduct(z), x.y - z.y * x.dotProduct(z),
                   x.z - z.z * x.dotProduct(z));
  if (!(x.length() > 1e-12)) {
    const OdGeVector3d ox = ObjectXAxis(z);
    const OdGeVector3d oy = z.crossProduct(ox);
    x = OdGeVector3d(ox.x * std::cos(rotation()) + oy.x * std::sin(rotation()),
                     ox.y * std::cos(rotation()) + oy.y * std::sin(rotation()),
                     ox.z * std::cos(rotation()) + oy.z * std::sin(rotation()));
  }
  x = Unit(x);
  const OdGeVector3d y = z.crossProduct(x);
  const OdGeVector3d newX = Linear(transform, x);
  const OdGeVector3d newY = Linear(transform, y);
  const OdGeVector3d area = newX.crossProduct(newY);
  const double xScale = newX.length();
  // The area spanned by the mapped axes, divided by the mapped X length, is the height factor.
  // Scaling X by 2 and Y by 3 gives 6 / 2 = 3; a shear along X leaves it at 1.
  const double areaScale = area.length();
  if (!(xScale > 1e-12) || !(areaScale > 1e-12 * xScale) || !std::isfinite(areaScale))
    return eInvalidInput;
  const OdGeVector3d newZ = Unit(area);
  const OdGeVector3d newDirection = Unit(newX);
  const OdGeVector3d ox = ObjectXAxis(newZ);
  const OdGeVector3d oy = newZ.crossProduct(ox);
  // The setters start only after the last early return, so a refused transform leaves no
  // half-changed text.
  setLocation(Apply(transform, location()));
  setNormal(newZ);
  setDirection(newDirection);
  // The rotation is measured against the new normal's object X axis, keeping it in step with the
  // direction just set.
  setRotation(std::atan2(newDirection.dotProduct(oy), newDirection.dotProduct(ox)));
  setWidth(width() * xScale);
  setTextHeight(textHeight() * areaScale / xScale);
  return eOk;
}

void OdDbMText::explodeFragments(OdDbMTextEnum, void*) const {
  throw OdError(eNotImplemented, "the kit lays no multi-line text out");
}

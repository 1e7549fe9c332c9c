/*
 * Reads, writes and validates the clip definition of a spatial filter. The codec handles the
 * fields one group at a time, and most groups map straight to a member. Group 40 is the exception,
 * as it carries the front distance and both matrices in turn, so the reader keeps its place in
 * m_read40 and m_frontRead between calls. The order in which write puts the groups is therefore
 * the order read relies on. setDefinition is the way in for callers and checks a definition before
 * it replaces the old one.
 */
#include "dwgbridge/sdk/OdDbSpatialFilter.h"

#include <cmath>

#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

// Each matrix is filed as its top three rows, column by column (12 values).
constexpr int kMatrixValues = 12;

// Index 4 is row 1, column 1, and indexes 9 to 11 are the translation column.
double& MatrixValue(OdGeMatrix3d& m, int index) { return m(index % 3, index / 3); }

void WriteMatrix(const OdGeMatrix3d& m, OdDxfOut& out) {
  for (int i = 0; i < kMatrixValues; ++i) out.writeDouble(40, m(i % 3, i / 3));
}

bool Finite(const OdGeMatrix3d& m) {
  for (const auto& row : m.entry)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

// Looks at both clip distances even when their planes are off.
bool Finite(const OdGiClipBoundary& d) {
  if (!std::isfinite(d.m_vNormal.x) || !std::isfinite(d.m_vNormal.y) ||
      !std::isfinite(d.m_vNormal.z) || !std::isfinite(d.m_ptPoint.x) ||
      !std::isfinite(d.m_ptPoint.y) || !std::isfinite(d.m_ptPoint.z) ||
      !std::isfinite(d.m_dFrontClipZ) || !std::isfinite(d.m_dBackClipZ))
    return false;
  for (const auto& p : d.m_Points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return Finite(d.m_xToClipSpace) && Finite(d.m_xInverseBlockRefXForm);
}

}  // namespace

struct OdDbSpatialFilterCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* f = static_cast<OdDbSpatialFilter*>(obj);
    OdGiClipBoundary& d = f->m_definition;
    switch (tag.code) {
      case 70:
        // The points are taken as they come; the count only has to be one.
        if (in.toInt32(tag) < 0) in.fail(tag, "a negative count");
        return true;
      case 10:
        if (tag.dims == 0) in.fail(tag, "a point expected");
        d.m_Points.emplace_back(tag.point.x, tag.point.y);
        return true;
      case 210:
        if (tag.dims == 0) in.fail(tag, "a vector expected");
        d.m_vNormal = tag.point.asVector();
        return true;
      case 11:
        if (tag.dims == 0) in.fail(tag, "a point expected");
        d.m_ptPoint = tag.point;
        return true;
      case 71:
        d.m_bDrawBoundary = in.toInt32(tag) != 0;
        return true;
      case 72:
        // Has to come before the first 40, whose meaning depends on it.
        d.m_bClippingFront = in.toInt32(tag) != 0;
        return true;
      case 73:
        d.m_bClippingBack = in.toInt32(tag) != 0;
        return true;
      case 41:
        d.m_dBackClipZ = in.toDouble(tag);
        return true;
      case 290:
        d.m_bClippingInverted = in.toInt32(tag) != 0;
        return true;
      case 40:
        // The front distance comes only when the front plane clips, before the matrices.
        if (d.m_bClippingFront && !f->m_frontRead && f->m_read40 == 0) {
          d.m_dFrontClipZ = in.toDouble(tag);
          f->m_frontRead = true;
          return true;
        }
        // The inverse block transform fills places 0 to 11 and the clip space matrix 12 to 23.
        // With a front plane that makes 25 groups in all, and a further 40 is left unhandled.
        if (f->m_read40 < kMatrixValues) {
          MatrixValue(d.m_xInverseBlockRefXForm, f->m_read40++) = in.toDouble(tag);
          return true;
        }
        if (f->m_read40 < 2 * kMatrixValues) {
          MatrixValue(d.m_xToClipSpace, f->m_read40++ - kMatrixValues) = in.toDouble(tag);
          return true;
        }
        return false;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const OdGiClipBoundary& d = static_cast<const OdDbSpatialFilter*>(obj)->m_definition;
    out.writeInt(70, static_cast<long long>(d.m_Points.size()));
    for (const auto& p : d.m_Points) out.writePoint(10, OdGePoint3d(p.x, p.y, 0.0), 2);
    out.writePoint(210, OdGePoint3d(d.m_vNormal.x, d.m_vNormal.y, d.m_vNormal.z));
    out.writePoint(11, d.m_ptPoint);
    out.writeInt(71, d.m_bDrawBoundary ? 1 : 0);
    out.writeInt(72, d.m_bClippingFront ? 1 : 0);
    // Left out when the plane is off, since the reader would then take the value for the first
    // matrix entry.
    if (d.m_bClippingFront) out.writeDouble(40, d.m_dFrontClipZ);
    out.writeInt(73, d.m_bClippingBack ? 1 : 0);
    if (d.m_bClippingBack) out.writeDouble(41, d.m_dBackClipZ);
    WriteMatrix(d.m_xInverseBlockRefXForm, out);
    WriteMatrix(d.m_xToClipSpace, out);
    // Written only when set; a filter read without it keeps the default of false.
    if (d.m_bClippingInverted) out.writeInt(290, 1);
  }
};

#define ODDB_CURRENT_CLASS OdDbSpatialFilter
ODDB_DEFINE_FIELDS(OdDbSpatialFilter, ODDB_SPATIAL_FILTER_FIELDS, &OdDbSpatialFilterCodec::read,
                   &OdDbSpatialFilterCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbSpatialFilter, OdDbObject, 0, "SPATIAL_FILTER",
                    OdDbSpatialFilter::fieldTable())

void OdDbSpatialFilter::setDefinition(const OdGiClipBoundary& definition, bool checked) {
  // The checks throw before the assignment, so a refused definition changes nothing. With checked
  // off, both are skipped and any definition is stored.
  assertWriteEnabled();
  if (checked && definition.m_Points.size() < 2)
    throw OdError(eInvalidInput, "a clip boundary of fewer than two points");
  if (checked && !Finite(definition)) throw OdError(eInvalidInput, "a clip value not finite");
  m_definition = definition;
}

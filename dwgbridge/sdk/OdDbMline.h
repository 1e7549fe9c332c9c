#pragma once
// Multilines of the kit: a style, a scale, a justification, flags (closed, caps suppressed at
// the start or end) and vertices, each with its segment direction, its miter direction and,
// per line element of the style, the element's segment parameters and area fill parameters.
// The file gives every count before what it counts: a count beyond the data left, more than 16
// elements, or parameters past their count end the read.
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"

struct OdMLSegment {
  std::vector<double> m_SegParams;
  std::vector<double> m_AreaFillParams;
};
using OdMLSegmentArray = std::vector<OdMLSegment>;

namespace Mline {
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}  // namespace Mline

#define ODDB_MLINE_FIELDS(F, B, S, H) S("AcDbMline") H()
class OdDbMline : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbMline)
  ODDB_DECLARE_FIELDS(ODDB_MLINE_FIELDS)
 public:
  static constexpr int kMaxElements = 16;

  OdDbObjectId style() const { return m_style; }
  void setStyle(const OdDbObjectId& style) { m_style = style; }
  Mline::MlineJustification justification() const { return m_justification; }
  void setJustification(Mline::MlineJustification justification) {
    m_justification = justification;
  }
  double scale() const { return m_scale; }
  void setScale(double scale) { m_scale = scale; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  bool closedMline() const { return (m_flags & 2) != 0; }
  void setClosedMline(bool on) { setFlag(2, on); }
  bool supressStartCaps() const { return (m_flags & 4) != 0; }
  void setSupressStartCaps(bool on) { setFlag(4, on); }
  bool supressEndCaps() const { return (m_flags & 8) != 0; }
  void setSupressEndCaps(bool on) { setFlag(8, on); }

  int numVertices() const { return static_cast<int>(m_vertices.size()); }
  // A vertex with the segment direction towards the previous one (the X axis for the first)
  // and the miter at right angles to it in the plane; no parameters.
  void appendSeg(const OdGePoint3d& point);
  // Index checks: eInvalidIndex outside the vertices.
  OdGePoint3d vertexAt(int index) const;
  OdGeVector3d axisAt(int index) const;
  OdGeVector3d miterAt(int index) const;
  void getParametersAt(int index, OdMLSegmentArray& params) const;
  // eInvalidInput for more than 16 elements.
  void setParametersAt(int index, const OdMLSegmentArray& params);

  // One line per segment and element, in that order (the closing segment of a closed one too), from
  // where the element crosses one vertex's miter to where it crosses the next one's (the first
  // segment parameter), in the multiline's layer, colour and linetype. Breaks in the elements,
  // fills and caps are not drawn.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

 protected:
  friend struct OdDbMlineCodec;
  struct Vertex {
    OdGePoint3d point;
    OdGeVector3d axis{1, 0, 0}, miter{0, 1, 0};
    OdMLSegmentArray params;
  };
  void setFlag(int bit, bool on) {
    m_flags = static_cast<int16_t>(on ? (m_flags | bit) : (m_flags & ~bit));
  }
  OdDbObjectId m_style;
  OdString m_styleName;
  Mline::MlineJustification m_justification = Mline::kTop;
  double m_scale = 1.0;
  int16_t m_flags = 1;
  OdGePoint3d m_start;
  OdGeVector3d m_normal{0, 0, 1};
  std::vector<Vertex> m_vertices;
  // While the file is read: the counts declared and the list being filled.
  std::size_t m_declaredElements = 0, m_declaredParams = 0;
  std::vector<double>* m_filling = nullptr;
};

using OdDbMlinePtr = OdSmartPtr<OdDbMline>;

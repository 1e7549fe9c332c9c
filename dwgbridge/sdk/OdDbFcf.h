#pragma once
// Feature control frames (geometric tolerances) of the kit: a text of rows (a line feed, "^J"
// in a file, between them) of fields ("%%v" between them) at a location, drawn in the plane of
// the normal along the direction with the sizes and colours of the frame's dimension style. A
// run "{\Fgdt;c}" of a field is a geometric-tolerance symbol, drawn in the GDT font.
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_FCF_FIELDS(F, B, S, H)                                                          \
  S("AcDbFcf")                                                                               \
  F(3, DimStyleName, OdDbObjectId, dimensionStyle, setDimensionStyle, OdDbObjectId(), false) \
  F(10, Point3d, OdGePoint3d, location, setLocation, OdGePoint3d(), false)                   \
  F(1, String, OdString, text, setText, OdString(), false)                                   \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)             \
  F(11, Vector3d, OdGeVector3d, direction, setDirection, OdGeVector3d(1, 0, 0), false)
class OdDbFcf : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbFcf)
  ODDB_DECLARE_FIELDS(ODDB_FCF_FIELDS)
 public:
  // One run of a field: its characters and whether they are tolerance symbols.
  struct Run {
    std::string text;
    bool symbol = false;
  };
  // The rows of the text, each a list of fields, each a list of runs; empty fields are kept.
  static std::vector<std::vector<std::vector<Run>>> parse(const std::string& text);

  // Every non-empty field as a box (a closed polygon) in the dimension line colour and its
  // runs as styled texts in the text colour, left to right: a row is twice the text height
  // (dimtxt × dimscale) high, a field as wide as its characters at one text height each plus a
  // gap (dimgap × dimscale) either side. Symbols are drawn in the style "gdt.shx", other runs
  // in the style's text style. True.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  // The boxes as closed polylines and the runs as texts.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
};

using OdDbFcfPtr = OdSmartPtr<OdDbFcf>;

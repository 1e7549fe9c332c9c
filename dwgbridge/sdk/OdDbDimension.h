#pragma once
// The dimension entities of the kit. Every dimension keeps the id of the anonymous block with
// its graphics and that block's placement, the text placement and text, the style and the
// text layout; each kind adds its defining points. The kit never draws or rebuilds the block
// itself: recomputeDimBlock leaves it as it is.
//
// In the file every kind of the DIMENSION entity shares one name; the dimension type group
// (70) tells them apart, with flag 32 (the block belongs to this dimension only), 64 (an
// ordinate dimension measures along X) and 128 (the text is where the user put it). The
// block's rotation and scale and the elevation are not part of the file.
//
// Dimension variables the entity overrides are kept as extended data of "ACAD": a "DSTYLE"
// section of pairs, a 1070 group code followed by its value.
#include "dwgbridge/sdk/OdDbObject.h"
#include "geometry/kit/OdGeScale3d.h"

// The parts every kind shares, as the kinds' tables place them (B entries of the base
// members); H writes and reads the dimension type group.
#define ODDB_DIMENSION_SHARED_FIELDS(B, H)     \
  B(2, BlockName, m_dimBlockId, false)         \
  B(11, Point3d, m_textPosition, false)        \
  B(12, Point3d, m_dimBlockPosition, true)     \
  H()                                          \
  B(71, Int16, m_textAttachment, true)         \
  B(72, Int16, m_textLineSpacingStyle, true)   \
  B(41, Double, m_textLineSpacingFactor, true) \
  B(1, String, m_dimensionText, true)          \
  B(53, Angle, m_textRotation, true)           \
  B(51, Angle, m_horizontalRotation, true)     \
  B(210, Vector3d, m_normal, true)             \
  B(3, DimStyleName, m_dimensionStyle, false)

// The members of the shared parts (the base itself is never filed).
#define ODDB_DIMENSION_FIELDS(F, B, S, H)                                                 \
  F(2, BlockName, OdDbObjectId, dimBlockId, setDimBlockId, OdDbObjectId(), false)         \
  F(11, Point3d, OdGePoint3d, textPosition, setTextPosition, OdGePoint3d(), false)        \
  F(12, Point3d, OdGePoint3d, dimBlockPosition, setDimBlockPosition, OdGePoint3d(), true) \
  F(71, Int16, int16_t, textAttachment, setTextAttachment, 5, true)                       \
  F(72, Int16, int16_t, textLineSpacingStyle, setTextLineSpacingStyle, 1, true)           \
  F(41, Double, double, textLineSpacingFactor, setTextLineSpacingFactor, 1.0, true)       \
  F(1, String, OdString, dimensionText, setDimensionText, OdString(), true)               \
  F(53, Angle, double, textRotation, setTextRotation, 0.0, true)                          \
  F(51, Angle, double, horizontalRotation, setHorizontalRotation, 0.0, true)              \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)          \
  F(3, DimStyleName, OdDbObjectId, dimensionStyle, setDimensionStyle, OdDbObjectId(), false)

class OdDbDimension : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbDimension)
  ODDB_DECLARE_FIELDS(ODDB_DIMENSION_FIELDS)
 public:
  double dimBlockRotation() const { return m_dimBlockRotation; }
  void setDimBlockRotation(double rotation) { m_dimBlockRotation = rotation; }
  OdGeScale3d dimBlockScale() const { return m_dimBlockScale; }
  void setDimBlockScale(const OdGeScale3d& scale) { m_dimBlockScale = scale; }
  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  bool isUsingDefaultTextPosition() const { return m_usingDefaultTextPosition; }
  void useDefaultTextPosition() { m_usingDefaultTextPosition = true; }
  void useSetTextPosition() { m_usingDefaultTextPosition = false; }
  // The block is the kit's to keep: nothing is generated.
  void recomputeDimBlock(bool forceUpdate = true);

  // Overrides of the dimension variables by group code. hasDimVarOverride tells whether the
  // entity has one; the getters give it, else the value of the dimension's style record when
  // the record has the variable, else 0. The setters replace the entity's own override.
  bool hasDimVarOverride(int code) const;
  double dimVarDouble(int code) const;
  int dimVarInt(int code) const;
  void setDimVarDouble(int code, double value);
  void setDimVarInt(int code, int value);
  double dimscale() const { return dimVarDouble(40); }
  void setDimscale(double value) { setDimVarDouble(40, value); }
  int dimarcsym() const { return dimVarInt(90); }
  void setDimarcsym(int value) { setDimVarInt(90, value); }

  // The dimension type group of the file: the kind's number and the flags.
  virtual int16_t dimensionType() const { return 0; }
  virtual void setTypeFlags(int16_t flags);
  virtual int16_t typeFlags() const;

 protected:
  OdDbDimension() = default;
  friend struct OdDbDimensionCodec;
  void setOverride(int code, const OdResBufPtr& value);
  double m_dimBlockRotation = 0.0;
  OdGeScale3d m_dimBlockScale{1.0, 1.0, 1.0};
  double m_elevation = 0.0;
  bool m_usingDefaultTextPosition = true;
};

// Aligned: the dimension line runs parallel to the extension-line points.
#define ODDB_ALIGNEDDIM_FIELDS(F, B, S, H)                                         \
  S("AcDbDimension")                                                               \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                               \
  F(10, Point3d, OdGePoint3d, dimLinePoint, setDimLinePoint, OdGePoint3d(), false) \
  F(52, Angle, double, oblique, setOblique, 0.0, true)                             \
  S("AcDbAlignedDimension")                                                        \
  F(13, Point3d, OdGePoint3d, xLine1Point, setXLine1Point, OdGePoint3d(), false)   \
  F(14, Point3d, OdGePoint3d, xLine2Point, setXLine2Point, OdGePoint3d(), false)
class OdDbAlignedDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbAlignedDimension)
  ODDB_DECLARE_FIELDS(ODDB_ALIGNEDDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 1; }
};

// Rotated: the dimension line runs at its own angle.
#define ODDB_ROTATEDDIM_FIELDS(F, B, S, H)                                         \
  S("AcDbDimension")                                                               \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                               \
  F(10, Point3d, OdGePoint3d, dimLinePoint, setDimLinePoint, OdGePoint3d(), false) \
  F(52, Angle, double, oblique, setOblique, 0.0, true)                             \
  S("AcDbAlignedDimension")                                                        \
  F(13, Point3d, OdGePoint3d, xLine1Point, setXLine1Point, OdGePoint3d(), false)   \
  F(14, Point3d, OdGePoint3d, xLine2Point, setXLine2Point, OdGePoint3d(), false)   \
  F(50, Angle, double, rotation, setRotation, 0.0, true)                           \
  S("AcDbRotatedDimension")
class OdDbRotatedDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbRotatedDimension)
  ODDB_DECLARE_FIELDS(ODDB_ROTATEDDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 0; }
};

#define ODDB_3PTANGULARDIM_FIELDS(F, B, S, H)                                    \
  S("AcDbDimension")                                                             \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                             \
  F(10, Point3d, OdGePoint3d, arcPoint, setArcPoint, OdGePoint3d(), false)       \
  S("AcDb3PointAngularDimension")                                                \
  F(13, Point3d, OdGePoint3d, xLine1Point, setXLine1Point, OdGePoint3d(), false) \
  F(14, Point3d, OdGePoint3d, xLine2Point, setXLine2Point, OdGePoint3d(), false) \
  F(15, Point3d, OdGePoint3d, centerPoint, setCenterPoint, OdGePoint3d(), false)
class OdDb3PointAngularDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDb3PointAngularDimension)
  ODDB_DECLARE_FIELDS(ODDB_3PTANGULARDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 5; }
};

#define ODDB_2LINEANGULARDIM_FIELDS(F, B, S, H)                                  \
  S("AcDbDimension")                                                             \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                             \
  F(10, Point3d, OdGePoint3d, xLine2End, setXLine2End, OdGePoint3d(), false)     \
  S("AcDb2LineAngularDimension")                                                 \
  F(13, Point3d, OdGePoint3d, xLine1Start, setXLine1Start, OdGePoint3d(), false) \
  F(14, Point3d, OdGePoint3d, xLine1End, setXLine1End, OdGePoint3d(), false)     \
  F(15, Point3d, OdGePoint3d, xLine2Start, setXLine2Start, OdGePoint3d(), false) \
  F(16, Point3d, OdGePoint3d, arcPoint, setArcPoint, OdGePoint3d(), false)
class OdDb2LineAngularDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDb2LineAngularDimension)
  ODDB_DECLARE_FIELDS(ODDB_2LINEANGULARDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 2; }
};

#define ODDB_DIAMETRICDIM_FIELDS(F, B, S, H)                                         \
  S("AcDbDimension")                                                                 \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                                 \
  F(10, Point3d, OdGePoint3d, farChordPoint, setFarChordPoint, OdGePoint3d(), false) \
  S("AcDbDiametricDimension")                                                        \
  F(15, Point3d, OdGePoint3d, chordPoint, setChordPoint, OdGePoint3d(), false)       \
  F(40, Double, double, leaderLength, setLeaderLength, 0.0, false)
class OdDbDiametricDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbDiametricDimension)
  ODDB_DECLARE_FIELDS(ODDB_DIAMETRICDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 3; }
};

#define ODDB_RADIALDIM_FIELDS(F, B, S, H)                                      \
  S("AcDbDimension")                                                           \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                           \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false)         \
  S("AcDbRadialDimension")                                                     \
  F(15, Point3d, OdGePoint3d, chordPoint, setChordPoint, OdGePoint3d(), false) \
  F(40, Double, double, leaderLength, setLeaderLength, 0.0, false)
class OdDbRadialDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbRadialDimension)
  ODDB_DECLARE_FIELDS(ODDB_RADIALDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 4; }
};

// Ordinate: measures along X (type flag 64) or along Y.
#define ODDB_ORDINATEDIM_FIELDS(F, B, S, H)                                          \
  S("AcDbDimension")                                                                 \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                                 \
  F(10, Point3d, OdGePoint3d, origin, setOrigin, OdGePoint3d(), false)               \
  S("AcDbOrdinateDimension")                                                         \
  F(13, Point3d, OdGePoint3d, definingPoint, setDefiningPoint, OdGePoint3d(), false) \
  F(14, Point3d, OdGePoint3d, leaderEndPoint, setLeaderEndPoint, OdGePoint3d(), false)
class OdDbOrdinateDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbOrdinateDimension)
  ODDB_DECLARE_FIELDS(ODDB_ORDINATEDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 6; }
  bool isUsingXAxis() const { return m_xAxis; }
  bool isUsingYAxis() const { return !m_xAxis; }
  void useXAxis() { m_xAxis = true; }
  void useYAxis() { m_xAxis = false; }
  void setTypeFlags(int16_t flags) override;
  int16_t typeFlags() const override;

 protected:
  bool m_xAxis = false;
};

// Arc length: the arc's parameters are the angles at its ends, measured at the centre.
#define ODDB_ARCDIM_FIELDS(F, B, S, H)                                             \
  S("AcDbDimension")                                                               \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                               \
  F(10, Point3d, OdGePoint3d, arcPoint, setArcPoint, OdGePoint3d(), false)         \
  S("AcDbArcDimension")                                                            \
  F(13, Point3d, OdGePoint3d, xLine1Point, setXLine1Point, OdGePoint3d(), false)   \
  F(14, Point3d, OdGePoint3d, xLine2Point, setXLine2Point, OdGePoint3d(), false)   \
  F(15, Point3d, OdGePoint3d, centerPoint, setCenterPoint, OdGePoint3d(), false)   \
  F(40, Double, double, arcStartParam, setArcStartParam, 0.0, false)               \
  F(41, Double, double, arcEndParam, setArcEndParam, 0.0, false)                   \
  F(70, Bool, bool, isPartial, setIsPartial, false, false)                         \
  F(71, Bool, bool, hasLeader, setHasLeader, false, false)                         \
  F(16, Point3d, OdGePoint3d, leader1Point, setLeader1Point, OdGePoint3d(), false) \
  F(17, Point3d, OdGePoint3d, leader2Point, setLeader2Point, OdGePoint3d(), false)
class OdDbArcDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbArcDimension)
  ODDB_DECLARE_FIELDS(ODDB_ARCDIM_FIELDS)
 public:
  int16_t dimensionType() const override { return 5; }
  // The arc symbol (DIMARCSYM): 0 before the text, 1 above it, 2 none.
  int arcSymbolType() const { return dimarcsym(); }
  void setArcSymbolType(int type) { setDimarcsym(type); }
};

// Jogged radial: the dimension line breaks at the jog point towards an override centre.
#define ODDB_RADIALDIMLARGE_FIELDS(F, B, S, H)                                         \
  S("AcDbDimension")                                                                   \
  ODDB_DIMENSION_SHARED_FIELDS(B, H)                                                   \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false)                 \
  S("AcDbRadialDimensionLarge")                                                        \
  F(13, Point3d, OdGePoint3d, chordPoint, setChordPoint, OdGePoint3d(), false)         \
  F(14, Point3d, OdGePoint3d, overrideCenter, setOverrideCenter, OdGePoint3d(), false) \
  F(15, Point3d, OdGePoint3d, jogPoint, setJogPoint, OdGePoint3d(), false)             \
  F(40, Double, double, jogAngle, setJogAngle, 0.7853981633974483, false)
class OdDbRadialDimensionLarge : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbRadialDimensionLarge)
  ODDB_DECLARE_FIELDS(ODDB_RADIALDIMLARGE_FIELDS)
 public:
  int16_t dimensionType() const override { return 9; }
};

// The kind of a DIMENSION entity of the file by its dimension type group (the rotated kind
// for a type the kit does not know).
OdRxClass* OdDxfDimensionClass(int16_t typeGroup);

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
using OdDbAlignedDimensionPtr = OdSmartPtr<OdDbAlignedDimension>;
using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;
using OdDb3PointAngularDimensionPtr = OdSmartPtr<OdDb3PointAngularDimension>;
using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;
using OdDbDiametricDimensionPtr = OdSmartPtr<OdDbDiametricDimension>;
using OdDbRadialDimensionPtr = OdSmartPtr<OdDbRadialDimension>;
using OdDbOrdinateDimensionPtr = OdSmartPtr<OdDbOrdinateDimension>;
using OdDbArcDimensionPtr = OdSmartPtr<OdDbArcDimension>;
using OdDbRadialDimensionLargePtr = OdSmartPtr<OdDbRadialDimensionLarge>;

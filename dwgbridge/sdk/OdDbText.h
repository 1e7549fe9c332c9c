#pragma once
// The kit's single-line text, and the text fields its attributes share.
#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_TEXT_FIELDS(F, B, S, H)                                                         \
  S("AcDbText")                                                                              \
  F(39, Double, double, thickness, setThickness, 0.0, true)                                  \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false)                   \
  F(40, Double, double, height, setHeight, 1.0, false)                                       \
  F(1, String, OdString, textString, setTextString, OdString(), false)                       \
  F(50, Angle, double, rotation, setRotation, 0.0, true)                                     \
  F(41, Double, double, widthFactor, setWidthFactor, 1.0, true)                              \
  F(51, Angle, double, oblique, setOblique, 0.0, true)                                       \
  F(7, TextStyleName, OdDbObjectId, textStyle, setTextStyle, OdDbObjectId(), false)          \
  F(71, Int16, int16_t, generationFlags, setGenerationFlags, 0, true)                        \
  F(72, Int16, OdDb::TextHorzMode, horizontalMode, setHorizontalMode, OdDb::kTextLeft, true) \
  F(11, Point3d, OdGePoint3d, alignmentPoint, setAlignmentPoint, OdGePoint3d(), true)        \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)             \
  S("AcDbText")                                                                              \
  F(73, Int16, OdDb::TextVertMode, verticalMode, setVerticalMode, OdDb::kTextBase, true)
// The text fields that attribute definitions and attributes share with the text.
#define ODDB_TEXT_SHARED_FIELDS(B)        \
  B(39, Double, m_thickness, true)        \
  B(10, Point3d, m_position, false)       \
  B(40, Double, m_height, false)          \
  B(1, String, m_textString, false)       \
  B(50, Angle, m_rotation, true)          \
  B(41, Double, m_widthFactor, true)      \
  B(51, Angle, m_oblique, true)           \
  B(7, TextStyleName, m_textStyle, false) \
  B(71, Int16, m_generationFlags, true)   \
  B(72, Int16, m_horizontalMode, true)    \
  B(11, Point3d, m_alignmentPoint, true)  \
  B(210, Vector3d, m_normal, true)
class OdDbText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbText)
  ODDB_DECLARE_FIELDS(ODDB_TEXT_FIELDS)
 public:
  bool isMirroredInX() const { return (m_generationFlags & 2) != 0; }
  bool isMirroredInY() const { return (m_generationFlags & 4) != 0; }
  void mirrorInX(bool mirror);
  void mirrorInY(bool mirror);
  bool isDefaultAlignment() const {
    return m_horizontalMode == OdDb::kTextLeft && m_verticalMode == OdDb::kTextBase;
  }
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;

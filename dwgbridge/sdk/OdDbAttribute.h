/*
 * Declares the attribute entity as a text whose field list reuses the shared text fields and adds
 * its own section.
 */
#pragma once
// The kit's attribute: a text with tag and flags, owned by a block reference.
#include "dwgbridge/sdk/OdDbText.h"

// The last entry names m_verticalMode, a member this class inherits, and places it in the
// attribute's own section.
#define ODDB_ATTRIB_FIELDS(F, B, S, H)                               \
  S("AcDbText")                                                      \
  ODDB_TEXT_SHARED_FIELDS(B)                                         \
  S("AcDbAttribute")                                                 \
  F(2, String, OdString, tag, setTag, OdString(), false)             \
  F(70, Int16, int16_t, attributeFlags, setAttributeFlags, 0, false) \
  F(73, Int16, int16_t, fieldLength, setFieldLength, 0, true)        \
  B(74, Int16, m_verticalMode, true)
class OdDbAttribute : public OdDbText {
  ODRX_DECLARE_MEMBERS(OdDbAttribute)
  ODDB_DECLARE_FIELDS(ODDB_ATTRIB_FIELDS)
 public:
  // The flags are independent bits: a value of 3 is both invisible and constant.
  bool isInvisible() const { return (m_attributeFlags & 1) != 0; }
  bool isConstant() const { return (m_attributeFlags & 2) != 0; }
  void setInvisible(bool on);
};

using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;

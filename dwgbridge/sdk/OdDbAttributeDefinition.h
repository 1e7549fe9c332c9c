/*
 * Declares the attribute definition entity as a text whose field list reuses the shared text
 * fields and adds prompt, tag and flags; the boolean accessors are views of the one flags field.
 */
#pragma once
// The kit's attribute definition: a text with tag, prompt and flags.
#include "dwgbridge/sdk/OdDbText.h"

#define ODDB_ATTDEF_FIELDS(F, B, S, H)                               \
  S("AcDbText")                                                      \
  ODDB_TEXT_SHARED_FIELDS(B)                                         \
  S("AcDbAttributeDefinition")                                       \
  F(3, String, OdString, prompt, setPrompt, OdString(), false)       \
  F(2, String, OdString, tag, setTag, OdString(), false)             \
  F(70, Int16, int16_t, attributeFlags, setAttributeFlags, 0, false) \
  F(73, Int16, int16_t, fieldLength, setFieldLength, 0, true)        \
  B(74, Int16, m_verticalMode, true)
class OdDbAttributeDefinition : public OdDbText {
  ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition)
  ODDB_DECLARE_FIELDS(ODDB_ATTDEF_FIELDS)
 public:
  // Each test reads its own bit, so the states combine freely: flags 9 is 8 + 1, preset and
  // invisible, but neither constant nor verifiable. The first two bits match those of
  // OdDbAttribute.
  bool isInvisible() const { return (m_attributeFlags & 1) != 0; }
  bool isConstant() const { return (m_attributeFlags & 2) != 0; }
  bool isVerifiable() const { return (m_attributeFlags & 4) != 0; }
  bool isPreset() const { return (m_attributeFlags & 8) != 0; }
  void setInvisible(bool on);
  void setConstant(bool on);
  void setVerifiable(bool on);
  void setPreset(bool on);
};

using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;

/*
 * Declares the entity that places a block in a drawing, with its placement in a field list and its
 * attributes in separate members beside it.
 */
#pragma once
// The kit's block reference with the attributes it owns.
#include <vector>

#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbObject.h"
#include "geometry/kit/OdGeScale3d.h"

#define ODDB_INSERT_FIELDS(F, B, S, H)                                                        \
  S("AcDbBlockReference")                                                                     \
  H()                                                                                         \
  F(2, BlockName, OdDbObjectId, blockTableRecord, setBlockTableRecord, OdDbObjectId(), false) \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false)                    \
  F(41, Double, double, xScale, setXScale_, 1.0, true)                                        \
  F(42, Double, double, yScale, setYScale_, 1.0, true)                                        \
  F(43, Double, double, zScale, setZScale_, 1.0, true)                                        \
  F(50, Angle, double, rotation, setRotation, 0.0, true)                                      \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbBlockReference : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbBlockReference)
  ODDB_DECLARE_FIELDS(ODDB_INSERT_FIELDS)
 public:
  // Builds a new value from the three scale fields, so changing the result does not scale the
  // reference; setScaleFactors() does.
  OdGeScale3d scaleFactors() const { return OdGeScale3d(m_xScale, m_yScale, m_zScale); }
  // eInvalidInput when a factor is zero (below 1e-10 in size) or not finite.
  void setScaleFactors(const OdGeScale3d& scale);
  OdDbObjectIteratorPtr attributeIterator() const;
  // Appends an attribute: it joins the reference's database and is owned by the reference.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  // Gives a reference to the member itself, so it follows later changes and must not outlive the
  // block reference. Attributes in m_pendingAttributes are not part of it.
  const std::vector<OdDbObjectId>& attributeIds() const { return m_attributeIds; }
  OdDbObjectId sequenceEndId() const { return m_seqend; }

 protected:
  // These classes can reach the members below directly, so a change to how they are kept has to be
  // checked there as well.
  friend class OdDxfIn;
  friend class OdDxfOut;
  friend class OdDbDatabase;
  std::vector<OdDbObjectId> m_attributeIds;
  // Smart pointers keep these attributes alive, whereas the list above holds only their ids.
  std::vector<OdSmartPtr<OdDbAttribute>> m_pendingAttributes;
  OdDbObjectId m_seqend;
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;

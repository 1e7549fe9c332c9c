#pragma once
// Polylines with vertex objects (2d, 3d, polyface mesh) own their vertices and their end mark.
#include <vector>

#include "dwgbridge/sdk/OdDbCurve.h"

class OdDbComplexEntity : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbComplexEntity)
 public:
  OdDbObjectIteratorPtr vertexIterator() const;
  // Appends a vertex object: it joins the polyline's database and is owned by the polyline.
  OdDbObjectId appendVertex(OdDbEntity* vertex);
  const std::vector<OdDbObjectId>& vertexIds() const { return m_vertexIds; }
  OdDbObjectId sequenceEndId() const { return m_seqend; }

 protected:
  OdDbComplexEntity() = default;
  friend class OdDxfIn;
  friend class OdDxfOut;
  friend class OdDbDatabase;
  std::vector<OdDbObjectId> m_vertexIds;
  std::vector<OdSmartPtr<OdDbEntity>> m_pendingVertices;  // appended before it joined a database
  OdDbObjectId m_seqend;
};

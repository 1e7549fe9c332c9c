#pragma once
// The kit's block reference repeated in rows and columns.
#include "dwgbridge/sdk/OdDbBlockReference.h"

#define ODDB_MINSERT_FIELDS(F, B, S, H)                             \
  S("AcDbMInsertBlock")                                             \
  H()                                                               \
  B(2, BlockName, m_blockTableRecord, false)                        \
  B(10, Point3d, m_position, false)                                 \
  B(41, Double, m_xScale, true)                                     \
  B(42, Double, m_yScale, true)                                     \
  B(43, Double, m_zScale, true)                                     \
  B(50, Angle, m_rotation, true)                                    \
  F(70, Int16, int16_t, columns, setColumns, 1, false)              \
  F(71, Int16, int16_t, rows, setRows, 1, false)                    \
  F(44, Double, double, columnSpacing, setColumnSpacing, 0.0, true) \
  F(45, Double, double, rowSpacing, setRowSpacing, 0.0, true)       \
  B(210, Vector3d, m_normal, true)
// A block reference repeated in rows and columns.
class OdDbMInsertBlock : public OdDbBlockReference {
  ODRX_DECLARE_MEMBERS(OdDbMInsertBlock)
  ODDB_DECLARE_FIELDS(ODDB_MINSERT_FIELDS)
};

using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;

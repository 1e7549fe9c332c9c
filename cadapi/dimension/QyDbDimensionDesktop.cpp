// The dimension's members that only the desktop family declares: mirroring, the colour and
// layer setters that keep the block from being rebuilt for a layer change, the explode
// transforms, the rebuild flag's plain setter and the text setter for 16-bit text.
#include "cadapi/dimension/QyDbDimension.h"

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbDimension::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  return transformBy(QyGeMatrix3d::mirroring(p1, p2));
}

ErrorStatus QyDbDimension::setColor(const QyCmColor& color, bool doSubents) {
  return QyDbEntity::setColor(color, doSubents);
}

ErrorStatus QyDbDimension::setColorIndex(uint16_t index, bool doSubents) {
  return QyDbEntity::setColorIndex(index, doSubents);
}

ErrorStatus QyDbDimension::setLayer(const QyDbObjectId& layer, bool doSubents) {
  QyDbDimensionImpTempDisabledAutoUpDimBlock keep(this);
  return QyDbEntity::setLayer(layer, doSubents);
}

ErrorStatus QyDbDimension::setLayer(const TCHAR* name, bool doSubents) {
  QyDbDimensionImpTempDisabledAutoUpDimBlock keep(this);
  return QyDbEntity::setLayer(name, doSubents);
}

void QyDbDimension::SetUpDimBlock(bool on) { m_dimImp->m_needsRebuild = on; }

ErrorStatus QyDbDimension::transformByExplode(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbDimensionImp& d = *m_dimImp;
  QyDbBlockReference reference;
  d.SetUpReference(reference);
  reference.transformBy(transform);
  const QyDbBlockReferenceImp* r = reference.referenceImp();
  d.m_blockPosition = r->m_position;
  d.m_blockRotation = r->m_rotation;
  d.m_blockScale = r->m_scale;
  d.m_textPosition.transformBy(transform);
  d.m_needsRebuild = false;
  {
    CDisabledBrowseAssert_QyDbDimension_transformBy definitionPointsOnly;
    transformBy(transform);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbDimension::transformByBlockExplode(const QyDbEntity* source,
                                                   const QyGeMatrix3d& blockTransform,
                                                   double xScale) {
  if (const QyDbDimension* original = QyDbDimension::cast(source))
    setDimBlockId(original->dimensionImp()->m_blockId);
  transformByExplode(blockTransform);
  const double scale = dimscale();
  if (scale > 1e-9) setDimscale(scale * xScale);
  SetUpDimBlock(false);
  m_dimImp->m_blockShared = true;
  return Qycore::eOk;
}

ErrorStatus QyDbDimension::_setDimensionText(const unsigned short* text) {
  CString wide;
  for (const unsigned short* c = text; c != nullptr && *c != 0; ++c) wide += static_cast<TCHAR>(*c);
  return setDimensionText(wide.GetString());
}

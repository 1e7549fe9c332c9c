/*
 * Copies the fields shared by all dimension kinds between the kit and the CAD API. A concrete
 * creator makes the dimension, calls dimensionOd2Qy or dimensionQy2Od for the shared fields, and
 * finishes with endOd2Qy or endQy2Od, which set the normal and run the common entity step. Blocks
 * and styles are looked up in the converter's maps, so these must be filled before dimensions are
 * converted. On writing, m_bAppended is the state shared with the caller: it tells whether the new
 * dimension already sits in a block record.
 */
#include "dwgbridge/creators/CreatorDimension.h"

#include "cadapi/dimension/QyDbDimension.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorText.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"

void CreatorDimension::dimensionOd2Qy(const OdDbDimension* od, QyDbDimension* qy) const {
  qy->setDimBlockId(m_pConverter->findBlockOd2Qy(od->dimBlockId()));
  qy->setDimBlockPosition(KvGe::ToQy(od->dimBlockPosition()));
  qy->setDimBlockRotation(od->dimBlockRotation());
  const OdGeScale3d scale = od->dimBlockScale();
  qy->setDimBlockScale(QyGeScale3d(scale.sx, scale.sy, scale.sz));
  qy->setTextPosition(KvGe::ToQy(od->textPosition()));
  // The position is copied whether or not it is in use; this flag then tells which placement
  // holds.
  if (od->isUsingDefaultTextPosition()) {
    qy->useDefaultTextPosition();
  } else {
    qy->useSetTextPosition();
  }
  qy->setElevation(od->elevation());
  qy->setDimensionText(CreatorText::TextOd2Kv(od->dimensionText()));
  qy->setTextRotation(od->textRotation());
  qy->setDimensionStyle(m_pConverter->findDimStyleOd2Qy(od->dimensionStyle()));
  // The file's numbers: one beyond an enumeration is the value the file means without it.
  qy->setTextAttachment(OdEnumValue(od->textAttachment(), QyDbMText::kTopLeft,
                                    QyDbMText::kBottomRight, QyDbMText::kMiddleCenter));
  // OdEnumValue takes the number, the lowest and highest members and a fallback: a spacing style
  // outside kAtLeast to kExactly arrives here as kAtLeast.
  qy->setTextLineSpacingStyle(
      OdEnumValue(od->textLineSpacingStyle(), QyDb::kAtLeast, QyDb::kExactly, QyDb::kAtLeast));
  qy->setTextLineSpacingFactor(od->textLineSpacingFactor());
  qy->setHorizontalRotation(od->horizontalRotation());
}

void CreatorDimension::endOd2Qy(const OdDbDimension* od, QyDbDimension* qy,
                                QyDbBlockTableRecord* block) {
  qy->setNormal(KvGe::ToQy(od->normal()));
  ReadEntityDataOd2Kv(qy, od, block, false, false);
}

void CreatorDimension::dimensionQy2Od(const QyDbDimension* qy, OdDbDimension* od) const {
  od->setDimBlockId(m_pConverter->findBlockQy2Od(qy->dimBlockId()));
  od->setDimBlockPosition(KvGe::ToOd(qy->dimBlockPosition()));
  od->setDimBlockRotation(qy->dimBlockRotation());
  const QyGeScale3d scale = qy->dimBlockScale();
  od->setDimBlockScale(OdGeScale3d(scale.sx, scale.sy, scale.sz));
  od->setTextPosition(KvGe::ToOd(qy->textPosition()));
  if (qy->isUsingDefaultTextPosition()) {
    od->useDefaultTextPosition();
  } else {
    od->useSetTextPosition();
  }
  od->setElevation(qy->elevation());
  od->setDimensionText(KvOdText::FromCString(qy->dimensionText()));
  od->setTextRotation(qy->textRotation());
  od->setDimensionStyle(m_pConverter->dimStyles().findQy2Od(qy->dimensionStyle()));
  // The CAD API's value already belongs to the enumeration, so writing needs only the cast to the
  // file's 16-bit number and no range check.
  od->setTextAttachment(static_cast<int16_t>(qy->textAttachment()));
  od->setTextLineSpacingStyle(static_cast<int16_t>(qy->textLineSpacingStyle()));
  od->setTextLineSpacingFactor(qy->textLineSpacingFactor());
  od->setHorizontalRotation(qy->horizontalRotation());
}

void CreatorDimension::endQy2Od(const QyDbDimension* qy, OdDbDimension* od,
                                OdDbBlockTableRecord* block) {
  od->setNormal(KvGe::ToOd(qy->normal()));
  ReadEntityDataKv2Od(qy, od, block, true, true);
  // No variable is overridden for want of a font here: the saving machine's fonts say
  // nothing about the drawing, and a forced DIMSCALE would rescale the dimension for every
  // reader of the file.
  if (!m_bAppended && block != nullptr) {
    // A caller has to reset m_bAppended before each entity, because a true left from the previous
    // one would skip this append. Setting it afterwards keeps the caller from appending the same
    // dimension again.
    m_pConverter->addOdObjectKeepHandle(const_cast<QyDbDimension*>(qy), od);
    block->appendOdDbEntity(od);
    m_bAppended = true;
  }
  // A dimension that no block record has taken, as with a null block, has no id yet and stays out
  // of the list.
  if (!od->objectId().isNull()) m_pConverter->dimensionIds().push_back(od->objectId());
}

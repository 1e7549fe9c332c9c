#include "dwgbridge/creators/CreatorText.h"

#include <cmath>
#include <memory>

#include "base/core/KvBaseDll.h"
#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/KvFamily.h"

namespace {

OdGePoint3d ToOd(const QyGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); }

// The smallest height the kit takes for a text of height zero.
constexpr double kZeroHeight = 1e-8;
// The largest oblique angle (either way) the kit takes.
constexpr double kObliqueLimit = 0.95 * KvBase::kPIDiv2;

}  // namespace

CString CreatorText::TextOd2Kv(const OdString& text) {
  if (!text.has8BitForm()) return KvOdText::ToCString(text);
  // The server family keeps no code page of its own: its texts are in the process's one.
  unsigned int codePage = CP_ACP;
  if constexpr (!kv::kServerFamily) codePage = Kv::GetAppCodePage();
  if (codePage == CP_ACP) codePage = GetACP();
  return KvOdText::ToCString(OdString::fromCodePage(text.bytes(), static_cast<int>(codePage)));
}

double CreatorText::HeightKv2Od(double height) {
  return KvT::IsZero(height, KvBase::kDblEpsilon) ? kZeroHeight : height;
}

double CreatorText::ObliqueKv2Od(double oblique) {
  return std::fabs(oblique) <= kObliqueLimit ? oblique : 0.0;
}

void CreatorText::ReadTextDataOd2Kv(QyDbText* qy, const OdDbText* od, KvOptDatabase* converter) {
  qy->setTextString(TextOd2Kv(od->textString()));
  qy->setHeight(od->height());
  qy->setWidthFactor(od->widthFactor());
  qy->setPosition(KvGe::ToQyWorld(od->position(), od->normal()));
  qy->setAlignmentPoint(KvGe::ToQyWorld(od->alignmentPoint(), od->normal()));
  qy->setRotation(od->rotation());
  qy->setOblique(od->oblique());
  // The file's numbers: one beyond an enumeration is the value the file means without it.
  qy->setVerticalMode(
      OdEnumValue(od->verticalMode(), QyDb::kTextBase, QyDb::kTextTop, QyDb::kTextBase));
  qy->setHorizontalMode(
      OdEnumValue(od->horizontalMode(), QyDb::kTextLeft, QyDb::kTextFit, QyDb::kTextLeft));
  qy->mirrorInX(od->isMirroredInX());
  qy->mirrorInY(od->isMirroredInY());
  QyDbObjectId style = converter->findTextStyleOd2Qy(od->textStyle());
  if (!style.isNull()) qy->setTextStyle(style);
}

void CreatorText::ReadTextDataKv2Od(const QyDbText* qy, OdDbText* od, KvOptDatabase* converter) {
  od->setDatabaseDefaults(converter->odDatabase());
  OdDbObjectId style = converter->findTextStyleQy2Od(qy->textStyle());
  if (!style.isNull()) od->setTextStyle(style);
  od->setTextString(KvOdText::FromCString(qy->textStringConst()));
  od->setHeight(HeightKv2Od(qy->height()));
  od->setWidthFactor(qy->widthFactor());
  od->setPosition(KvGe::ToOdObject(qy->position(), qy->normal()));
  od->setAlignmentPoint(KvGe::ToOdObject(qy->alignmentPoint(), qy->normal()));
  od->setRotation(qy->rotation());
  od->setOblique(ObliqueKv2Od(qy->oblique()));
  od->setVerticalMode(
      OdEnumValue(qy->verticalMode(), OdDb::kTextBase, OdDb::kTextTop, OdDb::kTextBase));
  od->setHorizontalMode(
      OdEnumValue(qy->horizontalMode(), OdDb::kTextLeft, OdDb::kTextFit, OdDb::kTextLeft));
  od->mirrorInX(qy->isMirroredInX());
  od->mirrorInY(qy->isMirroredInY());
}

QyDbEntity* CreatorText::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbText> od = OdDbEntityPtr(entity);
  auto* qy = new QyDbText();
  ReadTextDataOd2Kv(qy, od.get(), m_pConverter);
  qy->setNormal(QyGeVector3d(od->normal().x, od->normal().y, od->normal().z));
  qy->setThickness(od->thickness());
  ReadEntityDataOd2Kv(qy, od.get(), block, false, false);
  return qy;
}

OdSmartPtr<OdDbEntity> CreatorText::GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) {
  auto* qy = QyDbText::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbText> od = OdDbText::createObject();
  const QyGeVector3d normal = qy->normal();
  od->setNormal(OdGeVector3d(normal.x, normal.y, normal.z));
  ReadTextDataKv2Od(qy, od.get(), m_pConverter);
  od->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);

  // A centred or top-aligned text whose alignment point still equals its position has not
  // been aligned yet: the kit would take that point for both. The CAD API's own alignment of
  // a copy gives the position; the former position is the point it was aligned to.
  QyGePoint3d alignment = qy->alignmentPoint();
  QyGePoint3d position = qy->position();
  const int horizontal = qy->horizontalMode();
  const int vertical = qy->verticalMode();
  if ((horizontal == QyDb::kTextCenter || vertical == QyDb::kTextTop || vertical == 4) &&
      alignment.isEqualTo(position)) {
    std::unique_ptr<QyDbText> copy(QyDbText::cast(qy->clone()));
    if (copy != nullptr && copy->adjustAlignment(qy->database()) == Qycore::eOk) {
      alignment = position;
      position = copy->position();
    }
  }

  alignment = KvOcs::PointToObject(alignment, normal);
  position = KvOcs::PointToObject(position, normal);
  try {
    od->setAlignmentPoint(ToOd(alignment));
    od->setPosition(ToOd(position));
    if (!m_bAppended && block != nullptr) {
      m_pConverter->addOdObjectKeepHandle(qy, od.get());
      block->appendOdDbEntity(od.get());
      m_bAppended = true;
      od = od->objectId().safeOpenObject(true);
    }
    // Set again now that the text is in the kit database, whose defaults may have moved them.
    od->setAlignmentPoint(ToOd(alignment));
    od->setPosition(ToOd(position));
    od->setHeight(HeightKv2Od(qy->height()));
    od->setWidthFactor(qy->widthFactor());
  } catch (const OdError&) {
    OutputDebugString(_T("CreatorText::GetOdEntity error"));
  }
  return od;
}

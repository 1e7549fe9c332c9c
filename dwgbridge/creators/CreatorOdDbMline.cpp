#include "dwgbridge/creators/CreatorOdDbMline.h"

#include <memory>

#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbMline.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOpenQy.h"
#include "platform/win/Debug.h"

QyDbEntity* CreatorOdDbMline::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbMlinePtr mline = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbMline>();
  qy->setStyle(m_pConverter->findMlineStyleOd2Qy(mline->style()));
  qy->setJustification(static_cast<QyDbMlineImp::Justification>(
      OdEnumValue(mline->justification(), Mline::kTop, Mline::kBottom, Mline::kTop)));
  qy->setScale(mline->scale());
  qy->setClosedMline(mline->closedMline());
  qy->setSupressStartCaps(mline->supressStartCaps());
  qy->setSupressEndCaps(mline->supressEndCaps());
  for (int i = 0; i < mline->numVertices(); ++i) {
    qy->appendSeg(KvGe::ToQy(mline->vertexAt(i)));
    OdMLSegmentArray params;
    mline->getParametersAt(i, params);
    QyArray<QyMLSegment> segments;
    for (const OdMLSegment& od : params) {
      QyMLSegment segment;
      for (double p : od.m_SegParams) segment.m_segParams.append(p);
      for (double p : od.m_AreaFillParams) segment.m_areaFillParams.append(p);
      segments.append(segment);
    }
    qy->mlineImp()->setParametersAtEx(i, segments);
  }
  qy->setNormal(KvGe::ToQy(mline->normal()));
  ReadEntityDataOd2Kv(qy.get(), mline.get(), block, false, false);
  QyDbEntity* made = qy.release();
  const QyDbObjectId proxyId = static_cast<QyDbMline*>(made)->mlineImp()->CreateProxyEntity();
  if (auto* proxy = KvOpenQy<QyDbProxyEntity>(proxyId, QyDb::kForWrite)) {
    try {
      OdRxObjectPtrArray pieces;
      mline->explode(pieces);
      for (const OdRxObjectPtr& piece : pieces)
        AddOdEntityToKvProxy(OdDbEntity::cast(piece.get()), proxy);
    } catch (const OdError&) {
      OutputDebugStringA("Error pPolyline = AddOdEntityToKvProxy(entitySet[i],spProxy.object() )");
    }
    proxy->close();
  }
  return made;
}

OdSmartPtr<OdDbEntity> CreatorOdDbMline::GetOdEntity(QyDbEntity* entity,
                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDbMline::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbMlinePtr mline = OdDbMline::createObject();
  OdDbObjectId style = m_pConverter->findMlineStyleQy2Od(qy->style());
  if (style.isNull()) style = m_pConverter->odDatabase()->getHeaderId("CMLSTYLE");
  if (!style.isNull()) mline->setStyle(style);
  // The CAD API's value may come from any file: one beyond the kit's enumeration is its default.
  mline->setJustification(
      OdEnumValue(qy->justification(), Mline::kTop, Mline::kBottom, Mline::kTop));
  mline->setScale(qy->scale());
  mline->setClosedMline(qy->closedMline());
  mline->setSupressStartCaps(qy->supressStartCaps());
  mline->setSupressEndCaps(qy->supressEndCaps());
  mline->setNormal(KvGe::ToOd(qy->normal()));
  for (int i = 0; i < qy->numVertices(); ++i) {
    mline->appendSeg(KvGe::ToOd(qy->vertexAt(i)));
    const QyArray<QyMLSegment>* segments = nullptr;
    if (qy->mlineImp()->getParametersAt(i, segments) != Qycore::eOk || segments == nullptr ||
        segments->length() == 0)
      continue;
    OdMLSegmentArray params;
    for (int32_t e = 0; e < segments->length() && e < OdDbMline::kMaxElements; ++e) {
      OdMLSegment od;
      const QyMLSegment& segment = segments->at(e);
      for (int32_t k = 0; k < segment.m_segParams.length(); ++k)
        od.m_SegParams.push_back(segment.m_segParams.at(k));
      for (int32_t k = 0; k < segment.m_areaFillParams.length(); ++k)
        od.m_AreaFillParams.push_back(segment.m_areaFillParams.at(k));
      params.push_back(od);
    }
    mline->setParametersAt(i, params);
  }
  ReadEntityDataKv2Od(qy, mline.get(), block, true, true);
  return mline;
}

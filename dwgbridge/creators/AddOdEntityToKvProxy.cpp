// Exploded pieces of kit entities into the graphics of a proxy entity.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorLWPLine.h"
#include "dwgbridge/creators/CreatorLine.h"
#include "dwgbridge/creators/CreatorOdDb2dPolyline.h"
#include "dwgbridge/creators/CreatorOdDb3dPolyline.h"
#include "dwgbridge/creators/CreatorOdDbArc.h"
#include "dwgbridge/creators/CreatorOdDbBlockReference.h"
#include "dwgbridge/creators/CreatorOdDbCircle.h"
#include "dwgbridge/creators/CreatorOdDbHatch.h"
#include "dwgbridge/creators/CreatorOdDbMText.h"
#include "dwgbridge/creators/CreatorOdDbPoint.h"
#include "dwgbridge/creators/CreatorOdDbSolid.h"
#include "dwgbridge/creators/CreatorOdDbSpline.h"
#include "dwgbridge/creators/CreatorOdEllipse.h"
#include "dwgbridge/creators/CreatorText.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDbArc.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbHatch.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMText.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbText.h"

namespace {

// A read by a temporary creator of the class, bound to the caller's conversion.
template <class Creator>
QyDbEntity* ReadWith(const EntityCreator& caller, OdDbEntity* piece) {
  // The creator lives only for this call, so reading a piece does not disturb the fields of the
  // creators registered for the class. It starts unbound, hence the two assignments before
  // GetKvEntity.
  OdStaticRxObject<Creator> creator;
  creator.m_pConverter = caller.m_pConverter;
  creator.m_pRegistry = caller.m_pRegistry;
  // No owner or target is passed, only null; the entity made is handed to the caller, which has to
  // give it to a proxy or free it.
  return creator.GetKvEntity(piece, nullptr);
}

}  // namespace

// Takes over the piece in every case: it is closed when the proxy accepted it and deleted when
// there is no proxy or AddEnt fails. The caller must not use the pointer after a false result.
bool EntityCreator::AddPieceToKvProxy(QyDbEntity* piece, QyDbProxyEntity* proxy) {
  if (piece == nullptr) return false;
  if (proxy == nullptr || proxy->proxyImp()->AddEnt(piece) != Qycore::eOk) {
    // Never in a database, so nothing else would free it.
    delete piece;
    return false;
  }
  // Closed, not deleted: after a successful AddEnt the piece is part of the proxy's graphics.
  piece->close();
  return true;
}

void EntityCreator::AddOdEntityToKvProxy(OdDbEntity* piece, QyDbProxyEntity* proxy) {
  if (piece == nullptr || proxy == nullptr) return;
  // The scope object lives until the function returns, so it covers the conversion of the piece as
  // well as its hand-over to the proxy.
  KvSetAllocTempObjectMaxHandle scope(m_pConverter->qyDatabase());
  // Stays null when no branch below matches or a creator makes nothing; AddPieceToKvProxy then
  // returns false and the piece is left out of the graphics.
  QyDbEntity* made = nullptr;
  // isKindOf also accepts derived classes and the first match wins, so a class that derives from
  // another one in this chain has to be tested before it.
  if (piece->isKindOf(OdDbBlockReference::desc())) {
    made = ReadWith<CreatorOdDbBlockReference>(*this, piece);
  } else if (piece->isKindOf(OdDbLine::desc())) {
    made = ReadWith<CreatorLine>(*this, piece);
  } else if (piece->isKindOf(OdDbSolid::desc())) {
    made = ReadWith<CreatorOdDbSolid>(*this, piece);
  } else if (piece->isKindOf(OdDbEllipse::desc())) {
    made = ReadWith<CreatorOdEllipse>(*this, piece);
  } else if (piece->isKindOf(OdDbArc::desc())) {
    made = ReadWith<CreatorOdDbArc>(*this, piece);
  } else if (piece->isKindOf(OdDbPolyline::desc())) {
    OdStaticRxObject<CreatorLWPLine> creator;
    creator.m_pConverter = m_pConverter;
    creator.m_pRegistry = m_pRegistry;
    // Called directly instead of through ReadWith, because this reader also takes the kind of
    // polyline to make.
    made = creator.polylineOd2Qy(OdDbPolyline::cast(piece), nullptr, QyDbPolyline::kLwPolyline);
  } else if (piece->isKindOf(OdDb2dPolyline::desc())) {
    made = ReadWith<CreatorOdDb2dPolyline>(*this, piece);
  } else if (piece->isKindOf(OdDb3dPolyline::desc())) {
    made = ReadWith<CreatorOdDb3dPolyline>(*this, piece);
  } else if (piece->isKindOf(OdDbCircle::desc())) {
    made = ReadWith<CreatorOdDbCircle>(*this, piece);
  } else if (piece->isKindOf(OdDbText::desc())) {
    made = ReadWith<CreatorText>(*this, piece);
  } else if (piece->isKindOf(OdDbMText::desc())) {
    made = ReadWith<CreatorOdDbMText>(*this, piece);
  } else if (piece->isKindOf(OdDbHatch::desc())) {
    made = ReadWith<CreatorOdDbHatch>(*this, piece);
  } else if (piece->isKindOf(OdDbSpline::desc())) {
    made = ReadWith<CreatorOdDbSpline>(*this, piece);
  } else if (piece->isKindOf(OdDbPoint::desc())) {
    made = ReadWith<CreatorOdDbPoint>(*this, piece);
  }
  // The result is not passed on: a piece that could not be added is dropped without notice to the
  // caller.
  AddPieceToKvProxy(made, proxy);
}

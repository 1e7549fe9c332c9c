#include "dwgbridge/creators/CreatorOdDbLeader.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorLine.h"
#include "dwgbridge/creators/CreatorOdDbBlockReference.h"
#include "dwgbridge/creators/CreatorOdDbSolid.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbLeader.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbSolid.h"

namespace {

template <class Creator>
QyDbEntity* ReadPiece(const EntityCreator& caller, OdDbEntity* piece) {
  OdStaticRxObject<Creator> creator;
  creator.m_pConverter = caller.m_pConverter;
  creator.m_pRegistry = caller.m_pRegistry;
  return creator.GetKvEntity(piece, nullptr);
}

}  // namespace

QyDbEntity* CreatorOdDbLeader::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbLeaderPtr leader = OdDbEntityPtr(entity);
  auto* proxy = new QyDbProxyEntity();
  ReadEntityDataOd2Kv(proxy, leader.get(), block, false, false);
  OdRxObjectPtrArray pieces;
  leader->explode(pieces);
  KvSetAllocTempObjectMaxHandle scope(m_pConverter->qyDatabase());
  for (const OdRxObjectPtr& object : pieces) {
    auto* piece = OdDbEntity::cast(object.get());
    QyDbEntity* made = nullptr;
    if (piece == nullptr) continue;
    if (piece->isKindOf(OdDbBlockReference::desc()))
      made = ReadPiece<CreatorOdDbBlockReference>(*this, piece);
    else if (piece->isKindOf(OdDbLine::desc()))
      made = ReadPiece<CreatorLine>(*this, piece);
    else if (piece->isKindOf(OdDbSolid::desc()))
      made = ReadPiece<CreatorOdDbSolid>(*this, piece);
    // A piece the proxy refuses belongs to no database: it is deleted, not left unowned.
    AddPieceToKvProxy(made, proxy);
  }
  return proxy;
}

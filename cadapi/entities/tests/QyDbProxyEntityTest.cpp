// The proxy entity: sub-entities added through it, drawn unless their layer hides them,
// measured, exploded, transformed and coloured; its class, kinds and inner id list; and what
// each filer type carries of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/entities/tests/QyDbProxyEntityTestFixture.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "platform/win/KvFamily.h"

namespace {

// The implementation owns lists, a data block and the DWG class object: a copy would free them
// twice.
static_assert(!std::is_copy_constructible_v<QyDbProxyEntityImp>);
static_assert(!std::is_copy_assignable_v<QyDbProxyEntityImp>);

void* Block(const char* text) {
  const size_t n = std::strlen(text);
  void* data = std::malloc(n);
  std::memcpy(data, text, n);
  return data;
}

TEST_F(Proxy, ANewProxyReportsItsRegisteredClassAndIsADwgProxy) {
  QyDbProxyEntity proxy;
  CString name;
  short number = 0;
  proxy.proxyImp()->GetProxyClass(name, number);
  EXPECT_EQ(name, CString(_T("QyDbProxyEntity")));
  EXPECT_EQ(number, 43);
  EXPECT_EQ(proxy.proxyImp()->kind(), QyDbProxyEntityImp::kDwgProxy);
  EXPECT_NE(proxy.GetInnerListId(), nullptr);
  proxy.proxyImp()->SetProxyClass(_T("Other"), 7);
  proxy.proxyImp()->GetProxyClass(name, number);
  EXPECT_EQ(name, CString(_T("Other")));
  EXPECT_EQ(number, 7);
  QyDbExtents extents;
  EXPECT_EQ(proxy.getGeomExtents(extents), Qycore::eNotApplicable);
}

TEST_F(Proxy, AddingOutsideADatabaseIsRefused) {
  QyDbProxyEntity proxy;
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_EQ(proxy.proxyImp()->AddEnt(&line), Qycore::eNoDatabase);
  EXPECT_TRUE(Ids(&proxy).empty());
}

TEST_F(Proxy, SubEntitiesOnAFrozenOrOffLayerAreNotDrawn) {
  const QyDbObjectId frozen = AddLayer(_T("FROZEN"), 1);
  const QyDbObjectId off = AddLayer(_T("OFF"), 2);
  ChangeLayer(frozen, [](QyDbLayerTableRecord* l) { l->setIsFrozen(true); });
  ChangeLayer(off, [](QyDbLayerTableRecord* l) { l->setIsOff(true); });
  QyDbObjectId id;
  QyDbProxyEntity* proxy = NewProxy(id);
  const QyDbObjectId hidden = AddLine(proxy, 0, 0, 1, 0, frozen);
  AddLine(proxy, 0, 0, 0, 1, off);
  proxy->close();
  {
    QyDbObjectPointer<QyDbProxyEntity> open(id, QyDb::kForRead);
    writer->ReInitOpt(1);
    EXPECT_TRUE(open->worldDraw(draw.get()));
    EXPECT_TRUE(Units().empty());
  }
  // The sub-entity is owned by the proxy; on a visible layer it is drawn.
  {
    QyDbObjectPointer<QyDbLine> line(hidden, QyDb::kForWrite);
    EXPECT_EQ(line->ownerId(), id);
    line->setLayer(db->zeroLayerId());
  }
  QyDbObjectPointer<QyDbProxyEntity> open(id, QyDb::kForRead);
  Regen(open.object(), 2);
  EXPECT_EQ(UnitsOf(2).size(), 1u);
}

TEST_F(Proxy, ExtentsAreTheUnionOfTheSubEntitiesAndAreCached) {
  QyDbObjectId id;
  QyDbProxyEntity* proxy = NewProxy(id);
  const QyDbObjectId first = AddLine(proxy, 0, 0, 2, 1);
  AddLine(proxy, -1, 3, 1, 5);
  QyDbExtents box;
  ASSERT_EQ(proxy->getGeomExtents(box), Qycore::eOk);
  EXPECT_EQ(box.minPoint().x, -1);
  EXPECT_EQ(box.minPoint().y, 0);
  EXPECT_EQ(box.maxPoint().x, 2);
  EXPECT_EQ(box.maxPoint().y, 5);
  // A changed part does not reach the cached box.
  {
    QyDbObjectPointer<QyDbLine> line(first, QyDb::kForWrite);
    line->setEndPoint(QyGePoint3d(100, 1, 0));
  }
  QyDbExtents again;
  ASSERT_EQ(proxy->getGeomExtents(again), Qycore::eOk);
  EXPECT_EQ(again.maxPoint().x, 2);
  proxy->close();
}

TEST_F(Proxy, ASystemEntityHasNoInnerListAndFilesNoNames) {
  QyDbProxyEntity dwg, system;
  dwg.proxyImp()->setOdOriginalClassName(_T("AcDbRegion"));
  system.proxyImp()->setOdOriginalClassName(_T("AcDbRegion"));
  EXPECT_EQ(system.proxyImp()->SetKvSystemEntityData(), Qycore::eOk);
  EXPECT_EQ(system.proxyImp()->kind(), QyDbProxyEntityImp::kSystemEntity);
  EXPECT_EQ(system.GetInnerListId(), nullptr);
  std::list<QyDbObjectId> ids;
  system.SetInnerListId(&ids);  // no effect for this kind
  QyDbDwgFiler withNames(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  QyDbDwgFiler without(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(dwg.dwgOutFields(&withNames), Qycore::eOk);
  ASSERT_EQ(system.dwgOutFields(&without), Qycore::eOk);
  if constexpr (kv::kServerFamily) {
    EXPECT_EQ(withNames.tell(), without.tell() + 1);  // the class name alone
  } else {
    EXPECT_EQ(withNames.tell(), without.tell() + 2);  // class name and description
  }
  without.Rewind();
  QyDbProxyEntity back;
  ASSERT_EQ(back.dwgInFields(&without), Qycore::eOk);
  EXPECT_EQ(back.proxyImp()->kind(), QyDbProxyEntityImp::kSystemEntity);
  EXPECT_EQ(back.originalClassName(), CString());
}

TEST_F(Proxy, TheInnerListIsTakenOverAndItsEntitiesOwned) {
  QyDbObjectId id;
  QyDbProxyEntity* proxy = NewProxy(id);
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  QyDbObjectId lineId;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(lineId, line), Qycore::eOk);
  }
  line->close();
  std::list<QyDbObjectId> ids{lineId};
  proxy->SetInnerListId(&ids);
  auto* own = static_cast<std::list<QyDbObjectId>*>(proxy->GetInnerListId());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(*own, ids);
  proxy->close();
  QyDbObjectPointer<QyDbLine> open(lineId, QyDb::kForRead);
  EXPECT_EQ(open->ownerId(), id);
}

// Copies and deep clones carry the ids, the custom-entity data, the DXF name and the entity
// data; undo snapshots and files carry none of them.
TEST_F(Proxy, CopiesCarryEverythingTheProxyOwnsAndUndoSnapshotsDoNot) {
  QyDbObjectId id;
  QyDbProxyEntity* proxy = NewProxy(id);
  const QyDbObjectId a = AddLine(proxy, 0, 0, 1, 0);
  const QyDbObjectId b = AddLine(proxy, 0, 0, 0, 1);
  std::list<QyDbObjectId> ids{a, b};
  const std::vector<QyDbHandle> handles{QyDbHandle(0x2A, 0), QyDbHandle(7, 1)};
  // A block longer than one binary chunk.
  std::vector<char> big(40000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  void* data = std::malloc(big.size());
  std::memcpy(data, big.data(), big.size());
  ASSERT_EQ(proxy->proxyImp()->SetKvCustomEntityData(handles, ids, data, 40000), Qycore::eOk);
  resbuf* entData = Kv::qyutNewRb(1);
  Kv::qyutNewString(_T("text"), &entData->resval.rstring);
  entData->rbnext = Kv::qyutNewRb(10);
  entData->rbnext->resval.rpoint[0] = 1.5;
  entData->rbnext->resval.rpoint[2] = -2;
  entData->rbnext->rbnext = Kv::qyutNewRb(70);
  entData->rbnext->rbnext->resval.rint = 12;
  proxy->proxyImp()->SetEntData(entData);
#ifndef KV_SERVER_FAMILY
  proxy->proxyImp()->setOdOriginalDxfName(_T("MYENTITY"));
#endif
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kDeepCloneFiler, QyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(proxy->dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbProxyEntity back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(back.proxyImp()->kind(), QyDbProxyEntityImp::kCustomEntity);
    std::vector<QyDbHandle> gotHandles;
    std::list<QyDbObjectId> gotIds;
    void* gotData = nullptr;
    int32_t length = -1;
    back.proxyImp()->GetKvCustomEntityData(gotHandles, gotIds, gotData, length);
    if (type == QyDb::kUndoFiler) {
      EXPECT_TRUE(gotIds.empty());
      EXPECT_TRUE(gotHandles.empty());
      EXPECT_EQ(gotData, nullptr);
      EXPECT_EQ(back.proxyImp()->GetEntData(), nullptr);
      continue;
    }
#ifdef KV_SERVER_FAMILY
    EXPECT_TRUE(gotIds.empty());  // the server never files the ids
#else
    EXPECT_EQ(gotIds, ids);
    EXPECT_EQ(back.OdOriginalDxfName(), CString(_T("MYENTITY")));
#endif
    EXPECT_EQ(gotHandles, handles);
    ASSERT_EQ(length, 40000);
    ASSERT_NE(gotData, nullptr);
    EXPECT_EQ(std::memcmp(gotData, big.data(), big.size()), 0);
    const resbuf* r = back.proxyImp()->GetEntData();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->restype, 1);
    EXPECT_EQ(CString(r->resval.rstring), CString(_T("text")));
    ASSERT_NE(r->rbnext, nullptr);
    EXPECT_EQ(r->rbnext->resval.rpoint[0], 1.5);
    EXPECT_EQ(r->rbnext->resval.rpoint[2], -2);
    ASSERT_NE(r->rbnext->rbnext, nullptr);
    EXPECT_EQ(r->rbnext->rbnext->resval.rint, 12);
    EXPECT_EQ(r->rbnext->rbnext->rbnext, nullptr);
  }
  proxy->close();
}

TEST_F(Proxy, ADwgProxyFilesItsNamesAndACopyReadBackKeepsThem) {
  QyDbProxyEntity proxy;
  proxy.proxyImp()->setOdOriginalClassName(_T("AcDbFcf"));
  if constexpr (!kv::kServerFamily) proxy.proxyImp()->setOdDescription(_T("tolerance"));
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler}) {
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(proxy.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbProxyEntity back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(back.originalClassName(), CString(_T("AcDbFcf")));
    if constexpr (!kv::kServerFamily) {
      EXPECT_EQ(back.proxyImp()->OdDescription(), CString(_T("tolerance")));
    }
  }
}

// Replacing the custom data frees the block held before (the leak checker of the test build
// reports it otherwise), and handing the same block again keeps it.
TEST_F(Proxy, ReplacingTheCustomDataFreesTheOldBlock) {
  QyDbProxyEntity proxy;
  const std::vector<QyDbHandle> none;
  const std::list<QyDbObjectId> noIds;
  ASSERT_EQ(proxy.proxyImp()->SetKvCustomEntityData(none, noIds, Block("first"), 5), Qycore::eOk);
  ASSERT_EQ(proxy.proxyImp()->SetKvCustomEntityData(none, noIds, Block("second"), 6), Qycore::eOk);
  std::vector<QyDbHandle> handles;
  std::list<QyDbObjectId> ids;
  void* data = nullptr;
  int32_t length = 0;
  proxy.proxyImp()->GetKvCustomEntityData(handles, ids, data, length);
  ASSERT_EQ(length, 6);
  ASSERT_EQ(proxy.proxyImp()->SetKvCustomEntityData(none, noIds, data, length), Qycore::eOk);
  void* same = nullptr;
  proxy.proxyImp()->GetKvCustomEntityData(handles, ids, same, length);
  EXPECT_EQ(same, data);
  EXPECT_EQ(std::memcmp(same, "second", 6), 0);
}

// Filed counts beyond what the filer holds are refused before anything is allocated, and the
// proxy keeps what it had.
TEST_F(Proxy, CopiedCountsBeyondTheDataAreRefused) {
  QyDbProxyEntity proxy;
  const std::vector<QyDbHandle> handles{QyDbHandle(0x5A5A, 0)};
  ASSERT_EQ(proxy.proxyImp()->SetKvCustomEntityData(handles, {}, Block("abc"), 3), Qycore::eOk);
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(proxy.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  QyDbProxyEntity back;
  back.proxyImp()->SetKvCustomEntityData({}, {}, Block("keep"), 4);
  // The handle count: the item before the handle's low half.
  resbuf* item = filer.firstItem();
  while (item != nullptr && !(item->rbnext != nullptr && item->rbnext->resval.rlong == 0x5A5A))
    item = item->rbnext;
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->resval.rlong, 1);
  item->resval.rlong = 1000000;
  EXPECT_EQ(back.dwgInFields(&filer), Qycore::eInvalidInput);
  std::vector<QyDbHandle> got;
  std::list<QyDbObjectId> ids;
  void* data = nullptr;
  int32_t length = 0;
  back.proxyImp()->GetKvCustomEntityData(got, ids, data, length);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(length, 4);
}

}  // namespace

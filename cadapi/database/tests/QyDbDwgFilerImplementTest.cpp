// The server's chain filer: integers that keep their width, 64-bit integers that no id
// operation takes for ids, the cursor and the scan, whole chains in and out, extended data and
// the replacement of ids by array and by mapping.
#include "cadapi/runtime/QyDbDwgFilerImplement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "cadapi/database/tests/CloneTestSupport.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

class FilerImplement : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    if (QyDbDwgFilerImplement::desc() == nullptr)
      QyDbDwgFilerImplement::rxInit(_T(""), 20, nullptr);
  }
  QyDbDwgFilerImplement filer{QyDb::kFileFiler, 7};

  std::vector<int> Types() const {
    std::vector<int> types;
    for (const resbuf* r = filer.firstItem(); r != nullptr; r = r->rbnext)
      types.push_back(r->restype);
    return types;
  }
  static QyDbObjectId Id(int64_t value) {
    QyDbObjectId id;
    id.setFromOldId(value);
    return id;
  }
  static QyDbObjectIdArray Ids(std::initializer_list<int64_t> values) {
    QyDbObjectIdArray ids;
    for (int64_t v : values) ids.append(Id(v));
    return ids;
  }
};

TEST_F(FilerImplement, IsAChainFilerOfItsOwnClassWithEntityVersionOne) {
  ASSERT_NE(QyDbDwgFilerImplement::desc(), nullptr);
  EXPECT_EQ(QyDbDwgFilerImplement::desc()->GetFileId(), 20);
  EXPECT_EQ(filer.isA(), QyDbDwgFilerImplement::desc());
  EXPECT_EQ(QyDbDwgFilerImplement::cast(&filer), &filer);
  EXPECT_NE(QyDbDwgFiler::cast(&filer), nullptr);
  EXPECT_EQ(filer.getEntityFileVersion(), 7);
  EXPECT_EQ(filer.getEntityVersion(), 1);
  filer.setEntityFileVersion(9);
  EXPECT_EQ(filer.getEntityFileVersion(), 9);
}

// Counts above 32767 come back whole (the container reader round-trips every object holding
// ids through this filer): a value that 16 bits cannot hold goes as a 32-bit item, values that
// fit keep their 16-bit item. Written as 16 bits, 70000 came back as 4464.
TEST_F(FilerImplement, IntegersKeepTheirValueAndValuesThatFitKeepTheShortItem) {
  struct Case {
    int value;
    int type;
  };
  const Case cases[] = {{0, 1070},      {-5, 1070},     {32767, 1070},
                        {-32768, 1070}, {32768, 1071},  {-32769, 1071},
                        {70000, 1071},  {-70000, 1071}, {INT32_MAX, 1071}};
  for (const Case& c : cases) filer.writeInt(c.value);
  filer.seek(0, 0);
  const std::vector<int> types = Types();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].value);
    EXPECT_EQ(types[i], cases[i].type);
    int read = 12345;
    filer.readInt(&read);
    EXPECT_EQ(read, cases[i].value);
  }
}

TEST_F(FilerImplement, ReadsOfAnotherTypeGiveDefaultsAndLeaveTheItem) {
  filer.writeInt(7);
  filer.seek(0, 0);
  int32_t wide = 9;
  filer.readLong(&wide);
  EXPECT_EQ(wide, 0);
  int value = 0;
  filer.readInt(&value);
  EXPECT_EQ(value, 7);

  // Nothing left: every read gives its default.
  QyGeScale3d scale(5, 5, 5);
  filer.readScale3d(&scale);
  EXPECT_EQ(scale.sx, 0.0);
  EXPECT_EQ(scale.sy, 0.0);
  EXPECT_EQ(scale.sz, 0.0);
  int64_t big = 3;
  filer.readInt64(&big);
  EXPECT_EQ(big, 0);
  float f = 2;
  filer.readFloat(&f);
  EXPECT_EQ(f, 0.0f);
  KvStringA text("x");
  filer.readString(text);
  EXPECT_EQ(text, KvStringA(""));
}

TEST_F(FilerImplement, ServerValuesRoundTrip) {
  filer.writeInt8(-3);
  filer.writeInt64(-(int64_t{1} << 40));
  filer.writeUInt64(UINT64_MAX);
  filer.writeFloat(1.5f);
  filer.writeReal(2.25);
  filer.write3dPoint3d(QyGePoint3d(1, 2, 3));
  filer.writeString(KvStringA("narrow"));
  filer.seek(0, 0);
  int8_t i8 = 0;
  filer.readInt8(&i8);
  EXPECT_EQ(i8, -3);
  int64_t i64 = 0;
  filer.readInt64(&i64);
  EXPECT_EQ(i64, -(int64_t{1} << 40));
  uint64_t u64 = 0;
  filer.readUInt64(&u64);
  EXPECT_EQ(u64, UINT64_MAX);
  float f = 0;
  filer.readFloat(&f);
  EXPECT_EQ(f, 1.5f);
  double d = 0;
  filer.readReal(&d);
  EXPECT_EQ(d, 2.25);
  QyGePoint3d p;
  filer.read3dPoint3d(&p);
  EXPECT_EQ(p, QyGePoint3d(1, 2, 3));
  KvStringA text;
  filer.readString(text);
  EXPECT_EQ(text, KvStringA("narrow"));
}

TEST_F(FilerImplement, ColoursWithoutAnItemArePaletteWhiteWithIndexSeven) {
  QyCmColor colour;
  filer.readColor(colour);
  EXPECT_EQ(colour.color(), 0x03FFFFFFu);
  EXPECT_EQ(colour.colorIndex(), 7);
  QyCmColor red;
  red.setColorIndex(1);
  filer.writeColor(red);
  filer.seek(0, 0);
  filer.readColor(colour);
  EXPECT_EQ(colour.color(), red.color());
  // The item carries no index: it is worked out from the colour again.
  EXPECT_EQ(colour.colorIndex(), 1);
}

// 64-bit integers were id items once, so replaceId gave them ids and deep clone opened them as
// ids; now they have an item type of their own that every id operation passes over. With the
// shared type, writeInt64(5) and one id replaced the 5 and returned true.
TEST_F(FilerImplement, SixtyFourBitIntegersAreNoIds) {
  filer.writeInt64(5);
  EXPECT_FALSE(filer.replaceId(Ids({0x100})));
  filer.writeHardOwnershipId(Id(0x10));
  filer.writeUInt64(6);
  filer.writeSoftPointerId(Id(0x20));
  EXPECT_TRUE(filer.replaceId(Ids({0x110, 0x120})));
  QyDbObjectId id;
  ASSERT_TRUE(filer.getNextDeepCloneObject(id));
  EXPECT_EQ(id, Id(0x110));
  ASSERT_TRUE(filer.getNextDeepCloneObject(id));
  EXPECT_EQ(id, Id(0x120));
  EXPECT_FALSE(filer.getNextDeepCloneObject(id));
  filer.seek(0, 0);
  int64_t value = 0;
  filer.readInt64(&value);
  EXPECT_EQ(value, 5);
  QyDbHardOwnershipId owned;
  filer.readHardOwnershipId(&owned);
  EXPECT_EQ(QyDbObjectId(owned), Id(0x110));
  filer.readInt64(&value);
  EXPECT_EQ(value, 6);
}

TEST_F(FilerImplement, ReplacingIdsByArray) {
  struct Case {
    const char* name;
    int idItems;
    std::vector<int64_t> ids;
    bool result;
    std::vector<int64_t> after;
  };
  const Case cases[] = {
      {"empty array", 1, {}, false, {0x1}},
      {"as many ids as items", 2, {0xA, 0xB}, true, {0xA, 0xB}},
      {"two ids over one item", 1, {0xA, 0xB}, false, {0xA}},
      {"more items than ids", 3, {0xA}, false, {0xA, 0x2, 0x3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbDwgFilerImplement f(QyDb::kFileFiler, 1);
    for (int i = 0; i < c.idItems; ++i) {
      f.writeObjectId(Id(i + 1));
      f.writeInt(i);
    }
    QyDbObjectIdArray ids;
    for (int64_t v : c.ids) ids.append(Id(v));
    EXPECT_EQ(f.replaceId(ids), c.result);
    f.seek(0, 0);
    for (int i = 0; i < c.idItems; ++i) {
      QyDbObjectId id;
      f.readObjectId(&id);
      EXPECT_EQ(id.asOldId(), c.after[static_cast<size_t>(i)]);
      int n = -1;
      f.readInt(&n);
      EXPECT_EQ(n, i);
    }
  }
}

TEST_F(FilerImplement, SeekTellAndInsertingWrites) {
  for (int i = 1; i <= 10; ++i) filer.writeLong(i);
  struct Case {
    int32_t offset;
    int origin;
    int32_t next;  // the value the next read takes, 0 at the end
  };
  const Case cases[] = {{0, 0, 1},   {3, 0, 4},   {-4, 0, 1}, {99, 0, 0},
                        {-1, 2, 10}, {-99, 2, 1}, {5, 2, 0},  {2, 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
    filer.seek(c.offset, c.origin);
    EXPECT_EQ(filer.tell(), 10);
    int32_t value = -1;
    filer.readLong(&value);
    EXPECT_EQ(value, c.next);
  }
  // From the cursor: after reading item 2, one on is item 3, so the next read takes item 4.
  filer.seek(2, 0);
  filer.seek(1, 1);
  int32_t value = 0;
  filer.readLong(&value);
  EXPECT_EQ(value, 4);
  // A write after a rewind goes in front of what follows.
  filer.seek(0, 0);
  filer.writeLong(100);
  EXPECT_EQ(filer.tell(), 11);
  filer.readLong(&value);
  EXPECT_EQ(value, 1);
}

TEST_F(FilerImplement, WholeChainsInAndOut) {
  EXPECT_FALSE(filer.IsHaveData());
  EXPECT_EQ(filer.readResbuf(), nullptr);
  resbuf* chain = Kv::qyutNewRb(1070);
  chain->resval.rint = 4;
  chain->rbnext = Kv::qyutNewRb(KvRb::kHardOwnershipId);
  chain->rbnext->resval.mnLongPtr = 0x40;
  filer.writeInt(1);  // released when the chain comes in
  filer.SetData(chain);
  EXPECT_EQ(chain, nullptr);
  EXPECT_TRUE(filer.IsHaveData());
  EXPECT_EQ(filer.tell(), 2);
  resbuf* first = filer.readResbuf();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->restype, 1070);
  QyDbObjectId id;
  EXPECT_TRUE(filer.getNextOwnedObject(id));
  EXPECT_EQ(id, Id(0x40));
  EXPECT_FALSE(filer.getNextOwnedObject(id));
  resbuf* out = filer.ReleaseData();
  EXPECT_FALSE(filer.IsHaveData());
  EXPECT_EQ(filer.tell(), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->rbnext->resval.mnLongPtr, 0x40);
  Kv::qyutRelRb(out);
}

// The copy, undo and deep-clone filers and the container reader's id filter are chain filers of
// their own classes below this one: they hand chains in and out and walk their ids as it does,
// take wide counts whole, and keep filing at the current entity version, so that an object's
// version-dependent fields survive a copy, an undo or the id round trip.
TEST_F(FilerImplement, TheRoadFilersAreChainFilersBelowItAtTheCurrentEntityVersion) {
  struct Case {
    const char* name;
    std::unique_ptr<QyDbDwgFilerImplement> filer;
    QyRxClass* (*desc)();
    void (*init)(LPCTSTR, short, LPCTSTR);
    QyDb::FilerType type;
  };
  Case cases[4];
  cases[0] = {"copy", std::make_unique<QyDbDwgCopyFiler>(), &QyDbDwgCopyFiler::desc,
              &QyDbDwgCopyFiler::rxInit, QyDb::kCopyFiler};
  cases[1] = {"undo", std::make_unique<QyDbUndoFiler>(), &QyDbUndoFiler::desc,
              &QyDbUndoFiler::rxInit, QyDb::kUndoFiler};
  cases[2] = {"deep clone", std::make_unique<QyDbDeepCloneFiler>(), &QyDbDeepCloneFiler::desc,
              &QyDbDeepCloneFiler::rxInit, QyDb::kDeepCloneFiler};
  cases[3] = {"id filter", std::make_unique<KvFileRelpaceIdFilter>(QyDb::kCurrentEntityVersion),
              &KvFileRelpaceIdFilter::desc, &KvFileRelpaceIdFilter::rxInit, QyDb::kFileFiler};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.desc() == nullptr) c.init(_T(""), -2, nullptr);
    QyDbDwgFilerImplement& road = *c.filer;
    ASSERT_NE(c.desc(), nullptr);
    EXPECT_EQ(road.isA(), c.desc());
    EXPECT_EQ(c.desc()->GetParent(), QyDbDwgFilerImplement::desc());
    EXPECT_EQ(QyDbDwgFilerImplement::cast(&road), &road);
    EXPECT_EQ(road.filerType(), c.type);
    EXPECT_EQ(road.getEntityVersion(), QyDb::kCurrentEntityVersion);
    road.writeInt(70000);
    road.writeHardOwnershipId(QyDbHardOwnershipId(Id(0x40)));
    resbuf* chain = road.ReleaseData();
    ASSERT_NE(chain, nullptr);
    road.SetData(chain);
    int count = 0;
    EXPECT_EQ(road.readInt(&count), Qycore::eOk);
    EXPECT_EQ(count, 70000);
    QyDbObjectId owned;
    EXPECT_TRUE(road.getNextOwnedObject(owned));
    EXPECT_EQ(owned, Id(0x40));
    EXPECT_TRUE(road.replaceId(Ids({0x41})));
  }
}

TEST_F(FilerImplement, ExtendedDataAsItems) {
  resbuf* a = Kv::qyutNewRb(1070);
  a->resval.rint = 1;
  resbuf* b = Kv::qyutNewRb(1000);
  Kv::qyutNewString(_T("t"), &b->resval.rstring);
  b->rbnext = Kv::qyutNewRb(1040);
  b->rbnext->resval.rreal = 2.5;
  std::map<CString, resbuf*> written{{CString(_T("APP1")), a}, {CString(_T("APP2")), b}};
  filer.writeLong(42);
  filer.writeXdata(written);
  EXPECT_EQ(Types(), (std::vector<int>{1071, -9000, -9001, 1070, -9001, 1000, 1040, -9002}));

  std::map<CString, resbuf*> read;
  filer.seek(0, 0);
  filer.readXdata(read);  // the long is next: nothing read, the cursor stays
  EXPECT_TRUE(read.empty());
  int32_t value = 0;
  filer.readLong(&value);
  EXPECT_EQ(value, 42);
  filer.readXdata(read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[CString(_T("APP1"))]->resval.rint, 1);
  EXPECT_EQ(CString(read[CString(_T("APP2"))]->resval.rstring), CString(_T("t")));
  EXPECT_EQ(read[CString(_T("APP2"))]->rbnext->resval.rreal, 2.5);
  EXPECT_TRUE(filer.isEnd());  // on the end item
  for (auto& entry : written) Kv::qyutRelRb(entry.second);
  for (auto& entry : read) Kv::qyutRelRb(entry.second);
}

class FilerImplementMapping : public CloneTest {};

TEST_F(FilerImplementMapping, MappedIdsAreReplacedAndUnmappedSourceIdsCleared) {
  const QyDbObjectId mapped = AddItem(source.get(), 1);
  const QyDbObjectId target = AddItem(destination.get(), 2);
  const QyDbObjectId unmapped = AddItem(source.get(), 3);
  const QyDbObjectId elsewhere = AddItem(destination.get(), 4);
  QyDbIdMapping mapping;
  mapping.setOrigDb(source.get());
  mapping.setDestDb(destination.get());
  mapping.assign(QyDbIdPair(mapped, target, true));
  QyDbDwgFilerImplement f(QyDb::kFileFiler, 1);
  f.writeHardPointerId(mapped);
  f.writeSoftPointerId(unmapped);
  f.writeObjectId(elsewhere);
  f.writeInt64(mapped.asOldId());
  EXPECT_TRUE(f.replaceId(mapping));
  f.seek(0, 0);
  QyDbHardPointerId hard;
  f.readHardPointerId(&hard);
  EXPECT_EQ(QyDbObjectId(hard), target);
  QyDbSoftPointerId soft;
  f.readSoftPointerId(&soft);
  EXPECT_TRUE(QyDbObjectId(soft).isNull());
  QyDbObjectId other;
  f.readObjectId(&other);
  EXPECT_EQ(other, elsewhere);
  int64_t raw = 0;
  f.readInt64(&raw);
  EXPECT_EQ(raw, mapped.asOldId());
  // Nothing mapped and nothing of the source: nothing changes.
  QyDbDwgFilerImplement g(QyDb::kFileFiler, 1);
  g.writeObjectId(elsewhere);
  EXPECT_FALSE(g.replaceId(mapping));
}

}  // namespace

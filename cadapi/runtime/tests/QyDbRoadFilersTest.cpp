// Filers of one road: the deep-clone id walk, id replacement, ids turned into handle texts and
// back, the byte archive and the archive filer.
#include <gtest/gtest.h>

#include <cstring>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ObjectTestSupport.h"

namespace {

QyDbObjectId FakeId(int64_t value) { return QyDbObjectId().setFromOldId(value); }

TEST(QyDbRoadFilers, DeepCloneWalkAndIdReplacement) {
  QyDbDeepCloneFiler clone;
  EXPECT_EQ(clone.filerType(), QyDb::kDeepCloneFiler);
  clone.writeInt(1);
  clone.writeHardOwnershipId(FakeId(0xA0));
  clone.writeDouble(2);
  clone.writeSoftPointerId(FakeId(0xB0));
  QyDbObjectId id;
  ASSERT_TRUE(clone.getNextDeepCloneObject(id));
  EXPECT_EQ(id.asOldId(), 0xA0);
  int i = 0;
  clone.seek(0, 0);
  clone.readInt(&i);  // the read cursor moves on its own
  ASSERT_TRUE(clone.getNextDeepCloneObject(id));
  EXPECT_EQ(id.asOldId(), 0xB0);
  EXPECT_FALSE(clone.getNextDeepCloneObject(id));
  EXPECT_EQ(id.asOldId(), 0xB0);

  struct Row {
    int ids;       // ids in the chain
    int replaces;  // ids given
    bool result;
    int changed;
  };
  const Row rows[] = {{3, 2, false, 2}, {2, 3, false, 2}, {2, 0, false, 0}, {2, 2, true, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.ids << " " << row.replaces);
    KvFileRelpaceIdFilter filer(7);
    EXPECT_EQ(filer.getEntityVersion(), 7);
    for (int k = 0; k < row.ids; ++k) {
      filer.writeObjectId(FakeId(1));
      filer.writeLong(k);
    }
    QyDbObjectIdArray ids;
    for (int k = 0; k < row.replaces; ++k) ids.append(FakeId(100 + k));
    EXPECT_EQ(filer.replaceId(ids), row.result);
    filer.seek(0, 0);
    int changed = 0;
    for (int k = 0; k < row.ids; ++k) {
      QyDbObjectId read;
      int32_t skip = 0;
      filer.readObjectId(&read);
      filer.readLong(&skip);
      changed += read.asOldId() == 100 + k;
    }
    EXPECT_EQ(changed, row.changed);
  }
}

using CustomEntityFiler = ObjectStore;

TEST_F(CustomEntityFiler, IdsBecomeHandleTextsAndBack) {
  const QyDbObjectId live = AddClosed();
#ifndef KV_SERVER_FAMILY
  live.record()->handleLow = 0x1;
  live.record()->handleHigh = 0x1;
#endif
  KvDrawCustomEntityFiler filer;
  EXPECT_EQ(filer.isA(), QyDbDwgFiler::desc());
  filer.writeHardPointerId(live);
  filer.writeLong(5);
  filer.writeSoftOwnershipId(QyDbObjectId());
  filer.RelpaceIdToHandle();
  const resbuf* first = filer.GetData();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->restype, 1000);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(CString(first->resval.rstring), CString(_T("KvDrawHandleHPId100000001")));
#endif
  EXPECT_EQ(first->rbnext->restype, 1071);
  EXPECT_EQ(CString(first->rbnext->rbnext->resval.rstring), CString(_T("KvDrawHandleSOId")));

  // Back: through the handle map and the database's handle look-up.
  class Lookup : public RecordingLink {
   public:
    QyDbObjectId idOfHandle(QyDbDatabase*, const QyDbHandle& h) override {
      return h == QyDbHandle(0x2A, 0) ? answer : QyDbObjectId();
    }
    QyDbObjectId answer;
  } lookup;
  lookup.answer = live;
  KvObjectDatabaseLink::Install(&lookup);
  resbuf* data = Kv::qyutNewRb(1000);
  data->resval.rstring = Kv::NewString(_T("KvDrawHandleRTId1F"));
  data->rbnext = Kv::qyutNewRb(1000);
  data->rbnext->resval.rstring = Kv::NewString(_T("short"));
  data->rbnext->rbnext = Kv::qyutNewRb(1000);
  data->rbnext->rbnext->resval.rstring = Kv::NewString(_T("KvDrawHandleSOId"));
  data->rbnext->rbnext->rbnext = Kv::qyutNewRb(1000);
  data->rbnext->rbnext->rbnext->resval.rstring = Kv::NewString(_T("NotAPrefixAtAll1234"));
  KvDrawCustomEntityFiler reader;
  reader.SetData(data);
  EXPECT_EQ(data, nullptr);
  const std::map<QyDbHandle, QyDbHandle> moved{{QyDbHandle(0x1F, 0), QyDbHandle(0x2A, 0)}};
  reader.RelpaceHandleToId(database(), &moved);
  KvObjectDatabaseLink::Install(&link);
  QyDbObjectId id;
  reader.readObjectId(&id);
  EXPECT_EQ(id, live);
  const resbuf* second = reader.GetData()->rbnext;
  EXPECT_EQ(second->restype, 1000);
  EXPECT_EQ(second->rbnext->restype, KvRb::kSoftOwnershipId);
  EXPECT_EQ(second->rbnext->resval.mnLongPtr, 0);
  EXPECT_EQ(second->rbnext->rbnext->restype, 1000);
}

TEST(QyDbRoadFilers, MemoryBlockArchiveGrowsAndEncodesStrings) {
  CKvDataMemBlockArchive archive;
  archive.SetUpForWriting(20);
  archive.writeLong(1);
  EXPECT_EQ(archive.blockSize(), 20);
  const char twenty[20] = {};
  for (int k = 0; k < 5; ++k) archive.writeLong(k);
  EXPECT_EQ(archive.usedLength(), 24);
  EXPECT_EQ(archive.blockSize(), 40);
  (void)twenty;

  struct Row {
    const TCHAR* text;
    int32_t bytes;
  };
  const Row rows[] = {{_T("abc"), 12}, {_T(""), 4}};
  for (const Row& row : rows) {
    CKvDataMemBlockArchive strings;
    strings.SetUpForWriting();
    KvDataArchiveFiler filer(&strings);
    filer.writeString(row.text);
    EXPECT_EQ(strings.usedLength(), row.bytes);
  }
  // UTF-16 at the boundary: a character beyond the basic plane takes two units (the server's
  // narrow text holds none).
  CKvDataMemBlockArchive wide;
  wide.SetUpForWriting();
#ifndef KV_SERVER_FAMILY
  const CString text(CStringW(L"图\U0001F600"));
  const int32_t units = 3;
#else
  const CString text(CStringW(L"图层"));
  const int32_t units = 2;
#endif
  wide.writeString(text);
  EXPECT_EQ(wide.usedLength(), 4 + units * 2 + 2);
  int32_t count = 0;
  std::memcpy(&count, wide.data(), 4);
  EXPECT_EQ(count, units);
  CKvDataMemBlockArchive back;
  back.SetUpForReading(wide.data(), wide.usedLength());
  CString read;
  back.readString(read);
  EXPECT_EQ(read, text);
  EXPECT_TRUE(back.isEnd());
  int32_t past = 7;
  back.readLong(&past);
  EXPECT_EQ(past, 0);
}

TEST(QyDbRoadFilers, ArchiveFilerRoundTripsEveryKind) {
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&out);
    EXPECT_EQ(filer.filerType(), QyDb::kArchiveFiler);
    filer.writePoint3d(QyGePoint3d(1, 2, 3));
    filer.writePoint2d(QyGePoint2d(4, 5));
    filer.writeInt(70000);  // four bytes here
    filer.writeBool(true);
    filer.writeUInt8(9);
    filer.writeInt16(-3);
    filer.writeObjectId(FakeId(0x1234));
    filer.writeString(_T("text"));
    QyCmColor colour;
    colour.setRGB(1, 2, 3);
    filer.writeColor(colour);
    char bytes[] = {7, 8};
    filer.writeBChunk(qds_binary{2, bytes});
    EXPECT_EQ(filer.tell(), 0);  // nothing in the chain
  }
  EXPECT_EQ(out.usedLength(), 24 + 16 + 4 + 4 + 1 + 2 + 8 + (4 + 8 + 2) + 4 + (4 + 2));
  CKvDataMemBlockArchive in;
  in.SetUpForReading(out.data(), out.usedLength());
  KvDataArchiveFiler filer(&in);
  QyGePoint3d p;
  filer.readPoint3d(&p);
  EXPECT_EQ(p, QyGePoint3d(1, 2, 3));
  QyGePoint2d q;
  filer.readPoint2d(&q);
  EXPECT_EQ(q, QyGePoint2d(4, 5));
  int i = 0;
  filer.readInt(&i);
  EXPECT_EQ(i, 70000);
  bool b = false;
  filer.readBool(&b);
  EXPECT_TRUE(b);
  uint8_t u8 = 0;
  filer.readUInt8(&u8);
  EXPECT_EQ(u8, 9);
  int16_t s = 0;
  filer.readInt16(&s);
  EXPECT_EQ(s, -3);
  QyDbObjectId id;
  filer.readObjectId(&id);
  EXPECT_EQ(id.asOldId(), 0x1234);
  const TCHAR* text = nullptr;
  filer.readString(text);
  EXPECT_EQ(CString(text), CString(_T("text")));
  QyCmColor colour;
  filer.readColor(colour);
  EXPECT_EQ(colour.green(), 2);
  qds_binary chunk{0, nullptr};
  filer.readBChunk(&chunk);
  ASSERT_EQ(chunk.clen, 2);
  EXPECT_EQ(chunk.buf[1], 8);
  std::free(chunk.buf);
  EXPECT_TRUE(filer.isEnd());
}

}  // namespace

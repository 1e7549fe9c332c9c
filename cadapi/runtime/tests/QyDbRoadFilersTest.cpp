// Filers of one road: the deep-clone id walk, id replacement, ids turned into handle texts and
// back, the byte archive and the archive filer.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ObjectTestSupport.h"
#include "cadapi/runtime/KvServices.h"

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
  std::optional<KvScopedService<KvObjectDatabaseLink>> installed;
  installed.emplace(&lookup);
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
  installed.reset();
  QyDbObjectId id;
  reader.readObjectId(&id);
  EXPECT_EQ(id, live);
  const resbuf* second = reader.GetData()->rbnext;
  EXPECT_EQ(second->restype, 1000);
  EXPECT_EQ(second->rbnext->restype, KvRb::kSoftOwnershipId);
  EXPECT_EQ(second->rbnext->resval.mnLongPtr, 0);
  EXPECT_EQ(second->rbnext->rbnext->restype, 1000);
}

// The block sizes a writing archive passes through, and the bytes it holds at the end.
TEST(QyDbRoadFilers, MemoryBlockArchiveGrowthSteps) {
  struct Case {
    const char* what;
    int32_t minimumGrowth;
    int32_t writeBytes;  // 1, 4 or 8 bytes a write
    int32_t writes;
    std::vector<int32_t> sizes;  // every block size taken, in order
  };
  const Case cases[] = {
      {"bytes: doubling from the minimum growth", 20, 1, 100, {20, 40, 80, 160}},
      {"doubling up to 64 KiB, then 64 KiB steps",
       20,
       4,
       53248,
       {20, 40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480, 40960, 81920, 147456, 212992}},
      {"a minimum growth of 64 KiB: 64 KiB steps", 65536, 8, 24576, {65536, 131072, 196608}},
      {"an expected size is taken at once", 4000000, 4, 1000000, {4000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKvDataMemBlockArchive archive;
    archive.SetUpForWriting(c.minimumGrowth);
    std::vector<int32_t> sizes;
    unsigned char item[8] = {};
    for (int32_t w = 0; w < c.writes; ++w) {
      // Every byte tells where it was written, so that a growth that loses or moves bytes shows.
      for (int32_t b = 0; b < c.writeBytes; ++b)
        item[b] = static_cast<unsigned char>((w * c.writeBytes + b) % 251);
      if (c.writeBytes == 1) {
        archive.writeUInt8(item[0]);
      } else if (c.writeBytes == 4) {
        int32_t v = 0;
        std::memcpy(&v, item, 4);
        archive.writeLong(v);
      } else {
        int64_t v = 0;
        std::memcpy(&v, item, 8);
        archive.writeInt64(&v);
      }
      if (sizes.empty() || sizes.back() != archive.blockSize())
        sizes.push_back(archive.blockSize());
    }
    EXPECT_EQ(sizes, c.sizes);
    const int32_t total = c.writeBytes * c.writes;
    ASSERT_EQ(archive.usedLength(), total);
    int32_t wrong = 0;
    for (int32_t i = 0; i < total; ++i)
      if (archive.data()[i] != static_cast<unsigned char>(i % 251)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
  // A write larger than the step grows by its own size: the count (4 bytes into a block of 20),
  // then 200 bytes of text (4 + 200), then the closing zero (doubling to 408).
  CKvDataMemBlockArchive text;
  text.SetUpForWriting(20);
  text.writeString(CString(std::basic_string<TCHAR>(100, _T('x')).c_str()));
  EXPECT_EQ(text.usedLength(), 206);
  EXPECT_EQ(text.blockSize(), 408);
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
  in.SetUpForReading(out);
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

// An id is filed as its record's address: bytes that did not come from this process's own
// writing (a file, a fuzzed or a changed archive) made a wild pointer as soon as the id was
// used. Only the ids an archive was written with come back; every other value is the null id.
TEST(QyDbRoadFilers, ArchiveIdsComeOnlyFromTheArchiveThatWroteThem) {
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&out);
    filer.writeHardPointerId(FakeId(0x5678));
    filer.writeSoftOwnershipId(FakeId(0x9ABC));
  }
  struct Row {
    const char* what;
    bool fromWriter;
    int64_t first, second;
  };
  const Row rows[] = {{"held by the writer", true, 0x5678, 0x9ABC}, {"bytes alone", false, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CKvDataMemBlockArchive in;
    if (row.fromWriter)
      in.SetUpForReading(out);
    else
      in.SetUpForReading(out.data(), out.usedLength());
    KvDataArchiveFiler filer(&in);
    QyDbHardPointerId a;
    QyDbSoftOwnershipId b;
    filer.readHardPointerId(&a);
    filer.readSoftOwnershipId(&b);
    EXPECT_EQ(a.asOldId(), row.first);
    EXPECT_EQ(b.asOldId(), row.second);
  }
  // A value the writer never filed as an id is none, even in the writer's own archive.
  std::vector<unsigned char> bytes(out.data(), out.data() + out.usedLength());
  bytes[0] ^= 1;
  CKvDataMemBlockArchive changed;
  changed.SetUpForWriting();
  for (unsigned char byte : bytes) changed.writeUInt8(byte);
  changed.noteId(0x5678);
  CKvDataMemBlockArchive in;
  in.SetUpForReading(changed);
  KvDataArchiveFiler filer(&in);
  QyDbObjectId id;
  filer.readObjectId(&id);
  EXPECT_TRUE(id.isNull());
}

// A read that the data left cannot satisfy ends the data and turns the filer's status, so that
// a reader sees the cut: a text or a chunk longer than the data once gave an empty item and
// went on reading its bytes as the items after it.
TEST(QyDbRoadFilers, ArchiveDataCutShortEndsTheReadWithAStatus) {
  struct Row {
    const char* what;
    void (*write)(KvDataArchiveFiler&);
    void (*read)(KvDataArchiveFiler&);
  };
  const Row rows[] = {
      {"text",
       [](KvDataArchiveFiler& f) {
         f.writeInt(1000);  // a text of a thousand units, and four bytes
         f.writeInt(5);
       },
       [](KvDataArchiveFiler& f) {
         TCHAR* text = nullptr;
         f.readString(&text);
         EXPECT_EQ(CString(text), CString());
         Kv::qyutDelString(text);
       }},
      {"chunk",
       [](KvDataArchiveFiler& f) {
         f.writeInt(30000);
         f.writeInt(5);
       },
       [](KvDataArchiveFiler& f) {
         qds_binary chunk{7, nullptr};
         f.readBChunk(&chunk);
         EXPECT_EQ(chunk.clen, 0);
         EXPECT_EQ(chunk.buf, nullptr);
       }},
      {"negative chunk",
       [](KvDataArchiveFiler& f) {
         f.writeInt(-2);
         f.writeInt(5);
       },
       [](KvDataArchiveFiler& f) {
         qds_binary chunk{7, nullptr};
         f.readBChunk(&chunk);
         EXPECT_EQ(chunk.clen, 0);
       }},
      {"double",
       [](KvDataArchiveFiler& f) {
         f.writeInt(5);
         f.writeUInt8(1);
       },
       [](KvDataArchiveFiler& f) {
         int first = 0;
         f.readInt(&first);
         EXPECT_EQ(first, 5);
         EXPECT_EQ(f.filerStatus(), Qycore::eOk);
         EXPECT_EQ(f.itemsLeft(), 1);
         double value = 1;
         f.readDouble(&value);
         EXPECT_EQ(value, 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CKvDataMemBlockArchive out;
    out.SetUpForWriting();
    {
      KvDataArchiveFiler filer(&out);
      row.write(filer);
    }
    CKvDataMemBlockArchive in;
    in.SetUpForReading(out.data(), out.usedLength());
    KvDataArchiveFiler filer(&in);
    EXPECT_EQ(filer.itemsLeft(), out.usedLength());
    row.read(filer);
    EXPECT_EQ(filer.filerStatus(), Qycore::eInvalidInput);
    EXPECT_TRUE(filer.isEnd());
    EXPECT_EQ(filer.itemsLeft(), 0);
    int after = 9;
    filer.readInt(&after);
    EXPECT_EQ(after, 0);
  }
}

// An extended-data map read with counts beyond the data ends with a status at once: a chain
// filer's read of the wrong kind does not move, and the end alone never stopped the loop.
TEST(QyDbRoadFilers, ExtendedDataCountsBeyondTheDataEndTheRead) {
  struct Row {
    const char* what;
    void (*write)(QyDbDwgFiler&);
  };
  const Row rows[] = {
      {"entries",
       [](QyDbDwgFiler& f) {
         f.writeLong(0x7FFFFFFF);
         f.writeDouble(1);
       }},
      {"nodes",
       [](QyDbDwgFiler& f) {
         f.writeLong(1);
         f.writeString(_T("APP"));
         f.writeLong(0x7FFFFFFF);
         f.writeDouble(1);
       }},
      {"nodes of the wrong kind",
       [](QyDbDwgFiler& f) {
         f.writeLong(1);
         f.writeString(_T("APP"));
         f.writeLong(4);
         for (int i = 0; i < 4; ++i) f.writeDouble(1);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyDbDwgCopyFiler chain;
    row.write(chain);
    chain.seek(0, 0);
    std::map<CString, resbuf*> map;
    EXPECT_EQ(chain.readXdataTempToFile(map), Qycore::eInvalidInput);
    EXPECT_TRUE(map.empty());
    for (auto& entry : map) Kv::qyutRelRb(entry.second);

    CKvDataMemBlockArchive out;
    out.SetUpForWriting();
    {
      KvDataArchiveFiler filer(&out);
      row.write(filer);
    }
    CKvDataMemBlockArchive in;
    in.SetUpForReading(out.data(), out.usedLength());
    KvDataArchiveFiler archive(&in);
    EXPECT_EQ(archive.readXdataTempToFile(map), Qycore::eInvalidInput);
    for (auto& entry : map) Kv::qyutRelRb(entry.second);
  }
}

// Reading past the end of a custom entity's data is an error the entity can see; reading all of
// it, or an item of another kind before the end, is not.
TEST(QyDbRoadFilers, CustomEntityDataErrsAtTheEndOfItsList) {
  struct Case {
    const char* what;
    int reads;
    bool pointFirst;
    Qycore::ErrorStatus status;
  } cases[] = {
      {"every item read", 2, false, Qycore::eOk},
      {"a read past the end", 3, false, Qycore::eEndOfFile},
      {"an item of another kind", 0, true, Qycore::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvDrawCustomEntityFiler writer;
    writer.writeLong(7);
    writer.writeLong(8);
    resbuf* data = writer.GetData() != nullptr ? Kv::DuplicateResBuf(writer.GetData()) : nullptr;
    KvDrawCustomEntityFiler reader;
    reader.SetData(data);
    if (c.pointFirst) {
      QyGePoint3d point;
      reader.readPoint3d(&point);
    }
    int32_t value = 0;
    for (int i = 0; i < c.reads; ++i) reader.readLong(&value);
    EXPECT_EQ(reader.filerStatus(), c.status);
    resbuf* again = Kv::DuplicateResBuf(reader.GetData());
    reader.SetData(again);
    EXPECT_EQ(reader.filerStatus(), Qycore::eOk) << "new data starts without the error";
  }
}

}  // namespace

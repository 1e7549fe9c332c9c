// Extension records: the list in and out (copied node by node), filing through the named-list
// map, taking a list over without copying, and a filed map whose items do not suit their codes.
#include "cadapi/database/QyDbXrecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

class Xrecord : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Database(); }
};

int Count(const resbuf* chain) {
  int n = 0;
  for (; chain != nullptr; chain = chain->rbnext) ++n;
  return n;
}

TEST_F(Xrecord, ListsGoInAndOutAsCopies) {
  QyDbXrecord record;
  resbuf* none = nullptr;
  EXPECT_EQ(record.rbChain(&none), Qycore::eOk);
  EXPECT_EQ(none, nullptr);

  resbuf* list = Kv::qyutBuildList(1, _T("name"), 5004, 0.75, 70, 3, 0);
  Kv::GetLastResBuf(list)->rbnext = Kv::qyutNewRb(5000);  // cannot be copied
  EXPECT_EQ(record.setFromRbChain(list), Qycore::eOk);
  resbuf* out = nullptr;
  EXPECT_EQ(record.rbChain(&out), Qycore::eOk);
  // The angle stays as a real; the node without a value form is left out.
  ASSERT_EQ(Count(out), 3);
  EXPECT_EQ(out->rbnext->restype, 5004);
  EXPECT_EQ(out->rbnext->resval.rreal, 0.75);
  EXPECT_NE(out->resval.rstring, list->resval.rstring);
  Kv::qyutRelRb(out);
  Kv::qyutRelRb(list);
  std::unique_ptr<QyRxObject> made(QyDbXrecord::desc()->create());
  EXPECT_EQ(made->isA(), QyDbXrecord::desc());
}

TEST_F(Xrecord, TakingAListOverNeitherCopiesNorFrees) {
  QyDbXrecord record;
  resbuf* first = Kv::qyutBuildList(1, _T("a"), 0);
  record.SetInnerData(first);
  resbuf* out = nullptr;
  record.rbChain(&out);
  EXPECT_EQ(Count(out), 1);
  Kv::qyutRelRb(out);
  record.SetInnerData(nullptr);  // the record is empty and the caller has the old list back
  record.rbChain(&out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CString(first->resval.rstring), CString(_T("a")));
  Kv::qyutRelRb(first);
}

TEST_F(Xrecord, FilesItsListAsOneNamedEntry) {
  const unsigned char bytes[] = {1, 2, 0xFE};
  resbuf* list = Kv::qyutBuildList(1, _T("x"), 10, std::array<double, 3>{1, 2, 3}.data(), 40, 2.5,
                                   70, 7, 90, 123456, 0);
  resbuf* chunk = Kv::qyutNewRb(310);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  std::memcpy(chunk->resval.rbinary.buf, bytes, 3);
  Kv::GetLastResBuf(list)->rbnext = chunk;
  QyDbXrecord record;
  record.setFromRbChain(list);

  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kFileFiler}) {
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(record.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    QyDbXrecord back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    resbuf* out = nullptr;
    back.rbChain(&out);
    ASSERT_EQ(Count(out), 6);
    CString code, value, wanted;
    for (const resbuf *a = out, *b = list; a != nullptr; a = a->rbnext, b = b->rbnext) {
      Kv::DxfToStr(a, code, value);
      Kv::DxfToStr(b, code, wanted);
      EXPECT_EQ(a->restype, b->restype);
      EXPECT_EQ(value, wanted);
    }
    Kv::qyutRelRb(out);
  }

  // Another single name is read all the same; an empty record files an empty map.
  QyDbDwgFiler other;
  std::map<CString, resbuf*> map{{CString(_T("SomethingElse")), list}};
  other.writeXdataTempToFile(map);
  other.seek(0, 0);
  QyDbXrecord read;
  read.dwgInFields(&other);
  resbuf* out = nullptr;
  read.rbChain(&out);
  EXPECT_EQ(Count(out), 6);
  Kv::qyutRelRb(out);
  QyDbDwgFiler empty;
  QyDbXrecord().dwgOutFields(&empty);
  empty.seek(0, 0);
  int32_t entries = -1;
  empty.readLong(&entries);
  EXPECT_EQ(entries, 0);
  Kv::qyutRelRb(list);
}

// Items whose kind does not suit their code are dropped rather than freed through the wrong
// field; counts beyond the data stop where the data ends.
TEST_F(Xrecord, MapItemsThatDoNotSuitTheirCodesAreDropped) {
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&out);
    static_cast<const QyDbObject&>(QyDbXrecord()).QyDbObject::dwgOutFields(&filer);
    filer.writeLong(1);
    filer.writeString(_T("QyDbXrecordData"));
    filer.writeLong(4);
    filer.writeInt16(1);  // a text code carrying a chunk
    filer.writeUInt8(17);
    const char bytes[] = "abcd";
    filer.writeBChunk(qds_binary{4, const_cast<char*>(bytes)});
    filer.writeInt16(310);  // a chunk code carrying a text
    filer.writeUInt8(11);
    filer.writeString(_T("text"));
    filer.writeInt16(1000);  // a good one
    filer.writeUInt8(11);
    filer.writeString(_T("kept"));
    // The fourth node is missing: the data ends here.
  }
  CKvDataMemBlockArchive in;
  in.SetUpForReading(out.data(), out.usedLength());
  KvDataArchiveFiler reader(&in);
  QyDbXrecord record;
  record.dwgInFields(&reader);
  resbuf* list = nullptr;
  record.rbChain(&list);
  ASSERT_EQ(Count(list), 1);
  EXPECT_EQ(list->restype, 1000);
  EXPECT_EQ(CString(list->resval.rstring), CString(_T("kept")));
  Kv::qyutRelRb(list);

  // A count of two thousand million over empty data ends at once.
  CKvDataMemBlockArchive big;
  big.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&big);
    static_cast<const QyDbObject&>(QyDbXrecord()).QyDbObject::dwgOutFields(&filer);
    filer.writeLong(0x7FFFFFFF);
  }
  CKvDataMemBlockArchive bigIn;
  bigIn.SetUpForReading(big.data(), big.usedLength());
  KvDataArchiveFiler bigReader(&bigIn);
  QyDbXrecord none;
  none.dwgInFields(&bigReader);
  none.rbChain(&list);
  EXPECT_EQ(list, nullptr);

  // So does one whose data ends in a piece too short for the next item.
  CKvDataMemBlockArchive tail;
  tail.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&tail);
    static_cast<const QyDbObject&>(QyDbXrecord()).QyDbObject::dwgOutFields(&filer);
    filer.writeLong(0x7FFFFFFF);
    filer.writeUInt8(0x6D);
    filer.writeUInt8(0xFC);
    filer.writeUInt8(0);
  }
  CKvDataMemBlockArchive tailIn;
  tailIn.SetUpForReading(tail.data(), tail.usedLength());
  KvDataArchiveFiler tailReader(&tailIn);
  QyDbXrecord cut;
  cut.dwgInFields(&tailReader);
  EXPECT_TRUE(tailReader.isEnd());
  cut.rbChain(&list);
  EXPECT_EQ(list, nullptr);
}

}  // namespace

// The in-memory filer: item kinds and widths, defaults on a mismatch, the cursor (seek, tell,
// inserting writes), and extended-data maps of any size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "platform/win/KvFamily.h"

namespace {

class Filer : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Runtime(); }
  QyDbDwgFiler filer;
};

TEST_F(Filer, ValuesKeepTheirWidthAndMismatchesGiveDefaults) {
  filer.writeInt(70000);
  filer.writeLong(70000);
  filer.writeInt16(-5);
  filer.writeBool(true);
  filer.writeUInt8(200);
  filer.writePoint2d(QyGePoint2d(1, 2));
  filer.writePoint3d(QyGePoint3d(3, 4, 5));
  filer.writeString(nullptr);
  filer.writeString(_T("abc"));
  const qds_binary empty{0, nullptr};
  filer.writeBChunk(empty);
  char bytes[] = {1, 2, 3};
  filer.writeBChunk(qds_binary{3, bytes});
  filer.writeUInt32(0xFFFFFFFFu);
  EXPECT_EQ(filer.tell(), 12);
  filer.seek(0, 0);

  int i = 0;
  int32_t l = 0;
  filer.readInt(&i);
  // The desktop keeps 16 bits; the server files a value that 16 bits cannot hold as a 32-bit
  // item, which readInt takes back whole.
  EXPECT_EQ(i, kv::kServerFamily ? 70000 : 4464);
  filer.readLong(&l);
  EXPECT_EQ(l, 70000);
  double d = 9;
  filer.readDouble(&d);  // a short is next: default, cursor stays
  EXPECT_EQ(d, 0.0);
  int16_t s = 0;
  filer.readInt16(&s);
  EXPECT_EQ(s, -5);
  uint8_t u8 = 0;
  filer.readUInt8(&u8);
  EXPECT_EQ(u8, 1);
  bool b = false;
  filer.readBool(&b);
  EXPECT_TRUE(b);
  QyGePoint3d p;
  filer.readPoint3d(&p);
  EXPECT_EQ(p, QyGePoint3d(1, 2, 0));
  QyGeVector3d v;
  filer.readVector3d(&v);
  EXPECT_EQ(v, QyGeVector3d(3, 4, 5));
  TCHAR* owned = nullptr;
  filer.readString(&owned);
  EXPECT_EQ(CString(owned), CString());
  Kv::qyutDelString(owned);
  const TCHAR* shared = _T("untouched");
  QyCmColor colour;
  filer.readColor(colour);  // a string is next
  EXPECT_EQ(colour.color(), 0x03FFFFFFu);
  filer.readString(shared);
  EXPECT_EQ(CString(shared), CString(_T("abc")));
  qds_binary chunk{7, reinterpret_cast<char*>(&chunk)};
  filer.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 0);
  EXPECT_EQ(chunk.buf, nullptr);
  filer.readBChunk(&chunk);
  ASSERT_EQ(chunk.clen, 3);
  EXPECT_EQ(std::memcmp(chunk.buf, bytes, 3), 0);
  std::free(chunk.buf);
  uint32_t u32 = 0;
  filer.readUInt32(&u32);
  EXPECT_EQ(u32, 0xFFFFFFFFu);
  // Past the end: defaults, and a fresh empty string to free.
  filer.readString(&owned);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned[0], 0);
  Kv::qyutDelString(owned);
  shared = _T("kept");
  filer.readString(shared);
  EXPECT_EQ(CString(shared), CString(_T("kept")));
}

TEST_F(Filer, SeekTellAndInsertingWrites) {
  for (int k = 1; k <= 5; ++k) filer.writeLong(k);
  filer.seek(0, 0);
  int32_t v = 0;
  filer.readLong(&v);
  filer.readLong(&v);
  EXPECT_EQ(filer.tell(), 5);
  filer.seek(-1, 1);
  filer.readLong(&v);
  EXPECT_EQ(v, 2);  // the cursor stood on the first item
  filer.seek(10, 0);
  filer.readLong(&v);
  EXPECT_EQ(v, 0);  // at the end: the default
  filer.seek(-2, 2);
  filer.readLong(&v);
  EXPECT_EQ(v, 4);
  filer.seek(-9, 1);
  filer.readLong(&v);
  EXPECT_EQ(v, 1);
  filer.seek(1, 0);
  filer.writeLong(99);  // inserted as the second item
  EXPECT_EQ(filer.tell(), 6);
  filer.seek(0, 7);  // unknown method: to the start
  std::vector<int32_t> all;
  for (int k = 0; k < 6; ++k) {
    filer.readLong(&v);
    all.push_back(v);
  }
  EXPECT_EQ(all, (std::vector<int32_t>{1, 99, 2, 3, 4, 5}));
  EXPECT_EQ(filer.filerType(), QyDb::kFileFiler);
  EXPECT_EQ(filer.getEntityVersion(), 8);
}

#ifdef KV_SERVER_FAMILY
// The server filer interface also carries the entity file version and files texts of any length.
TEST_F(Filer, ServerInterfaceCarriesTheFileVersionAndBigStrings) {
  QyDbDwgFiler filer(QyDb::kCopyFiler, 7);
  EXPECT_EQ(filer.getEntityFileVersion(), 7);
  EXPECT_EQ(filer.getEntityVersion(), 7);
  filer.setEntityFileVersion(30);
  EXPECT_EQ(filer.getEntityFileVersion(), 30);
  EXPECT_EQ(filer.getEntityVersion(), 7);

  const KvStringA big(std::string(100000, 'x'));
  filer.writeBigString(big);
  filer.writeString("small");
  filer.writeInt(3);
  filer.seek(0, 0);
  KvStringA back("old");
  filer.readBigString(back);
  EXPECT_EQ(back, big);
  filer.readBigString(back);  // a plain string item reads as well
  EXPECT_EQ(back, KvStringA("small"));
  back = "old";
  filer.readBigString(back);  // no string item: the empty text, the cursor stays
  EXPECT_TRUE(back.empty());
  int value = 0;
  filer.readInt(&value);
  EXPECT_EQ(value, 3);
}
#endif

TEST_F(Filer, ItemKindsOfGroupCodes) {
  struct Row {
    int code, kind;
  };
  const Row rows[] = {{1004, 17}, {1071, 15}, {-9001, 11}, {1014, 0},  {-1, 10},
                      {1000, 11}, {1010, 12}, {1040, 13},  {1070, 14}, {-8003, 16},
                      {5007, 10}, {5020, 11}, {5004, 13},  {5003, 14}, {310, 17}};
  for (const Row& row : rows) EXPECT_EQ(QyDbDwgFiler::DXFToType(row.code), row.kind) << row.code;
}

TEST_F(Filer, ExtendedDataMapsOfAnySizeComeBackWhole) {
  // More entries than a 16-bit count holds: a count filed with writeInt came back negative
  // and the whole map was lost.
  std::map<CString, resbuf*> map;
  const int entries = 32800;
  for (int e = 0; e < entries; ++e) {
    CString name;
    name.Format(_T("APP%05d"), e);
    resbuf* head = Kv::qyutNewRb(1000);
    head->resval.rstring = Kv::NewString(_T("text"));
    head->rbnext = Kv::qyutNewRb(1071);
    head->rbnext->resval.rlong = e;
    map.emplace(name, head);
  }
  resbuf* point = Kv::qyutNewRb(1010);
  point->resval.rpoint[2] = 3.5;
  point->rbnext = Kv::qyutNewRb(-8000);  // ids file no value
  map[_T("POINT")] = point;
  filer.writeXdataTempToFile(map);
  filer.seek(0, 0);
  std::map<CString, resbuf*> back;
  resbuf* kept = Kv::qyutNewRb(1070);
  back[_T("POINT")] = kept;  // an existing name keeps its chain
  filer.readXdataTempToFile(back);
  EXPECT_EQ(back.size(), map.size());
  EXPECT_EQ(back[_T("POINT")], kept);
  const resbuf* last = back[_T("APP32799")];
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(CString(last->resval.rstring), CString(_T("text")));
  ASSERT_NE(last->rbnext, nullptr);
  EXPECT_EQ(last->rbnext->resval.rlong, 32799);
  for (auto& entry : map) Kv::qyutRelRb(entry.second);
  for (auto& entry : back) Kv::qyutRelRb(entry.second);
}

}  // namespace

// The result list: restypes chosen by code, typed reads with their misses, and the chain in
// and out.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"

namespace {

TEST(KvResbuf, AddersKeepSuitableCodesOnly) {
  struct Row {
    int kind;  // 0 double, 1 long, 2 string, 3 point, 4 id
    int32_t code;
    int32_t restype;
  };
  const Row rows[] = {{0, -10, 1040}, {0, 40, 40},   {0, 70, 1040},     {0, 50, 50},   {1, 70, 70},
                      {1, 90, 90},    {1, 40, 1071}, {2, 1, 1},         {2, 40, 1000}, {2, -4, -4},
                      {3, 10, 10},    {3, 40, 1010}, {4, -8003, -8003}, {4, 1, -8000}};
  KvResbuf list;
  for (const Row& row : rows) {
    switch (row.kind) {
      case 0:
        list.AddDouble(1.5, row.code);
        break;
      case 1:
        list.AddLong(7, row.code);
        break;
      case 2:
        list.AddString(nullptr, row.code);
        break;
      case 3:
        list.AddPoint(QyGePoint3d(1, 2, 3), row.code);
        break;
      default:
        list.AddObjectId(0x1234, row.code);
        break;
    }
    EXPECT_EQ(list.ItemDataType(list.GetCount() - 1), row.restype) << row.kind << " " << row.code;
  }
  EXPECT_EQ(list.ItemDataType(list.GetCount()), -5001);
}

TEST(KvResbuf, TypedReadsAndMisses) {
  KvResbuf list;
  list.AddLong(7, 70);
  list.AddLong(70000, 70);
  list.AddString(nullptr, 1);
  list.AddPoint(QyGePoint3d(1, 2, 3), 10);
  list.AddDouble(2.5);
  bool ok = false;
  EXPECT_EQ(list.AtLong(0, &ok), 7);
  EXPECT_TRUE(ok);
  EXPECT_EQ(list.AtLong(1, &ok), 4464);  // a short item reads 16 bits
  CString text(_T("x"));
  EXPECT_TRUE(list.AtString(2, text));
  EXPECT_EQ(text, CString());
  EXPECT_EQ(list.AtPoint(3, &ok), QyGePoint3d(1, 2, 3));
  EXPECT_EQ(list.AtDouble(0, &ok), 0.0);  // no conversion between number types
  EXPECT_FALSE(ok);
  double d = 9;
  EXPECT_FALSE(list.AtDouble(9, d));
  EXPECT_EQ(d, 9);
  EXPECT_EQ(list.AtDouble(4, &ok), 2.5);
  int64_t id = 5;
  EXPECT_FALSE(list.AtObjectId(4, id));
  list.Remove(0);
  list.Remove(99);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.AtLong(0, &ok), 4464);
}

TEST(KvResbuf, ChainsInAndOut) {
  KvResbuf list;
  EXPECT_EQ(list.GetResbuf(), nullptr);
  resbuf* chain = Kv::qyutNewRb(1000);
  chain->resval.rstring = Kv::NewString(_T("a"));
  resbuf* tail = chain;
  for (int k = 0; k < 3; ++k) tail = tail->rbnext = Kv::qyutNewRb(1071);
  list.Init(chain);
  EXPECT_EQ(list.GetCount(), 4);
  resbuf* copy = list.GetResbuf();
  int n = 0;
  for (resbuf* r = copy; r != nullptr; r = r->rbnext) ++n;
  EXPECT_EQ(n, 4);
  EXPECT_EQ(CString(copy->resval.rstring), CString(_T("a")));
  Kv::qyutRelRb(copy);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

// Released nodes are made again: every new node comes back blank with its restype, also past
// the number of nodes a thread keeps and on a thread whose kept nodes go back when it ends.
TEST(KvResbufNode, ReleasedNodesComeBackBlank) {
  const auto makeAndRelease = [](int count) {
    resbuf* chain = nullptr;
    for (int i = 0; i < count; ++i) {
      resbuf* node = Kv::qyutNewRb(i % 2 == 0 ? 1000 : 1010);
      EXPECT_EQ(node->restype, i % 2 == 0 ? 1000 : 1010);
      EXPECT_EQ(node->rbnext, nullptr);
      EXPECT_EQ(node->resval.rpoint[0], 0.0);
      EXPECT_EQ(node->resval.rpoint[2], 0.0);
      if (i % 2 == 0) {
        EXPECT_EQ(node->resval.rstring, nullptr);
        node->resval.rstring = Kv::NewString(_T("kept"));
      } else {
        node->resval.rpoint[0] = node->resval.rpoint[2] = 9.0;
      }
      node->rbnext = chain;
      chain = node;
    }
    Kv::qyutRelRb(chain);
  };
  for (int round = 0; round < 3; ++round) makeAndRelease(3000);
  std::thread other([&makeAndRelease] { makeAndRelease(500); });
  other.join();
}

#if defined(__SANITIZE_ADDRESS__)
// A released node is kept for reuse, but poisoned: reading it is still reported.
TEST(KvResbufNodeDeathTest, ANodeReadAfterItsReleaseIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        resbuf* node = Kv::qyutNewRb(1070);
        Kv::qyutRelRb(node);
        volatile short restype = node->restype;
        (void)restype;
      },
      "use-after-poison");
}
#endif

// Which restypes own a text, read through the result type of every code.
TEST(KvResbufNode, TextOwnershipFollowsTheResultType) {
  for (int code = -9100; code <= 6000; ++code) {
    const int type = Kv::DXFToType(code);
    const bool owns = type == 5005 || type == 5020 || type == -4;
    ASSERT_EQ(Kv::OwnsString(code), owns) << code;
  }
}

}  // namespace

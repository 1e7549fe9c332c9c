/*
 * Checks how undo units are turned into bytes and how the file store keeps them. KvUndoBatch is
 * tested alone first: what Encode writes, Decode must return as new units, and damaged bytes must
 * be refused. The store tests then push 1000 units, at which point the oldest 755 go to five files
 * of 151 and 245 stay in memory; LoadSpilled brings batches back newest first. Between these steps
 * the tests change a file, plant one or block the folder, and check what is kept and which
 * failures are counted.
 */
#include "cadapi/database/KvUndoDataTempFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "cadapi/database/tests/UndoTestSupport.h"

namespace {
using Unit = KvUndo::stuUdUnit;

resbuf* Node(int code) { return Kv::qyutNewRb(code); }

// A unit with a value of every kind the file keeps, and one it does not keep.
Unit* RichUnit() {
  auto* unit = new Unit(Unit::kFullState);
  unit->object.setFromOldId(0x1122334455667788);
  unit->name = _T("移动 move");
  unit->flags = 0x80000001u;
  resbuf* real = Node(1040);
  real->resval.rreal = -2.5;
  resbuf* point = Node(1010);
  point->resval.rpoint[0] = 1;
  point->resval.rpoint[1] = 2;
  point->resval.rpoint[2] = 3;
  resbuf* shortValue = Node(1070);
  shortValue->resval.rint = -7;
  resbuf* text = Node(1000);
  text->resval.rstring = Kv::NewString(_T("文字"));
  resbuf* name = Node(-1);
  name->resval.mnLongPtr = 0x0102030405060708;
  resbuf* longValue = Node(1071);
  longValue->resval.rlong = -123456;
  resbuf* id = Node(KvRb::kHardPointerId);
  id->resval.mnLongPtr = 0x7FEEDDCCBBAA;
  resbuf* chunk = Node(310);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  // A zero byte in the middle and 0xff at the end show whether the chunk is copied by its length
  // rather than as text.
  std::memcpy(chunk->resval.rbinary.buf, "\x01\x00\xff", 3);
  resbuf* angle = Node(KvRb::kAngle);
  angle->resval.rreal = 9;
  resbuf* chain[] = {real, point, shortValue, text, name, longValue, id, chunk, angle};
  for (size_t i = 0; i + 1 < std::size(chain); ++i) chain[i]->rbnext = chain[i + 1];
  unit->state = real;
  return unit;
}

// Owns the units in its list, whether made by a test or by Decode. Whoever deletes one earlier
// must take it out of the list, or it is deleted twice.
struct Units {
  ~Units() {
    for (Unit* unit : list) delete unit;
  }
  std::vector<Unit*> list;
};

TEST(KvUndoBatch, EveryKeptValueComesBackAsItWasWritten) {
  Units written;
  written.list.push_back(RichUnit());
  auto* boundary = new Unit(Unit::kBoundary);
  boundary->name = _T("LINE");
  written.list.push_back(boundary);
  // Encode only reads the units; they still belong to the written list, and Decode makes new ones
  // for the read list.
  const std::vector<uint8_t> bytes = KvUndoBatch::Encode(written.list);
  Units read;
  ASSERT_TRUE(KvUndoBatch::Decode(bytes.data(), bytes.size(), read.list));
  ASSERT_EQ(read.list.size(), 2u);
  const Unit& unit = *read.list[0];
  EXPECT_EQ(unit.kind, Unit::kFullState);
  EXPECT_EQ(unit.object.asOldId(), 0x1122334455667788);
  EXPECT_EQ(unit.name, written.list[0]->name);
  EXPECT_EQ(unit.flags, 0x80000001u);
  const resbuf* node = unit.state;
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->restype, 1040);
  EXPECT_EQ(node->resval.rreal, -2.5);
  node = node->rbnext;
  EXPECT_EQ(node->resval.rpoint[2], 3);
  node = node->rbnext;
  EXPECT_EQ(node->resval.rint, -7);
  node = node->rbnext;
  EXPECT_EQ(CString(node->resval.rstring), CString(_T("文字")));
  node = node->rbnext;
  EXPECT_EQ(node->restype, -1);
  EXPECT_EQ(node->resval.mnLongPtr, 0x0102030405060708);
  node = node->rbnext;
  EXPECT_EQ(node->resval.rlong, -123456);
  node = node->rbnext;
  EXPECT_EQ(node->restype, KvRb::kHardPointerId);
  EXPECT_EQ(node->resval.mnLongPtr, 0x7FEEDDCCBBAA);
  node = node->rbnext;
  ASSERT_EQ(node->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(node->resval.rbinary.buf, "\x01\x00\xff", 3), 0);
  node = node->rbnext;
  // An angle is not kept: the node comes back without its value.
  EXPECT_EQ(node->restype, KvRb::kAngle);
  EXPECT_EQ(node->resval.rreal, 0);
  EXPECT_EQ(node->rbnext, nullptr);
  EXPECT_EQ(read.list[1]->name, CString(_T("LINE")));
  EXPECT_EQ(read.list[1]->state, nullptr);
}

TEST(KvUndoBatch, CutOrCorruptBytesAreRefused) {
  Units written;
  written.list.push_back(RichUnit());
  written.list.push_back(RichUnit());
  const std::vector<uint8_t> bytes = KvUndoBatch::Encode(written.list);
  Units read;
  // Every cut that is not at the end of a node of the last chain is refused.
  size_t accepted = 0;
  // The full length is left out. Because the count of two units stands at the front, a cut inside
  // the first unit cannot pass.
  for (size_t n = 0; n < bytes.size(); ++n) {
    if (KvUndoBatch::Decode(bytes.data(), n, read.list)) {
      ++accepted;
      // The loop reuses one list, so accepted units are freed here and the list is cleared below
      // before the next cut.
      for (Unit* unit : read.list) delete unit;
    }
    ASSERT_TRUE(read.list.empty() || accepted > 0);
    read.list.clear();
  }
  // Cuts between the nodes of the last unit's chain (nine nodes) end that chain early.
  EXPECT_LE(accepted, 10u);

  struct Damage {
    const char* what;
    size_t offset;
    int32_t value;
  };
  // The first unit starts after the 4-byte count; its kind takes 1 byte and its object 8, so the
  // length of its name lies at offset 13.
  const Damage damages[] = {
      {"negative unit count", 0, -1},
      {"unit count beyond the bytes", 0, 0x7FFFFFF0},
      {"negative name length", 4 + 1 + 8, -5},
      {"name length beyond the bytes", 4 + 1 + 8, 0x40000000},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<uint8_t> bad = bytes;
    std::memcpy(bad.data() + damage.offset, &damage.value, 4);
    EXPECT_FALSE(KvUndoBatch::Decode(bad.data(), bad.size(), read.list));
    EXPECT_TRUE(read.list.empty());
  }
  // A byte chunk longer than what follows.
  Units chunkOnly;
  auto* unit = new Unit(Unit::kFullState);
  unit->state = Node(310);
  chunkOnly.list.push_back(unit);
  std::vector<uint8_t> chunk = KvUndoBatch::Encode(chunkOnly.list);
  // The unit has no name, so no name bytes lie before the length at offset 25. The value is
  // positive but far beyond the bytes that follow.
  const int32_t huge = 30000;
  // count, kind, object, name count, flags, code: the length follows.
  std::memcpy(chunk.data() + 4 + 1 + 8 + 4 + 4 + 4, &huge, 4);
  EXPECT_FALSE(KvUndoBatch::Decode(chunk.data(), chunk.size(), read.list));
  EXPECT_FALSE(KvUndoBatch::Decode(nullptr, 0, read.list));
}

class KvUndoDataTempFileTest : public ::testing::Test {
 protected:
  // Pushes numbered boundaries until the store has written its five batch files.
  void Fill(KvUndoDataTempFile& store) {
    // Units 0 to 754 end up in the files, 151 in each, and 755 to 999 stay in memory. The store
    // owns the units it is given.
    for (uint32_t i = 0; i < 1000; ++i) {
      auto* unit = new Unit(Unit::kBoundary);
      unit->flags = i;
      store.PushUnit(unit);
    }
  }
  UndoTempFolderScope temp;
};

TEST_F(KvUndoDataTempFileTest, AChangedBatchFileIsRefusedAndRemoved) {
  struct Tamper {
    const char* what;
    void (*apply)(const std::string& path);
  };
  const Tamper tampers[] = {
      {"truncated", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 10), 0); }},
      {"one byte changed",
       [](const std::string& path) {
         std::string bytes = UndoReadFile(path);
         // The size stays the same and just one bit flips, so the refusal cannot rest on the
         // length.
         bytes[bytes.size() / 2] ^= 0x40;
         ::unlink(path.c_str());
         ASSERT_TRUE(UndoWriteFile(path, bytes));
       }},
      {"replaced by a link to a copy",
       [](const std::string& path) {
         const std::string copy = path + ".copy";
         // The copy holds the right bytes, so the refusal has to rest on the path being a link.
         ASSERT_TRUE(UndoWriteFile(copy, UndoReadFile(path)));
         ::unlink(path.c_str());
         ASSERT_EQ(::symlink(copy.c_str(), path.c_str()), 0);
       }},
      {"gone", [](const std::string& path) { ::unlink(path.c_str()); }},
  };
  for (const Tamper& tamper : tampers) {
    SCOPED_TRACE(tamper.what);
    KvUndoDataTempFile store;
    Fill(store);
    const std::string path = store.batchFiles().back().path;
    tamper.apply(path);
    EXPECT_FALSE(store.LoadSpilled());
    EXPECT_EQ(store.units().size(), 245u);
    EXPECT_EQ(store.refusedFiles(), 1);
    struct stat st {};
    EXPECT_NE(::lstat(path.c_str(), &st), 0);
    ::unlink((path + ".copy").c_str());
    // The older batches are untouched.
    EXPECT_TRUE(store.LoadSpilled());
    // The refused batch held units 604 to 754, which are lost; the next load brings 453 to 603 to
    // the front.
    EXPECT_EQ(store.units().front()->flags, 453u);
  }
}

TEST_F(KvUndoDataTempFileTest, ABatchIsNeverWrittenOverAnExistingFile) {
  KvUndoDataTempFile store;
  Fill(store);
  ASSERT_FALSE(store.folder().empty());
  // A file planted under the next name is neither followed nor overwritten.
  const std::string planted = store.folder() + "/batch-6";
  ASSERT_TRUE(UndoWriteFile(planted, "keep"));
  // With the 245 units in memory these make 1000 again, which triggers the next spill; it meets
  // the planted file and counts one failure.
  for (uint32_t i = 0; i < 755; ++i) store.PushUnit(new Unit(Unit::kBoundary));
  EXPECT_EQ(UndoReadFile(planted), "keep");
  EXPECT_EQ(store.spillFailures(), 1);
  ::unlink(planted.c_str());
}

TEST_F(KvUndoDataTempFileTest, AnUnwritableBatchStaysInMemoryAndIsReported) {
  // The per-user temporary folder cannot be made under a file.
  const std::string blocker = temp.path() + "/not-a-folder";
  ASSERT_TRUE(UndoWriteFile(blocker, "x"));
  const char* saved = std::getenv("TMPDIR");
  // Copied before setenv, which may invalidate what getenv returned.
  const std::string old = saved != nullptr ? saved : "";
  setenv("TMPDIR", blocker.c_str(), 1);
  KvUndoDataTempFile store;
  Fill(store);
  // The thousandth push is the first to try a spill, so one failure is counted and units 0 to 999
  // remain in their order.
  EXPECT_EQ(store.spillFailures(), 1);
  EXPECT_TRUE(store.batchFiles().empty());
  ASSERT_EQ(store.units().size(), 1000u);
  for (size_t i = 0; i < store.units().size(); ++i) ASSERT_EQ(store.units()[i]->flags, i);

  // Once files can be written again, the next push spills them in order.
  setenv("TMPDIR", old.c_str(), 1);
  auto* next = new Unit(Unit::kBoundary);
  next->flags = 1000;
  store.PushUnit(next);
  EXPECT_EQ(store.batchFiles().size(), 5u);
  // Units 0 to 754 went out and 246 stayed; loading until nothing is left must give 0 to 1000
  // without a gap or a swap.
  while (store.LoadSpilled()) {
  }
  ASSERT_EQ(store.units().size(), 1001u);
  for (size_t i = 0; i < store.units().size(); ++i) ASSERT_EQ(store.units()[i]->flags, i);
}

TEST_F(KvUndoDataTempFileTest, TheStoreRemovesItsFilesAndFolder) {
  std::string folder;
  std::vector<std::string> paths;
  {
    KvUndoDataTempFile store;
    Fill(store);
    folder = store.folder();
    // The paths are noted while the store lives; its destructor at the end of the block removes
    // the files and the folder.
    for (const auto& file : store.batchFiles()) paths.push_back(file.path);
  }
  struct stat st {};
  for (const std::string& path : paths) EXPECT_NE(::lstat(path.c_str(), &st), 0);
  EXPECT_NE(::lstat(folder.c_str(), &st), 0);
}
}  // namespace

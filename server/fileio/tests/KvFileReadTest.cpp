// The inner stream's sections and object records read back into a new database: tables,
// dictionaries with an extension record and a material, block records with their entities, the
// system variables, handles and every kind of reference; damaged and cut streams are refused
// with a status and leave the database empty.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvLzma.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbMaterial.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"
#include "server/fileio/KvFileFiler.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileObject.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"
#include "server/fileio/KvFileStream.h"
#include "server/fileio/tests/KvFileTestDrawing.h"

namespace {

using Qycore::ErrorStatus;

// Most tests here build a drawing with KvFileTestDrawing::Build, write it with WriteInner or
// KvFileOpt::saveAs, and read it into a second database with KvFileOpt::readFile. Handles kept
// from the build find the same objects in the new database, since object ids belong to one
// database. The other tests drive the result buffer code directly through the stream set in
// KvFileModule.
class KvFileReadTest : public ::testing::Test {
 protected:
  // Runs before each test, so the library's classes are registered before a database is created.
  void SetUp() override { Kv::InitArx(0, nullptr); }

  kvtest::TempFolder folder{"kvfileread"};
};

TEST_F(KvFileReadTest, ADrawingReadsBackWithItsObjectsHandlesAndReferences) {
  QyDbDatabase source;
  // The returned record describes what was built, and ExpectSame checks the target against it. It
  // has to come from this build, because it holds values such as handles.
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source);
  const std::string path = folder / "drawing.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, path));

  QyDbDatabase target;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, nullptr));
  KvFileTestDrawing::ExpectSame(built, &target);
}

TEST_F(KvFileReadTest, SavesInEveryCompressionModeReadBackWhole) {
  QyDbDatabase source;
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    const std::string path = folder / ("saved" + std::to_string(mode) + ".kvs");
    ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(&source, path.c_str(), "", mode, false, 0, nullptr,
                                             false, nullptr));
    const std::string bytes = kvtest::ReadFile(path);
    // Guards the index into byte 80 below; a shorter file would be read out of bounds.
    ASSERT_GT(bytes.size(), 96u);
    // The low two bits of this byte tell only whether the file is compressed: mode 0 leaves 0,
    // while modes 1 and 2 both leave 1.
    EXPECT_EQ(mode == 0 ? 0 : 1, bytes[80] & 3);
    QyDbDatabase target;
    ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, nullptr));
    KvFileTestDrawing::ExpectSame(built, &target);

    // Cut anywhere, the file is refused and the database stays empty.
    for (size_t keep : {size_t{100}, bytes.size() / 3, bytes.size() - 1}) {
      // The last length drops a single byte, so even the smallest loss at the end has to be
      // noticed.
      SCOPED_TRACE(keep);
      const std::string cut = folder.Write("cut.kvs", bytes.substr(0, keep));
      // A new database for each cut, so that nothing left by an earlier read can hide or cause a
      // failure.
      QyDbDatabase refused;
      EXPECT_NE(Qycore::eOk, KvFileOpt::readFile(cut.c_str(), &refused, nullptr));
      EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&refused));
    }
  }
}

// A compressed file may hold an inner stream up to the format's 32-bit positions, beyond a
// gigabyte (a drawing of a million entities makes one): only a size past what a save can write is
// refused before decoding. The stated size is patched here; the stream behind it is short, so the
// file fails on its missing bytes instead of being refused for its size.
TEST_F(KvFileReadTest, InnerStreamsUpToTheFormatsPositionsAreNotRefusedForTheirSize) {
  QyDbDatabase source;
  KvFileTestDrawing::Build(&source);
  const std::string path = folder / "packed.kvs";
  // Mode 1 is needed here: only a compressed file carries the stated size that is patched below.
  ASSERT_EQ(Qycore::eOk,
            KvFileOpt::saveAs(&source, path.c_str(), "", 1, false, 0, nullptr, false, nullptr));
  const std::string bytes = kvtest::ReadFile(path);
  // The outer head, the preview's kind and empty length, the LZMA properties, then the size.
  const size_t sizeAt = KvFileHeadRecord::kSize + 3 + 5;
  // All eight bytes of the size field must exist before they are overwritten.
  ASSERT_GT(bytes.size(), sizeAt + 8);
  // The reader reports a decoder failure as 3201 plus the decoder's own code, so the refusal for
  // size can be told from other failures.
  const ErrorStatus tooLarge = static_cast<ErrorStatus>(3201 + KvLzma::kOutputLimit);
  // The cases stand on both sides of the limit: 1,610,612,736 and 4,294,967,295 bytes may be
  // stated, while 4,294,967,296 is the first size that no longer fits 32 bits and is refused.
  const struct {
    uint64_t stated;
    bool refusedForSize;
  } cases[] = {{uint64_t{3} << 29, false}, {UINT32_MAX, false}, {uint64_t{UINT32_MAX} + 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stated);
    std::string patched = bytes;
    // The size is stored lowest byte first. For 4,294,967,296 the eight bytes become 0, 0, 0, 0,
    // 1, 0, 0, 0.
    for (int i = 0; i < 8; ++i) patched[sizeAt + i] = static_cast<char>(c.stated >> (8 * i));
    const std::string file = folder.Write("patched.kvs", patched);
    QyDbDatabase target;
    const ErrorStatus status = KvFileOpt::readFile(file.c_str(), &target, nullptr);
    EXPECT_NE(Qycore::eOk, status);
    // Checks both directions: the oversized case must give exactly this status, and the two
    // smaller ones must fail with a different one.
    EXPECT_EQ(c.refusedForSize, status == tooLarge) << status;
    EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target));
  }
}

TEST_F(KvFileReadTest, CutOrDamagedStreamsAreRefusedAndLeaveAnEmptyDatabase) {
  QyDbDatabase source;
  KvFileTestDrawing::Build(&source);
  const std::string path = folder / "whole.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, path));
  const std::string whole = kvtest::ReadFile(path);
  // Keeps the fixed cuts at 50 and 400 well before the half, which is then beyond byte 1000, so
  // that the four cuts fall in different places.
  ASSERT_GT(whole.size(), 2000u);

  // Cut inside the head, the tables, the entities and the end block.
  for (size_t keep : {size_t{50}, size_t{400}, whole.size() / 2, whole.size() - 10}) {
    SCOPED_TRACE(keep);
    const std::string cut = folder.Write("cut.kvs", whole.substr(0, keep));
    QyDbDatabase target;
    EXPECT_NE(Qycore::eOk, KvFileOpt::readFile(cut.c_str(), &target, nullptr));
    EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target));
    // Tables come before the entities in the stream, so an empty model space alone would not show
    // that layers read before the failure were taken out again.
    EXPECT_FALSE(KvFileTestDrawing::HasLayer(&target, "WALLS"));
  }

  QyDbDatabase target;
  const std::string missing = folder / "missing.kvs";
  // A file that cannot be opened has a status of its own, apart from those for damaged content.
  EXPECT_EQ(3262, KvFileOpt::readFile(missing.c_str(), &target, nullptr));
}

TEST_F(KvFileReadTest, BitFlipsNeverCrashTheReader) {
  QyDbDatabase source;
  KvFileTestDrawing::Build(&source, 20);
  const std::string path = folder / "flip.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, path));
  const std::string whole = kvtest::ReadFile(path);
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 150; ++round) {
    std::string damaged = whole;
    for (int flip = 0; flip < 3; ++flip) {
      // Unsigned arithmetic wraps at 32 bits, which the generator relies on; a signed seed would
      // overflow with undefined behaviour.
      seed = seed * 1103515245u + 12345u;
      // The first 176 bytes stay intact, so that the damage reaches the data behind the head
      // instead of ending at the head's checks. With 1176 bytes the remainder is 0 to 999 and the
      // position 176 to 1175, the last valid index.
      const size_t at = 176 + (seed >> 8) % (damaged.size() - 176);
      // Flips one bit, chosen by three bits of the seed. Two flips of one round may hit the same
      // bit and undo each other.
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << ((seed >> 4) & 7)));
    }
    const std::string flipped = folder.Write("flipped.kvs", damaged);
    QyDbDatabase target;
    const ErrorStatus status = KvFileOpt::readFile(flipped.c_str(), &target, nullptr);
    // Success is allowed, since a flipped bit in a coordinate, for example, still gives a readable
    // drawing. Only a refusal has a further rule: nothing may stay in the model space.
    if (status != Qycore::eOk) {
      EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target));
    }
  }
}

TEST_F(KvFileReadTest, ResultBufferChainsKeepEveryValueKind) {
  struct Case {
    short restype;
    int kind;
  };
  // Many result types share one kind. Going by the values set below, 11 is a text, 12 a point, 13
  // a real, 14 a short and 15 a long; so 1, 5005 and -4 are all texts, and 1071 is stored like 90.
  // Type 2000 has no value kind and gives 0.
  const Case cases[] = {{1, 11},    {10, 12},   {40, 13},    {70, 14},   {90, 15},
                        {310, 17},  {330, 10},  {-8001, 16}, {2000, 0},  {1071, 15},
                        {5005, 11}, {5001, 13}, {-4, 11},    {1004, 17}, {5002, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, KvFileResbufKind(c.restype)) << c.restype;
  }

  const std::string path = folder / "chain.bin";
  // One node for each of five kinds, each filled through the member of resval that fits its type.
  // The text is allocated with Kv::NewString because the chain owns it and frees it on release.
  resbuf* chain = Kv::qyutNewRb(1);
  chain->resval.rstring = Kv::NewString("text");
  resbuf* real = chain->rbnext = Kv::qyutNewRb(40);
  real->resval.rreal = 2.5;
  resbuf* shortItem = real->rbnext = Kv::qyutNewRb(70);
  shortItem->resval.rint = 7;
  resbuf* longItem = shortItem->rbnext = Kv::qyutNewRb(90);
  longItem->resval.rlong = 123456;
  resbuf* point = longItem->rbnext = Kv::qyutNewRb(10);
  point->resval.rpoint[0] = 1;
  point->resval.rpoint[1] = 2;
  point->resval.rpoint[2] = 3;
  {
    KvFileWriteStream stream;
    ASSERT_TRUE(stream.open(path));
    // Write takes no stream argument and uses the one set here, so this call has to come first.
    KvFileModule::SetForWrite(&stream, nullptr, nullptr, nullptr, 1);
    ASSERT_EQ(Qycore::eOk, KvFileResbufObject::Write(chain));
    // Closing before the file is opened again makes sure that the whole chain is on disk.
    ASSERT_EQ(Qycore::eOk, stream.close());
  }
  // The written chain is gone before the read, so the values checked below can come only from the
  // file.
  Kv::qyutRelRb(chain);
  KvFileReadStream stream;
  ASSERT_TRUE(stream.open(path));
  KvFileModule::SetForRead(&stream, nullptr, nullptr, nullptr, 1);
  resbuf* read = nullptr;
  std::vector<int64_t> references;
  ASSERT_EQ(Qycore::eOk, KvFileResbufObject::Read(read, references));
  // The module keeps only a pointer to the local stream; it is cleared so that it does not outlive
  // the stream.
  KvFileModule::SetForRead(nullptr, nullptr, nullptr, nullptr, 1);
  ASSERT_NE(read, nullptr);
  // None of the five kinds is a reference, so nothing may be collected for later translation.
  EXPECT_TRUE(references.empty());
  EXPECT_STREQ("text", read->resval.rstring);
  ASSERT_NE(read->rbnext, nullptr);
  EXPECT_EQ(2.5, read->rbnext->resval.rreal);
  EXPECT_EQ(7, read->rbnext->rbnext->resval.rint);
  EXPECT_EQ(123456, read->rbnext->rbnext->rbnext->resval.rlong);
  // Four steps along the chain reach the point, which shows that the order and the number of nodes
  // were kept.
  EXPECT_EQ(3.0, read->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2]);
  Kv::qyutRelRb(read);

  // A kind byte that does not fit the result type: the value is stepped over and dropped, never
  // left where the node's owner would take it for a text to free.
  std::string bytes = "\xE9";
  // Appends the low bytes of a number, lowest first, in the stream's byte order: put(40, 2) adds
  // 40 and then 0.
  auto put = [&bytes](uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  };
  // The number of nodes in the chain, in four bytes.
  put(2, 4);
  const double value = 1.5;
  uint64_t realBits = 0;
  // Copies the bit pattern of the double, where a conversion would store the number 1 instead.
  std::memcpy(&realBits, &value, 8);
  // Each node is a two-byte type, a one-byte kind and its value. Type 1 calls for kind 11 but is
  // given 13, a real; the second node, type 40 with kind 13, is consistent.
  put(1, 2);
  put(13, 1);
  put(realBits, 8);
  put(40, 2);
  put(13, 1);
  put(realBits, 8);
  const std::string mismatched = folder.Write("mismatched.bin", bytes);
  KvFileReadStream again;
  ASSERT_TRUE(again.open(mismatched));
  KvFileModule::SetForRead(&again, nullptr, nullptr, nullptr, 1);
  ASSERT_EQ(Qycore::eOk, KvFileResbufObject::Read(read, references));
  KvFileModule::SetForRead(nullptr, nullptr, nullptr, nullptr, 1);
  ASSERT_NE(read, nullptr);
  // The mismatched node stays in the chain without a value. That the next node gives 1.5 proves
  // that exactly eight bytes were stepped over.
  EXPECT_EQ(KvRb::kRtNone, read->restype);
  ASSERT_NE(read->rbnext, nullptr);
  EXPECT_EQ(40, read->rbnext->restype);
  EXPECT_EQ(1.5, read->rbnext->resval.rreal);
  Kv::qyutRelRb(read);
}

// Texts of result buffers too long for a short count (an extended data application name and
// its text) take the long form and read back whole.
TEST_F(KvFileReadTest, ExtendedDataTextsLongerThanAShortCountReadBack) {
  const std::string path = folder / "long.kvs";
  // 40,000 is above the largest signed 16-bit number, 32,767, and 70,000 is above the largest
  // unsigned one, 65,535, so both limits are crossed.
  const std::string name(40000, 'A'), value(70000, 'v');
  QyDbDatabase source;
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source, 3);
  QyDbObject* object = nullptr;
  ASSERT_EQ(Qycore::eOk,
            Kv::qydbOpenQyDbObject(object, KvFileTestDrawing::IdOf(&source, built.firstLine),
                                   QyDb::kForWrite));
  auto* line = static_cast<QyDbEntity*>(object);
  KvEntityXDataMap map;
  resbuf* data = Kv::qyutNewRb(1000);
  data->resval.rstring = Kv::NewString(value.c_str());
  map[CString(name.c_str())] = data;
  line->SetInnerExData(&map);
  // The line was opened for writing and has to be closed before the writer opens it.
  line->close();
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, path));

  QyDbDatabase back;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &back, nullptr));
  ASSERT_EQ(Qycore::eOk,
            Kv::qydbOpenQyDbObject(object, KvFileTestDrawing::IdOf(&back, built.firstLine),
                                   QyDb::kForRead));
  const auto* read =
      static_cast<const KvEntityXDataMap*>(static_cast<QyDbEntity*>(object)->GetInnerExData());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(1u, read->size());
  // Compared as a plain condition, so that a mismatch does not print texts of many thousand
  // characters.
  EXPECT_TRUE(name == read->begin()->first.GetString());
  ASSERT_NE(read->begin()->second, nullptr);
  // Needed before the comparison below, as comparing a std::string with a null pointer is
  // undefined.
  ASSERT_NE(read->begin()->second->resval.rstring, nullptr);
  EXPECT_TRUE(value == read->begin()->second->resval.rstring);
  object->close();
}

TEST_F(KvFileReadTest, AStreamWithTheMainViewIsReadPastIt) {
  QyDbDatabase source;
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source, 3);
  const std::string saved = folder / "noview.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, saved));
  const std::string bytes = kvtest::ReadFile(saved);

  // The view's record as the container's filer writes it.
  const std::string viewPath = folder / "view.bin";
  {
    KvFileWriteStream stream;
    ASSERT_TRUE(stream.open(viewPath));
    // The filer below is not given a stream, so its output goes to the one set here. The source
    // database is set along with it.
    KvFileModule::SetForWrite(&stream, nullptr, &source, source.imp(), 1);
    KvViewData view(nullptr, false, 100.0, 80.0, nullptr, nullptr);
    KvFileFiler filer(nullptr, 1);
    KvArxFileFiler kernelFiler(&filer, nullptr);
    ASSERT_TRUE(view.dwgOutFields(&kernelFiler));
    // Drops the module's pointers to the local stream and the source before the stream goes out of
    // scope.
    KvFileModule::SetForWrite(nullptr, nullptr, nullptr, nullptr, 1);
    ASSERT_EQ(Qycore::eOk, stream.close());
  }
  const std::string view = kvtest::ReadFile(viewPath);
  ASSERT_FALSE(view.empty());
  // Head and extents (176), preview (3), then the 32-byte display block whose byte 24 says
  // that the view follows it.
  const size_t block = KvFileHeadRecord::kSize + 3;
  // Puts the view between the display block and the rest. With 176 + 3 = 179 as the start of the
  // block, the view begins at 211 and the rest of the stream moves back by its length.
  std::string spliced = bytes.substr(0, block + 32) + view + bytes.substr(block + 32);
  // Without this mark, at byte 203, the reader would take the view's bytes for the section that
  // follows.
  spliced[block + 24] = 1;
  const std::string path = folder.Write("view.kvs", spliced);
  QyDbDatabase target;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, nullptr));
  // The drawing is whole only if the reader consumed exactly the view's length, since the later
  // sections carry on from there.
  KvFileTestDrawing::ExpectSame(built, &target);

  // Cut inside the view, the stream is refused.
  const std::string cut = folder.Write("viewcut.kvs", spliced.substr(0, block + 32 + 5));
  QyDbDatabase refused;
  EXPECT_NE(Qycore::eOk, KvFileOpt::readFile(cut.c_str(), &refused, nullptr));
}

TEST_F(KvFileReadTest, CountsTheFormatCannotCarryAreRefusedWhenWriting) {
  const std::string path = folder / "refused.kvs";
  {
    // More block records than the table's 16-bit count holds.
    QyDbDatabase source;
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(Qycore::eOk, source.getBlockTable(table, QyDb::kForWrite));
    // One more than the 65,535 that an unsigned 16-bit count can hold. Stored in 16 bits, 65,536
    // would become 0 and the records would be lost without notice.
    for (int i = 0; i < 65536; ++i) {
      auto* block = new QyDbBlockTableRecord();
      block->setName(("B" + std::to_string(i)).c_str());
      ASSERT_EQ(Qycore::eOk, table->add(block));
      // The table owns the record once it is added; closing only ends this access to it.
      block->close();
    }
    // The writer opens the table itself, so the write access has to end first.
    table->close();
    EXPECT_EQ(KvFileFormat::kCountTooLarge, KvFileTestDrawing::WriteInner(&source, path));
  }
}

TEST_F(KvFileReadTest, NestingDeeperThanAnyDrawingIsRefused) {
  // The small depth shows that ordinary nesting is accepted, so the refusal of 300 levels is due
  // to the depth and not to nested dictionaries as such.
  for (int levels : {8, 300}) {
    SCOPED_TRACE(levels);
    QyDbDatabase source;
    QyDbDictionary* parent = nullptr;
    ASSERT_EQ(Qycore::eOk, source.getNamedObjectsDictionary(parent, QyDb::kForWrite));
    for (int i = 0; i < levels; ++i) {
      auto* child = new QyDbDictionary();
      QyDbObjectId id;
      ASSERT_EQ(Qycore::eOk, parent->setAt("NEST", child, id));
      // The parent may be closed only after the child has been added. The child then takes its
      // place, still open, and the innermost one is closed after the loop.
      parent->close();
      parent = child;
    }
    parent->close();
    const std::string path = folder / "nested.kvs";
    // Writing succeeds at both depths; the limit applies on reading, where each level of the file
    // would otherwise nest the reader deeper.
    ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, path));
    QyDbDatabase target;
    const ErrorStatus status = KvFileOpt::readFile(path.c_str(), &target, nullptr);
    if (levels < 10) {
      EXPECT_EQ(Qycore::eOk, status);
    } else {
      EXPECT_EQ(KvFileFormat::kBadLength, status);
    }
  }
}

}  // namespace

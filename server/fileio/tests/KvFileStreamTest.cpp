// The container's buffered streams and its filers: buffer growth, checked writes, seeks after
// partial reads, the primitive encodings and the counts checked before anything is allocated.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/testing/TempFolder.h"
#include "server/fileio/KvFileFiler.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileStream.h"
#include "server/fileio/KvFileWrite.h"

namespace {

std::string Bytes(size_t count, int seed) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
  return bytes;
}

TEST(KvFileWriteStream, GrowsItsBufferForOneLargeWriteInsteadOfSplittingIt) {
  kvtest::TempFolder folder;
  const std::string path = folder / "grow.bin";
  KvFileWriteStream stream;
  ASSERT_TRUE(stream.open(path));
  const std::string first = Bytes(100, 1), second = Bytes(25000, 2);
  ASSERT_EQ(Qycore::eOk, stream.write(first.data(), 100));
  ASSERT_EQ(Qycore::eOk, stream.write(second.data(), 25000));
  EXPECT_EQ(10240u, kvtest::ReadFile(path).size());
  EXPECT_EQ(20480u, stream.capacity());
  EXPECT_EQ(14860u, stream.buffered());
  EXPECT_EQ(25100u, stream.tell());

  // Exactly the buffer's size goes to the file at once.
  KvFileWriteStream exact;
  ASSERT_TRUE(exact.open(folder / "exact.bin"));
  const std::string full = Bytes(10240, 3);
  ASSERT_EQ(Qycore::eOk, exact.write(full.data(), 10240));
  EXPECT_EQ(0u, exact.buffered());
  EXPECT_EQ(10240u, kvtest::ReadFile(folder / "exact.bin").size());

  ASSERT_EQ(Qycore::eOk, stream.close());
  EXPECT_EQ(first + second, kvtest::ReadFile(path));
  EXPECT_FALSE(stream.isOpen());
  char byte = 0;
  EXPECT_EQ(Qycore::eInvalidInput, stream.read(&byte, 1));
}

TEST(KvFileWriteStream, AFullDiskIsAFailureOfItsOwnNeverASuccess) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string bytes = Bytes(300, 4);
  {
    // Small writes wait in the buffer: the close finds the failure.
    KvFileWriteStream stream;
    ASSERT_TRUE(stream.open("/dev/full"));
    EXPECT_EQ(Qycore::eOk, stream.write(bytes.data(), 300));
    EXPECT_EQ(KvFileFormat::kWriteFailed, stream.close());
  }
  {
    // A write that reaches the file reports it at once, and every later write repeats it.
    KvFileWriteStream stream;
    ASSERT_TRUE(stream.open("/dev/full"));
    const std::string large = Bytes(30000, 5);
    EXPECT_EQ(KvFileFormat::kWriteFailed, stream.write(large.data(), 30000));
    EXPECT_EQ(KvFileFormat::kWriteFailed, stream.write(bytes.data(), 1));
    EXPECT_EQ(KvFileFormat::kWriteFailed, stream.close());
  }
}

TEST(KvFileWriteStream, ExclusiveFilesAreNewAndTheOwnersOnly) {
  kvtest::TempFolder folder;
  const std::string path = folder / "new.tmp";
  KvFileWriteStream stream;
  ASSERT_TRUE(stream.openExclusive(path));
  ASSERT_EQ(Qycore::eOk, stream.write("abc", 3));
  ASSERT_EQ(Qycore::eOk, stream.close());
  struct stat info;
  ASSERT_EQ(0, stat(path.c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777);

  // Neither an existing file nor a link of the name is replaced or followed.
  EXPECT_FALSE(stream.openExclusive(path));
  EXPECT_EQ("abc", kvtest::ReadFile(path));
  const std::string link = folder / "link.tmp";
  ASSERT_EQ(0, symlink((folder / "elsewhere").c_str(), link.c_str()));
  EXPECT_FALSE(stream.openExclusive(link));
  EXPECT_NE(0, access((folder / "elsewhere").c_str(), F_OK));
}

TEST(KvFileReadStream, ReadsAcrossRefillsAndSeeksFromTheLogicalPosition) {
  kvtest::TempFolder folder;
  const std::string content = Bytes(30000, 6);
  const std::string path = folder.Write("read.bin", content);
  KvFileReadStream stream;
  ASSERT_TRUE(stream.open(path));
  EXPECT_EQ(30000u, stream.length());

  std::string part(100, '\0');
  ASSERT_EQ(Qycore::eOk, stream.read(part.data(), 100));
  EXPECT_EQ(content.substr(0, 100), part);
  // From the current position: the logical one, not the file's after the buffered bytes.
  ASSERT_TRUE(stream.seek(50, 1));
  EXPECT_EQ(150u, stream.tell());
  ASSERT_EQ(Qycore::eOk, stream.read(part.data(), 100));
  EXPECT_EQ(content.substr(150, 100), part);

  // A count beyond the bytes left is refused before the buffer grows for it.
  EXPECT_EQ(Qycore::eEndOfFile, stream.read(part.data(), 0xFFFFFFF0u));
  EXPECT_EQ(10240u, stream.capacity());
  EXPECT_EQ(250u, stream.tell());
  // A read larger than the buffer grows it and stays whole.
  std::string large(25000, '\0');
  ASSERT_EQ(Qycore::eOk, stream.read(large.data(), 25000));
  EXPECT_EQ(content.substr(250, 25000), large);
  EXPECT_EQ(20480u, stream.capacity());
  EXPECT_EQ(30000u - 25250u, stream.bytesLeft());

  ASSERT_TRUE(stream.seek(-10, 2));
  EXPECT_EQ(29990u, stream.tell());
  std::string tail(20, '\0');
  EXPECT_EQ(Qycore::eEndOfFile, stream.read(tail.data(), 20));  // only 10 are left
  EXPECT_EQ(29990u, stream.tell());
  ASSERT_EQ(Qycore::eOk, stream.read(tail.data(), 10));
  EXPECT_EQ(content.substr(29990), tail.substr(0, 10));
  EXPECT_EQ(Qycore::eEndOfFile, stream.read(tail.data(), 1));

  EXPECT_FALSE(stream.seek(-1, 0));
  EXPECT_FALSE(stream.seek(1, 2));
  ASSERT_TRUE(stream.seek(0, 0));
  ASSERT_EQ(Qycore::eOk, stream.read(part.data(), 100));
  EXPECT_EQ(content.substr(0, 100), part);
  EXPECT_EQ(Qycore::eInvalidInput, stream.write("x", 1));

  const std::string empty = folder.Write("empty.bin", "");
  ASSERT_TRUE(stream.open(empty));
  EXPECT_EQ(Qycore::eEndOfFile, stream.read(part.data(), 1));
  EXPECT_FALSE(stream.open(folder / "missing.bin"));
}

// A write stream over a file, made current for the filers, and a read stream over what it
// wrote.
class KvFileFilerTest : public ::testing::Test {
 protected:
  void StartWriting(bool wideIds = true, bool singleReals = false, bool flatPoints = false) {
    m_writer = std::make_unique<KvFileWriteStream>(wideIds, singleReals, flatPoints);
    ASSERT_TRUE(m_writer->open(m_path));
    KvFileModule::SetForWrite(m_writer.get(), nullptr, nullptr, nullptr, 1);
  }
  void StartReading() {
    ASSERT_EQ(Qycore::eOk, m_writer->close());
    m_reader = std::make_unique<KvFileReadStream>(m_writer->wideIds(), m_writer->singleReals(),
                                                  m_writer->flatPoints());
    ASSERT_TRUE(m_reader->open(m_path));
    KvFileModule::SetForRead(m_reader.get(), nullptr, nullptr, nullptr, 1);
  }
  void TearDown() override { KvFileModule::SetForRead(nullptr, nullptr, nullptr, nullptr, 1); }

  kvtest::TempFolder m_folder;
  std::string m_path = m_folder / "filer.bin";
  std::unique_ptr<KvFileWriteStream> m_writer;
  std::unique_ptr<KvFileReadStream> m_reader;
};

TEST_F(KvFileFilerTest, PrimitivesTakeTheirWidthsAndComeBack) {
  StartWriting();
  {
    KvFileFiler out(nullptr, 1);
    KvStatisticsFiler counter(1, 1);
    for (QyDbDwgFiler* f :
         {static_cast<QyDbDwgFiler*>(&out), static_cast<QyDbDwgFiler*>(&counter)}) {
      f->writeInt(-5);
      f->writeInt16(-2);
      f->writeUInt8(200);
      f->writeBool(true);
      f->writeInt64(-3);
      f->writeFloat(1.5f);
      f->writeDouble(0.1);
      f->writeReal(0.2);
      f->writePoint3d(QyGePoint3d(1, 2, 3));
      f->writeVector2d(QyGeVector2d(4, 5));
      f->writeString("abc");
      f->writeString(static_cast<const char*>(nullptr));
      QyCmColor colour;
      colour.setColor(0xC2112233u);
      f->writeColor(colour);
      QyDbObjectId id;
      id.setFromOldId(0x123456789ll);
      f->writeObjectId(id);
      f->writeHardPointerId(QyDbHardPointerId());
      char chunk[] = {1, 2, 3};
      f->writeBChunk(qds_binary{3, chunk});
    }
    const uint32_t expected = 4 + 2 + 1 + 1 + 8 + 4 + 8 + 8 + 24 + 16 + 5 + 2 + 4 + 8 + 8 + 7;
    EXPECT_EQ(expected, m_writer->tell());
    EXPECT_EQ(expected, counter.count());
    ASSERT_EQ(1u, counter.ids().size());  // the null id is not listed
    EXPECT_EQ(0x123456789ll, counter.ids()[0].asOldId());
  }
  StartReading();
  std::vector<int64_t> ids;
  KvFileFiler in(nullptr, 1, &ids, true);
  int i = 0;
  int16_t s = 0;
  uint8_t u8 = 0;
  bool b = false;
  int64_t i64 = 0;
  float f = 0;
  double d = 0, r = 0;
  QyGePoint3d p;
  QyGeVector2d v;
  KvStringA text, none("x");
  QyCmColor colour;
  QyDbObjectId id, nullId;
  QyDbHardPointerId hard;
  qds_binary chunk{};
  EXPECT_EQ(Qycore::eOk, in.readInt(&i));
  in.readInt16(&s);
  in.readUInt8(&u8);
  in.readBool(&b);
  in.readInt64(&i64);
  in.readFloat(&f);
  in.readDouble(&d);
  in.readReal(&r);
  in.readPoint3d(&p);
  in.readVector2d(&v);
  in.readString(text);
  in.readString(none);
  in.readColor(colour);
  in.readObjectId(&id);
  in.readHardPointerId(&hard);
  EXPECT_EQ(Qycore::eOk, in.readBChunk(&chunk));
  EXPECT_EQ(-5, i);
  EXPECT_EQ(-2, s);
  EXPECT_EQ(200, u8);
  EXPECT_TRUE(b);
  EXPECT_EQ(-3, i64);
  EXPECT_EQ(1.5f, f);
  EXPECT_EQ(0.1, d);
  EXPECT_EQ(0.2, r);
  EXPECT_EQ(3.0, p.z);
  EXPECT_EQ(5.0, v.y);
  EXPECT_EQ("abc", text);
  EXPECT_EQ("", none);
  EXPECT_EQ(0xC2112233u, colour.color());
  EXPECT_EQ(0x123456789ll, id.asOldId());
  EXPECT_TRUE(hard.isNull());
  EXPECT_EQ((std::vector<int64_t>{0x123456789ll, 0}), ids);
  EXPECT_TRUE(in.idSeen());
  ASSERT_EQ(3, chunk.clen);
  EXPECT_EQ(3, chunk.buf[2]);
  std::free(chunk.buf);
  EXPECT_TRUE(in.isEnd());
  EXPECT_EQ(Qycore::eEndOfFile, in.readInt(&i));
  EXPECT_EQ(0, i);
}

TEST_F(KvFileFilerTest, FlagsNarrowRealsPointsAndIds) {
  StartWriting(false, true, true);
  {
    KvFileFiler out(nullptr, 1);
    out.writeReal(0.1);
    out.writeDouble(0.1);
    out.writePoint3d(QyGePoint3d(1, 2, 3));
    out.write3dPoint3d(QyGePoint3d(1, 2, 3));
    QyDbObjectId id;
    id.setFromOldId(-7);
    out.writeObjectId(id);
    EXPECT_EQ(4u + 8 + 8 + 12 + 4, m_writer->tell());
  }
  StartReading();
  KvFileFiler in(nullptr, 1, nullptr, true);
  double r = 0, d = 0;
  QyGePoint3d flat, full;
  QyDbObjectId id;
  in.readReal(&r);
  in.readDouble(&d);
  in.readPoint3d(&flat);
  in.read3dPoint3d(&full);
  in.readObjectId(&id);
  EXPECT_EQ(static_cast<double>(0.1f), r);
  EXPECT_EQ(0.1, d);
  EXPECT_EQ(0.0, flat.z);
  EXPECT_EQ(2.0, flat.y);
  EXPECT_EQ(3.0, full.z);
  EXPECT_EQ(-7, id.asOldId());  // sign-extended
}

TEST_F(KvFileFilerTest, AWriteThatWouldWrapFailsTheFilerAndTheStream) {
  StartWriting();
  KvFileFiler out(nullptr, 1);
  char bytes[40000] = {};
  EXPECT_NE(Qycore::eOk, out.writeBChunk(qds_binary{-1, bytes}));
  EXPECT_EQ(0u, m_writer->tell());  // nothing of the refused item was written
  // A field writer that does not look at each write still sees the refusal, and so does the
  // save, which ends with the stream's status.
  EXPECT_EQ(KvFileFormat::kCountTooLarge, out.filerStatus());
  EXPECT_EQ(KvFileFormat::kCountTooLarge, m_writer->status());
  EXPECT_EQ(KvFileFormat::kCountTooLarge, out.writeInt16(1));
  EXPECT_EQ(KvFileFormat::kCountTooLarge, m_writer->close());
}

// Texts of every length come back, the ones beyond the int16 count in the long form (the count
// -1 and a uint32 count), and the counting filer counts what the writer writes.
TEST_F(KvFileFilerTest, TextsOfAnyLengthComeBackLongOnesInTheLongForm) {
  const size_t lengths[] = {0, 1, 32767, 32768, 40000, 100000};
  StartWriting();
  uint64_t expected = 0;
  {
    KvFileFiler out(nullptr, 1);
    KvStatisticsFiler counter(1, 1);
    for (size_t length : lengths) {
      const std::string text(length, static_cast<char>('a' + length % 26));
      EXPECT_EQ(Qycore::eOk, out.writeString(text.c_str())) << length;
      counter.writeString(text.c_str());
      expected += 2 + (length > 32767 ? 4 : 0) + length;
    }
    EXPECT_EQ(expected, m_writer->tell());
    EXPECT_EQ(expected, counter.count());
  }
  StartReading();
  if (HasFatalFailure()) return;
  KvFileFiler in(nullptr, 1);
  for (size_t length : lengths) {
    KvStringA text("x");
    EXPECT_EQ(Qycore::eOk, in.readString(text)) << length;
    EXPECT_EQ(length, text.size());
    EXPECT_TRUE(std::string(length, static_cast<char>('a' + length % 26)) == text) << length;
  }
  EXPECT_TRUE(in.isEnd());
  // The first long text: after the texts of 0, 1 and 32767 bytes.
  ASSERT_TRUE(m_reader->seek(2 + 3 + 2 + 32767, 0));
  int16_t mark = 0;
  uint32_t count = 0;
  in.readInt16(&mark);
  in.readUInt32(&count);
  EXPECT_EQ(-1, mark);
  EXPECT_EQ(32768u, count);
}

TEST_F(KvFileFilerTest, CountsThatDoNotFitAreRefusedBothWays) {
  StartWriting();
  {
    KvFileFiler out(nullptr, 1);
    const std::string longest(32767, 'a');
    EXPECT_EQ(Qycore::eOk, out.writeString(longest.c_str()));
    out.writeInt16(-4);  // a negative text count
    out.writeInt16(-1);  // the long form of a text a short count carries
    out.writeUInt32(5);
    out.writeInt16(-1);  // a long text longer than the bytes left
    out.writeUInt32(0x7FFFFFF0);
    out.writeInt16(1000);         // a text longer than the bytes left
    out.writeUInt32(0xFFFFFFF0);  // a chunk of nearly 4 GiB
  }
  StartReading();
  const struct {
    int skip;  // bytes before the count
    bool chunk;
  } cases[] = {{2 + 32767, false},
               {2 + 32767 + 2, false},
               {2 + 32767 + 8, false},
               {2 + 32767 + 14, false},
               {2 + 32767 + 16, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(m_reader->seek(c.skip, 0));
    KvFileFiler in(nullptr, 1);
    if (c.chunk) {
      qds_binary chunk{};
      EXPECT_EQ(KvFileFormat::kBadLength, in.readBChunk(&chunk)) << c.skip;
      EXPECT_EQ(nullptr, chunk.buf);
    } else {
      KvStringA text("x");
      EXPECT_EQ(KvFileFormat::kBadLength, in.readString(text)) << c.skip;
      EXPECT_EQ("", text);
    }
    // The filer's data end there: what follows reads as nothing.
    EXPECT_EQ(KvFileFormat::kBadLength, in.filerStatus());
    EXPECT_EQ(0, in.itemsLeft());
    int16_t value = 1;
    EXPECT_EQ(Qycore::eEndOfFile, in.readInt16(&value));
    EXPECT_EQ(0, value);
  }
  ASSERT_TRUE(m_reader->seek(0, 0));
  KvFileFiler in(nullptr, 1);
  const char* text = nullptr;
  EXPECT_EQ(Qycore::eOk, in.readString(text));
  EXPECT_EQ(32767u, std::strlen(text));
}

}  // namespace

namespace {

TEST(KvFileIndex, FindsTheEntriesBeforeTheEndBlockAndRefusesCountsThatDoNotFit) {
  kvtest::TempFolder folder;
  const std::string path = folder / "index.bin";
  for (const bool wide : {true, false}) {
    {
      KvFileWriteStream stream(wide);
      ASSERT_TRUE(stream.open(path));
      KvFileModule::SetForWrite(&stream, nullptr, nullptr, nullptr, 1);
      KvFileWrite writer(&stream, nullptr);
      stream.write("body", 4);
      writer.AddIndexEntry(0, 5);  // id 0: no entry
      writer.AddIndexEntry(-3, 7);
      writer.AddIndexEntry(1000, 9);
      writer.SetDisplayDataLength(42);
      ASSERT_EQ(Qycore::eOk, writer.WriteEnd());
      EXPECT_EQ(4u + 2 * (wide ? 16 : 8) + 48, stream.tell());
      ASSERT_EQ(Qycore::eOk, stream.close());
      KvFileModule::SetForWrite(nullptr, nullptr, nullptr, nullptr, 1);
    }
    KvFileReadStream stream(wide);
    ASSERT_TRUE(stream.open(path));
    char body[2];
    ASSERT_EQ(Qycore::eOk, stream.read(body, 2));
    std::map<int64_t, uint32_t> map;
    KvFileEndBlock end;
    ASSERT_TRUE(KvFileIndex::Locate(stream, map, end));
    EXPECT_EQ((std::map<int64_t, uint32_t>{{-3, 7}, {1000, 9}}), map);
    EXPECT_EQ(42u, end.displayLength);
    EXPECT_EQ(2u, stream.tell());  // back where it stood
  }

  // A count that would reach before the file's start, and a file shorter than an end block.
  std::string file = kvtest::ReadFile(path);
  KvFileFormat::PutU32(reinterpret_cast<uint8_t*>(file.data()) + file.size() - 16, 0x10000000u);
  const struct { std::string bytes; } cases[] = {{file}, {file.substr(file.size() - 47)}, {""}};
  for (const auto& c : cases) {
    const std::string bad = folder.Write("bad.bin", c.bytes);
    KvFileReadStream stream(false);
    ASSERT_TRUE(stream.open(bad));
    std::map<int64_t, uint32_t> map{{1, 1}};
    KvFileEndBlock end;
    EXPECT_FALSE(KvFileIndex::Locate(stream, map, end)) << c.bytes.size();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(0u, end.entryCount);
  }
}

}  // namespace

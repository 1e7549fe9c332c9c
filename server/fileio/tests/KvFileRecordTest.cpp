// Object records of classes the reader lacks, and compressed files: a custom entity read
// without its class comes back as a proxy that keeps its data and writes the same record again,
// an unknown class of the library becomes a placeholder that the reader steps over and erases,
// and a compressed file reads like the inner stream it holds, or fails with a status and leaves
// neither a drawing nor a temporary file behind.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/core/KvLzma.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/testing/TempFolder.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileRead.h"
#include "server/fileio/tests/KvFileTestDrawing.h"

// An entity of an application's own class: a value and a reference, and a null reference
// between them.
class KvFileTestCustom : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvFileTestCustom)
 public:
  // Writes the base class's part first, then 8 bytes of value and two references. dwgInFields has
  // to read in the same order, as the record carries no field names.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
    filer->writeDouble(value);
    // The null reference tests that its place is kept. If a proxy dropped it on writing, the real
    // reference would be read back one place too early.
    filer->writeObjectId(QyDbObjectId());
    return filer->writeObjectId(reference);
  }
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
    // Takes up the null reference, so that the next read gets the real one.
    QyDbObjectId unused;
    filer->readDouble(&value);
    filer->readObjectId(&unused);
    return filer->readObjectId(&reference);
  }
  double value = 0;
  QyDbObjectId reference;
};
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvFileTestCustom)

// An entity of a class of the library that an older reader does not know.
class KvFileTestNewer : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvFileTestNewer)
 public:
  // Writes 40, 41 and 42 after the base class's part. They give the record content that a reader
  // without the class cannot interpret and has to step over by length.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
    for (int i = 0; i < 3; ++i) filer->writeInt32(40 + i);
    return Qycore::eOk;
  }
  // Reads the three numbers only to consume them; their values are not kept.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    int32_t value = 0;
    for (int i = 0; i < 3; ++i) filer->readInt32(&value);
    return status;
  }
};
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvFileTestNewer)

// An entity of a class of the library whose data grow from version to version: it writes three
// numbers and reads as many as the reader's version knows.
class KvFileTestGrowing : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvFileTestGrowing)
 public:
  // Always writes 70, 71 and 72, whatever s_known says, so the file stays the same while the
  // reader's knowledge varies.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
    for (int i = 0; i < 3; ++i) filer->writeInt32(70 + i);
    return Qycore::eOk;
  }
  // Reads s_known numbers and stops at the first failure, so a read past the end of the record is
  // reported. The last number read stays in last: 70 when one is known, 72 when three are.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    for (int i = 0; i < s_known && status == Qycore::eOk; ++i) status = filer->readInt32(&last);
    return status;
  }
  // Static because the reader creates the objects through the class's creator, which takes no
  // arguments. A test sets it before reading and puts 3 back afterwards.
  static int s_known;
  int32_t last = 0;
};
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvFileTestGrowing)
int KvFileTestGrowing::s_known = 3;

// An entity that carries a binary attachment besides its fields.
class KvFileTestAttached : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvFileTestAttached)
 public:
  // The block belongs to the object and comes from malloc, so it is released with free, not
  // delete.
  ~KvFileTestAttached() override { std::free(m_block); }
  // Returns a new array, or null without an attachment. Its item points at the object's own block,
  // not at a copy, so the caller must not free the data and may use it only while the object keeps
  // that block.
  KvInnerBinDataArray* GetInnerAryBinData() const override {
    if (m_block == nullptr) return nullptr;
    auto* items = new KvInnerBinDataArray();
    items->append(KvInnerBinData{m_block, m_length});
    return items;
  }
  // Takes over the data of the items, which has to come from malloc, but not the array itself. The
  // old block is freed first, so the items must not point at it. Null or an empty array clears the
  // attachment.
  void SetInnerAryBinData(KvInnerBinDataArray* items) override {
    std::free(m_block);
    m_block = nullptr;
    m_length = 0;
    for (int32_t i = 0; items != nullptr && i < items->length(); ++i) {
      // The object has room for one block. Further blocks were handed over as well and are freed
      // here, otherwise they would leak.
      if (i == 0) {
        m_block = (*items)[0].data;
        m_length = (*items)[0].length;
      } else {
        std::free((*items)[i].data);
      }
    }
  }
  // Copies the bytes, so the caller's string stays its own and can be compared later.
  void Set(const std::string& bytes) {
    std::free(m_block);
    m_length = static_cast<int32_t>(bytes.size());
    m_block = std::malloc(bytes.size());
    std::memcpy(m_block, bytes.data(), bytes.size());
  }
  // The length is passed on its own because the data may contain zero bytes, at which a plain C
  // string would end.
  std::string Get() const {
    return m_block != nullptr ? std::string(static_cast<const char*>(m_block), m_length) : "";
  }

 private:
  void* m_block = nullptr;
  int32_t m_length = 0;
};
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvFileTestAttached)

namespace {

using KvFileTestDrawing::IdOf;
constexpr short kNewerClassNumber = 901;

// The two ways of registering decide what happens without the class. The custom one is an
// application's class and comes back as a proxy; the newer one is registered with a class number
// as one of the library's own and gets a placeholder.
void RegisterTestClasses() {
  Kv::newQyRxClass("KvFileTestCustom", "QyDbEntity",
                   []() -> QyRxObject* { return new KvFileTestCustom(); });
  Kv::innerNewQyRxClass(
      "KvFileTestNewer", "QyDbEntity", []() -> QyRxObject* { return new KvFileTestNewer(); },
      nullptr, true, kNewerClassNumber, nullptr);
}

void RegisterGrowingClass() {
  QyRxClass* cls = Kv::innerNewQyRxClass(
      "KvFileTestGrowing", "QyDbEntity", []() -> QyRxObject* { return new KvFileTestGrowing(); },
      nullptr, true, 902, nullptr);
  // Lets the reader accept records of this class that are longer than what its dwgInFields reads.
  // The other test classes do not set this mark.
  if (cls != nullptr) cls->setUpgrade(true);
}

// Takes the two classes out again, so that a following read meets them as unknown. A name that is
// not registered is skipped.
void UnregisterTestClasses() {
  for (const char* name : {"KvFileTestCustom", "KvFileTestNewer"}) {
    QyRxClass* cls = Kv::ClassDictionaryAt(CString(name));
    if (cls != nullptr) Kv::deleteQyRxClass(cls);
  }
}

// Appends the entity to the model space and returns its handle, which stays the same in a written
// and reread file. The database owns the entity from then on and it is closed here, so its fields
// have to be set before the call.
uint64_t AppendToModelSpace(QyDbDatabase* database, QyDbEntity* entity) {
  QyDbObject* object = nullptr;
  EXPECT_EQ(Qycore::eOk,
            Kv::qydbOpenQyDbObject(object, database->imp()->modelSpace(), QyDb::kForWrite));
  auto* record = dynamic_cast<QyDbBlockTableRecord*>(object);
  QyDbObjectId id;
  EXPECT_EQ(Qycore::eOk, record->appendAcDbEntity(id, entity));
  QyDbHandle handle;
  // Read after appending, because the entity gets its handle when it enters the database, and
  // before close ends the access.
  entity->getAcDbHandle(handle);
  entity->close();
  record->close();
  return KvFileTestDrawing::HandleValue(handle);
}

// Opens the object with this handle for reading. Null means either that there is no such object or
// that it has another type; a result that is not null has to be closed by the caller.
template <class T>
T* Open(QyDbDatabase* database, uint64_t handle) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, IdOf(database, handle), QyDb::kForRead) != Qycore::eOk)
    return nullptr;
  T* typed = dynamic_cast<T*>(object);
  // The object is open at this point, and the caller gets no pointer with which to close it.
  if (typed == nullptr) object->close();
  return typed;
}

class KvFileRecordTest : public ::testing::Test {
 protected:
  // The library is initialised first, since the test classes name QyDbEntity as their parent.
  // TMPDIR then points at a folder of this test alone, so files that the reader leaves behind can
  // be counted.
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    RegisterTestClasses();
    m_previousTemp = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", temp.Path().c_str(), 1);
  }
  // An unset TMPDIR was remembered as an empty text, so it is unset again rather than set to
  // nothing.
  void TearDown() override {
    if (m_previousTemp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", m_previousTemp.c_str(), 1);
  }

  // The files below the temporary folder (the per-user folder lies inside it).
  int TempFiles() const {
    // Folders are not counted: the per-user folder may stay, files may not.
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
      count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  // A compressed file around the inner stream, with the outer head's flags.
  std::string Compressed(const std::string& name, const std::string& payload, uint8_t flags) {
    // The outer head is built by hand, so tests can combine flags with payloads that a save would
    // not write.
    KvFileHeadRecord head;
    head.version = KvFileFormat::HeadVersion(1);
    head.flags = flags;
    uint8_t bytes[KvFileHeadRecord::kSize];
    head.Encode(bytes);
    std::string file(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // An empty preview: its kind and a length of zero, three bytes in all. The payload has to
    // start right behind it.
    file += std::string(3, '\0');
    file += payload;
    return folder.Write(name, file);
  }

  // The test's own files go here and not below temp, otherwise TempFiles would count them.
  kvtest::TempFolder folder{"kvfilerecord"};
  kvtest::TempFolder temp{"kvfilerecordtmp"};

 private:
  std::string m_previousTemp;
};

TEST_F(KvFileRecordTest, ClassesTheReaderLacksBecomeAProxyOrAPlaceholder) {
  QyDbDatabase source;
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source, 5);
  auto* custom = new KvFileTestCustom();
  custom->value = 2.5;
  // A reference to an object written in the same file, so that it can be translated to the new
  // database on reading.
  custom->reference = IdOf(&source, built.firstLine);
  const uint64_t customHandle = AppendToModelSpace(&source, custom);
  const uint64_t newerHandle = AppendToModelSpace(&source, new KvFileTestNewer());
  // An ordinary line behind both special records. It reads correctly only if the reader steps over
  // exactly their length.
  const uint64_t afterHandle =
      AppendToModelSpace(&source, new QyDbLine(QyGePoint3d(7, 7, 0), QyGePoint3d(8, 8, 0)));
  const std::string first = folder / "first.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, first));

  // After writing, which needs the classes, and before reading, which has to do without them.
  UnregisterTestClasses();
  QyDbDatabase without;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(first.c_str(), &without, nullptr));
  // The placeholder is gone, the custom entity is a proxy, and what follows them was read.
  EXPECT_EQ(5 + 3 + 2, KvFileTestDrawing::ModelSpaceCount(&without));
  EXPECT_EQ(nullptr, Open<QyDbEntity>(&without, newerHandle));
  if (auto* line = Open<QyDbLine>(&without, afterHandle)) {
    EXPECT_EQ(8.0, line->endPoint().y);
    line->close();
  } else {
    ADD_FAILURE() << "the line after the unknown records is missing";
  }
  auto* proxy = Open<QyDbProxyEntity>(&without, customHandle);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(QyDbProxyEntityImp::kCustomEntity, proxy->proxyImp()->GetProxyType());
  CString className;
  short classNumber = 0;
  proxy->proxyImp()->GetProxyClass(className, classNumber);
  EXPECT_EQ(CString("KvFileTestCustom"), className);
  // The number that the proxy gives for a class registered without a class number of its own.
  EXPECT_EQ(-2, classNumber);
  proxy->close();

  // Written again by the proxy, the record reads back as the entity once its class is there.
  const std::string second = folder / "second.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&without, second));
  // The classes have to be back before the second read, or the record would become a proxy once
  // more.
  RegisterTestClasses();
  QyDbDatabase with;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(second.c_str(), &with, nullptr));
  auto* back = Open<KvFileTestCustom>(&with, customHandle);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(2.5, back->value);
  // Ids differ from database to database, so the expected one is looked up in the new database by
  // the line's handle.
  EXPECT_EQ(IdOf(&with, built.firstLine), back->reference);
  // If the line were missing, both sides above could be null and still be equal.
  EXPECT_FALSE(back->reference.isNull());
  back->close();
}

TEST_F(KvFileRecordTest, GrowingClassesSkipWhatANewerVersionWroteButNeverReadPastIt) {
  RegisterGrowingClass();
  QyDbDatabase source;
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source, 3);
  const uint64_t growing = AppendToModelSpace(&source, new KvFileTestGrowing());
  const uint64_t after =
      AppendToModelSpace(&source, new QyDbLine(QyGePoint3d(1, 2, 0), QyGePoint3d(3, 4, 0)));
  const std::string saved = folder / "growing.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, saved));
  // A file whose head says its objects come from a later entity file version.
  std::string bytes = kvtest::ReadFile(saved);
  // Marks the objects as written by a later version, the condition under which longer records are
  // to be expected.
  bytes[66] = 2;
  const std::string later = folder.Write("later.kvs", bytes);

  struct Case {
    int known;
    Qycore::ErrorStatus status;
    int32_t last;
  };
  // The record holds 70, 71 and 72. A reader that knows one number stops at 70 and skips the other
  // two; one that knows three ends at 72; one that knows four asks for more than the record has,
  // and the whole file is refused with 3283.
  const Case cases[] = {
      {1, Qycore::eOk, 70}, {3, Qycore::eOk, 72}, {4, static_cast<Qycore::ErrorStatus>(3283), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.known);
    KvFileTestGrowing::s_known = c.known;
    QyDbDatabase target;
    ASSERT_EQ(c.status, KvFileOpt::readFile(later.c_str(), &target, nullptr));
    if (c.status != Qycore::eOk) {
      EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target));
      // After a refusal there is no entity to open, so the value of last in that case is not used.
      continue;
    }
    auto* entity = Open<KvFileTestGrowing>(&target, growing);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(c.last, entity->last);
    entity->close();
    // The line follows the growing entity, so it shows that the reader went on at the end of the
    // record and not where dwgInFields stopped.
    auto* line = Open<QyDbLine>(&target, after);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(4.0, line->endPoint().y);
    line->close();
    EXPECT_FALSE(IdOf(&target, built.firstLine).isNull());
  }
  // The value is shared by all objects of the class and would otherwise carry over into later
  // tests.
  KvFileTestGrowing::s_known = 3;
}

TEST_F(KvFileRecordTest, BinaryAttachmentsKeepTheirBytesBeyondSixteenBitLengths) {
  Kv::innerNewQyRxClass(
      "KvFileTestAttached", "QyDbEntity", []() -> QyRxObject* { return new KvFileTestAttached(); },
      nullptr, true, 903, nullptr);
  QyDbDatabase source;
  KvFileTestDrawing::Build(&source, 2);
  // Above 65,535: a length cut to 16 bits would give 4,464 and lose the rest.
  std::string blob(70000, '\0');
  // Since 7 and 256 have no common factor, every byte value occurs in each run of 256 bytes, zero
  // included; at i = 73, for example, 73 * 7 + 1 = 512 gives 0. Shifted or shortened data
  // therefore shows.
  for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i * 7 + 1);
  auto* attached = new KvFileTestAttached();
  attached->Set(blob);
  const uint64_t handle = AppendToModelSpace(&source, attached);
  const uint64_t after =
      AppendToModelSpace(&source, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 9, 0)));
  const std::string path = folder / "attached.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, path));

  QyDbDatabase target;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, nullptr));
  auto* back = Open<KvFileTestAttached>(&target, handle);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(blob, back->Get());
  back->close();
  // As the next record, the line would be misread if the attachment's bytes were not consumed to
  // the last one.
  auto* line = Open<QyDbLine>(&target, after);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(9.0, line->endPoint().y);
  line->close();
}

TEST_F(KvFileRecordTest, CompressedFilesReadLikeTheirInnerStream) {
  QyDbDatabase source;
  const KvFileTestDrawing::Built built = KvFileTestDrawing::Build(&source, 50);
  const std::string plain = folder / "plain.kvs";
  ASSERT_EQ(Qycore::eOk, KvFileTestDrawing::WriteInner(&source, plain));
  const std::string inner = kvtest::ReadFile(plain);
  std::string payload;
  ASSERT_EQ(0, KvLzma::EncodeBuffer(inner.data(), inner.size(), payload, 1));
  // The flags for the outer head: the payload is compressed, and the ids in the stream are wide.
  const uint8_t compressed = KvFileFormat::kModeCompressed | KvFileFormat::kFlagWideIds;

  {
    QyDbDatabase target;
    const std::string path = Compressed("fast.kvs", payload, compressed);
    ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, nullptr));
    KvFileTestDrawing::ExpectSame(built, &target);
    // Checked while the target is still alive, so the reader has to remove its temporary file
    // itself and not leave that to the database.
    EXPECT_EQ(0, TempFiles());
  }
  {
    // A payload of unknown size that ends in an end marker, as other encoders make it.
    const std::string alone = folder / "alone.lzma";
    // Python's lzma module writes the same old LZMA format by another encoder, which leaves the
    // size unknown and ends the data with a marker. The reader then has to find the end without a
    // stated size. The test needs python3 at this path, and the paths must not contain spaces.
    const std::string command =
        "/usr/bin/python3 -c \"import lzma,sys; "
        "open(sys.argv[2],'wb').write(lzma.compress(open(sys.argv[1],"
        "'rb').read(), format=lzma.FORMAT_ALONE))\" " +
        plain + " " + alone;
    // Anything but 0 means that the command failed, and there would be no payload to test.
    ASSERT_EQ(0, std::system(command.c_str()));
    QyDbDatabase target;
    const std::string path = Compressed("alone.kvs", kvtest::ReadFile(alone), compressed);
    ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, nullptr));
    KvFileTestDrawing::ExpectSame(built, &target);
  }

  struct Refused {
    const char* name;
    std::string payload;
    uint8_t flags;
    Qycore::ErrorStatus status;  // 0: any failure
  };
  // Ten bytes end inside the LZMA header, which has 5 bytes of properties and 8 of size. The
  // protected and reserved cases carry a whole payload, so only their flags can be the reason for
  // the refusal.
  const Refused refused[] = {
      {"cut", payload.substr(0, payload.size() / 2), compressed, Qycore::eOk},
      {"header only", payload.substr(0, 10), compressed, Qycore::eOk},
      {"protected", payload, compressed | KvFileFormat::kFlagProtected,
       static_cast<Qycore::ErrorStatus>(3200)},
      {"reserved mode", payload, KvFileFormat::kModeReserved | KvFileFormat::kFlagWideIds,
       static_cast<Qycore::ErrorStatus>(3285)},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    QyDbDatabase target;
    const std::string path = Compressed("refused.kvs", r.payload, r.flags);
    const Qycore::ErrorStatus status = KvFileOpt::readFile(path.c_str(), &target, nullptr);
    // Success is never expected in this table, so eOk is free to mean that the exact failure does
    // not matter.
    if (r.status != Qycore::eOk)
      EXPECT_EQ(r.status, status);
    else
      EXPECT_NE(Qycore::eOk, status);
    EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target));
    EXPECT_FALSE(KvFileTestDrawing::HasLayer(&target, "WALLS"));
    // The temporary file has to go on the failing paths too, including those where decoding had
    // already begun.
    EXPECT_EQ(0, TempFiles());
  }
}

TEST_F(KvFileRecordTest, TheContentHashComesFromTheFirstHead) {
  KvFileHeadRecord head;
  // A negative value also shows that the sign survives encoding and reading.
  head.contentHash = -123456;
  uint8_t bytes[KvFileHeadRecord::kSize];
  head.Encode(bytes);
  // The file holds nothing but the head, so the hash has to be readable without any drawing behind
  // it.
  const std::string path =
      folder.Write("hash.kvs", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  int32_t hash = 0;
  EXPECT_EQ(Qycore::eOk, KvFileOpt::readRabinHash(path.c_str(), hash));
  EXPECT_EQ(-123456, hash);
  // Too short to hold the head, so there is no hash to take from it.
  const std::string shortFile = folder.Write("short.kvs", std::string(95, 'x'));
  EXPECT_EQ(365, KvFileOpt::readRabinHash(shortFile.c_str(), hash));
  // The variable still held -123456 from the first call; a failure sets it to 0 instead of leaving
  // the old hash in place.
  EXPECT_EQ(0, hash);
}

}  // namespace

#pragma once
// The sections of the container's inner object stream and the object record, the unit in which
// every database object is stored. Every section object works on the module's current stream
// and writer or reader context (KvFileModule): none of them takes a stream.
//
// Counts and lengths read from a file are checked against the bytes the stream has left before
// anything is allocated or looped over, and a count that the format's field cannot carry is
// refused on writing (kCountTooLarge) instead of wrapping into a corrupt file.
#include <cstdint>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/CString.h"
#include "server/fileio/KvFileFormat.h"

class KvStream;
class KvFileRead;
class KvFileQyDbObjectReadBase;
class QyDbDatabase;
class QyDbDictionary;
class QyDbDwgFiler;
class QyDbEntity;
class QyDbObject;
class QyDbSymbolTable;
class QyDbXrecord;
class QyRxClass;
struct resbuf;

// Statuses of the sections.
namespace KvFileStatus {
constexpr Qycore::ErrorStatus kOpenFailed = static_cast<Qycore::ErrorStatus>(44);
constexpr Qycore::ErrorStatus kOpenForWriteFailed = static_cast<Qycore::ErrorStatus>(45);
constexpr Qycore::ErrorStatus kShortRead = static_cast<Qycore::ErrorStatus>(360);
constexpr Qycore::ErrorStatus kNoValidId = static_cast<Qycore::ErrorStatus>(3200);
constexpr Qycore::ErrorStatus kNoIterator = static_cast<Qycore::ErrorStatus>(3260);
constexpr Qycore::ErrorStatus kNoEntityIterator = static_cast<Qycore::ErrorStatus>(3261);
constexpr Qycore::ErrorStatus kPlaceholderWrite = static_cast<Qycore::ErrorStatus>(3269);
constexpr Qycore::ErrorStatus kSubEntityNotBuiltIn = static_cast<Qycore::ErrorStatus>(3270);
constexpr Qycore::ErrorStatus kExtensionDictionaryOpen = static_cast<Qycore::ErrorStatus>(3271);
constexpr Qycore::ErrorStatus kTableTagMismatch = static_cast<Qycore::ErrorStatus>(3272);
constexpr Qycore::ErrorStatus kRecordTagMismatch = static_cast<Qycore::ErrorStatus>(3273);
constexpr Qycore::ErrorStatus kEntryClassMismatch = static_cast<Qycore::ErrorStatus>(3275);
constexpr Qycore::ErrorStatus kUnknownBlockRecord = static_cast<Qycore::ErrorStatus>(3277);
constexpr Qycore::ErrorStatus kSysVarTag = static_cast<Qycore::ErrorStatus>(3278);
constexpr Qycore::ErrorStatus kCannotCreate = static_cast<Qycore::ErrorStatus>(3279);
constexpr Qycore::ErrorStatus kClassNameMismatch = static_cast<Qycore::ErrorStatus>(3280);
constexpr Qycore::ErrorStatus kClassIdMismatch = static_cast<Qycore::ErrorStatus>(3281);
constexpr Qycore::ErrorStatus kStoredLengthMismatch = static_cast<Qycore::ErrorStatus>(3282);
constexpr Qycore::ErrorStatus kUpgradeOverread = static_cast<Qycore::ErrorStatus>(3283);
constexpr Qycore::ErrorStatus kExtensionDictionaryCreate = static_cast<Qycore::ErrorStatus>(3284);
// A count or length read from the file is negative or larger than the bytes left.
constexpr Qycore::ErrorStatus kBadLength = KvFileFormat::kBadLength;
// A count does not fit the field that the format gives it.
constexpr Qycore::ErrorStatus kCountTooLarge = KvFileFormat::kCountTooLarge;
}  // namespace KvFileStatus

// Record flags of an object record.
namespace KvFileRecordFlag {
constexpr uint8_t kExtensionDictionary = 0x02;
constexpr uint8_t kNotBuiltIn = 0x08;
constexpr uint8_t kEntityPart = 0x10;
constexpr uint8_t kUpgrade = 0x20;
constexpr uint8_t kInnerId = 0x40;
}  // namespace KvFileRecordFlag

// The primitive encodings on the current stream. Reads give 0 and kShortRead when the stream
// cannot deliver the bytes.
namespace KvFileIo {
KvStream* Stream();
Qycore::ErrorStatus Write(const void* data, uint32_t count);
Qycore::ErrorStatus WriteU8(uint8_t value);
Qycore::ErrorStatus WriteU16(uint16_t value);
Qycore::ErrorStatus WriteI16(int16_t value);
Qycore::ErrorStatus WriteU32(uint32_t value);
Qycore::ErrorStatus WriteU64(uint64_t value);
Qycore::ErrorStatus WriteId(const QyDbObjectId& id);
Qycore::ErrorStatus WriteFileId(int64_t fileId);
// The text in the container's text form (KvFileFormat.h), long ones too.
Qycore::ErrorStatus WriteText(const CString& text);
// A 12-byte tag: the text zero-padded to 8 bytes, the int16 class file id, 0 and a reserved 0.
Qycore::ErrorStatus WriteTag(const char* text, int16_t classFileId);

Qycore::ErrorStatus Read(void* data, uint32_t count);
Qycore::ErrorStatus ReadU8(uint8_t* value);
Qycore::ErrorStatus ReadU16(uint16_t* value);
Qycore::ErrorStatus ReadI16(int16_t* value);
Qycore::ErrorStatus ReadU32(uint32_t* value);
Qycore::ErrorStatus ReadU64(uint64_t* value);
Qycore::ErrorStatus ReadFileId(int64_t* value);
// kBadLength for a negative count or one beyond the bytes left.
Qycore::ErrorStatus ReadText(CString& text);
// Reads a 12-byte tag: its class file id, and in `matches` whether its text is `text`.
Qycore::ErrorStatus ReadTag(const char* text, int16_t* classFileId, bool* matches);
// Whether `count` items of at least `itemBytes` bytes each can still follow.
bool CountFits(uint64_t count, uint64_t itemBytes);
// Steps forward from the current position; false past the end.
bool Seek(int64_t offset);
uint32_t Tell();
// Where the object records of a save note their index entries (id, data length), in writing
// order; null when nothing takes them.
void SetIndexSink(std::vector<KvFileIndexEntry>* entries);
std::vector<KvFileIndexEntry>* IndexSink();
}  // namespace KvFileIo

// The entity version every class of the system files its data with.
int16_t KvFileEntityVersionOf(const QyRxClass* cls);
// The result-buffer kind of a result type (0 for none, 10 to 17 for the value kinds).
int KvFileResbufKind(int restype);

class KvFileObject {
 public:
  KvFileObject() = default;
  KvFileObject(const KvFileObject&) = delete;
  KvFileObject& operator=(const KvFileObject&) = delete;
  virtual ~KvFileObject();
};

// A result-buffer chain: 0xE9, the item count and per item its result type, kind and value.
class KvFileResbufObject : public KvFileObject {
 public:
  static Qycore::ErrorStatus Write(const resbuf* chain);
  // A new chain (null when empty) that the caller frees; the file ids of the items of kind 10
  // and 16, in chain order, go to `references` (their values stay 0 until the ids are mapped).
  static Qycore::ErrorStatus Read(resbuf*& chain, std::vector<int64_t>& references);
  // Gives the items of kind 10 and 16, in order, the mapped ids of `ids`; false when the
  // numbers differ.
  static bool ApplyReferences(resbuf* chain, const std::vector<QyDbObjectId>& ids);
};

// One object record.
class KvFileQyDbObject : public KvFileObject {
 public:
  explicit KvFileQyDbObject(QyDbObject* object = nullptr) : m_object(object) {}
  ~KvFileQyDbObject() override;

  // Writes the record; with `entity` (the object itself for an entity) the entity part too.
  Qycore::ErrorStatus Write(const QyDbEntity* entity = nullptr);
  // Reads one record into `into` (null: a new object made from the record's class), placed by
  // `strategy`. The object read is left in object() (null on failure: a new object that
  // could not be placed is deleted).
  Qycore::ErrorStatus Read(QyDbObject* into, KvFileQyDbObjectReadBase* strategy, int64_t* fileId,
                           uint32_t defaultLength, bool skipData);
  QyDbObject* object() const { return m_object; }

 private:
  Qycore::ErrorStatus WriteEntityPart(const QyDbEntity* entity);
  Qycore::ErrorStatus WriteSubRecord(QyDbEntity* entity);
  Qycore::ErrorStatus ReadEntityPart(QyDbEntity* entity, uint8_t flags);
  QyDbObject* m_object;
};

class KvFileSymbolTable : public KvFileObject {
 public:
  KvFileSymbolTable(QyDbSymbolTable* table, QyRxClass* recordClass)
      : m_table(table), m_recordClass(recordClass) {}
  virtual Qycore::ErrorStatus Write();
  virtual Qycore::ErrorStatus Read();
  virtual Qycore::ErrorStatus WriteExtra(const QyDbObject* record);
  virtual Qycore::ErrorStatus ReadExtra(QyDbObject* record, int64_t fileId);

 protected:
  QyDbSymbolTable* m_table;
  QyRxClass* m_recordClass;
};

class KvFileTextStyleTable : public KvFileSymbolTable {
 public:
  using KvFileSymbolTable::KvFileSymbolTable;
  Qycore::ErrorStatus ReadExtra(QyDbObject* record, int64_t fileId) override;
};

class KvFileLinetypeTable : public KvFileSymbolTable {
 public:
  using KvFileSymbolTable::KvFileSymbolTable;
  Qycore::ErrorStatus ReadExtra(QyDbObject* record, int64_t fileId) override;
};

class KvFileLayerTable : public KvFileSymbolTable {
 public:
  using KvFileSymbolTable::KvFileSymbolTable;
  Qycore::ErrorStatus WriteExtra(const QyDbObject* record) override;
  Qycore::ErrorStatus ReadExtra(QyDbObject* record, int64_t fileId) override;
};

class KvFileBlockTable : public KvFileSymbolTable {
 public:
  using KvFileSymbolTable::KvFileSymbolTable;
  Qycore::ErrorStatus ReadExtra(QyDbObject* record, int64_t fileId) override;
};

class KvFileDictionary : public KvFileObject {
 public:
  explicit KvFileDictionary(QyDbDictionary* dictionary) : m_dictionary(dictionary) {}
  Qycore::ErrorStatus Write();
  // Reads into `m_dictionary`; a nested dictionary that has no id yet is set into `parent`
  // under `key`.
  Qycore::ErrorStatus Read(QyDbDictionary* parent = nullptr, const CString& key = CString());

 private:
  QyDbDictionary* m_dictionary;
};

class KvFileXrecord : public KvFileObject {
 public:
  explicit KvFileXrecord(QyDbXrecord* xrecord) : m_xrecord(xrecord) {}
  Qycore::ErrorStatus Write();
  Qycore::ErrorStatus Read(QyDbDictionary* parent, const CString& key);

 private:
  QyDbXrecord* m_xrecord;
};

class KvFileBlockTableRecord : public KvFileObject {
 public:
  Qycore::ErrorStatus Write();
  Qycore::ErrorStatus Read();
};

class KvFileSystemVariable : public KvFileObject {
 public:
  Qycore::ErrorStatus Write();
  Qycore::ErrorStatus Read();
};

// The system variables' own fields through any filer: the current layer, linetype and text
// style, colour, lineweight, the two linetype scales, the insertion base, the zero layer, the
// current layout and the object snap mode.
Qycore::ErrorStatus KvFileSysVarOutFields(QyDbDatabase* database, QyDbDwgFiler* filer);
Qycore::ErrorStatus KvFileSysVarInFields(QyDbDatabase* database, QyDbDwgFiler* filer);

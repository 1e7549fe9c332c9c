#pragma once
// The reader of the container: the reader context that one read of an inner object stream
// keeps (the maps from the file's ids to the ids of the objects read, the references waiting
// for them, the index), the strategies that place a new object, and the read of a whole file.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "kernel/space/SpaceData.h"
#include "platform/win/CString.h"
#include "server/fileio/KvFileObject.h"

class KvDispalyTable;
class KvFileReadStream;
class KvFileContentOption;
class QyDbBlockTableRecord;
class QyDbEntity;
class QyDbDatabaseImp;
class QyDbSymbolTable;

// Where a new object read from a record goes.
class KvFileQyDbObjectReadBase {
 public:
  explicit KvFileQyDbObjectReadBase(QyDbDatabaseImp* databaseImp) : m_databaseImp(databaseImp) {}
  KvFileQyDbObjectReadBase(const KvFileQyDbObjectReadBase&) = delete;
  KvFileQyDbObjectReadBase& operator=(const KvFileQyDbObjectReadBase&) = delete;
  virtual ~KvFileQyDbObjectReadBase();
  // Places the object under the file's handle; true.
  virtual bool place(QyDbObject* object, const QyDbHandle& handle) = 0;

 protected:
  QyDbDatabaseImp* m_databaseImp;
};

class KvFileQyDbObjectReadToDatabase : public KvFileQyDbObjectReadBase {
 public:
  KvFileQyDbObjectReadToDatabase(QyDbDatabaseImp* databaseImp, QyDbDatabase* database)
      : KvFileQyDbObjectReadBase(databaseImp), m_database(database) {}
  bool place(QyDbObject* object, const QyDbHandle& handle) override;

 private:
  QyDbDatabase* m_database;
};

class KvFileQyDbObjectReadToBlockTableRecord : public KvFileQyDbObjectReadBase {
 public:
  KvFileQyDbObjectReadToBlockTableRecord(QyDbDatabaseImp* databaseImp, QyDbBlockTableRecord* record)
      : KvFileQyDbObjectReadBase(databaseImp), m_record(record) {}
  bool place(QyDbObject* object, const QyDbHandle& handle) override;

 private:
  QyDbBlockTableRecord* m_record;
};

class KvFileQyDbObjectReadToDictionary : public KvFileQyDbObjectReadBase {
 public:
  KvFileQyDbObjectReadToDictionary(QyDbDatabaseImp* databaseImp, QyDbDictionary* dictionary,
                                   const CString& key)
      : KvFileQyDbObjectReadBase(databaseImp), m_dictionary(dictionary), m_key(key) {}
  bool place(QyDbObject* object, const QyDbHandle& handle) override;

 private:
  QyDbDictionary* m_dictionary;
  CString m_key;
};

class KvFileQyDbObjectReadToSymbolTableRecord : public KvFileQyDbObjectReadBase {
 public:
  KvFileQyDbObjectReadToSymbolTableRecord(QyDbDatabaseImp* databaseImp, QyDbSymbolTable* table)
      : KvFileQyDbObjectReadBase(databaseImp), m_table(table) {}
  bool place(QyDbObject* object, const QyDbHandle& handle) override;

 private:
  QyDbSymbolTable* m_table;
};

class KvFileQyDbObjectReadToNoAdd : public KvFileQyDbObjectReadBase {
 public:
  using KvFileQyDbObjectReadBase::KvFileQyDbObjectReadBase;
  bool place(QyDbObject*, const QyDbHandle&) override { return true; }
};

class KvFileQyDbObjectReadDefault : public KvFileQyDbObjectReadBase {
 public:
  using KvFileQyDbObjectReadBase::KvFileQyDbObjectReadBase;
  bool place(QyDbObject*, const QyDbHandle&) override { return true; }
};

// Statuses of the reader.
namespace KvFileReadStatus {
constexpr Qycore::ErrorStatus kNoTempName = static_cast<Qycore::ErrorStatus>(3250);
constexpr Qycore::ErrorStatus kTextStyleTable = static_cast<Qycore::ErrorStatus>(3252);
constexpr Qycore::ErrorStatus kLinetypeTable = static_cast<Qycore::ErrorStatus>(3253);
constexpr Qycore::ErrorStatus kLayerTable = static_cast<Qycore::ErrorStatus>(3254);
constexpr Qycore::ErrorStatus kBlockTable = static_cast<Qycore::ErrorStatus>(3255);
constexpr Qycore::ErrorStatus kNamedDictionary = static_cast<Qycore::ErrorStatus>(3258);
constexpr Qycore::ErrorStatus kCannotOpen = static_cast<Qycore::ErrorStatus>(3262);
constexpr Qycore::ErrorStatus kBadLevel = static_cast<Qycore::ErrorStatus>(3264);
constexpr Qycore::ErrorStatus kBadSecondLevel = static_cast<Qycore::ErrorStatus>(3265);
constexpr Qycore::ErrorStatus kNoHighestHandle = static_cast<Qycore::ErrorStatus>(3266);
constexpr Qycore::ErrorStatus kReservedMode = static_cast<Qycore::ErrorStatus>(3285);
constexpr Qycore::ErrorStatus kNoDocument = static_cast<Qycore::ErrorStatus>(3287);
constexpr Qycore::ErrorStatus kViewMark = static_cast<Qycore::ErrorStatus>(3288);
constexpr Qycore::ErrorStatus kNoHash = static_cast<Qycore::ErrorStatus>(365);
}  // namespace KvFileReadStatus

// The state of one read of an inner object stream.
class KvFileRead {
 public:
  using IdMap = std::map<int64_t, QyDbObjectId>;
  struct Pending {
    QyDbObjectId id;
    std::vector<int64_t> fileIds;
  };
  // The handles of the ids that an object of a class outside the library wrote, and the file
  // ids its fields read back (0 where it wrote a null id), which place the handles among them.
  struct PendingHandles {
    QyDbObjectId id;
    std::vector<uint64_t> handles;
    std::vector<int64_t> fileIds;
  };
  struct PendingChain {
    QyDbObjectId id;
    CString application;
    resbuf* chain = nullptr;
    std::vector<int64_t> fileIds;
  };

  KvFileRead(KvFileReadStream* stream, QyDbDatabase* database, KvFileContentOption* option);
  KvFileRead(const KvFileRead&) = delete;
  KvFileRead& operator=(const KvFileRead&) = delete;
  virtual ~KvFileRead();

  // Reads the whole inner stream (head to system variables) and runs the replacement passes.
  Qycore::ErrorStatus Read();

  // The id that a file id stands for now; null for 0 or an id not read.
  QyDbObjectId Map(const IdMap& map, int64_t fileId) const;
  QyDbObjectId MapObject(int64_t fileId) const { return Map(objects, fileId); }
  // The stored data length of a file id (`fallback` when the index has none).
  uint32_t IndexLength(int64_t fileId, uint32_t fallback) const;
  // Notes the references of an object read: for the linetype being read now they are replaced
  // as soon as it has been read.
  void NoteReferences(const QyDbObjectId& id, std::vector<int64_t> fileIds);
  // Replaces the ids an object's fields hold by `ids`, in order.
  static void ReplaceIds(const QyDbObjectId& id, const QyDbObjectIdArray& ids);
  // Runs the replacement of the references noted while one linetype record was read.
  void BeginImmediate();
  void EndImmediate();
  // Ends it without replacing (the record failed).
  void DropImmediate();

  IdMap layers;
  IdMap linetypes;
  IdMap textStyles;
  IdMap blockRecords;
  KvFileReadStream* stream;
  QyDbDatabase* database;
  std::vector<Pending> references;
  std::vector<Pending> innerFileLists;
  std::vector<PendingHandles> handleReferences;
  IdMap objects;
  QyDb::QyDbKvEntityFileVersion entityFileVersion = 1;
  bool skipSurplus = false;
  int formatLevel = 3;
  std::map<int64_t, uint32_t> index;
  std::vector<PendingChain> extendedData;
  std::vector<PendingChain> xrecordData;
  std::vector<int64_t> sysVarIds;
  resbuf* sysVarExData = nullptr;
  std::vector<int64_t> sysVarExDataIds;
  std::vector<QyDbObjectId> placeholders;
  KvFileContentOption* contentOption;
  uint32_t displayLength = 0;
  // The units read for an entity: the last of its chain and the display they were built in.
  struct DisplayUnits {
    SpaceData::stuGraphUnit* last = nullptr;
    void* display = nullptr;
  };
  std::map<int64_t, DisplayUnits> displayMap;
  // Gives the entity read under `fileId` the units the display part read for it, so that it is
  // shown by them without being drawn again.
  void ApplyDisplayData(int64_t fileId, QyDbEntity* entity);
  // After a failed read: takes the units the read built out of the option's display and drops
  // the block displays it filled, which would otherwise show part of a file that was refused.
  void DropDisplayData();
  // How deep records and dictionaries are nested in the one being read. Each level costs the
  // reader stack: a file that nests deeper than any drawing does is refused, not followed.
  int depth = 0;
  static constexpr int kMaxDepth = 100;

 private:
  Qycore::ErrorStatus ReadHead();
  Qycore::ErrorStatus ReadDisplayPart();
  Qycore::ErrorStatus ReadDisplayBlocks();
  Qycore::ErrorStatus ReadIndex();
  Qycore::ErrorStatus ReadSections();
  void ReplacePasses();

  bool m_immediate = false;
  bool m_displayBuilt = false;
  std::vector<std::pair<KvDispalyTable*, void*>> m_blockDisplays;
  std::vector<Pending> m_immediateReferences;
  bool m_hasExtents = false;
  double m_min[3] = {0, 0, 0};
  double m_max[3] = {0, 0, 0};
};

namespace KvFileOpt {
// Reads the container file at `path` into the database. On any failure the database is left
// empty (as a new database), never holding part of the file, and no temporary file stays.
// With an option the stored view and display units are built into its display (and the block
// displays of its document) and the entities read are shown by them; without one they are
// stepped over.
Qycore::ErrorStatus readFile(const char* path, QyDbDatabase* database, KvFileContentOption* option);
// The content hash of the file's first head record; 365 when 96 bytes cannot be read.
Qycore::ErrorStatus readRabinHash(const char* path, int32_t& hash);
}  // namespace KvFileOpt

/*
 * Reads a container file into a database. A plain file is read directly, while a compressed one is
 * first decoded into a temporary file that then takes the same road. KvFileRead goes through the
 * head, the display part, the index and the sections in stream order, with the section objects
 * reaching the stream and the reader through KvFileModule. Objects may refer to others that come
 * later, so the file ids met on the way are collected and replaced by real ids in ReplacePasses,
 * after the last section. A failed read drops the display data built so far and leaves the
 * database reinitialised.
 */
#include "server/fileio/KvFileRead.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>

#include "base/core/KvLzma.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvDisableUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvFileContentOption.h"
#include "kernel/view/KvViewData.h"
#include "server/fileio/KvFileCompressAhead.h"
#include "server/fileio/KvFileFiler.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileStream.h"
#include "platform/server/KvPlatformData.h"
#include "platform/server/KvTimeObject.h"

using Qycore::ErrorStatus;

namespace {

constexpr ErrorStatus kOk = Qycore::eOk;
// The largest inner stream a compressed file may decode to: the stream's positions are 32-bit,
// and the writer refuses to go past them, so every stream a save can make is read back. The
// decoded stream goes to a temporary file, never to memory; the decoder's own memory is bounded
// by its dictionary, which the LZMA decoder caps whatever the header asks.
constexpr uint64_t kMaxInnerStreamSize = UINT32_MAX;

// Closes the object when it leaves scope.
struct OpenedForWrite {
  // A failed open leaves object null, so users must test it; the destructor then has nothing to
  // close.
  explicit OpenedForWrite(const QyDbObjectId& id) {
    if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite) != kOk) object = nullptr;
  }
  OpenedForWrite(const OpenedForWrite&) = delete;
  OpenedForWrite& operator=(const OpenedForWrite&) = delete;
  ~OpenedForWrite() {
    if (object != nullptr) object->close();
  }
  QyDbObject* object = nullptr;
};

// The temporary file of a compressed file: a new name in the per-user temporary folder,
// created exclusively and readable by its owner only, removed when the holder ends.
class TempFile {
 public:
  TempFile() { m_ok = KvFileOpt::CreateTmpFile(m_stream, m_path); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    m_stream.close();
    if (!m_path.empty()) unlink(m_path.c_str());
  }
  bool ok() const { return m_ok; }
  KvFileWriteStream& stream() { return m_stream; }
  const std::string& path() const { return m_path; }

 private:
  KvFileWriteStream m_stream;
  std::string m_path;
  bool m_ok = false;
};

// Decodes the payload after the outer head of `path` into the temporary file: 0, or the LZMA
// result (30 the file cannot be opened, 31 the temporary file cannot be written, -1 the head
// cannot be read again).
int Unpack(const char* path, TempFile& temp) {
  FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return 30;
  uint8_t head[KvFileHeadRecord::kSize];
  KvFileHeadRecord record;
  if (std::fread(head, 1, sizeof head, in) != sizeof head || !record.Decode(head)) {
    std::fclose(in);
    return -1;
  }
  // The last two of these three bytes give the number of bytes to step over before the payload
  // begins. ReadHead steps over the same block in the inner stream.
  uint8_t preview[3];
  if (std::fread(preview, 1, 3, in) != 3 ||
      std::fseek(in, KvFileFormat::GetU16(preview + 1), SEEK_CUR) != 0) {
    std::fclose(in);
    return KvLzma::kInputEnded;
  }
  KvFileWriteStream& out = temp.stream();
  // Both callbacks work piece by piece, so neither the packed nor the decoded stream is held in
  // memory here. The input callback reports the end of the file as success with a size of 0 and
  // returns false only for a real read error.
  const int result = KvLzma::Decode(
      [in](void* buffer, size_t* size) {
        *size = std::fread(buffer, 1, *size, in);
        return std::ferror(in) == 0;
      },
      [&out](const void* data, size_t size) {
        return size <= UINT32_MAX && out.write(data, static_cast<uint32_t>(size)) == kOk;
      },
      kMaxInnerStreamSize);
  std::fclose(in);
  // Every byte must be on the disk before the stream is read back.
  if (out.close() != kOk && result == KvLzma::kOk) return KvLzma::kWriteError;
  return result;
}

// Reads the head alone, to choose the road before a stream or reader exists. ReadInner and Unpack
// open the path again and start from its first byte.
ErrorStatus ReadOuterHead(const char* path, KvFileHeadRecord& record) {
  FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return KvFileReadStatus::kCannotOpen;
  uint8_t head[KvFileHeadRecord::kSize];
  const bool ok = std::fread(head, 1, sizeof head, in) == sizeof head && record.Decode(head);
  std::fclose(in);
  return ok ? kOk : KvFileStatus::kShortRead;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Read strategies.

KvFileQyDbObjectReadBase::~KvFileQyDbObjectReadBase() = default;

// An object that already has an id is left where it is, as in the other strategies, so that it is
// not added a second time. The result is true in that case too: whether an object was placed shows
// in its objectId, not in the return value. The handle guard is built before the add and must live
// until the add is done.
bool KvFileQyDbObjectReadToDatabase::place(QyDbObject* object, const QyDbHandle& handle) {
  if (object->objectId().isValid() || m_database == nullptr) return true;
  CSetObjectFixHandle fixed(object, handle, m_databaseImp);
  m_database->addQyDbObject(object);
  return true;
}

bool KvFileQyDbObjectReadToBlockTableRecord::place(QyDbObject* object, const QyDbHandle& handle) {
  // An object that is not an entity cannot go into a block; it is passed over with true and stays
  // without an id.
  auto* entity = dynamic_cast<QyDbEntity*>(object);
  if (entity == nullptr || object->objectId().isValid()) return true;
  CSetObjectFixHandle fixed(object, handle, m_databaseImp);
  m_record->appendAcDbEntity(entity);
  return true;
}

bool KvFileQyDbObjectReadToDictionary::place(QyDbObject* object, const QyDbHandle& handle) {
  if (object->objectId().isValid()) return true;
  CSetObjectFixHandle fixed(object, handle, m_databaseImp);
  QyDbObjectId id;
  m_dictionary->setAt(m_key.GetString(), object, id);
  return true;
}

bool KvFileQyDbObjectReadToSymbolTableRecord::place(QyDbObject* object, const QyDbHandle& handle) {
  auto* record = dynamic_cast<QyDbSymbolTableRecord*>(object);
  if (record == nullptr || object->objectId().isValid()) return true;
  CSetObjectFixHandle fixed(object, handle, m_databaseImp);
  m_table->add(record);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The reader context.

KvFileRead::KvFileRead(KvFileReadStream* readStream, QyDbDatabase* db, KvFileContentOption* option)
    : stream(readStream), database(db), contentOption(option) {}

// Frees the chains that are still owned here. ReplacePasses sets a chain to null when it gives it
// to an entity, so what is left are the chains never handed over and those of the xrecords.
KvFileRead::~KvFileRead() {
  for (PendingChain& entry : extendedData) Kv::qyutRelRb(entry.chain);
  for (PendingChain& entry : xrecordData) Kv::qyutRelRb(entry.chain);
  Kv::qyutRelRb(sysVarExData);
}

// File id 0 and an id that no object was read for both give the null id. Lists built from this
// therefore keep their length, which the replacement by position in ReplaceIds relies on.
QyDbObjectId KvFileRead::Map(const IdMap& map, int64_t fileId) const {
  if (fileId == 0) return QyDbObjectId();
  const auto found = map.find(fileId);
  return found != map.end() ? found->second : QyDbObjectId();
}

uint32_t KvFileRead::IndexLength(int64_t fileId, uint32_t fallback) const {
  const auto found = index.find(fileId);
  return found != index.end() ? found->second : fallback;
}

// Between BeginImmediate and EndImmediate the references go to a list of their own, which can be
// resolved or dropped without touching those that wait for ReplacePasses.
void KvFileRead::NoteReferences(const QyDbObjectId& id, std::vector<int64_t> fileIds) {
  if (m_immediate)
    m_immediateReferences.push_back({id, std::move(fileIds)});
  else
    references.push_back({id, std::move(fileIds)});
}

void KvFileRead::BeginImmediate() {
  m_immediate = true;
  m_immediateReferences.clear();
}

void KvFileRead::DropImmediate() {
  m_immediate = false;
  m_immediateReferences.clear();
}

// Resolves against the objects read so far; a reference to one that comes later becomes null here.
// The flag is cleared and the list swapped out first, so a reference noted during the loop joins
// the late list and cannot change the vector being walked.
void KvFileRead::EndImmediate() {
  m_immediate = false;
  std::vector<Pending> pending;
  pending.swap(m_immediateReferences);
  for (const Pending& entry : pending) {
    QyDbObjectIdArray ids;
    for (int64_t fileId : entry.fileIds) ids.append(MapObject(fileId));
    ReplaceIds(entry.id, ids);
  }
}

// Exchanges ids without knowing the class: the object files its fields into a memory filer, the
// ids in there are replaced one after the other, and the object reads the fields back. The ids
// must therefore come in the order in which dwgOut writes them, with null ids in their places.
// When replaceId refuses, the object is not read back and keeps its fields.
void KvFileRead::ReplaceIds(const QyDbObjectId& id, const QyDbObjectIdArray& ids) {
  KvIdListDirectWriteObject direct(id);
  QyDbObject* object = direct.GetObjectW();
  if (object == nullptr) return;
  KvFileRelpaceIdFilter filer(QyDb::kCurrentEntityVersion);
  object->dwgOut(&filer);
  if (filer.replaceId(ids)) {
    // The filer stands at its end after the writing; without going back to the start dwgIn would
    // find nothing to read.
    filer.seek(0, 0);
    object->dwgIn(&filer);
  }
  direct.Close();
}

ErrorStatus KvFileRead::ReadHead() {
  uint8_t head[KvFileHeadRecord::kSize];
  KvFileHeadRecord record;
  if (KvFileIo::Read(head, sizeof head) != kOk || !record.Decode(head))
    return KvFileStatus::kShortRead;
  // The flags are given to the stream before the display part and the index are read, since both
  // ask it for the width of the ids.
  stream->setFlags(record.flags);
  entityFileVersion = record.entityFileVersion;
  skipSurplus = entityFileVersion > 1;
  // The section objects have no access to the head, so the version is also left in the module
  // context.
  KvFileModule::Current().entityFileVersion = entityFileVersion;
  m_hasExtents = record.hasExtents;
  std::memcpy(m_min, record.minPoint, sizeof m_min);
  std::memcpy(m_max, record.maxPoint, sizeof m_max);
  if (record.level < 1 || record.level > 3) return KvFileReadStatus::kBadLevel;
  if (record.secondLevel != 1) return KvFileReadStatus::kBadSecondLevel;
  if (record.highestHandle == 0) return KvFileReadStatus::kNoHighestHandle;
  formatLevel = record.level;
  uint8_t preview[3];
  if (KvFileIo::Read(preview, 3) != kOk) return KvFileStatus::kShortRead;
  if (!KvFileIo::Seek(KvFileFormat::GetU16(preview + 1))) return KvFileStatus::kShortRead;
  // The 64-bit handle is passed as two halves: 0x100000002 gives low 2 and high 1. This is done
  // before the sections add the first object.
  uint32_t low = static_cast<uint32_t>(record.highestHandle);
  uint32_t high = static_cast<uint32_t>(record.highestHandle >> 32);
  database->imp()->SetCurrentMaxHandle(low, high);
  return kOk;
}

// Fills the map from file id to record length that IndexLength answers from. The index is stored
// at the end of the stream, in front of the end block, so the stream is moved there and then put
// back to where the sections begin. When a file id occurs twice the later entry wins.
ErrorStatus KvFileRead::ReadIndex() {
  const uint32_t position = stream->tell();
  const uint32_t length = stream->length();
  if (length < position + KvFileFormat::kEndSize) return KvFileStatus::kShortRead;
  uint8_t end[KvFileFormat::kEndSize];
  KvFileEndBlock block;
  if (!stream->seek(-static_cast<int64_t>(KvFileFormat::kEndSize), 2) ||
      KvFileIo::Read(end, sizeof end) != kOk || !block.Decode(end)) {
    stream->seek(position, 0);
    return KvFileStatus::kShortRead;
  }
  const bool wide = stream->wideIds();
  const uint64_t entrySize = wide ? KvFileIndexEntry::kWideSize : KvFileIndexEntry::kNarrowSize;
  // Computed in 64 bits, so that a huge entry count cannot wrap to a small size and pass the
  // comparison below. The subtraction there cannot go below zero, because the length was checked
  // against the position and the end block above.
  const uint64_t indexBytes = entrySize * block.entryCount;
  // The index lies between what has been read and the end block.
  if (indexBytes > length - position - KvFileFormat::kEndSize) {
    stream->seek(position, 0);
    return KvFileStatus::kShortRead;
  }
  ErrorStatus status = kOk;
  if (!stream->seek(-static_cast<int64_t>(KvFileFormat::kEndSize + indexBytes), 2))
    status = KvFileStatus::kShortRead;
  uint8_t entry[KvFileIndexEntry::kWideSize];
  for (uint32_t i = 0; i < block.entryCount && status == kOk; ++i) {
    if (KvFileIo::Read(entry, static_cast<uint32_t>(entrySize)) != kOk) {
      status = KvFileStatus::kShortRead;
      break;
    }
    KvFileIndexEntry decoded;
    decoded.Decode(entry, wide);
    index[decoded.fileId] = decoded.length;
  }
  // The sections are read from the current position, so failing to return to it is as bad as an
  // unreadable index, even if every entry was read.
  if (!stream->seek(position, 0)) status = KvFileStatus::kShortRead;
  return status;
}

ErrorStatus KvFileRead::ReadDisplayPart() {
  uint8_t block[KvFileFormat::kDisplayBlockSize];
  if (KvFileIo::Read(block, sizeof block) != kOk) return KvFileStatus::kShortRead;
  // The block carries two independent marks: byte 24 says that a main view follows, byte 8 that
  // entity display data follow. Either can be there without the other.
  if (block[24] == 1) {
    // The main view: into the content option's view, or, without one, into the view of the
    // database's document, or else into a scratch view that is dropped (the record has no
    // length of its own and must be read to be stepped over).
    KvViewData* view = contentOption != nullptr ? contentOption->GetViewData() : nullptr;
    if (contentOption == nullptr) {
      QyDbObjectId space;
      KvDocBase* document = Kv::GetDatabaseDocument(database, space);
      void* display = document != nullptr ? document->DisplayHandle() : nullptr;
      if (display != nullptr) view = KvDisplay::ViewData(display);
    }
    std::unique_ptr<KvViewData> scratch;
    if (view == nullptr) {
      scratch = std::make_unique<KvViewData>(nullptr, false, 1.0, 1.0, nullptr, nullptr);
      view = scratch.get();
    }
    KvFileFiler filer(nullptr, 1);
    KvArxFileFiler kernelFiler(&filer, contentOption);
    if (!view->dwgInFields(&kernelFiler) || filer.filerStatus() != kOk)
      return KvFileStatus::kShortRead;
  }
  if (block[8] == 0) return kOk;
  // Checked before both uses of the length, the step over the data and the comparison after
  // reading them.
  if (!KvFileIo::CountFits(displayLength, 1)) return KvFileStatus::kShortRead;
  // Without an option the entity display data are stepped over by the length the end block
  // gives.
  if (contentOption == nullptr)
    return KvFileIo::Seek(displayLength) ? kOk : KvFileStatus::kShortRead;
  const uint32_t start = stream->tell();
  // Set before the first block is read, so that DropDisplayData also clears what a read that fails
  // half way has built.
  m_displayBuilt = true;
  const ErrorStatus status = ReadDisplayBlocks();
  if (status != kOk) return status;
  // The tables follow the blocks: blocks that end elsewhere than where the end block says do
  // not belong to this stream.
  return stream->tell() - start == displayLength ? kOk : KvFileStatus::kBadLength;
}

// Needs a content option, which ReadDisplayPart makes sure of. Each block is either the current
// space, whose units go to the caller's display, or a block definition, which brings its own view
// and gets its own display. The units are kept in displayMap by file id, since the entities
// themselves are read later.
ErrorStatus KvFileRead::ReadDisplayBlocks() {
  // A block holds at least its two marks, its handle and its entity count; an entity at least
  // its id, the block version and the unit count.
  constexpr uint64_t kMinBlockBytes = 1 + 8 + 1 + 4;
  // 12 bytes with narrow ids and 16 with wide ones. With 120 bytes left a narrow stream can thus
  // hold at most 10 entities, and a larger count is refused before the loop starts.
  const uint64_t minEntityBytes = (stream->wideIds() ? 8 : 4) + 4 + 4;
  uint32_t blocks = 0;
  if (KvFileIo::ReadU32(&blocks) != kOk) blocks = 0;
  if (!KvFileIo::CountFits(blocks, kMinBlockBytes)) return KvFileStatus::kBadLength;
  KvDocBase* document = contentOption->GetDoc();
  if (document == nullptr) {
    QyDbObjectId space;
    document = Kv::GetDatabaseDocument(database, space);
  }
  for (uint32_t b = 0; b < blocks; ++b) {
    // Tested inside the loop, so a file without blocks can be read into a database that has no
    // document.
    if (document == nullptr) return KvFileReadStatus::kNoDocument;
    uint8_t currentSpace = 0, viewMark = 0;
    uint64_t handle = 0;
    if (KvFileIo::ReadU8(&currentSpace) != kOk) currentSpace = 0;
    if (KvFileIo::ReadU64(&handle) != kOk) handle = 0;
    if (KvFileIo::ReadU8(&viewMark) != kOk) viewMark = 0;
    // Exactly one of the two marks must be 1: the current space has no view here, and any other
    // block has one. The pairs 1, 1 and 0, 0 are refused, and 0, 0 is also what a stream that ends
    // here gives.
    if ((currentSpace == 1) == (viewMark == 1)) return KvFileReadStatus::kViewMark;
    KvFileFiler filer(nullptr, 1);
    // The layout's units go through the caller's option, which keeps what they need loaded
    // later; a kernel option of another kind is stood in for over the same display.
    KvFileArxContentOption* option = dynamic_cast<KvFileArxContentOption*>(contentOption);
    std::unique_ptr<KvFileArxContentOption> blockOption;
    if (option == nullptr) {
      blockOption = std::make_unique<KvFileArxContentOption>(contentOption->getDisplayHandle());
      option = blockOption.get();
    }
    if (currentSpace != 1) {
      KvDispalyTable* table = document->DispalyTable();
      if (table == nullptr) return KvFileReadStatus::kNoDocument;
      // What a display of the block held before stands for the block no more.
      const bool known = table->GetBlockRecordDisplayHandle(handle) != nullptr;
      void* display = table->CreateBlockRecordDisplayHandle(handle);
      // A file may name a block twice; its display is dropped once.
      if (display != nullptr && std::find(m_blockDisplays.begin(), m_blockDisplays.end(),
                                          std::make_pair(table, display)) == m_blockDisplays.end())
        m_blockDisplays.emplace_back(table, display);
      // Only a display that existed before the call needs emptying; one that was just created has
      // no earlier contents.
      if (known && display != nullptr) KvDisplay::ReSetSpaceData(display);
      KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
      if (view == nullptr) return KvFileReadStatus::kNoDocument;
      KvArxFileFiler kernelFiler(&filer, nullptr);
      if (!view->dwgInFields(&kernelFiler) || filer.filerStatus() != kOk)
        return KvFileStatus::kShortRead;
      // The option lives only for this round of the loop. That is why displayMap stores the
      // display handle and not the option.
      blockOption = std::make_unique<KvFileArxContentOption>(display);
      option = blockOption.get();
    }
    uint32_t entities = 0;
    if (KvFileIo::ReadU32(&entities) != kOk) entities = 0;
    if (!KvFileIo::CountFits(entities, minEntityBytes)) return KvFileStatus::kBadLength;
    for (uint32_t e = 0; e < entities; ++e) {
      int64_t fileId = 0;
      if (KvFileIo::ReadFileId(&fileId) != kOk) return KvFileStatus::kShortRead;
      KvFileEntityDisplayData data(option);
      ErrorStatus status = data.dwgInFields(&filer);
      if (status == kOk) status = filer.filerStatus();
      if (status != kOk) return status;
      // Units without a file id could never be matched to an object record, so they get no entry.
      if (data.Units() != nullptr && fileId != 0)
        displayMap[fileId] = DisplayUnits{data.Units(), option->getDisplayHandle()};
    }
  }
  return kOk;
}

// Hands an entity the units that were read for its file id. The entity must have been placed
// before this call, because the units take the number derived from its object id. An entity
// without an entry is left alone.
void KvFileRead::ApplyDisplayData(int64_t fileId, QyDbEntity* entity) {
  const auto found = displayMap.find(fileId);
  if (found == displayMap.end() || entity == nullptr) return;
  const DisplayUnits units = found->second;
  // A file that names one entity twice gives its units to the first only.
  displayMap.erase(found);
  if (!entity->objectId().isValid()) return;
  // The units were built before the entity existed: they take its id, as a drawing of it
  // gives them.
  SpaceData::stuGraphUnit* first = SpaceData::getStart(units.last);
  const int64_t unitId = KvEntityDisplayDataControl::UnitId(entity->objectId());
  for (SpaceData::stuGraphUnit* unit = first; unit != nullptr; unit = unit->next) unit->id = unitId;
  // Only the entities of the layout shown keep their units; those of a block definition are
  // found in the block's display by that id.
  KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity);
  // The option cannot be null here: displayMap is filled only by ReadDisplayBlocks, which runs
  // only with an option.
  if (control != nullptr && units.display == contentOption->getDisplayHandle())
    control->TakeDisplayData(first, units.display);
}

// Undoes ReadDisplayBlocks after a failed read. The map is cleared before the displays are, since
// it points to units that live in them. The flag makes a second call do nothing, and it also
// guarantees that there is an option.
void KvFileRead::DropDisplayData() {
  if (!m_displayBuilt) return;
  m_displayBuilt = false;
  displayMap.clear();
  if (void* display = contentOption->getDisplayHandle()) KvDisplay::ReSetSpaceData(display);
  // A block display is made again from its block when a reference needs it.
  for (const auto& [table, display] : m_blockDisplays) table->RemoveRcord(display);
  m_blockDisplays.clear();
}

// Reads the sections in the order in which they follow each other in the stream: four tables, the
// named objects dictionary, the block contents and the system variables. Nothing here seeks, so
// each section must end exactly where the next begins and the rows cannot be reordered.
ErrorStatus KvFileRead::ReadSections() {
  QyDbSymbolTable* table = nullptr;
  struct TableRow {
    Qycore::ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode);
    ErrorStatus missing;
    int kind;
  };
  const TableRow rows[] = {
      {&QyDbDatabase::getTextStyleTable, KvFileReadStatus::kTextStyleTable, 0},
      {&QyDbDatabase::getLinetypeTable, KvFileReadStatus::kLinetypeTable, 1},
      {&QyDbDatabase::getLayerTable, KvFileReadStatus::kLayerTable, 2},
      {&QyDbDatabase::getBlockTable, KvFileReadStatus::kBlockTable, 3},
  };
  for (const TableRow& row : rows) {
    table = nullptr;
    if ((database->*row.get)(table, QyDb::kForWrite) != kOk || table == nullptr) return row.missing;
    ErrorStatus status = kOk;
    switch (row.kind) {
      case 0:
        status = KvFileTextStyleTable(table, QyDbTextStyleTableRecord::desc()).Read();
        break;
      case 1:
        status = KvFileLinetypeTable(table, QyDbLinetypeTableRecord::desc()).Read();
        break;
      case 2:
        status = KvFileLayerTable(table, QyDbLayerTableRecord::desc()).Read();
        break;
      default:
        status = KvFileBlockTable(table, QyDbBlockTableRecord::desc()).Read();
        break;
    }
    // Closed before the status is looked at, so that a table that failed to read does not stay
    // open for writing.
    table->close();
    if (status != kOk) return status;
  }
  QyDbDictionary* dictionary = nullptr;
  if (database->getNamedObjectsDictionary(dictionary, QyDb::kForWrite) != kOk ||
      dictionary == nullptr)
    return KvFileReadStatus::kNamedDictionary;
  ErrorStatus status = KvFileDictionary(dictionary).Read();
  dictionary->close();
  if (status != kOk) return status;
  status = KvFileBlockTableRecord().Read();
  if (status != kOk) return status;
  return KvFileSystemVariable().Read();
}

// Turns the collected file ids into object ids. It runs after the last section, when every object
// that could be read is in the map; an id without an object becomes null.
void KvFileRead::ReplacePasses() {
  for (const Pending& entry : innerFileLists) {
    std::list<QyDbObjectId> ids;
    for (int64_t fileId : entry.fileIds) ids.push_back(MapObject(fileId));
    KvIdListDirectWriteObject direct(entry.id);
    if (auto* entity = dynamic_cast<QyDbEntity*>(direct.GetObjectW()))
      entity->SetInnerFileListId(&ids);
    direct.Close();
  }
  for (const Pending& entry : references) {
    QyDbObjectIdArray ids;
    for (int64_t fileId : entry.fileIds) ids.append(MapObject(fileId));
    ReplaceIds(entry.id, ids);
  }
  for (const PendingHandles& entry : handleReferences) {
    auto idOf = [this](uint64_t handle) {
      QyDbObjectId id;
      if (handle != 0)
        database->getAcDbObjectId(
            id, false,
            QyDbHandle(static_cast<uint32_t>(handle), static_cast<uint32_t>(handle >> 32)), 0);
      return id;
    };
    // The handles stand for the ids that were not null, in writing order: the null ones keep
    // their places, or the replacement would find fewer ids than the fields hold.
    size_t nonNull = 0;
    for (int64_t fileId : entry.fileIds) nonNull += fileId != 0 ? 1 : 0;
    QyDbObjectIdArray ids;
    // With file ids 5, 0, 9 and handles A, B the list becomes A, null, B. If the numbers do not
    // agree, the places cannot be told and the handles are taken as they stand.
    if (nonNull == entry.handles.size()) {
      size_t next = 0;
      for (int64_t fileId : entry.fileIds)
        ids.append(fileId != 0 ? idOf(entry.handles[next++]) : QyDbObjectId());
    } else {
      for (uint64_t handle : entry.handles) ids.append(idOf(handle));
    }
    ReplaceIds(entry.id, ids);
  }
  auto mapped = [this](const std::vector<int64_t>& fileIds) {
    std::vector<QyDbObjectId> ids;
    for (int64_t fileId : fileIds) ids.push_back(MapObject(fileId));
    return ids;
  };
  for (PendingChain& entry : xrecordData) {
    // A chain whose reference items do not match the number of ids is skipped, and the record
    // keeps what it has. The chain remains with the reader, which frees it in its destructor.
    if (!KvFileResbufObject::ApplyReferences(entry.chain, mapped(entry.fileIds))) continue;
    KvIdListDirectWriteObject direct(entry.id);
    if (auto* xrecord = dynamic_cast<QyDbXrecord*>(direct.GetObjectW()))
      xrecord->setFromRbChain(entry.chain);
    direct.Close();
  }
  // The chains of one entity lie next to each other, one per application, and are set together in
  // a single map. For the owners A, A, B the first round covers entries 0 and 1 and the second
  // entry 2. If one chain of a group does not match its ids, the whole group is left out.
  for (size_t first = 0; first < extendedData.size();) {
    size_t last = first;
    while (last < extendedData.size() && extendedData[last].id == extendedData[first].id) ++last;
    bool complete = true;
    for (size_t i = first; i < last; ++i)
      complete = complete && KvFileResbufObject::ApplyReferences(extendedData[i].chain,
                                                                 mapped(extendedData[i].fileIds));
    if (complete) {
      KvIdListDirectWriteObject direct(extendedData[first].id);
      if (auto* entity = dynamic_cast<QyDbEntity*>(direct.GetObjectW())) {
        KvEntityXDataMap map;
        for (size_t i = first; i < last; ++i) {
          map[extendedData[i].application] = extendedData[i].chain;
          // The map takes over the chain; without the null the destructor would free it a second
          // time.
          extendedData[i].chain = nullptr;
        }
        entity->SetInnerExData(&map);
      }
      direct.Close();
    }
    first = last;
  }
  // The same exchange as in ReplaceIds, but for the fields of the system variables, which belong
  // to the database and not to an object. The ids must stand in the order in which
  // KvFileSysVarOutFields writes them.
  if (!sysVarIds.empty()) {
    QyDbObjectIdArray ids;
    for (int64_t fileId : sysVarIds) ids.append(MapObject(fileId));
    KvFileRelpaceIdFilter filer(QyDb::kCurrentEntityVersion);
    KvFileSysVarOutFields(database, &filer);
    if (filer.replaceId(ids)) {
      filer.seek(0, 0);
      KvFileSysVarInFields(database, &filer);
    }
  }
  if (sysVarExData != nullptr &&
      KvFileResbufObject::ApplyReferences(sysVarExData, mapped(sysVarExDataIds)))
    database->imp()->SysVar().SetInnerExData(sysVarExData);
  // Erased last, so that the passes above can still open and refer to these objects.
  for (const QyDbObjectId& id : placeholders) {
    OpenedForWrite opened(id);
    if (opened.object != nullptr) opened.object->erase(true);
  }
}

ErrorStatus KvFileRead::Read() {
  // Must come first: every KvFileIo call below works on the stream set here.
  KvFileModule::SetForRead(stream, this, database, database->imp(), 1);
  ErrorStatus status = ReadHead();
  if (status != kOk) return status;
  {
    // The display part comes early in the stream, but its length is stored in the end block, so
    // that block is read ahead and the position restored. A failure is not reported here, because
    // ReadIndex reads the same block again and does report it.
    const uint32_t position = stream->tell();
    uint8_t end[KvFileFormat::kEndSize];
    KvFileEndBlock block;
    if (stream->length() >= KvFileFormat::kEndSize &&
        stream->seek(-static_cast<int64_t>(KvFileFormat::kEndSize), 2) &&
        KvFileIo::Read(end, sizeof end) == kOk && block.Decode(end))
      displayLength = block.displayLength;
    stream->seek(position, 0);
  }
  status = ReadDisplayPart();
  if (status != kOk) return status;
  // Comes after the display part, whose end is the lower bound for the place of the index, and
  // before the sections, which look up record lengths in it.
  if (ReadIndex() != kOk) return KvFileStatus::kShortRead;

  // These guards must last through both ReadSections and ReplacePasses, since the passes write to
  // the objects again; they end when the function returns.
  CNoAutoUpdateGraphicsManager noGraphics(database);
  KvDisableUndo noUndo(database);
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewClose;
  CDisableAssertWrite noAssertWrite;
  CDisableCloseOption noCloseOption;
  CDisableAssertRead noAssertRead;
  CDisableSetDefValForAddObject noDefaults;
  status = ReadSections();
  if (status != kOk) return status;
  ReplacePasses();
  return kOk;
}

// ---------------------------------------------------------------------------------------------
// Whole files.

namespace {

ErrorStatus ReadInner(const char* path, QyDbDatabase* database, KvFileContentOption* option) {
  KvFileReadStream stream;
  if (!stream.open(path)) return KvFileReadStatus::kCannotOpen;
  ErrorStatus status = kOk;
  {
    // The inner scope ends the reader while the stream it points to is still open. Only then is
    // the module context cleared, so that no later call finds a stream or reader that is gone.
    KvFileRead reader(&stream, database, option);
    KvPlatformData::Timer()->ReSetTimer();
    status = reader.Read();
    if (status != kOk) reader.DropDisplayData();
    KvPlatformData::Timer()->OutLasetTimer("Kv readKvFile60");
  }
  KvFileModule::SetForRead(nullptr, nullptr, nullptr, nullptr, 1);
  stream.close();
  return status;
}

ErrorStatus ReadAny(const char* path, QyDbDatabase* database, KvFileContentOption* option) {
  KvFileHeadRecord head;
  ErrorStatus status = ReadOuterHead(path, head);
  if (status != kOk) return status;
  // A plain file is itself the inner stream. In a compressed file the head read here belongs to
  // the container, and the decoded stream starts with a head of its own that ReadHead reads.
  if (head.mode() == KvFileFormat::kModePlain) return ReadInner(path, database, option);
  if (head.mode() != KvFileFormat::kModeCompressed) return KvFileReadStatus::kReservedMode;
  if ((head.flags & KvFileFormat::kFlagProtected) != 0) return KvFileStatus::kNoValidId;
  // Declared here so that the decoded file lasts until ReadInner has returned.
  TempFile temp;
  if (!temp.ok()) return KvFileReadStatus::kNoTempName;
  const int result = Unpack(path, temp);
  if (result == -1) return KvFileStatus::kShortRead;
  // Decoder results from 1 to 49 become 3202 to 3250, for example 30 becomes 3231; a result
  // outside that range gives the plain 3201.
  if (result != 0)
    return static_cast<ErrorStatus>(result >= 1 && result <= 49 ? 3201 + result : 3201);
  return ReadInner(temp.path().c_str(), database, option);
}

}  // namespace

// A null path is treated as an empty one and fails like a file that cannot be opened. The database
// is emptied on such an early failure too, so callers must not expect its earlier contents to
// survive a failed read.
ErrorStatus KvFileOpt::readFile(const char* path, QyDbDatabase* database,
                                KvFileContentOption* option) {
  if (database == nullptr) return Qycore::eInvalidInput;
  // A file still being compressed is read once it is whole.
  KvFileCompressAhead::WaitFor(path != nullptr ? path : "");
  const ErrorStatus status = ReadAny(path != nullptr ? path : "", database, option);
  // A read that failed part way must not leave part of the file behind as if it were the
  // drawing: the database becomes a new, empty one.
  if (status != kOk) database->imp()->ReInit();
  return status;
}

// Reads only the head, so a compressed file need not be decoded: saveAs puts the same content hash
// into the outer head. Whatever goes wrong, the hash is 0 and the status kNoHash. A stored hash
// can be 0 as well, so callers must go by the status.
ErrorStatus KvFileOpt::readRabinHash(const char* path, int32_t& hash) {
  hash = 0;
  FILE* in = std::fopen(path != nullptr ? path : "", "rb");
  if (in == nullptr) return KvFileReadStatus::kNoHash;
  uint8_t head[KvFileFormat::kHeadSize];
  const bool ok = std::fread(head, 1, sizeof head, in) == sizeof head;
  std::fclose(in);
  if (!ok) return KvFileReadStatus::kNoHash;
  hash = static_cast<int32_t>(KvFileFormat::GetU32(head + 84));
  return kOk;
}

/*
 * Writes a database into an inner stream and packs a finished inner file into a compressed outer
 * one. A save runs in a fixed order: head, display part, four symbol tables, named objects
 * dictionary, block table records, system variables, then the index and the end block. The section
 * writers are given no stream; they find it in the module-wide state that the save sets at its
 * start and sets again after nested writes. While the content is written, index entries gather in
 * a list that goes out just before the end block. The first failing section ends the save with its
 * status.
 */
#include "server/fileio/KvFileWrite.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "base/core/KvLzma.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/WinPath.h"
#include "server/fileio/KvFileFiler.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileObject.h"
#include "server/fileio/KvFileStream.h"

using Qycore::ErrorStatus;

// ---- KvFileHead

KvFileHead::~KvFileHead() = default;

// Fills a head record and encodes it; bytes must have room for KvFileHeadRecord::kSize. The mode
// is stored twice, as the last part of the version text (version 3.1 with mode 0 gives 3.1.0) and
// as flag bits.
void KvFileHead::Encode(uint8_t* bytes, uint8_t streamFlags, uint64_t highestHandle,
                        const QyDbExtents* extents) const {
  KvFileHeadRecord record;
  record.version = version + "." + std::to_string(mode);
  record.level = static_cast<uint8_t>(level);
  record.secondLevel = static_cast<uint8_t>(secondLevel);
  record.entityFileVersion = 1;
  record.highestHandle = highestHandle;
  // Modes other than the two tested below leave both bits clear.
  uint8_t modeBits = 0;
  if (mode == KvFileFormat::kModeCompressed) modeBits = 0x01;
  if (mode == KvFileFormat::kModeReserved) modeBits = 0x02;
  // The stream's flags are masked so that a stray bit cannot change the mode or protection bits.
  record.flags = static_cast<uint8_t>(
      modeBits | (protection ? KvFileFormat::kFlagProtected : 0) |
      (streamFlags & (KvFileFormat::kFlagWideIds | KvFileFormat::kFlagSingleReals |
                      KvFileFormat::kFlagFlatPoints)));
  record.contentHash = contentHash;
  record.hasExtents = extents != nullptr;
  // Without extents the record keeps its default points, and hasExtents tells a reader not to use
  // them.
  if (extents != nullptr) {
    const QyGePoint3d low = extents->minPoint(), high = extents->maxPoint();
    const double lows[3] = {low.x, low.y, low.z}, highs[3] = {high.x, high.y, high.z};
    for (int i = 0; i < 3; ++i) {
      record.minPoint[i] = lows[i];
      record.maxPoint[i] = highs[i];
    }
  }
  record.Encode(bytes);
}

ErrorStatus KvFileHead::Write(KvStream* stream, uint64_t highestHandle,
                              const QyDbExtents* extents) const {
  uint8_t bytes[KvFileHeadRecord::kSize];
  // The flags come from the stream itself, so the head always names the id width that the bytes
  // behind it really use.
  Encode(bytes, stream->flagBits(), highestHandle, extents);
  return stream->write(bytes, sizeof bytes);
}

// ---- KvFileWrite

KvFileWrite::KvFileWrite(KvFileWriteStream* stream, QyDbDatabase* database)
    : m_stream(stream), m_database(database) {}

KvFileWrite::~KvFileWrite() {
  // The state would otherwise name a stream and a context that are gone: a filer made after
  // the save would write through freed memory.
  if (KvFileModule::Current().writer == this)
    KvFileModule::SetForWrite(nullptr, nullptr, nullptr, nullptr, 1);
}

void KvFileWrite::AddIndexEntry(int64_t fileId, uint32_t length) {
  // Id 0 gets no entry, so it is not part of the end block's count either. Repeated ids are all
  // kept; on reading, KvFileIndex::Locate lets the last one win.
  if (fileId == 0) return;
  KvFileIndexEntry entry;
  entry.fileId = fileId;
  entry.length = length;
  m_index.push_back(entry);
}

Qycore::ErrorStatus KvFileWrite::Write(int32_t contentHash, const QyDbExtents* extents,
                                       bool displayData, KvFileArxContentOption* contentOption) {
  // Objects are read while other holders may have them open, and none of them is closed for
  // good by this walk.
  CDisableAssertRead noReadAssert;
  CDisableAssertWrite noWriteAssert;
  CDisableCloseOption noCloseOption;
  // Has to precede the content, whose writers reach the stream through the module state.
  MakeCurrent();
  // The display length and the index belong to one save; left over from an earlier call, they
  // would end up in this file's end block.
  m_displayLength = 0;
  m_index.clear();
  ErrorStatus status = WriteHead(contentHash, extents);
  if (status == Qycore::eOk) status = WriteContent(displayData, contentOption);
  if (status == Qycore::eOk) status = WriteEnd();
  // A write that failed on the way shows in the stream even when a section did not look.
  if (status == Qycore::eOk) status = m_stream->status();
  // Success means only that the stream accepted the bytes. Some may still wait in its buffer, so
  // the caller must also check the result of closing the stream.
  return status;
}

namespace {

// Routes the index entries of the object records into the writer context while it lives.
class IndexSinkScope {
 public:
  explicit IndexSinkScope(std::vector<KvFileIndexEntry>* entries) {
    KvFileIo::SetIndexSink(entries);
  }
  // Runs on every way out of the scope, so the sink never points to a list that is gone. It sets
  // null, not the previous sink, so two scopes must not be nested.
  ~IndexSinkScope() { KvFileIo::SetIndexSink(nullptr); }
  IndexSinkScope(const IndexSinkScope&) = delete;
  IndexSinkScope& operator=(const IndexSinkScope&) = delete;
};

}  // namespace

ErrorStatus KvFileWrite::WriteContent(bool displayData, KvFileArxContentOption* contentOption) {
  IndexSinkScope sink(&m_index);
  ErrorStatus status = WriteDisplayPart(displayData, contentOption);
  if (status != Qycore::eOk) return status;

  // One row per symbol table: how to open it, the status returned when it cannot be opened, which
  // tells the caller which table failed, and the writer to use.
  struct TableRow {
    ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode);
    ErrorStatus missing;
    int kind;
  };
  const TableRow rows[] = {
      {&QyDbDatabase::getTextStyleTable, static_cast<ErrorStatus>(3252), 0},
      {&QyDbDatabase::getLinetypeTable, static_cast<ErrorStatus>(3253), 1},
      {&QyDbDatabase::getLayerTable, static_cast<ErrorStatus>(3254), 2},
      {&QyDbDatabase::getBlockTable, static_cast<ErrorStatus>(3255), 3},
  };
  for (const TableRow& row : rows) {
    QyDbSymbolTable* table = nullptr;
    // A null database ends here on the first row with 3252, so the code after the loop can use
    // m_database without testing it.
    if (m_database == nullptr || (m_database->*row.get)(table, QyDb::kForRead) != Qycore::eOk ||
        table == nullptr)
      return row.missing;
    switch (row.kind) {
      case 0:
        status = KvFileTextStyleTable(table, QyDbTextStyleTableRecord::desc()).Write();
        break;
      case 1:
        status = KvFileLinetypeTable(table, QyDbLinetypeTableRecord::desc()).Write();
        break;
      case 2:
        status = KvFileLayerTable(table, QyDbLayerTableRecord::desc()).Write();
        break;
      default:
        status = KvFileBlockTable(table, QyDbBlockTableRecord::desc()).Write();
        break;
    }
    // Closed before the status is looked at, so a failed write does not leave the table open in
    // the database.
    table->close();
    if (status != Qycore::eOk) return status;
  }

  QyDbDictionary* dictionary = nullptr;
  if (m_database->getNamedObjectsDictionary(dictionary, QyDb::kForRead) != Qycore::eOk ||
      dictionary == nullptr)
    return static_cast<ErrorStatus>(3258);
  status = KvFileDictionary(dictionary).Write();
  // As with the tables, the close comes before the early return.
  dictionary->close();
  if (status != Qycore::eOk) return status;
  // Nested writes may have made another context current.
  MakeCurrent();
  status = KvFileBlockTableRecord().Write();
  if (status != Qycore::eOk) return status;
  MakeCurrent();
  return KvFileSystemVariable().Write();
}

ErrorStatus KvFileWrite::WriteDisplayPart(bool displayData, KvFileArxContentOption* contentOption) {
  // The display that is written: the option's, or the one the database's document shows.
  QyDbObjectId currentSpace = m_database != nullptr ? m_database->modelSpace() : QyDbObjectId();
  KvDocBase* document = Kv::GetDatabaseDocument(m_database, currentSpace);
  // A given option decides alone: if its handle is null, no view is written, even when the
  // document has a display.
  void* display = contentOption != nullptr ? contentOption->getDisplayHandle()
                  : document != nullptr    ? document->DisplayHandle()
                                           : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  // Bytes that are not set below stay 0. The block holds the tag in bytes 0 to 7, the display data
  // flag in byte 8, the id of the current space in bytes 16 to 23 and the view flag in byte 24.
  uint8_t block[KvFileFormat::kDisplayBlockSize] = {0};
  // Eight bytes are the seven letters and the closing zero.
  std::memcpy(block, "DipData", 8);
  block[8] = displayData ? 1 : 0;
  // This id takes 8 bytes whatever the id width of the stream, so the block's size does not
  // change.
  KvFileFormat::PutU64(block + 16, static_cast<uint64_t>(currentSpace.asOldId()));
  block[24] = view != nullptr ? 1 : 0;
  ErrorStatus status = m_stream->write(block, sizeof block);
  if (status != Qycore::eOk) return status;
  if (view != nullptr) {
    KvFileFiler filer(nullptr, 1);
    KvArxFileFiler kernelFiler(&filer, contentOption);
    const bool written = view->dwgOutFields(&kernelFiler);
    // The filer's own status is asked first because it says more than the plain false of
    // dwgOutFields.
    if (filer.filerStatus() != Qycore::eOk) return filer.filerStatus();
    if (!written)
      return m_stream->status() != Qycore::eOk ? m_stream->status() : Qycore::eInvalidInput;
  }
  // The display length stays 0 in this case, and the end block records it so.
  if (!displayData) return m_stream->status();
  const uint32_t start = m_stream->tell();
  status = WriteDisplayBlocks(currentSpace, display);
  // A length that was not recorded would leave the tables after the blocks unreachable for a
  // reader that steps over them: a failed block write ends the save.
  if (status == Qycore::eOk) status = m_stream->status();
  // Counts only the display blocks, not the fixed block or the view fields before them: a start of
  // 5000 and an end of 12500 give 7500.
  if (status == Qycore::eOk) m_displayLength = m_stream->tell() - start;
  return status;
}

namespace {

// The units of every entity drawn in a display, by the id the units carry: the first unit of
// each entity's chain.
std::map<int64_t, SpaceData::stuGraphUnit*> UnitsById(void* display) {
  // Walks each chain along resultNext. Units with id 0 are passed over, and emplace keeps the
  // first entry for an id, so further units of the same entity change nothing.
  std::map<int64_t, SpaceData::stuGraphUnit*> units;
  SpaceData* space = display != nullptr ? KvDisplay::TraitsSearchSpace(display) : nullptr;
  std::vector<SpaceData::stuGraphUnit*> chains;
  // An empty map is a usable answer: the entities are then written with null units.
  if (space == nullptr || !space->GetAll(chains)) return units;
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext)
      if (unit->id != 0) units.emplace(unit->id, SpaceData::getStart(unit));
  return units;
}

// Joins the two halves of a handle: high 1 and low 0x2A give 0x10000002A. WriteDisplayBlocks
// splits a 64-bit handle the opposite way when it looks up a record.
uint64_t HandleValueOf(const QyDbObject* object) {
  QyDbHandle handle;
  object->getAcDbHandle(handle);
  return (uint64_t{handle.high()} << 32) | handle.low();
}

}  // namespace

ErrorStatus KvFileWrite::WriteDisplayBlocks(const QyDbObjectId& currentSpace, void* display) {
  // The current space first, then the displays the document keeps for block definitions, by
  // handle. A block display without a view cannot be told from the current space's block, so
  // it is left out; the reader draws it again when a reference needs it.
  struct Block {
    QyDbObjectId record;
    void* display;
    KvViewData* view;
  };
  // The null view is what marks the current space in the loop below, so this entry must be the
  // only one without a view.
  std::vector<Block> blocks{{currentSpace, display, nullptr}};
  QyDbObjectId space;
  KvDocBase* document = Kv::GetDatabaseDocument(m_database, space);
  const KvDispalyTable* table = document != nullptr ? document->DispalyTable() : nullptr;
  if (table != nullptr) {
    for (const auto& [handle, blockDisplay] : *table->GetBlockRecordDisplayData()) {
      KvViewData* view = blockDisplay != nullptr ? KvDisplay::ViewData(blockDisplay) : nullptr;
      if (view == nullptr) continue;
      QyDbObjectId record;
      // Each handle must resolve to a record, as the record's handle and entities are written
      // further down. One that does not resolve fails the whole save instead of dropping the
      // block.
      if (m_database->getAcDbObjectId(
              record, false,
              QyDbHandle(static_cast<uint32_t>(handle), static_cast<uint32_t>(handle >> 32)),
              0) != Qycore::eOk ||
          record.isNull())
        return KvFileStatus::kOpenFailed;
      blocks.push_back({record, blockDisplay, view});
    }
  }
  // The list is complete before this point because the count stands in front of the blocks and a
  // writing stream cannot seek back to correct it.
  ErrorStatus status = KvFileIo::WriteU32(static_cast<uint32_t>(blocks.size()));
  KvFileFiler filer(nullptr, 1);
  for (const Block& block : blocks) {
    // Catches a failed count write on the first pass and a failure of the previous block on later
    // ones.
    if (status != Qycore::eOk) return status;
    const bool isCurrent = block.view == nullptr;
    QyDbObjectPointer<QyDbBlockTableRecord> record(block.record, QyDb::kForRead);
    if (record.openStatus() != Qycore::eOk) return KvFileStatus::kOpenFailed;
    // The ids are collected first since their number is written ahead of them. An entity whose id
    // cannot be had is left out of both the list and the count, which keeps the two in step.
    std::vector<QyDbObjectId> entities;
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (record->newIterator(iterator) != Qycore::eOk || iterator == nullptr)
      return KvFileStatus::kNoEntityIterator;
    for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getEntityId(id) == Qycore::eOk) entities.push_back(id);
    }
    delete iterator;
    if (entities.size() > UINT32_MAX) return KvFileStatus::kCountTooLarge;
    status = KvFileIo::WriteU8(isCurrent ? 1 : 0);
    if (status == Qycore::eOk) status = KvFileIo::WriteU64(HandleValueOf(record.object()));
    // The second flag says whether view fields follow, so it is the reverse of the first: the
    // current space's view was already written in the display part.
    if (status == Qycore::eOk) status = KvFileIo::WriteU8(isCurrent ? 0 : 1);
    if (status == Qycore::eOk && !isCurrent) {
      KvArxFileFiler kernelFiler(&filer, nullptr);
      // The general status is set only when the filer has none of its own; otherwise the filer's
      // status is picked up just below.
      if (!block.view->dwgOutFields(&kernelFiler) && filer.filerStatus() == Qycore::eOk)
        status = Qycore::eInvalidInput;
    }
    if (status == Qycore::eOk) status = filer.filerStatus();
    if (status == Qycore::eOk) status = KvFileIo::WriteU32(static_cast<uint32_t>(entities.size()));
    // The entities of a block definition keep no units of their own: their units are found in
    // the block's display by the id they carry.
    std::map<int64_t, SpaceData::stuGraphUnit*> drawn;
    // Built once per block, so that each entity costs one lookup instead of a walk over all
    // chains.
    if (!isCurrent) drawn = UnitsById(block.display);
    for (const QyDbObjectId& id : entities) {
      if (status != Qycore::eOk) return status;
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() != Qycore::eOk) return KvFileStatus::kOpenFailed;
      // Stays null for an entity that is not drawn. Its id and display data are still written,
      // because the count above promised a record for every listed entity.
      SpaceData::stuGraphUnit* units = nullptr;
      if (isCurrent) {
        // Only units that stand for the entity in the display being written belong to it.
        const KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity.object());
        if (control != nullptr && control->IsStillShown() &&
            control->GetDisplayHandle() == block.display)
          units = SpaceData::getStart(control->GetDisplayData());
      } else {
        const auto found = drawn.find(KvEntityDisplayDataControl::UnitId(id));
        if (found != drawn.end()) units = found->second;
      }
      status = KvFileIo::WriteId(id);
      if (status == Qycore::eOk) status = KvFileEntityDisplayData(units).dwgOutFields(&filer);
      if (status == Qycore::eOk) status = filer.filerStatus();
    }
  }
  return status;
}

// May be called repeatedly during a save. The destructor clears the state again, but only while it
// still names this writer.
void KvFileWrite::MakeCurrent() {
  KvFileModule::SetForWrite(m_stream, this, m_database,
                            m_database != nullptr ? m_database->imp() : nullptr, 1);
}

// The head of the inner stream is always marked plain; the head of a compressed file is written by
// KvFile7Z::Compress.
ErrorStatus KvFileWrite::WriteHead(int32_t contentHash, const QyDbExtents* extents) {
  KvFileHead head;
  head.mode = KvFileFormat::kModePlain;
  head.version = KvFileFormat::ProgramVersion();
  head.contentHash = contentHash;
  // Stays 0 when there is no database to ask.
  uint64_t highest = 0;
  if (m_database != nullptr && m_database->imp() != nullptr) {
    uint32_t low = 0, high = 0;
    // The two 32-bit halves are joined below: high 2 and low 5 give 0x200000005.
    m_database->imp()->GetCurrentMaxHandle(low, high);
    highest = (uint64_t{high} << 32) | low;
  }
  ErrorStatus status = head.Write(m_stream, highest, extents);
  // The preview: a byte 0 and the length 0.
  const uint8_t preview[3] = {0, 0, 0};
  if (status == Qycore::eOk) status = m_stream->write(preview, sizeof preview);
  return status;
}

// The end block must be the last thing in the stream, with the entries directly before it. Locate
// finds it from the end of the file and steps back by count times entry width, so bytes added
// between or after them would break reading.
ErrorStatus KvFileWrite::WriteEnd() {
  // The end block counts the entries in 32 bits.
  if (m_index.size() > UINT32_MAX) return KvFileFormat::kCountTooLarge;
  // The stream's own id width is used, as Locate derives the entry size from the same flag.
  const bool wide = m_stream->wideIds();
  const size_t width = wide ? KvFileIndexEntry::kWideSize : KvFileIndexEntry::kNarrowSize;
  // Sized for the wide form; the narrow form fills only the first part, and width limits what is
  // written.
  uint8_t bytes[KvFileIndexEntry::kWideSize];
  for (const KvFileIndexEntry& entry : m_index) {
    entry.Encode(bytes, wide);
    const ErrorStatus status = m_stream->write(bytes, static_cast<uint32_t>(width));
    if (status != Qycore::eOk) return status;
  }
  KvFileEndBlock end;
  end.entryCount = static_cast<uint32_t>(m_index.size());
  end.displayLength = m_displayLength;
  uint8_t endBytes[KvFileFormat::kEndSize];
  end.Encode(endBytes);
  return m_stream->write(endBytes, sizeof endBytes);
}

// ---- KvFile7Z

int KvFile7Z::Compress(const std::string& innerPath, KvFileWriteStream& out, const KvFileHead& head,
                       int compressionMode) {
  // The inner file must be complete and closed by its writer before this call, since its length is
  // measured here. The pointer closes it on every return.
  std::unique_ptr<FILE, int (*)(FILE*)> inner(
      std::fopen(WinNativePath(innerPath.c_str()).c_str(), "rb"), &std::fclose);
  // The outer stream is closed on this way out too, so the caller gets it back closed whatever the
  // result.
  if (!inner) {
    out.close();
    return 30;
  }
  long size = -1;
  if (std::fseek(inner.get(), 0, SEEK_END) == 0) size = std::ftell(inner.get());
  // Measuring left the file at its end. Without the seek back the encoder would read no bytes
  // while being told the full size.
  if (size < 0 || std::fseek(inner.get(), 0, SEEK_SET) != 0) {
    out.close();
    return 30;
  }
  uint8_t bytes[KvFileHeadRecord::kSize];
  // The outer head carries no highest handle and no extents; those stand in the head of the inner
  // stream.
  head.Encode(bytes, out.flagBits(), 0, nullptr);
  const uint8_t preview[3] = {0, 0, 0};
  int result = 0;
  if (out.write(bytes, sizeof bytes) != Qycore::eOk ||
      out.write(preview, sizeof preview) != Qycore::eOk) {
    result = KvLzma::kWriteError;
  } else {
    FILE* from = inner.get();
    // The count works both ways: it comes in as the bytes wanted and goes out as the bytes read. A
    // short or zero count at the end of the file is still success; only a read error gives false.
    const KvLzma::Reader reader = [from](void* buffer, size_t* want) {
      *want = std::fread(buffer, 1, *want, from);
      return !std::ferror(from);
    };
    const KvLzma::Writer writer = [&out](const void* data, size_t count) {
      const char* at = static_cast<const char*>(data);
      while (count > 0) {
        // The stream takes 32-bit counts and grows its buffer to fit one transfer, so pieces of at
        // most 4 MiB bound both: a block of 10 MiB goes out as 4, 4 and 2.
        const uint32_t piece = static_cast<uint32_t>(count < 0x400000 ? count : 0x400000);
        if (out.write(at, piece) != Qycore::eOk) return false;
        at += piece;
        count -= piece;
      }
      return true;
    };
    result = KvLzma::Encode(reader, static_cast<uint64_t>(size), writer, compressionMode);
  }
  // close stands first in the condition so that it runs even after a failed encode. An earlier
  // error keeps its code; a failure that shows only on closing becomes a write error.
  if (out.close() != Qycore::eOk && result == 0) result = KvLzma::kWriteError;
  return result;
}

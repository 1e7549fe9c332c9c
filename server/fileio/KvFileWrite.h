#pragma once
// The writer of the container: the head object, the writer context that the section writers of
// one save share (its index entries and the display data length), and the step that turns an
// inner object stream into the compressed form.
#include <cstdint>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/KvStringA.h"
#include "server/fileio/KvFileFormat.h"

class KvStream;
class KvFileWriteStream;
class QyDbDatabase;
class QyDbExtents;
class KvFileArxContentOption;

// The head record with its extents block.
class KvFileHead {
 public:
  virtual ~KvFileHead();

  int level = KvFileFormat::kLevel;
  int secondLevel = 1;
  int mode = KvFileFormat::kModePlain;
  bool protection = false;
  // The program version; the head record carries it with a point and the mode.
  KvStringA version = KvFileFormat::kInvalidVersion;
  int32_t contentHash = 0;

  // The 176 bytes of head and extents block: the flag bits 3 to 5 come from `streamFlags`.
  void Encode(uint8_t* bytes, uint8_t streamFlags, uint64_t highestHandle,
              const QyDbExtents* extents) const;
  // Writes them into the stream with its flags, the database's highest handle and the given
  // extents (the head of an inner stream).
  Qycore::ErrorStatus Write(KvStream* stream, uint64_t highestHandle,
                            const QyDbExtents* extents) const;
};

// The context of one inner stream being written.
class KvFileWrite {
 public:
  KvFileWrite(KvFileWriteStream* stream, QyDbDatabase* database);
  virtual ~KvFileWrite();
  KvFileWrite(const KvFileWrite&) = delete;
  KvFileWrite& operator=(const KvFileWrite&) = delete;

  KvFileWriteStream* stream() const { return m_stream; }
  QyDbDatabase* database() const { return m_database; }

  // Notes the data length of a record whose id is not 0 (records of id 0 get no entry).
  void AddIndexEntry(int64_t fileId, uint32_t length);
  const std::vector<KvFileIndexEntry>& indexEntries() const { return m_index; }
  void SetDisplayDataLength(uint32_t length) { m_displayLength = length; }
  uint32_t displayDataLength() const { return m_displayLength; }

  // Writes the whole inner stream: head, preview, display data, the symbol tables, the named
  // objects dictionary, the block records with their entities, the system variables, the index
  // and the end block. 0, or the first failure (the stream's own when a write failed).
  Qycore::ErrorStatus Write(int32_t contentHash, const QyDbExtents* extents, bool displayData,
                            KvFileArxContentOption* contentOption);

  // Makes this context, its stream and its database the module's current state for writing.
  void MakeCurrent();
  // The head of the inner stream (mode 0), the empty preview and nothing more.
  Qycore::ErrorStatus WriteHead(int32_t contentHash, const QyDbExtents* extents);
  // The index entries and the end block that close the inner stream.
  Qycore::ErrorStatus WriteEnd();

 private:
  // Everything between the preview and the index.
  Qycore::ErrorStatus WriteContent(bool displayData, KvFileArxContentOption* contentOption);
  // The display data block, the main view when there is one and, when asked, the display
  // blocks, whose byte length the end block then records.
  Qycore::ErrorStatus WriteDisplayPart(bool displayData, KvFileArxContentOption* contentOption);
  // The block count and the blocks: the current space's, whose entities' units are those in
  // `display`, then those of the document's block definition displays; per entity its id and
  // its units.
  Qycore::ErrorStatus WriteDisplayBlocks(const QyDbObjectId& currentSpace, void* display);

  KvFileWriteStream* m_stream;
  QyDbDatabase* m_database;
  std::vector<KvFileIndexEntry> m_index;
  uint32_t m_displayLength = 0;
};

// The compression step: the outer head, the empty preview and the LZMA-alone payload of an
// inner stream file.
class KvFile7Z {
 public:
  // Writes the compressed form of the inner stream at `innerPath` into `out`, an open stream
  // whose flags are the inner stream's (the outer head carries them as well), and closes it.
  // 0, 30 (the inner file cannot be opened), or the encoder's result (9 for any failed write,
  // flush or close of `out`).
  static int Compress(const std::string& innerPath, KvFileWriteStream& out, const KvFileHead& head,
                      int compressionMode);
};

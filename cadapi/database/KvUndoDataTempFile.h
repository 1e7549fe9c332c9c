#pragma once
// The undo store that spills to batch files. A batch file holds whole units, oldest first
// (little-endian): the unit count (int32); per unit the kind (uint8), the object (8 bytes, the
// id record's address in this process), the name (int32 count n of UTF-16 units, and when n > 0
// the units and a 16-bit zero), the flags (uint32), then the state chain: per node its code
// (int32) and its value by the result type of the code, ended by the int32 0x7FFFFFFF.
//
// The files live in a folder of the store's own (mode 0700, made inside the per-user temporary
// folder), are created exclusively with mode 0600 and opened without following links. The
// addresses in a file mean something only to the process that wrote it, so a file is read back
// only when its size and digest are those written; a changed, truncated or corrupt file yields
// no units and is never trusted.
#include <cstdint>
#include <string>
#include <vector>

#include "cadapi/database/KvUndoData.h"

namespace KvUndoBatch {
// The bytes of a batch of units.
std::vector<uint8_t> Encode(const std::vector<KvUndo::stuUdUnit*>& units);
// Decodes a whole batch into new units (the caller owns them). False, with nothing in `units`,
// when the bytes are not one well-formed batch: every count and length is checked against the
// bytes that remain.
bool Decode(const uint8_t* bytes, size_t size, std::vector<KvUndo::stuUdUnit*>& units);
// The digest a batch file is checked against when it is read back.
uint64_t Digest(const uint8_t* bytes, size_t size);
}  // namespace KvUndoBatch

class KvUndoDataTempFile : public KvUndoData {
 public:
  static constexpr int32_t kLimit = 1000;

  // One batch file: where it is and what was written.
  struct BatchFile {
    std::string path;
    uint64_t size;
    uint64_t digest;
  };

  KvUndoDataTempFile() : KvUndoData(kLimit) {}
  // Deletes every remaining batch file and the store's folder.
  ~KvUndoDataTempFile() override;

  void BeginSpill() override;
  void SpillUnit(Unit*& unit) override;
  // Writes the batch; on failure the units stay in memory (back at the front of the stack), the
  // failure is counted and reported on the debug output, and false is given.
  bool EndSpill() override;
  bool LoadSpilled(const CString* name = nullptr, bool* found = nullptr) override;
  void ClearSpilled() override;
  bool IsSpilledEmpty() const override { return m_files.empty(); }

  const std::deque<BatchFile>& batchFiles() const { return m_files; }
  // Batches that could not be written, and batch files that were refused when read back.
  int32_t spillFailures() const { return m_spillFailures; }
  int32_t refusedFiles() const { return m_refusedFiles; }
  // The store's private folder; empty until the first batch is written.
  const std::string& folder() const { return m_folder; }

 private:
  bool EnsureFolder();
  // Reads one batch file back; false (no units) when it cannot be read or is not the file
  // that was written.
  bool ReadBatch(const BatchFile& file, std::vector<Unit*>& units);

  std::deque<BatchFile> m_files;
  std::vector<Unit*>* m_batch = nullptr;
  std::string m_folder;
  uint32_t m_nextFile = 0;
  int32_t m_spillFailures = 0;
  int32_t m_refusedFiles = 0;
};

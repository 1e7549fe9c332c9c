#pragma once
// The stores of undo units. A store keeps its units oldest first; when a push reaches its limit
// the oldest units leave memory in batches of 151 (spilled), so that a long run of edits neither
// grows memory without bound nor touches a file for every change. The memory store frees what
// it spills; the file store (KvUndoDataTempFile.h) writes it to batch files and reads it back.
#include <cstdint>
#include <deque>

#include "cadapi/database/KvUndo.h"

class KvUndoData {
 public:
  using Unit = KvUndo::stuUdUnit;
  static constexpr int32_t kBatchSize = 150;

  explicit KvUndoData(int32_t limit) : m_limit(limit) {}
  KvUndoData(const KvUndoData&) = delete;
  KvUndoData& operator=(const KvUndoData&) = delete;
  // Frees the units in memory.
  virtual ~KvUndoData();

  // Spilling: a batch begins, takes units (a store that keeps a unit nulls the pointer; the
  // caller frees what is left) and ends. EndSpill gives false when the batch could not leave
  // memory; its units are then back at the front of the stack.
  virtual void BeginSpill() {}
  virtual void SpillUnit(Unit*& /*unit*/) {}
  virtual bool EndSpill() { return true; }
  // Brings spilled units back in front of the stack. With a name, the newest boundary of what
  // was read sets `found` to whether it carries that name. True when a unit was read.
  virtual bool LoadSpilled(const CString* name = nullptr, bool* found = nullptr);
  virtual void ClearSpilled() {}
  virtual bool IsSpilledEmpty() const { return true; }

  // Appends the unit (taken over) and spills when the limit is reached.
  void PushUnit(Unit* unit);
  // Frees the newest unit in memory; false when there is none.
  bool PopUnit();
  // Frees every unit and every spilled batch.
  void ClearUnits();
  bool IsEmpty() const { return m_units.empty() && IsSpilledEmpty(); }

  std::deque<Unit*>& units() { return m_units; }
  const std::deque<Unit*>& units() const { return m_units; }
  int32_t limit() const { return m_limit; }

 private:
  std::deque<Unit*> m_units;
  int32_t m_limit;
};

// Spilled units are freed: limited undo.
class KvUndoDataTempMem : public KvUndoData {
 public:
  static constexpr int32_t kLimit = 5000;
  KvUndoDataTempMem() : KvUndoData(kLimit) {}
};

// How a state value is kept where the chain leaves memory (batch files, the system-variable
// undo record): by the result type of its code.
namespace KvUndoValue {
enum Kind {
  kNone,
  kChunk,
  kReal,
  kPoint,
  kShort,
  kText,
  kName,
  kLong,
  kId,
};
Kind Of(int code);
}  // namespace KvUndoValue

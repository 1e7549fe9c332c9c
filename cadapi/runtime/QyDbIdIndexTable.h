#pragma once
// The server family's object index table: every object added to a database of the process gets
// a 32-bit index, unique in the process, by which the web viewer names it. The index is kept
// with the object's implementation beside its handle (the server family's id records carry no
// handle); this table maps each index back to the object's id. An index leaves the table when
// its object is deleted, so an old index never comes to name another object. The table is built
// in both families; only the server family's objects enter it.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectId.h"

class QyDbIdIndexTable {
 public:
  // Indices above this restart at 1.
  static constexpr uint32_t kLastIndex = 4294967290u;

  // The process-wide table, made on first use with the counter at 1.
  static QyDbIdIndexTable& Get();
  QyDbIdIndexTable(const QyDbIdIndexTable&) = delete;
  QyDbIdIndexTable& operator=(const QyDbIdIndexTable&) = delete;

  // Enters the id under the first free index after the counter (restarting at 1 past the last
  // index) and moves the counter to it; 0, entering nothing, when a second restart would be
  // needed.
  uint32_t Add(const QyDbObjectId& id);
  // Removes the index when it names the id.
  void Remove(uint32_t index, const QyDbObjectId& id);
  // Remove on the process-wide table, also while the process ends after the table is gone.
  static void Forget(uint32_t index, const QyDbObjectId& id);
  // The id of the index; null for 0 or an index not in the table.
  QyDbObjectId Find(uint32_t index) const;
  uint32_t counter() const { return m_counter; }
  void SetCounter(uint32_t counter) { m_counter = counter; }

 private:
  QyDbIdIndexTable();
  ~QyDbIdIndexTable();
  static bool s_live;

  // Every object added takes the next index, so the entries are hashed into one packed array
  // (open addressing, linear probing, at most half full) in which runs of 32 neighbouring
  // indices keep neighbouring slots: adding or finding a drawing's objects in order moves to a
  // new place of the array once per run (a run fills 512 bytes of one page, so the page and its
  // lines are fetched once for 32 objects) and allocates nothing per object. Index 0 names
  // nothing and marks a free slot.
  struct Slot {
    uint32_t index = 0;
    QyDbObjectId id;
  };
  static constexpr int kGroupBits = 5;
  size_t Home(uint32_t index) const {
    const uint64_t group = uint64_t{index >> kGroupBits} * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(((group >> (m_shift + kGroupBits)) << kGroupBits) |
                               (index & ((1u << kGroupBits) - 1)));
  }
  // The slot of the index, or the free slot that ends its probe.
  size_t Probe(uint32_t index) const;
  void Grow();

  std::vector<Slot> m_slots;
  int m_shift = 64;
  size_t m_size = 0;
  uint32_t m_counter = 1;
};

// The index queries of the web back end are KplDbgUtils members.

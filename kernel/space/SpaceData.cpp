// The graph unit store: unit blocks, release of units and chains, static units, query
// stamps, reset and destruction.
#include "kernel/space/SpaceData.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/core/MemPoolAlloc.h"

namespace {

// 32 free units: all zero but their indices. New and reset blocks are filled from it.
struct UnitTemplate {
  SpaceData::stuGraphUnit units[32];
  UnitTemplate() {
    std::memset(static_cast<void*>(units), 0, sizeof units);
    for (int32_t i = 0; i < 32; ++i) units[i].index = i;
  }
};

const UnitTemplate& Units() {
  static const UnitTemplate t;
  return t;
}

// Units 0..31 of the block linked as its free units, `first` heading them.
void LinkFreeUnits(SpaceData::stuData* block, int32_t first) {
  for (int32_t i = first; i < 31; ++i) block->units[i].prev = &block->units[i + 1];
  block->units[31].prev = nullptr;
  block->freeUnit = first < 32 ? &block->units[first] : nullptr;
}

}  // namespace

SpaceData::SpaceData(bool b3dMode, SpaceBlockSource* blocks)
    : blockSource(blocks), root(), is3dMode(b3dMode) {
  InitRoot();
  lastNode = &root;
}

SpaceData::~SpaceData() {
  m_deferred.clear();  // their blocks go now
  FreeAllData();
  FreeAllDiGui();
  FreeAllPrivate();
  FreeAllPublic();
  FreeIndexSlabs();
  FreeAllSearchSpace();
  // Static units go before the vertex pools that their payloads might still use.
  ClearStaticObject();
  for (KvVBO::SpaceDataVBOMemPoolsBase* pools : m_otherPools) delete pools;
  m_otherPools.clear();
  FreeAllMemPoolForLayer();
}

void SpaceData::InitRoot() {
  root.content.isNode = true;
  root.x1 = c_uiX1;
  root.y1 = c_uiY1;
  root.z1 = c_uiZ1;
  root.x2 = c_uiX2;
  root.y2 = c_uiY2;
  root.z2 = c_uiZ2;
  root.shift = c_uiSpaceByteNum;
  root.leaf = 0;
}

// --- Unit blocks ---

SpaceData::stuData* SpaceData::BlockOf(stuGraphUnit* unit) {
  stuGraphUnit* first = unit - unit->index;
  return reinterpret_cast<stuData*>(reinterpret_cast<char*>(first) - GraphUnitTostuDataSize);
}

// A unit block starts on a cache line, so that each of its units keeps the fields a query
// touches in one line. The C library's `free` gives it back.
static void* AllocateBlock() {
  constexpr size_t kLine = 64;
  constexpr size_t size = (sizeof(SpaceData::stuData) + kLine - 1) / kLine * kLine;
  if (void* memory = std::aligned_alloc(kLine, size)) return memory;
  return MallocAlloc::allocate(sizeof(SpaceData::stuData));
}

SpaceData::stuGraphUnit* SpaceData::TakeBlockUnit() {
  while (dataFree != nullptr && dataFree->freeUnit == nullptr) dataFree = dataFree->nextFree;
  if (stuData* block = dataFree) {
    stuGraphUnit* unit = block->freeUnit;
    block->freeUnit = unit->prev;
    unit->prev = nullptr;
    if (block->freeUnit == nullptr) dataFree = block->nextFree;
    return unit;
  }
  stuData* block = new (AllocateBlock()) stuData;
  block->chain = dataChain;
  block->nextFree = nullptr;
  block->reserved = nullptr;
  std::memcpy(static_cast<void*>(block->units), Units().units, sizeof block->units);
  LinkFreeUnits(block, 1);
  dataChain = block;
  dataFree = block;
  ++m_blockCount;
  return &block->units[0];
}

void SpaceData::DelGrapUnit(stuGraphUnit*& unit) {
  stuGraphUnit* u = getEnd(unit);
  unit = nullptr;
  // Each unit goes where it came from: a chain may mix static units (from the heap, in the
  // static list) with block units; judged by one end, block units went to the heap or a
  // static unit onto a block's free list.
  while (u != nullptr) {
    stuGraphUnit* prev = u->prev;
    if (u->isStatic) {
      ForgetStamps();
      FreePropData(u);
      staticObjects.remove(u);
      MemPoolAlloc::deallocate(u, sizeof(stuGraphUnit));
      u = prev;
      continue;
    }
    stuData* block = BlockOf(u);
    const int32_t index = u->index;
    // A unit still indexed would stay in its cells after its release and come back from
    // searches, also after it was taken again for another entity.
    if (u->connection != nullptr) DelConnection(u);
    FreePropData(u);
    std::memcpy(static_cast<void*>(u), &Units().units[index], sizeof(stuGraphUnit));
    if (block->freeUnit == nullptr) {
      block->nextFree = dataFree;
      dataFree = block;
    }
    u->prev = block->freeUnit;
    block->freeUnit = u;
    u = prev;
  }
}

void SpaceData::Free(stuGraphUnit* unit, bool inBlocks, stuGraphUnit* prevUnit) {
  if (unit == nullptr) return;
  if (!inBlocks) {
    // A unit with index entries, or one waiting for them, is a block unit: giving it to the
    // heap would free the inside of its block, and its entries would outlive it.
    if (unit->connection != nullptr) return;
    ForgetStamps();
    FreePropData(unit);
    MemPoolAlloc::deallocate(unit, sizeof(stuGraphUnit));
    return;
  }
  // A unit released before is on its block's free list; releasing it again would link that
  // list into a ring, and the units taken from it next would chain to themselves.
  if (IsFreeBlockUnit(unit)) return;
  if (prevUnit != nullptr) {
    if (prevUnit->next == unit) prevUnit->next = nullptr;
    if (unit->prev == prevUnit) unit->prev = nullptr;
  }
  DelGrapUnit(unit);
}

bool SpaceData::IsFreeBlockUnit(stuGraphUnit* unit) {
  if (unit->isStatic || unit->index < 0 || unit->index >= 32) return false;
  const stuData* block = BlockOf(unit);
  for (const stuGraphUnit* u = block->freeUnit; u != nullptr; u = u->prev)
    if (u == unit) return true;
  return false;
}

void SpaceData::DelAllData() {
  // Every unit is refilled from the template below, stamps included.
  m_stamped.clear();
  m_stampedLatest = 0;
  m_stampedOverflow = false;
  for (stuData* block = dataChain; block != nullptr; block = block->chain) {
    for (stuGraphUnit& unit : block->units) FreePropData(&unit);
    block->freeUnit = nullptr;
    block->reserved = nullptr;
    std::memcpy(static_cast<void*>(block->units), Units().units, sizeof block->units);
    LinkFreeUnits(block, 0);
    block->nextFree = block->chain;
  }
  dataFree = dataChain;
}

void SpaceData::FreeAllData() {
  stuData* block = dataChain;
  while (block != nullptr) {
    stuData* next = block->chain;
    for (stuGraphUnit& unit : block->units) FreePropData(&unit);
    MallocAlloc::deallocate(block);
    block = next;
  }
  dataChain = nullptr;
  dataFree = nullptr;
  m_blockCount = 0;
  m_stamped.clear();
  m_stampedLatest = 0;
  m_stampedOverflow = false;
}

// --- Static units ---

void SpaceData::AddStaticObject(stuGraphUnit* unit) {
  if (unit != nullptr) staticObjects.push_back(unit);
}

void SpaceData::ClearStaticObject() {
  ForgetStamps();
  for (stuGraphUnit* unit : staticObjects) {
    // A neighbour in the chain (a block unit that stays) must not keep pointing at it.
    if (unit->prev != nullptr && unit->prev->next == unit) unit->prev->next = unit->next;
    if (unit->next != nullptr && unit->next->prev == unit) unit->next->prev = unit->prev;
    FreePropData(unit);
    MemPoolAlloc::deallocate(unit, sizeof(stuGraphUnit));
  }
  staticObjects.clear();
}

// --- Chains ---

SpaceData::stuGraphUnit* SpaceData::getStart(stuGraphUnit* unit) {
  if (unit == nullptr) return nullptr;
  while (unit->prev != nullptr) unit = unit->prev;
  return unit;
}

SpaceData::stuGraphUnit* SpaceData::getEnd(stuGraphUnit* unit) {
  if (unit == nullptr) return nullptr;
  while (unit->next != nullptr) unit = unit->next;
  return unit;
}

void SpaceData::ModifyDisplayOrder(stuGraphUnit* unit, int order) {
  for (stuGraphUnit* u = getStart(unit); u != nullptr; u = u->next)
    u->flags = (u->flags & ~kDisplayOrderMask) | static_cast<uint32_t>(order);
}

void SpaceData::SetEntityDisplayDataVirtualFalg(stuGraphUnit* unit, bool isVirtual) {
  for (stuGraphUnit* u = getStart(unit); u != nullptr; u = u->next) {
    if (isVirtual)
      u->flags |= kFlagVirtual;
    else
      u->flags &= ~kFlagVirtual;
  }
}

// --- Stamps, kinds, reset ---

void SpaceData::IncreaseRetFlagCount() {
  if (retFlagCount >= c_uiRetFlagMaxConnt) {
    retFlagCount = c_uiRetFlagMinCount;
    if (m_stampedOverflow) {
      for (stuData* block = dataChain; block != nullptr; block = block->chain)
        for (stuGraphUnit& unit : block->units) unit.flags &= ~kStampMask;
      m_stamped.clear();
    } else {
      ClearStamps(0);
    }
    m_stampedOverflow = false;
  } else {
    // The units of the query that ends here are mostly still in the cache: clearing their
    // stamps now costs little, where clearing them with all the others when the stamp starts
    // again would fetch each of them once more. A query that stamped too many to be in the
    // cache leaves them for then.
    if (!m_stampedOverflow && m_stamped.size() - m_stampedLatest <= kClearAtOnce)
      ClearStamps(m_stampedLatest);
    retFlagCount += c_uiRetFlagIncreaseValue;
  }
  m_stampedLatest = m_stamped.size();
}

void SpaceData::ClearStamps(size_t from) {
  // Block units released since they were stamped are zero: clearing them again is harmless.
  // Units outside the blocks leave the list before they are released (ForgetStamps).
  const size_t n = m_stamped.size();
  for (size_t i = from; i < n; ++i) {
    if (i + 16 < n) __builtin_prefetch(&m_stamped[i + 16]->flags, 1);
    m_stamped[i]->flags &= ~kStampMask;
  }
  m_stamped.resize(from);
}

void SpaceData::ForgetStamps() {
  if (m_stamped.empty()) return;
  ClearStamps(0);
  m_stampedLatest = 0;
}

bool SpaceData::IsAllVboobject() {
  if (allVbo == -1) {
    allVbo = 1;
    for (stuData* block = dataChain; block != nullptr && allVbo == 1; block = block->chain) {
      for (const stuGraphUnit& unit : block->units) {
        const uint32_t kind = KindOf(unit.flags);
        if (kind != kKindFree && kind != kKindGraphUnitObject) {
          allVbo = 0;
          break;
        }
      }
    }
  }
  return allVbo == 1;
}

bool SpaceData::ReSet() {
  Settle();
  DelAllSearchSpace();
  DelAllPrivate();
  DelAllPublic();
  DelAllDiGui();
  DelAllData();
  InitRoot();
  lastNode = &root;
  // Static units go before the vertex pools that their payloads might still use.
  ClearStaticObject();
  clearAllVBO();
  allVbo = -1;
  return true;
}

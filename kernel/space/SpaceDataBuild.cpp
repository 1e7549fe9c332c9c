// Making graph units from segments and boxes in logic doubles, the kind setters, and the
// per-layer vertex pools.
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/SpaceDataPropery.h"

namespace {

inline bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

inline bool AnyNaN(double a, double b, double c, double d) {
  return std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d);
}

// A double known to lie in [0, bound], truncated.
inline uint32_t Trunc(double v, uint32_t bound) {
  // The test is negated so that a NaN, which fails every comparison, ends here as 0 and never
  // reaches the cast.
  if (!(v > 0)) return 0;
  // Values at or past the bound stop at it, because casting a double that does not fit uint32_t is
  // undefined. With a bound of 10, 7.9 gives 7 and 12.5 gives 10.
  if (!(v < bound)) return bound;
  return static_cast<uint32_t>(v);
}

// Constructs the unit in place in pool memory, so it must not be released with a plain delete. The
// empty braces give every field a defined start, which the builders need because they OR bits into
// flags and do not assign it.
SpaceData::stuGraphUnit* NewStandaloneUnit() {
  void* memory = MemPoolAlloc::allocate(sizeof(SpaceData::stuGraphUnit));
  return new (memory) SpaceData::stuGraphUnit{};
}

// Finds the pools of a layer and creates them on first request, so even a lookup may change the
// map. The map holds the owning raw pointer. Callers borrow it, and it stays valid until FreePools
// runs on the same map.
template <class V>
KvVBO::SpaceDataVBOMemPools<V>* PoolsOf(SpaceData::LayerPools<V>& layers, uint64_t layerKey) {
  // The pools of the lowest layer key, often a drawing's only one, are at the front of the
  // map: found without a search.
  if (!layers.empty() && layers.begin()->first == layerKey) return layers.begin()->second;
  auto it = layers.find(layerKey);
  if (it == layers.end()) it = layers.emplace(layerKey, new KvVBO::SpaceDataVBOMemPools<V>()).first;
  return it->second;
}

template <class V>
void FreePools(SpaceData::LayerPools<V>& layers) {
  for (auto& [key, pools] : layers) delete pools;
  // The entries must go along with the pools, or PoolsOf would later find a key and hand out a
  // deleted pointer.
  layers.clear();
}

// Calls ClearIndex on the pools of every layer but keeps the pool objects and map entries, so
// pointers handed out by PoolsOf stay valid. The result is always true.
template <class V>
bool ClearPoolsIndex(SpaceData::LayerPools<V>& layers) {
  for (auto& [key, pools] : layers)
    if (pools != nullptr) pools->ClearIndex();
  return true;
}

// Puts the kind into the flag bits from 8 upwards and chains the pointers: the unit points to
// prop, and prop points to the caller's data. Neither is copied, so both must live as long as the
// unit is read. The kind is ORed in, which gives the right value only when the unit carries no
// other kind yet. With a null prop the unit's data becomes null and the data argument is stored
// nowhere.
template <class Prop>
void SetKind(SpaceData::stuGraphUnit* unit, uint32_t kind, void* data, Prop* prop) {
  if (unit == nullptr) return;
  unit->flags |= kind << 8;
  unit->data = prop;
  if (prop != nullptr) prop->data = data;
}

}  // namespace

// --- Units ---

bool SpaceData::BulidGraphUnit(Kv::DrawOrder order, stuGraphUnit*& unit, double x1, double y1,
                               double x2, double y2, int64_t id, bool inBlocks,
                               stuGraphUnit* prevUnit, bool clip, int flags) {
  // Cleared first, so that each rejected segment or box leaves the caller with a null unit.
  unit = nullptr;
  unsigned bx1, by1, bx2, by2;
  bool descending = false;
  bool clipped = false;
  if (clip) {
    // Both codes stay 0 when the clip is not needed, so a segment that lies wholly inside is never
    // marked as clipped.
    unsigned char code1 = 0, code2 = 0;
    const double X = root.x2, Y = root.y2;
    if (x1 >= 0 && x1 <= X && y1 >= 0 && y1 <= Y && x2 >= 0 && x2 <= X && y2 >= 0 && y2 <= Y) {
      // Both ends in the space (and so finite): the clip would keep them as they are.
      bx1 = static_cast<unsigned>(x1);
      by1 = static_cast<unsigned>(y1);
      bx2 = static_cast<unsigned>(x2);
      by2 = static_cast<unsigned>(y2);
    } else if (!LineClip(x1, y1, x2, y2, root.x2, root.y2, bx1, by1, bx2, by2, code1, code2)) {
      return false;
    }
    // The ends are swapped as whole points here, so the pairing of x with y survives until the y
    // test. The segment (8,2)-(3,9) becomes (3,9)-(8,2); then y falls, so the box is stored as
    // (3,2)-(8,9) with the descending flag. Box and flag together tell which diagonal the segment
    // runs along.
    if (bx1 > bx2) {
      std::swap(bx1, bx2);
      std::swap(by1, by2);
    }
    if (by1 > by2) {
      std::swap(by1, by2);
      descending = true;
    }
    clipped = code1 != 0 || code2 != 0;
  } else {
    // Infinite bounds clamp to the space; a bound that is no number has no place in it.
    if (AnyNaN(x1, y1, x2, y2)) return false;
    // Without clipping the input is a box with no direction, so x and y are sorted independently
    // and no descending flag arises.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A box that merely touches the border of the space is rejected, whereas the clipping branch
    // accepts points lying on the border.
    if (x2 <= root.x1 || x1 >= root.x2 || y2 <= root.y1 || y1 >= root.y2) return false;
    // The box may still stick out on some sides, so each bound is clamped as it is truncated: with
    // root.x2 at 100, an x range of -3.5 to 250 becomes 0 to 100.
    bx1 = Trunc(x1, root.x2);
    by1 = Trunc(y1, root.y2);
    bx2 = Trunc(x2, root.x2);
    by2 = Trunc(y2, root.y2);
  }
  // The unit is taken only after every rejection test, so a failed call uses up no unit and leaves
  // the chain of prevUnit untouched.
  stuGraphUnit* u = inBlocks ? TakeBlockUnit() : NewStandaloneUnit();
  if (prevUnit != nullptr) {
    u->prev = prevUnit;
    prevUnit->next = u;
  }
  u->x1 = bx1;
  u->y1 = by1;
  u->x2 = bx2;
  u->y2 = by2;
  // Planar units all lie at the same depth, 1.
  u->z1 = u->z2 = 1;
  // The longer side of the box. The subtraction is unsigned and relies on the corners being in
  // order by now. For (3,2)-(8,9) it is max(5,7) = 7.
  u->extent = std::max(bx2 - bx1, by2 - by1);
  u->id = id;
  if (descending) u->flags |= kFlagDescending;
  if (clipped) u->flags |= kFlagClipped;
  u->flags |= static_cast<uint32_t>(flags);
  u->drawOrder = order;
  u->tag = 0;
  u->isStatic = 0;
  // Chain numbers start at 1, so 0 says that the unit has no sub-entity path until
  // SetSubEntityPath gives it one.
  u->subEntity = 0;
  u->subEntityOf = 0;
  unit = u;
  return true;
}

// Chooses between three ways of building. A static unit comes first and ignores the coordinates.
// Outside 3D mode z is dropped and the planar builder does the work. Otherwise the box is clipped
// or tested against the space in three dimensions.
bool SpaceData::BulidGraphUnit3d(Kv::DrawOrder order, stuGraphUnit*& unit, double x1, double y1,
                                 double z1, double x2, double y2, double z2, int64_t id,
                                 bool inBlocks, stuGraphUnit* prevUnit, bool clip, int flags,
                                 bool isStatic) {
  if (isStatic) return BulidStaticGraphUnit(order, unit, id, prevUnit, flags);
  if (!is3dMode)
    return BulidGraphUnit(order, unit, x1, y1, x2, y2, id, inBlocks, prevUnit, clip, flags);
  unit = nullptr;
  if (AnyNaN(x1, y1, z1, x2) || std::isnan(y2) || std::isnan(z2)) return false;
  // Clipping needs finite ends. Without it an infinite bound is acceptable, since it is clamped to
  // the space further down.
  if (clip && (!Finite(x1, y1, z1, x2) || !std::isfinite(y2) || !std::isfinite(z2))) return false;
  double b[6] = {x1, y1, z1, x2, y2, z2};
  bool descending = false;
  if (clip) {
    if (!LB(x1, y1, z1, x2, y2, z2, 0.0, 0.0, 0.0, root.x2, root.y2, root.z2, b[0], b[1], b[2],
            b[3], b[4], b[5]))
      return false;
    // As in the plane: a segment whose y falls as x grows runs along the other diagonal.
    descending = b[0] > b[3] ? b[4] > b[1] : b[1] > b[4];
    // The corners may be put in order only after the diagonal test, which needs the ends as the
    // segment ran. From here on b[0] to b[2] count as the lower corner and b[3] to b[5] as the
    // upper one.
    ProcRegionCoord(b[0], b[1], b[2], b[3], b[4], b[5]);
  } else {
    ProcRegionCoord(b[0], b[1], b[2], b[3], b[4], b[5]);
    if (RectIswithoutSpace(b[0], b[1], b[2], b[3], b[4], b[5])) return false;
  }
  const uint32_t bounds[3] = {root.x2, root.y2, root.z2};
  for (int i = 0; i < 3; ++i) {
    // Also turns infinite bounds into finite ones, without which the subtraction for the extent
    // could not be cast to an integer.
    b[i] = std::clamp(b[i], 0.0, static_cast<double>(bounds[i]));
    b[i + 3] = std::clamp(b[i + 3], 0.0, static_cast<double>(bounds[i]));
  }
  stuGraphUnit* u = inBlocks ? TakeBlockUnit() : NewStandaloneUnit();
  if (prevUnit != nullptr) {
    u->prev = prevUnit;
    prevUnit->next = u;
  }
  u->x1 = Trunc(b[0], root.x2);
  u->y1 = Trunc(b[1], root.y2);
  u->z1 = Trunc(b[2], root.z2);
  u->x2 = Trunc(b[3], root.x2);
  u->y2 = Trunc(b[4], root.y2);
  u->z2 = Trunc(b[5], root.z2);
  // Taken from x and y only, and truncated after subtracting, so it can be smaller than the
  // difference of the stored corners: 0.9 to 3.1 is stored as 0 to 3, yet its extent is 2.
  u->extent = static_cast<uint32_t>(std::max(b[3] - b[0], b[4] - b[1]));
  u->id = id;
  if (descending) u->flags |= kFlagDescending;
  u->flags |= static_cast<uint32_t>(flags);
  u->drawOrder = order;
  u->tag = 0;
  u->isStatic = 0;
  u->subEntity = 0;
  u->subEntityOf = 0;
  unit = u;
  return true;
}

// Builds a unit without any position: no corner or extent is written, so they keep the values from
// construction, and isStatic tells such units apart. It always uses a standalone unit and always
// succeeds.
bool SpaceData::BulidStaticGraphUnit(Kv::DrawOrder order, stuGraphUnit*& unit, int64_t id,
                                     stuGraphUnit* prevUnit, int flags) {
  stuGraphUnit* u = NewStandaloneUnit();
  if (prevUnit != nullptr) {
    u->prev = prevUnit;
    prevUnit->next = u;
  }
  u->id = id;
  u->flags |= static_cast<uint32_t>(flags);
  u->drawOrder = order;
  u->tag = 0;
  u->isStatic = 1;
  u->subEntity = 0;
  u->subEntityOf = 0;
  unit = u;
  return true;
}

// --- Kind setters ---

void SpaceData::BulidLine(stuGraphUnit* unit, void* data) {
  if (unit == nullptr) return;
  unit->flags |= kKindLine << 8;
  unit->data = data;
}

void SpaceData::BulidShxText(stuGraphUnit* unit, void* data, stuShxTextPropery* prop) {
  SetKind(unit, kKindShxText, data, prop);
}

void SpaceData::BulidDisperseCircle(stuGraphUnit* unit, void* data,
                                    stuDisperseCirclePropery* prop) {
  SetKind(unit, kKindDisperseCircle, data, prop);
}

void SpaceData::BulidQuarteredDisperseCircle(stuGraphUnit* unit, void* data,
                                             stuQuarteredDisperseCirclePropery* prop) {
  SetKind(unit, kKindQuarteredDisperseCircle, data, prop);
}

void SpaceData::BulidArc(stuGraphUnit* unit, void* data, stuArcPropery* prop) {
  SetKind(unit, kKindArc, data, prop);
}

void SpaceData::BulidDisperseArc(stuGraphUnit* unit, void* data, stuDisperseArcPropery* prop) {
  SetKind(unit, kKindDisperseArc, data, prop);
}

void SpaceData::BulidLines(stuGraphUnit* unit, void* data, stuLinesPropery* prop) {
  SetKind(unit, kKindLines, data, prop);
}

void SpaceData::BulidSolidFill(stuGraphUnit* unit, void* data, stuSolidFillPropery* prop) {
  SetKind(unit, kKindSolidFill, data, prop);
}

void SpaceData::BulidPatternFill(stuGraphUnit* unit, void* data, stuPatternFillPropery* prop) {
  SetKind(unit, kKindPatternFill, data, prop);
}

void SpaceData::BulidPlLineFill(stuGraphUnit* unit, void* data, stuPlLineFillPropery* prop) {
  SetKind(unit, kKindPlLineFill, data, prop);
}

void SpaceData::BulidPlDashedLineFill(stuGraphUnit* unit, void* data,
                                      stuPlDashedLineFillPropery* prop) {
  SetKind(unit, kKindPlDashedLineFill, data, prop);
}

void SpaceData::BulidPlArcFill(stuGraphUnit* unit, void* data, stuPlArcFillPropery* prop) {
  SetKind(unit, kKindPlArcFill, data, prop);
}

// --- Per-layer vertex pools ---

KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B>* SpaceData::GetMemPoolForLayer_kvV2F_C4B(
    uint64_t layerKey) {
  // Every vertex type has a map of its own, so one layer key can lead to separate pools for each
  // type.
  return PoolsOf(m_pools_kvV2F_C4B, layerKey);
}
KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B>* SpaceData::GetMemPoolForLayer_kvV3F_C4B(
    uint64_t layerKey) {
  return PoolsOf(m_pools_kvV3F_C4B, layerKey);
}
KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B_TRIANGLE>*
SpaceData::GetMemPoolForLayer_kvV3F_C4B_TRIANGLE(uint64_t layerKey) {
  return PoolsOf(m_pools_kvV3F_C4B_TRIANGLE, layerKey);
}
KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_TRIANGLE>*
SpaceData::GetMemPoolForLayer_kvV2F_C4B_TRIANGLE(uint64_t layerKey) {
  return PoolsOf(m_pools_kvV2F_C4B_TRIANGLE, layerKey);
}
KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_POINT>* SpaceData::GetMemPoolForLayer_kvV2F_C4B_POINT(
    uint64_t layerKey) {
  return PoolsOf(m_pools_kvV2F_C4B_POINT, layerKey);
}
KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B_POINT>* SpaceData::GetMemPoolForLayer_kvV3F_C4B_POINT(
    uint64_t layerKey) {
  return PoolsOf(m_pools_kvV3F_C4B_POINT, layerKey);
}
KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_T2F>* SpaceData::GetMemPoolForLayer_kvV2F_C4B_T2F(
    uint64_t layerKey) {
  return PoolsOf(m_pools_kvV2F_C4B_T2F, layerKey);
}

// Each of these frees one vertex type for all layers at once, and pointers obtained from the
// matching getter are invalid afterwards.
void SpaceData::FreeMemPoolForLayer_kvV2F_C4B() { FreePools(m_pools_kvV2F_C4B); }
void SpaceData::FreeMemPoolForLayer_kvV3F_C4B() { FreePools(m_pools_kvV3F_C4B); }
void SpaceData::FreeMemPoolForLayer_kvV3F_C4B_TRIANGLE() { FreePools(m_pools_kvV3F_C4B_TRIANGLE); }
void SpaceData::FreeMemPoolForLayer_kvV2F_C4B_TRIANGLE() { FreePools(m_pools_kvV2F_C4B_TRIANGLE); }
void SpaceData::FreeMemPoolForLayer_kvV2F_C4B_POINT() { FreePools(m_pools_kvV2F_C4B_POINT); }
void SpaceData::FreeMemPoolForLayer_kvV3F_C4B_POINT() { FreePools(m_pools_kvV3F_C4B_POINT); }
void SpaceData::FreeMemPoolForLayer_kvV2F_C4B_T2F() { FreePools(m_pools_kvV2F_C4B_T2F); }

bool SpaceData::clearIndexForLayer_kvV2F_C4B() { return ClearPoolsIndex(m_pools_kvV2F_C4B); }
bool SpaceData::clearIndexForLayer_kvV3F_C4B() { return ClearPoolsIndex(m_pools_kvV3F_C4B); }
bool SpaceData::clearIndexForLayer_kvV3F_C4B_TRIANGLE() {
  return ClearPoolsIndex(m_pools_kvV3F_C4B_TRIANGLE);
}
bool SpaceData::clearIndexForLayer_kvV2F_C4B_TRIANGLE() {
  return ClearPoolsIndex(m_pools_kvV2F_C4B_TRIANGLE);
}
bool SpaceData::clearIndexForLayer_kvV2F_C4B_POINT() {
  return ClearPoolsIndex(m_pools_kvV2F_C4B_POINT);
}
bool SpaceData::clearIndexForLayer_kvV3F_C4B_POINT() {
  return ClearPoolsIndex(m_pools_kvV3F_C4B_POINT);
}
bool SpaceData::clearIndexForLayer_kvV2F_C4B_T2F() {
  return ClearPoolsIndex(m_pools_kvV2F_C4B_T2F);
}

// Each vertex type must be listed both here and in FreeAllMemPoolForLayer, or its pools are missed
// by clearIndex and clearAllVBO.
void SpaceData::clearAllIndexForLayer() {
  clearIndexForLayer_kvV2F_C4B();
  clearIndexForLayer_kvV3F_C4B();
  clearIndexForLayer_kvV3F_C4B_TRIANGLE();
  clearIndexForLayer_kvV2F_C4B_TRIANGLE();
  clearIndexForLayer_kvV2F_C4B_POINT();
  clearIndexForLayer_kvV3F_C4B_POINT();
  clearIndexForLayer_kvV2F_C4B_T2F();
}

void SpaceData::FreeAllMemPoolForLayer() {
  FreeMemPoolForLayer_kvV2F_C4B();
  FreeMemPoolForLayer_kvV3F_C4B();
  FreeMemPoolForLayer_kvV3F_C4B_TRIANGLE();
  FreeMemPoolForLayer_kvV2F_C4B_TRIANGLE();
  FreeMemPoolForLayer_kvV2F_C4B_POINT();
  FreeMemPoolForLayer_kvV3F_C4B_POINT();
  FreeMemPoolForLayer_kvV2F_C4B_T2F();
}

bool SpaceData::clearIndex() {
  for (KvVBO::SpaceDataVBOMemPoolsBase* pools : m_otherPools)
    if (pools != nullptr) pools->ClearIndex();
  clearAllIndexForLayer();
  return true;
}

// The two groups end differently: the other pools are emptied but remain as objects, while the
// per-layer pools are deleted and created anew on the next request. After clearIndex, by contrast,
// per-layer pointers are still good.
bool SpaceData::clearAllVBO() {
  for (KvVBO::SpaceDataVBOMemPoolsBase* pools : m_otherPools)
    if (pools != nullptr) pools->FreeAll();
  FreeAllMemPoolForLayer();
  return true;
}

// --- Sub-entity paths ---

namespace {
// A well-mixed hash of a chain's ids, so that neighbouring ids spread over the table.
uint64_t MixChainId(uint64_t hash, int64_t id) {
  // The id is folded into the running hash before mixing, so the order of ids in a chain counts.
  // The multiplications wrap, which is well defined for unsigned values.
  uint64_t z = hash ^ static_cast<uint64_t>(id);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t ChainHash(const int64_t* ids, size_t length) {
  // The length is part of the start value, so chains of different lengths begin from different
  // hashes.
  uint64_t hash = 0x9e3779b97f4a7c15ull + length;
  for (size_t i = 0; i < length; ++i) hash = MixChainId(hash, ids[i]);
  return hash;
}
}  // namespace

// Chains lie end to end in m_subEntityIds, and chain n covers the range from m_subEntityStart[n -
// 1] up to m_subEntityStart[n]. With chains {7,8} and {5} the ids are 7,8,5 and the starts 0,2,3,
// so chain 2 is the single id at index 2. The number must be at least 1 and below the size of
// m_subEntityStart.
bool SpaceData::SubEntityChainIs(uint32_t number, const std::vector<int64_t>& references) const {
  const size_t start = m_subEntityStart[number - 1];
  // Lengths are compared first, which keeps std::equal from running past the end of the stored
  // ids.
  return m_subEntityStart[number] - start == references.size() &&
         std::equal(references.begin(), references.end(), m_subEntityIds.begin() + start);
}

void SpaceData::GrowSubEntitySlots() {
  // The size starts at 64 and doubles, so it stays a power of two and the mask can replace a
  // modulo. A slot holding 0 is free.
  std::vector<uint32_t> slots(std::max<size_t>(64, m_subEntitySlots.size() * 2), 0);
  const size_t mask = slots.size() - 1;
  // A chain's slot depends on the mask, so all are placed again, with hashes recomputed from the
  // stored ids. The stored chains are distinct, so looking for a free slot is enough.
  for (uint32_t number = 1; number < m_subEntityStart.size(); ++number) {
    const size_t start = m_subEntityStart[number - 1];
    size_t i = ChainHash(m_subEntityIds.data() + start, m_subEntityStart[number] - start) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = number;
  }
  m_subEntitySlots = std::move(slots);
}

uint32_t SpaceData::SubEntityChainNumber(const std::vector<int64_t>& references) {
  // Successive units with the same chain are answered here without hashing.
  if (m_lastSubEntity != 0 && SubEntityChainIs(m_lastSubEntity, references)) return m_lastSubEntity;
  // At most half the slots are taken, so a search ends at a free one soon.
  if (m_subEntityStart.size() * 2 > m_subEntitySlots.size()) GrowSubEntitySlots();
  // Any growth must be finished before this point, since it changes the mask and moves the slots.
  // With 64 slots, the 33rd chain finds 33 starts, and 66 > 64 makes the table double first.
  const size_t mask = m_subEntitySlots.size() - 1;
  size_t i = ChainHash(references.data(), references.size()) & mask;
  for (uint32_t number; (number = m_subEntitySlots[i]) != 0; i = (i + 1) & mask) {
    // Different chains can share a hash or a probe path, so only the full comparison decides.
    if (SubEntityChainIs(number, references)) return m_lastSubEntity = number;
  }
  m_subEntityIds.insert(m_subEntityIds.end(), references.begin(), references.end());
  // The end of the new chain is also the start of the next one, so the ids have to be appended
  // before this offset is taken.
  m_subEntityStart.push_back(m_subEntityIds.size());
  m_lastSubEntity = static_cast<uint32_t>(m_subEntityStart.size() - 1);
  // The search stopped at this free slot, so a later search for the same chain passes the same
  // slots and arrives here.
  m_subEntitySlots[i] = m_lastSubEntity;
  return m_lastSubEntity;
}

void SpaceData::SetSubEntityPath(stuGraphUnit* unit, int64_t entity,
                                 const std::vector<int64_t>& references) {
  if (unit == nullptr || references.empty()) return;
  // Only the chain is shared. The entity is kept in the unit itself, so units of different
  // entities under the same references use one chain number.
  unit->subEntity = SubEntityChainNumber(references);
  unit->subEntityOf = entity;
}

bool SpaceData::GetSubEntityPath(const stuGraphUnit* unit, std::vector<int64_t>& path) const {
  // Emptied before the checks, so a false result never leaves an old path behind.
  path.clear();
  if (unit == nullptr || unit->subEntity == 0 || unit->subEntity >= m_subEntityStart.size())
    return false;
  const size_t start = m_subEntityStart[unit->subEntity - 1];
  path.reserve(1 + m_subEntityStart[unit->subEntity] - start);
  // The entity comes first, followed by its references in stored order: entity 42 with the chain
  // {7,8} gives 42, 7, 8.
  path.push_back(unit->subEntityOf);
  path.insert(path.end(), m_subEntityIds.begin() + start,
              m_subEntityIds.begin() + m_subEntityStart[unit->subEntity]);
  return true;
}

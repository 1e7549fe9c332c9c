/*
 * Walks the graph units of a display and hands them to a drawer, together with the block
 * references found on the way. The chains come from the display's space data and are linked
 * through `resultNext`; one filter decides which units take part. GetDisplayWebData runs once for
 * the given handle and, when it has a document, calls itself for each block record in the display
 * table. These calls share one map from block record to references, which the drawer receives
 * after the last of them.
 */
#include "kernel/display/KvDisplay.h"

#include "kernel/display/KvDispalyTable.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVboDraw.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/space/KvGraphUnitDrawContent.h"
#include "kernel/display/KvDocBase.h"

namespace {

// Units that the display draws: visible and not hidden by a user value.
bool Drawn(const SpaceData::stuGraphUnit* unit, uint32_t kind) {
  // The kind test is what makes the callers' casts of `data` valid, so a new kind needs its own
  // check before its data is cast.
  return unit->visible != 0 && SpaceData::KindOf(unit->flags) == kind && unit->tag == 0 &&
         unit->data != nullptr;
}

}  // namespace

void KvDisplay::DrawKvBboObject(std::vector<SpaceData::stuGraphUnit*>& chains, double scale) {
  KvGraphUnitDrawContent content(scale, 3, new KvVBOV2F_C4B_T2FBufferDraw());
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext)
      if (Drawn(unit, SpaceData::kKindGraphUnitObject))
        static_cast<KvGraphUnitBase*>(unit->data)->AddDrawIndex(&content);
}

bool KvDisplay::GetDisplayWebDataForBlockReference(std::vector<SpaceData::stuGraphUnit*>& chains,
                                                   std::vector<stuBlockReferencePropery*>* out) {
  // A null list means the references are not wanted, which counts as success.
  if (out == nullptr) return true;
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext)
      if (Drawn(unit, SpaceData::kKindBlockReference))
        out->push_back(static_cast<stuBlockReferencePropery*>(unit->data));
  return true;
}

bool KvDisplay::GetDisplayWebData(KvDocBase* doc, void* handle, KvVboDrawInterface* drawer,
                                  unsigned long long blockRecord,
                                  BlockReferenceMap* blockReferences) {
  if (handle == nullptr) return false;
  SpaceData* space = TraitsSearchSpace(handle);
  std::vector<SpaceData::stuGraphUnit*> chains;
  if (space != nullptr) {
    space->GetAll(chains);
    // Clearing comes before DrawKvBboObject, in which the units add their draw indices anew.
    space->clearIndex();
    DrawKvBboObject(chains, 1.0);
  }
  if (drawer != nullptr) {
    // The block record is set before anything is drawn, so that the drawer knows which record the
    // following content belongs to.
    drawer->setCurrentBlockRecHandle(blockRecord);
    if (space != nullptr) KvVboDraw(space).Draw(drawer);
    // A viewport's view of model space lives in a display of its own, not in these pools.
    for (SpaceData::stuGraphUnit* chain : chains)
      for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext)
        if (Drawn(unit, SpaceData::kKindGraphUnitObject))
          static_cast<KvGraphUnitBase*>(unit->data)->DrawContent(drawer, nullptr);
  }

  BlockReferenceMap* map = blockReferences;
  const bool madeHere = map == nullptr;
  if (madeHere) map = new BlockReferenceMap();
  // A record already in the map is not gathered again, so its references are not listed twice when
  // a caller passes in a filled map.
  if (map->find(blockRecord) == map->end()) {
    auto* references = new std::vector<stuBlockReferencePropery*>();
    map->emplace(blockRecord, references);
    GetDisplayWebDataForBlockReference(chains, references);
  }

  if (doc != nullptr) {
    if (const KvDispalyTable* table = doc->DispalyTable()) {
      // The nested calls get no document, which ends the recursion after one level, and they get
      // the map, so they never free it.
      for (const auto& [record, blockHandle] : *table->GetBlockRecordDisplayData())
        GetDisplayWebData(nullptr, blockHandle, drawer, record, map);
    }
    // The drawer gets the address of the local pointer and can take the map by setting it to null;
    // the release below then does nothing.
    if (drawer != nullptr) drawer->DrawBlockReferenceUnits(&map);
  }
  // Nobody else knows a map made here unless the drawer took it.
  if (madeHere) FreeBlockReferenceMap(map);
  return true;
}

void KvDisplay::FreeBlockReferenceMap(BlockReferenceMap* blockReferences) {
  if (blockReferences == nullptr) return;
  // Only the vectors are deleted. The records they point to still belong to the graph units.
  for (auto& entry : *blockReferences) delete entry.second;
  delete blockReferences;
}

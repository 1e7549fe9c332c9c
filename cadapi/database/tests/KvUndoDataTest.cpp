/*
 * Checks when the undo stores move units out of memory, in what order the file store brings them
 * back, and what popping and clearing free. Many of the units carry their push number in flags, so
 * the first and last number show which ones remain. The file store writes its oldest units to
 * files once it holds 1000 and can load them again; the memory store drops its oldest at 5000.
 */
#include "cadapi/database/KvUndoData.h"

#include "cadapi/database/KvUndoDataTempFile.h"
#include "cadapi/database/tests/UndoTestSupport.h"

namespace {
using Unit = KvUndo::stuUdUnit;

// A boundary whose flags number it, so that order can be checked.
Unit* Numbered(uint32_t n) {
  auto* unit = new Unit(Unit::kBoundary);
  unit->flags = n;
  return unit;
}

TEST(KvUndoData, SpillsWholeBatchesAndKeepsTheNewestUnits) {
  struct Case {
    const char* store;
    int32_t pushes;
    size_t inMemory;
    size_t files;
  };
  // At 1000 units the file store writes 5 batches of 151, 755 in total, which leaves 245; the next
  // push makes 246. At 5000 the memory store drops 4681, which is 31 times 151, and keeps 319.
  const Case cases[] = {
      {"file", 999, 999, 0},     {"file", 1000, 245, 5},   {"file", 1001, 246, 5},
      {"memory", 4999, 4999, 0}, {"memory", 5000, 319, 0},
  };
  UndoTempFolderScope temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + " " + std::to_string(c.pushes));
    std::unique_ptr<KvUndoData> store;
    if (std::string(c.store) == "file")
      store = std::make_unique<KvUndoDataTempFile>();
    else
      store = std::make_unique<KvUndoDataTempMem>();
    for (int32_t i = 0; i < c.pushes; ++i) store->PushUnit(Numbered(static_cast<uint32_t>(i)));
    ASSERT_EQ(store->units().size(), c.inMemory);
    // The newest units stay, oldest first.
    EXPECT_EQ(store->units().back()->flags, static_cast<uint32_t>(c.pushes - 1));
    // The oldest unit still held has the number of those that left: 1000 pushes with 245 kept give
    // 755.
    EXPECT_EQ(store->units().front()->flags, static_cast<uint32_t>(c.pushes) - c.inMemory);
    if (auto* files = dynamic_cast<KvUndoDataTempFile*>(store.get())) {
      EXPECT_EQ(files->batchFiles().size(), c.files);
    }
  }
}

TEST(KvUndoData, LoadingPutsTheNewestBatchInFrontInItsOrder) {
  UndoTempFolderScope temp;
  KvUndoDataTempFile store;
  for (uint32_t i = 0; i < 1000; ++i) store.PushUnit(Numbered(i));
  ASSERT_EQ(store.batchFiles().size(), 5u);
  ASSERT_TRUE(store.LoadSpilled());
  EXPECT_EQ(store.batchFiles().size(), 4u);
  ASSERT_EQ(store.units().size(), 245u + 151u);
  // The newest batch held 604 to 754 and goes in front of 755 to 999.
  for (size_t i = 0; i < store.units().size(); ++i) ASSERT_EQ(store.units()[i]->flags, 604u + i);
  while (store.LoadSpilled()) {
  }
  ASSERT_EQ(store.units().size(), 1000u);
  for (size_t i = 0; i < store.units().size(); ++i) ASSERT_EQ(store.units()[i]->flags, i);
  EXPECT_TRUE(store.IsSpilledEmpty());
  EXPECT_FALSE(store.LoadSpilled());
}

TEST(KvUndoData, LoadingByNameStopsAtTheFirstBatchWithABoundary) {
  UndoTempFolderScope temp;
  KvUndoDataTempFile store;
  // Units 0..754 are spilled; only unit 10 is a named boundary, the others are edits.
  for (uint32_t i = 0; i < 1000; ++i) {
    auto* unit = new Unit(i == 10 ? Unit::kBoundary : Unit::kFullState);
    unit->flags = i;
    if (i == 10) unit->name = _T("ZOOM");
    store.PushUnit(unit);
  }
  const CString zoom(_T("ZOOM"));
  bool found = false;
  // The four newer batches hold no boundary, so the load passes through them to the oldest one,
  // units 0 to 150, which holds unit 10.
  ASSERT_TRUE(store.LoadSpilled(&zoom, &found));
  EXPECT_TRUE(found);
  EXPECT_TRUE(store.IsSpilledEmpty());

  KvUndoDataTempFile other;
  for (uint32_t i = 0; i < 1000; ++i) {
    auto* unit = new Unit(i == 10 ? Unit::kBoundary : Unit::kFullState);
    if (i == 10) unit->name = _T("LINE");
    other.PushUnit(unit);
  }
  // Set to true so that false afterwards must have been written: a batch with a boundary is
  // loaded, but LINE is not the name sought.
  found = true;
  ASSERT_TRUE(other.LoadSpilled(&zoom, &found));
  EXPECT_FALSE(found);
}

TEST(KvUndoData, PopAndClearFreeUnitsAndBatchFiles) {
  UndoTempFolderScope temp;
  KvUndoDataTempFile store;
  EXPECT_FALSE(store.PopUnit());
  EXPECT_TRUE(store.IsEmpty());
  for (uint32_t i = 0; i < 1000; ++i) store.PushUnit(Numbered(i));
  std::vector<std::string> paths;
  for (const auto& file : store.batchFiles()) paths.push_back(file.path);
  EXPECT_TRUE(store.PopUnit());
  EXPECT_EQ(store.units().back()->flags, 998u);
  store.ClearUnits();
  EXPECT_TRUE(store.IsEmpty());
  for (const std::string& path : paths) EXPECT_TRUE(UndoReadFile(path).empty()) << path;
}
}  // namespace

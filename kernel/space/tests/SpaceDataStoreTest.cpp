// The graph unit store: blocks of 32 units, chains, release with property records, static
// units, query stamps and reset.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <type_traits>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

using Unit = SpaceData::stuGraphUnit;

template <class T>
T* PoolNew() {
  return new (MemPoolAlloc::allocate(sizeof(T))) T{};
}

template <class Run>
Run* MakeRun(uint32_t count, Run* next = nullptr) {
  using Coord = std::remove_pointer_t<decltype(Run::x)>;
  Run* run = PoolNew<Run>();
  run->count = count;
  run->x = static_cast<Coord*>(MemPoolAlloc::allocate(sizeof(Coord) * count));
  run->y = static_cast<Coord*>(MemPoolAlloc::allocate(sizeof(Coord) * count));
  run->next = next;
  return run;
}

template <class T>
T* PoolArray(uint32_t count) {
  return static_cast<T*>(MemPoolAlloc::allocate(sizeof(T) * count));
}

// A kind object that reports its destruction.
class CountingKind : public KvGraphUnitBase {
 public:
  explicit CountingKind(int* destroyed) : KvGraphUnitBase(0), m_destroyed(destroyed) {}
  ~CountingKind() override { ++*m_destroyed; }
  int16_t GetType() const override { return 1; }

 private:
  int* m_destroyed;
};

TEST(SpaceDataStore, ReleasingAnyUnitOfAChainReturnsAllToTheirBlock) {
  for (int which = 0; which < 3; ++which) {
    TestSpaceData space;
    Unit* a = space.Make(10, 10, 20, 20, 7);
    Unit* b = space.Make(30, 30, 40, 40, 7, a);
    Unit* c = space.Make(50, 50, 60, 60, 7, b);
    ASSERT_EQ(a->next, b);
    ASSERT_EQ(c->prev, b);
    ASSERT_EQ(space.Blocks().size(), 1u);

    Unit* any = which == 0 ? a : which == 1 ? b : c;
    space.DelGrapUnit(any);
    EXPECT_EQ(any, nullptr);
    for (Unit* u : {a, b, c}) {
      EXPECT_EQ(SpaceData::KindOf(u->flags), 0u);
      EXPECT_EQ(u->next, nullptr);
    }
    // The three come back before any unit that was never taken.
    std::set<Unit*> again;
    for (int i = 0; i < 3; ++i) again.insert(space.Make(1, 1, 2, 2));
    EXPECT_EQ(again, (std::set<Unit*>{a, b, c})) << "released from unit " << which;
    EXPECT_EQ(space.Blocks().size(), 1u);
  }
}

TEST(SpaceDataStore, FullBlockLeavesTheFreeListAndComesBackAtItsHead) {
  TestSpaceData space;
  std::vector<Unit*> first;
  for (int i = 0; i < 32; ++i) first.push_back(space.Make(1, 1, 2, 2, i));
  ASSERT_EQ(space.Blocks().size(), 1u);
  SpaceData::stuData* full = space.Blocks()[0];
  EXPECT_EQ(space.FirstFreeBlock(), nullptr);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(first[i]->index, i);

  Unit* next = space.Make(1, 1, 2, 2);  // a second block
  ASSERT_EQ(space.Blocks().size(), 2u);
  EXPECT_NE(space.FirstFreeBlock(), full);

  Unit* released = first[17];
  space.DelGrapUnit(released);
  EXPECT_EQ(space.FirstFreeBlock(), full);
  EXPECT_EQ(space.Make(1, 1, 2, 2), first[17]);
  EXPECT_NE(next, nullptr);
}

TEST(SpaceDataStore, ChainWideSettersReachEveryUnitFromAnyUnit) {
  TestSpaceData space;
  Unit* a = space.Make(1, 1, 2, 2, 1, nullptr, 0x10000);
  Unit* b = space.Make(1, 1, 2, 2, 1, a, 0x10000);
  Unit* c = space.Make(1, 1, 2, 2, 1, b, 0x10000);
  a->flags |= 0x0200;  // a kind stays as it is

  SpaceData::ModifyDisplayOrder(b, 0x30000);
  for (Unit* u : {a, b, c}) EXPECT_EQ(u->flags & SpaceData::kDisplayOrderMask, 0x30000u);
  EXPECT_EQ(SpaceData::KindOf(a->flags), 0x02u);

  SpaceData::SetEntityDisplayDataVirtualFalg(c, true);
  for (Unit* u : {a, b, c}) EXPECT_TRUE(u->flags & SpaceData::kFlagVirtual);
  SpaceData::SetEntityDisplayDataVirtualFalg(a, false);
  for (Unit* u : {a, b, c}) EXPECT_FALSE(u->flags & SpaceData::kFlagVirtual);

  SpaceData::ModifyDisplayOrder(nullptr, 0x10000);
  SpaceData::SetEntityDisplayDataVirtualFalg(nullptr, true);
  EXPECT_EQ(SpaceData::getStart(c), a);
  EXPECT_EQ(SpaceData::getEnd(a), c);
  EXPECT_EQ(SpaceData::getStart(nullptr), nullptr);
}

TEST(SpaceDataStore, QueryStampWrapsAndClearsTheStampsOfUnits) {
  // Few stamped units, and more stamped units than the store keeps a list of.
  for (int count : {3, 70000}) {
    TestSpaceData space;
    std::vector<Unit*> units;
    for (int i = 0; i < count; ++i) {
      Unit* u = space.Insert(10 + (i % 1000) * 20, 10 + (i / 1000) * 20, 15 + (i % 1000) * 20,
                             15 + (i / 1000) * 20, i);
      SpaceData::BulidLine(u, nullptr);
      units.push_back(u);
    }
    Unit* untouched = space.Insert(5e8, 5e8, 5e8 + 5, 5e8 + 5);
    EXPECT_EQ(space.Stamp(), SpaceData::c_uiRetFlagMinCount);
    std::vector<Unit*> chains;
    space.GetForDisplayNoVirtual(0, 0, 1e8, 1e8, chains);
    EXPECT_EQ(ChainUnits(chains[0]).size(), size_t(count));
    EXPECT_EQ(space.Stamp(), 0x02000000u);
    for (Unit* u : units) ASSERT_EQ(u->flags & SpaceData::kStampMask, 0x02000000u);
    EXPECT_EQ(untouched->flags & SpaceData::kStampMask, 0u);  // outside: not read

    while (space.Stamp() < SpaceData::c_uiRetFlagMaxConnt) space.IncreaseRetFlagCount();
    EXPECT_EQ(space.Stamp(), 0xFF000000u);
    space.IncreaseRetFlagCount();
    EXPECT_EQ(space.Stamp(), SpaceData::c_uiRetFlagMinCount);
    for (Unit* u : units) ASSERT_EQ(u->flags & SpaceData::kStampMask, 0u) << count;
    EXPECT_EQ(units[0]->flags & ~SpaceData::kFlagPublic, 0x0200u);
    space.IncreaseRetFlagCount();
    EXPECT_EQ(space.Stamp(), 0x02000000u);
    // Every unit is found again under stamps that came round once more.
    space.GetForDisplayNoVirtual(0, 0, 1e8, 1e8, chains);
    EXPECT_EQ(ChainUnits(chains[0]).size(), size_t(count));
  }
}

TEST(SpaceDataStore, AQueryUnderAStampThatCameRoundFindsTheUnitsOfTheEarlierOne) {
  // The stamps of a small query's units are cleared when the next query starts, those of a
  // query with more units than that clears at once when the stamp starts again. Either way, the
  // query that comes 255 queries and selections later, under the same stamp, finds every unit.
  constexpr int kSide = 150;  // 22,500 units on a grid
  constexpr double kGrid = kSide * 20.0 + 20;
  for (double first : {100.5, kGrid}) {
    TestSpaceData space;
    std::vector<Unit*> units;
    for (int i = 0; i < kSide * kSide; ++i) {
      const double x = 10 + (i % kSide) * 20, y = 10 + (i / kSide) * 20;
      Unit* u = space.Insert(x, y, x + 5, y + 5, i, nullptr, 0x10000);  // selectable
      SpaceData::BulidLine(u, nullptr);
      units.push_back(u);
    }
    auto inside = [&](double side) {
      size_t n = 0;
      for (Unit* u : units) n += u->x1 < side && u->y1 < side;
      return n;
    };
    std::vector<Unit*> chains;
    space.GetForDisplayNoVirtual(0, 0, first, first, chains);
    const uint32_t stamp = space.Stamp();
    ASSERT_EQ(ChainUnits(chains[1]).size(), inside(first)) << first;
    // Queries and selections away from the grid bring the stamp round.
    for (int q = 1; q < 255; ++q) {
      std::vector<Unit*> found;
      if (q % 5 == 0)
        space.Get(1e6, 1e6, 1e6 + q, 1e6 + q, SpaceData::kGetBox, found);
      else
        space.GetForDisplayNoVirtual(1e6, 1e6, 1e6 + q, 1e6 + q, chains);
    }
    space.GetForDisplayNoVirtual(0, 0, kGrid, kGrid, chains);
    EXPECT_EQ(space.Stamp(), stamp);
    EXPECT_EQ(ChainUnits(chains[1]).size(), units.size()) << first;
    std::vector<Unit*> found;
    space.Get(0, 0, kGrid, kGrid, SpaceData::kGetBox, found);
    EXPECT_EQ(found.size(), units.size()) << first;
  }
}

TEST(SpaceDataStore, UnitsReleasedAfterAQueryFoundThemAreNotWrittenWhenTheStampsAreCleared) {
  // The units a query stamps stay listed for clearing: until the next query when there are few,
  // until the stamp starts again when there are many. Releasing them in between, one by one,
  // by cutting a chain or by a reset, leaves the clearing nothing freed to write.
  constexpr int kSide = 100;  // 10,000 units on a grid
  constexpr double kGrid = kSide * 20.0 + 20;
  enum Release { kRemove, kCut, kReset };
  for (double first : {100.5, kGrid}) {
    for (Release how : {kRemove, kCut, kReset}) {
      TestSpaceData space;
      std::vector<Unit*> units;
      for (int i = 0; i < kSide * kSide; ++i) {
        const double x = 10 + (i % kSide) * 20, y = 10 + (i / kSide) * 20;
        // Pairs of units chained as one entity, so that cutting has a tail to release.
        Unit* prev = i % 2 == 1 ? units.back() : nullptr;
        Unit* u = space.Insert(x, y, x + 5, y + 5, i / 2, prev, 0x10000);
        SpaceData::BulidLine(u, nullptr);
        units.push_back(u);
      }
      std::vector<Unit*> found;
      space.Get(0, 0, first, first, SpaceData::kGetBox, found);
      ASSERT_FALSE(found.empty());
      size_t released = 0, chainsReleased = 0;
      if (how == kReset) {
        space.ReSet();
        released = units.size();
        chainsReleased = units.size() / 2;
      } else {
        std::set<Unit*> gone;
        for (Unit* u : found) {
          Unit* head = SpaceData::getStart(u);
          if (gone.count(head) != 0) continue;
          gone.insert(head);
          if (how == kRemove) {
            released += 2;
            ++chainsReleased;
            space.DelGrapUnitAndPriPubConnection(head);
          } else {
            Unit* tail = head->next;
            space.Free(tail, true, head);
            ++released;
          }
        }
      }
      // The next query, and the queries that bring the stamp round to the first one's.
      std::vector<Unit*> chains;
      for (int q = 1; q < 256; ++q)
        space.GetForDisplayNoVirtual(1e6, 1e6, 1e6 + q, 1e6 + q, chains);
      space.GetForDisplayNoVirtual(0, 0, kGrid, kGrid, chains);
      EXPECT_EQ(ChainUnits(chains[1]).size(), units.size() - released) << first << " " << how;
      // A selection answers one unit of each chain.
      found.clear();
      space.Get(0, 0, kGrid, kGrid, SpaceData::kGetBox, found);
      EXPECT_EQ(found.size(), units.size() / 2 - chainsReleased) << first << " " << how;
    }
  }
}

TEST(SpaceDataStore, AStaticUnitChainedToAFoundUnitIsNotWrittenAfterItIsReleased) {
  // A selection stamps every unit of a found unit's chain, a static unit chained before or
  // after it too; the static list may release that unit before the next query clears the
  // stamps, and the next selection under a stamp that came round finds the unit again.
  for (bool ownerFirst : {false, true}) {
    TestSpaceData space;
    Unit* owner = nullptr;
    Unit* line = nullptr;
    auto makeOwner = [&](Unit* prev) {
      ASSERT_TRUE(
          space.BulidGraphUnit3d(0, owner, 0, 0, 0, 0, 0, 0, 7, true, prev, false, 0, true));
      owner->flags |= SpaceData::kKindOwner3d << 8;
      owner->data = PoolNew<SpaceData::stu3dOwnerDrawTypePropery>();
      space.AddGraphUnit(owner, true);
    };
    if (ownerFirst) makeOwner(nullptr);
    line = space.Insert(10, 10, 20, 20, 7, owner, 0x10000);
    SpaceData::BulidLine(line, nullptr);
    if (!ownerFirst) makeOwner(line);
    std::vector<Unit*> found;
    space.Get(0, 0, 100, 100, SpaceData::kGetBox, found);
    ASSERT_EQ(found, std::vector<Unit*>{line});
    // The owner leaves the chain and goes with the static list.
    line->prev = line->next = nullptr;
    space.ClearStaticObject();
    std::vector<Unit*> chains;
    for (int q = 0; q < 256; ++q) space.GetForDisplayNoVirtual(1e6, 1e6, 1e6 + 1, 1e6 + 1, chains);
    found.clear();
    space.Get(0, 0, 100, 100, SpaceData::kGetBox, found);
    EXPECT_EQ(found, std::vector<Unit*>{line}) << ownerFirst;
  }
}

TEST(SpaceDataStore, ResetReusesTheSameBlocksNodesAndIndexRecords) {
  TestSpaceData space;
  auto regenerate = [&space] {
    std::set<Unit*> units;
    for (int i = 0; i < 315; ++i) {  // with the 5 below: ten whole blocks
      const double x = (i % 40) * 1000.0 + 5;
      const double y = (i / 40) * 3.0e6 + 5;
      units.insert(space.Insert(x, y, x + 10, y + 10, i));
    }
    // A few large ones that go public.
    for (int i = 0; i < 5; ++i) units.insert(space.Insert(1, 1, (i + 1) * 3.0e8, 1.0e9, 1000 + i));
    return units;
  };
  const std::set<Unit*> first = regenerate();
  const auto blocks = space.Blocks();
  const auto nodes = space.Nodes();
  const auto privates = space.PrivateBlocks();
  const auto publics = space.PublicBlocks();
  ASSERT_FALSE(nodes.empty());

  EXPECT_TRUE(space.ReSet());
  for (Unit* u : first) EXPECT_EQ(SpaceData::KindOf(u->flags) | u->x2 | u->id, 0u);
  EXPECT_EQ(space.Root().x2, SpaceData::c_uiX2);
  EXPECT_EQ(space.Root().shift, SpaceData::c_uiSpaceByteNum);
  EXPECT_EQ(space.LastNode(), &space.Root());

  const std::set<Unit*> second = regenerate();
  EXPECT_EQ(second, first);
  EXPECT_EQ(space.Blocks(), blocks);
  const auto nodesAgain = space.Nodes();
  EXPECT_EQ(std::set(nodesAgain.begin(), nodesAgain.end()), std::set(nodes.begin(), nodes.end()));
  EXPECT_EQ(space.PrivateBlocks(), privates);
  EXPECT_EQ(space.PublicBlocks(), publics);
}

TEST(SpaceDataStore, KindsWithoutPropertyReleaseNothingOfTheCaller) {
  TestSpaceData space;
  int callerData = 5;
  Unit* line = space.Make(1, 1, 2, 2);
  SpaceData::BulidLine(line, &callerData);
  EXPECT_EQ(line->data, &callerData);
  EXPECT_EQ(SpaceData::KindOf(line->flags), 0x02u);
  Unit* free = space.Make(1, 1, 2, 2);
  free->data = &callerData;
  space.FreePropData(free);
  space.FreePropData(line);
  EXPECT_EQ(callerData, 5);  // still ours: no release reached it
  SpaceData::FreePropDataEx(&callerData, 0x0200);
  SpaceData::FreePropDataEx(&callerData, 0);
}

// Every kind's property record is released with all it holds (the leak checker of the test
// build sees anything left behind).
TEST(SpaceDataStore, EveryPropertyKindIsReleasedWhole) {
  // What the units point at outlives the space.
  int destroyed = 0;
  int callerData = 0;
  TestSpaceData space;
  Unit* prev = nullptr;
  auto next = [&]() {
    prev = space.Make(1, 1, 2, 2, 9, prev);
    return prev;
  };

  auto* shx = PoolNew<SpaceData::stuShxTextPropery>();
  shx->first =
      MakeRun<SpaceData::stuShxTextProperyUnit>(3, MakeRun<SpaceData::stuShxTextProperyUnit>(2));
  SpaceData::BulidShxText(next(), &callerData, shx);
  EXPECT_EQ(shx->data, &callerData);

  auto* circle = PoolNew<SpaceData::stuDisperseCirclePropery>();
  circle->first = MakeRun<SpaceData::stuDashedLineProperyUnit>(8);
  SpaceData::BulidDisperseCircle(next(), nullptr, circle);

  auto* quartered = PoolNew<SpaceData::stuQuarteredDisperseCirclePropery>();
  quartered->count = 4;
  quartered->dx = PoolArray<int32_t>(4);
  quartered->dy = PoolArray<int32_t>(4);
  SpaceData::BulidQuarteredDisperseCircle(next(), nullptr, quartered);

  SpaceData::BulidArc(next(), nullptr, PoolNew<SpaceData::stuArcPropery>());

  auto* arc = PoolNew<SpaceData::stuDisperseArcPropery>();
  arc->first = MakeRun<SpaceData::stuDashedLineProperyUnit>(5);
  SpaceData::BulidDisperseArc(next(), nullptr, arc);

  auto* lines = PoolNew<SpaceData::stuLinesPropery>();
  lines->first = MakeRun<SpaceData::stuDashedLineProperyUnit>(
      2, MakeRun<SpaceData::stuDashedLineProperyUnit>(4));
  SpaceData::BulidLines(next(), nullptr, lines);

  auto* solid = PoolNew<SpaceData::stuSolidFillPropery>();
  auto* loop = PoolNew<SpaceData::stuLoopData>();
  loop->count = 3;
  loop->x = PoolArray<double>(3);
  loop->y = PoolArray<double>(3);
  loop->next = PoolNew<SpaceData::stuLoopData>();
  solid->first = loop;
  SpaceData::BulidSolidFill(next(), nullptr, solid);

  Unit* dashedUnit = next();
  auto* dashed = PoolNew<SpaceData::stuDashedLinePropery>();
  dashed->first = MakeRun<SpaceData::stuDashedLineProperyUnit>(4);
  dashed->firstText = MakeRun<SpaceData::stuShxTextProperyUnit>(6);
  dashedUnit->flags |= SpaceData::kKindDashedLine << 8;
  dashedUnit->data = dashed;

  auto* pattern = PoolNew<SpaceData::stuPatternFillPropery>();
  pattern->first = MakeRun<SpaceData::stuPatternFillLineProperyUnit>(6);
  SpaceData::BulidPatternFill(next(), nullptr, pattern);

  auto* plLine = PoolNew<SpaceData::stuPlLineFillPropery>();
  plLine->count = 4;
  plLine->x = PoolArray<int32_t>(4);
  plLine->y = PoolArray<int32_t>(4);
  SpaceData::BulidPlLineFill(next(), nullptr, plLine);

  auto* plDashed = PoolNew<SpaceData::stuPlDashedLineFillPropery>();
  plDashed->first = MakeRun<SpaceData::stuPlDashedLineFillProperyUnit>(4);
  plDashed->shapes = MakeRun<SpaceData::stuShxTextProperyUnit>(2);
  SpaceData::BulidPlDashedLineFill(next(), nullptr, plDashed);

  auto* plArc = PoolNew<SpaceData::stuPlArcFillPropery>();
  plArc->count = 5;
  plArc->x = PoolArray<double>(5);
  plArc->y = PoolArray<double>(5);
  plArc->arc = PoolNew<SpaceData::stuDisperseArcPropery>();
  plArc->arc->first = MakeRun<SpaceData::stuDashedLineProperyUnit>(3);
  SpaceData::BulidPlArcFill(next(), nullptr, plArc);

  Unit* kindUnit = next();
  kindUnit->flags |= SpaceData::kKindGraphUnitObject << 8;
  kindUnit->data = new CountingKind(&destroyed);

  Unit* ownerUnit = next();
  ownerUnit->flags |= SpaceData::kKindOwner3d << 8;
  ownerUnit->data = PoolNew<SpaceData::stu3dOwnerDrawTypePropery>();

  Unit* blockUnit = next();
  auto* reference = PoolNew<stuBlockReferencePropery>();
  reference->clipBoundary = new QyArray<QyGePoint3d>();
  reference->clipBoundary->append(QyGePoint3d(1, 2, 3));
  blockUnit->flags |= SpaceData::kKindBlockReference << 8;
  blockUnit->data = reference;

  EXPECT_FALSE(space.IsAllVboobject());
  space.DelGrapUnit(prev);
  EXPECT_EQ(destroyed, 1);

  // The single-kind release functions ignore null.
  SpaceData::FreePropPlArcFill(nullptr);
  SpaceData::FreePropPlLineFill(nullptr);
  SpaceData::FreePropDataDisperseArc(nullptr);
  SpaceData::FreeQuarteredDisperseCircle(nullptr);
  SpaceData::FreePropDataDashedLine(nullptr);
  SpaceData::FreePlDashedLineFill(nullptr);
  SpaceData::FreeProp2dPlDashedLineFill(nullptr);
  SpaceData::FreeProp3dPlDashedLineFill(nullptr);
}

TEST(SpaceDataStore, ResetAndDestructionReleaseThePropertiesOfBlockUnits) {
  int destroyed = 0;
  {
    TestSpaceData space;
    Unit* a = space.Make(1, 1, 2, 2);
    a->flags |= SpaceData::kKindGraphUnitObject << 8;
    a->data = new CountingKind(&destroyed);
    space.ReSet();
    EXPECT_EQ(destroyed, 1);
    Unit* b = space.Make(1, 1, 2, 2);
    EXPECT_EQ(b, a);
    b->flags |= SpaceData::kKindGraphUnitObject << 8;
    b->data = new CountingKind(&destroyed);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(SpaceDataStore, AllVboObjectIsKnownUntilTheNextInsertion) {
  // The count outlives the space, whose destruction destroys the kind that counts.
  int destroyed = 0;
  TestSpaceData space;
  EXPECT_TRUE(space.IsAllVboobject());  // nothing in use
  Unit* a = space.Insert(1, 1, 2, 2);
  a->flags |= SpaceData::kKindGraphUnitObject << 8;
  a->data = new CountingKind(&destroyed);
  EXPECT_TRUE(space.IsAllVboobject());
  Unit* b = space.Make(1, 1, 2, 2);
  SpaceData::BulidLine(b, nullptr);
  EXPECT_TRUE(space.IsAllVboobject());  // the answer is kept
  space.AddGraphUnit(b, false);
  EXPECT_FALSE(space.IsAllVboobject());
}

TEST(SpaceDataStore, StaticUnitsLiveInTheirListUntilReleased) {
  TestSpaceData space;
  Unit* a = nullptr;
  Unit* b = nullptr;
  ASSERT_TRUE(
      space.BulidGraphUnit3d(3, a, 1, 2, 3, 4, 5, 6, 42, true, nullptr, true, 0x20000, true));
  ASSERT_TRUE(space.BulidGraphUnit3d(3, b, 1, 2, 3, 4, 5, 6, 42, true, a, true, 0, true));
  EXPECT_EQ(a->isStatic, 1);
  EXPECT_EQ(a->x1 | a->y1 | a->x2 | a->y2 | a->extent, 0u);
  EXPECT_EQ(a->flags, 0x20000u);
  EXPECT_EQ(a->drawOrder, 3);
  EXPECT_EQ(b->prev, a);
  a->flags |= SpaceData::kKindOwner3d << 8;
  a->data = PoolNew<SpaceData::stu3dOwnerDrawTypePropery>();
  space.AddGraphUnit(a, true);
  space.AddGraphUnit(b, true);
  EXPECT_EQ(space.GetStaticObject().size(), 2u);
  EXPECT_EQ(a->connection, nullptr);

  Unit* c = nullptr;
  space.BulidGraphUnit3d(0, c, 0, 0, 0, 0, 0, 0, 43, true, nullptr, true, 0, true);
  space.AddGraphUnit(c, true);

  space.DelGrapUnit(a);  // the whole chain a-b
  EXPECT_EQ(space.GetStaticObject().size(), 1u);
  space.ClearStaticObject();
  EXPECT_TRUE(space.GetStaticObject().empty());
}

// A chain may mix block units with a static unit (an owner before or after its lines): each
// unit goes back where it came from. Judged by the chain's last unit, block units were handed
// to the heap or the static unit to a block's free list; the static list's release left a
// neighbour pointing at the freed unit.
TEST(SpaceDataStore, AChainOfBlockUnitsAndAStaticUnitIsReleasedUnitByUnit) {
  for (bool staticLast : {true, false}) {
    SCOPED_TRACE(staticLast);
    TestSpaceData space;
    Unit* owner = nullptr;
    auto makeOwner = [&](Unit* prev) {
      ASSERT_TRUE(
          space.BulidGraphUnit3d(0, owner, 0, 0, 0, 0, 0, 0, 7, true, prev, false, 0, true));
      space.AddGraphUnit(owner, true);
    };
    if (!staticLast) makeOwner(nullptr);
    Unit* line = space.Make(10, 10, 20, 20, 7, owner);
    if (staticLast) makeOwner(line);
    ASSERT_EQ(space.GetStaticObject().size(), 1u);
    Unit* any = line;
    space.DelGrapUnit(any);
    EXPECT_TRUE(space.GetStaticObject().empty());
    EXPECT_TRUE(TestSpaceData::IsFreeBlockUnit(line));
  }
  for (bool staticLast : {true, false}) {
    SCOPED_TRACE(staticLast);
    TestSpaceData space;
    Unit* first = nullptr;
    Unit* owner = nullptr;
    if (!staticLast) {
      space.BulidGraphUnit3d(0, owner, 0, 0, 0, 0, 0, 0, 7, true, nullptr, false, 0, true);
      space.AddGraphUnit(owner, true);
    }
    first = space.Make(10, 10, 20, 20, 7, owner);
    Unit* second = space.Make(10, 10, 20, 20, 7, first);
    if (staticLast) {
      space.BulidGraphUnit3d(0, owner, 0, 0, 0, 0, 0, 0, 7, true, second, false, 0, true);
      space.AddGraphUnit(owner, true);
    }
    space.ClearStaticObject();
    // The block units stay, chained to each other only.
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(second->next, nullptr);
    Unit* any = second;
    space.DelGrapUnit(any);
    EXPECT_TRUE(TestSpaceData::IsFreeBlockUnit(first));
    EXPECT_TRUE(TestSpaceData::IsFreeBlockUnit(second));
  }
}

TEST(SpaceDataStore, FreeCutsAtThePreviousUnitOrReleasesAStandaloneUnit) {
  TestSpaceData space;
  Unit* a = space.Make(1, 1, 2, 2);
  Unit* b = space.Make(1, 1, 2, 2, 1, a);
  Unit* c = space.Make(1, 1, 2, 2, 1, b);
  space.Free(b, true, a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_NE(SpaceData::KindOf(a->flags) | a->x2, 0u);  // a stays
  EXPECT_EQ(c->x2, 0u);                                // b and c released

  Unit* standalone = nullptr;
  ASSERT_TRUE(space.BulidGraphUnit(0, standalone, 1, 1, 5, 5, 1, false, nullptr, false, 0));
  auto* lines = PoolNew<SpaceData::stuLinesPropery>();
  lines->first = MakeRun<SpaceData::stuDashedLineProperyUnit>(2);
  SpaceData::BulidLines(standalone, nullptr, lines);
  space.Free(standalone, false, nullptr);
}

}  // namespace

namespace {

TEST(SpaceDataStore, ReleasingAReleasedUnitAgainIsRefused) {
  TestSpaceData space;
  Unit* a = space.Insert(10, 10, 20, 20, 1);
  Unit* b = space.Insert(30, 30, 40, 40, 1, a);
  space.Free(a, true, nullptr);  // the whole chain
  space.Free(b, true, nullptr);  // a stale pointer: already free
  // The units of a new chain longer than a block are all different, and the chain ends.
  std::vector<Unit*> chain{space.Make(1, 1, 2, 2, 2)};
  for (int i = 1; i < 40; ++i) chain.push_back(space.Make(1, 1, 2, 2, 2, chain.back()));
  ASSERT_EQ(std::set<Unit*>(chain.begin(), chain.end()).size(), chain.size());
  ASSERT_EQ(chain.back()->next, nullptr);
  space.Free(chain.front(), true, nullptr);
  EXPECT_EQ(space.Blocks().size(), 2u);
  for (Unit* u : chain) EXPECT_TRUE(TestSpaceData::IsFreeBlockUnit(u));
}

TEST(SpaceDataStore, AnIndexedUnitIsNotGivenToTheHeap) {
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred);
    TestSpaceData space;
    space.DeferInsertion(deferred);
    Unit* a = space.Insert(10, 10, 20, 20, 1);
    space.Free(a, false, nullptr);
    space.DeferInsertion(false);
    std::vector<Unit*> chains;
    space.GetForDisplayNoVirtual(0, 0, 100, 100, chains);
    EXPECT_EQ(ChainUnits(chains[0]), std::vector<Unit*>{a});
    space.DelGrapUnitAndPriPubConnection(a);
    space.GetForDisplayNoVirtual(0, 0, 100, 100, chains);
    EXPECT_EQ(chains[0], nullptr);
  }
}

}  // namespace

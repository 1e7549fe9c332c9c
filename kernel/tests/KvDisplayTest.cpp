// Documents, their display tables, display handles and the display data a drawer receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvFileContentOption.h"
#include "kernel/filer/KvFileBlockReferencePropery.h"
#include "kernel/space/SpaceDataForGet.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/tests/KvUnitsTestSupport.h"
#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewCamera2d.h"

namespace {

using kvtest::Colour;
using kvtest::RecordingDrawer;
using Unit = SpaceData::stuGraphUnit;

TEST(KvDocBase, ADocumentOwnsItsViewDisplayTableAndProgress) {
  // Handed over to the document, so it is not deleted here.
  auto* view = new KvViewBase();
  KvDocBase doc(view);
  EXPECT_EQ(view->GetDoc(), &doc);
  EXPECT_EQ(doc.GetView(), view);
  ASSERT_NE(doc.DispalyTable(), nullptr);
  EXPECT_EQ(doc.DispalyTable()->GetView(), view);
  EXPECT_NE(doc.GetInformationFace(), nullptr);
  EXPECT_FLOAT_EQ(doc.CursorRectWidth(), 2.0f);
  EXPECT_EQ(doc.IsBrowner(), 0);
  EXPECT_EQ(doc.DisplayHandle(), nullptr);
  // Creating a record does not make it current: DisplayHandle stays null until SetCurDisplayData
  // is called.
  void* handle = doc.DispalyTable()->CreateRecord(view);
  EXPECT_EQ(doc.DisplayHandle(), nullptr);
  // The result is null because no handle was current before this call.
  EXPECT_EQ(doc.DispalyTable()->SetCurDisplayData(handle), nullptr);
  EXPECT_EQ(doc.DisplayHandle(), handle);
  EXPECT_EQ(KvDisplay::TraitsView(handle), view);
}

TEST(KvDocBase, DestroyingTheActiveDocumentClearsIt) {
  // Created outside the active role and destroyed later, to show that the end of an inactive
  // document leaves the active one in place.
  auto other = std::make_unique<KvDocBase>(nullptr);
  {
    // Destroyed at the end of this scope while still active. Without the clearing, ActiveDoc would
    // go on pointing at a dead object.
    KvDocBase doc(new KvViewBase());
    Kv::SetActiveDoc(&doc);
  }
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
  KvDocBase doc(nullptr);
  Kv::SetActiveDoc(&doc);
  other.reset();
  EXPECT_EQ(Kv::ActiveDoc(), &doc);
  // The active document is shared by the whole process, so it is cleared before the next case
  // runs.
  Kv::SetActiveDoc(nullptr);
}

TEST(KvDispalyTable, PlainAndBlockRecordHandles) {
  KvDispalyTable table(nullptr);
  void* a = table.CreateRecord(nullptr);
  void* b = table.CreateRecord(nullptr);
  // Block record handles are kept under their number: a second create with 7 gives the same
  // handle, while a lookup of 8 gives null and creates nothing.
  void* block = table.CreateBlockRecordDisplayHandle(7);
  EXPECT_EQ(table.CreateBlockRecordDisplayHandle(7), block);
  EXPECT_EQ(table.GetBlockRecordDisplayHandle(7), block);
  EXPECT_EQ(table.GetBlockRecordDisplayHandle(8), nullptr);
  std::vector<void*> all;
  table.GetAllDisplayHandle(all);
  // Lists the plain records in the order of their creation; the block record's handle is not among
  // them.
  EXPECT_EQ(all, (std::vector<void*>{a, b}));

  // Made current so that its removal can be seen to clear the current handle too, which would
  // otherwise point at a released one.
  table.SetCurDisplayData(a);
  table.RemoveRcord(a);
  EXPECT_EQ(table.DisplayHandle(), nullptr);
  all.clear();
  table.GetAllDisplayHandle(all);
  EXPECT_EQ(all, (std::vector<void*>{b}));
  table.RemoveRcord(block);
  EXPECT_EQ(table.GetBlockRecordDisplayHandle(7), nullptr);
  // The entry itself is gone, not merely set to null.
  EXPECT_TRUE(table.GetBlockRecordDisplayData()->empty());
  // A handle that belongs to nobody is released as well.
  table.RemoveRcord(KvDisplay::InitDisplay(nullptr, &table));
  // Clear drops the current handle together with the records, so b needs no release of its own.
  table.SetCurDisplayData(b);
  table.Clear();
  EXPECT_EQ(table.DisplayHandle(), nullptr);
}

TEST(KvDisplay, AHandleWithoutAViewHasItsOwnViewOfFiveHundredUnits) {
  KvDispalyTable table(nullptr);
  // A handle made this way is in no table's list, so whoever made it must release it.
  void* handle = KvDisplay::InitDisplay(nullptr, &table);
  EXPECT_EQ(KvDisplay::TraitsView(handle), nullptr);
  EXPECT_EQ(KvDisplay::TraitsView(nullptr), nullptr);
  ASSERT_NE(KvDisplay::TraitsSearchSpace(handle), nullptr);
  // The table passed to InitDisplay becomes the source from which the space data finds its blocks.
  EXPECT_EQ(KvDisplay::TraitsSearchSpace(handle)->GetBlockSource(), &table);
  KvViewData* viewData = KvDisplay::ViewData(handle);
  EXPECT_EQ(KvDisplay::TraitsViewData(handle), viewData);
  EXPECT_EQ(viewData->GetVxlong(), 500.0);
  EXPECT_EQ(viewData->GetVylong(), 500.0);
  EXPECT_NE(viewData->Get2dCamera(), nullptr);
  EXPECT_TRUE(KvDisplay::ReSetSpaceData(handle));
  EXPECT_FALSE(KvDisplay::ReSetSpaceData(nullptr));
  KvDisplay::Release(handle);
}

// A watcher hears every handle's space data before it is emptied and before it is destroyed,
// with the handle, until it takes itself out; one added twice hears once.
TEST(KvDisplay, SpaceDataWatchersHearEveryEmptyingAndDestructionUntilTakenOut) {
  // Collects the handles in the order of the calls, so the case can check both how often and when
  // a watcher was called.
  struct Heard : KvDisplay::SpaceDataWatcher {
    void SpaceDataGoing(void* handle) override {
      // The space data still stands.
      EXPECT_NE(KvDisplay::TraitsSearchSpace(handle), nullptr);
      handles.push_back(handle);
    }
    std::vector<void*> handles;
  };
  KvDispalyTable table(nullptr);
  void* a = KvDisplay::InitDisplay(nullptr, &table);
  void* b = KvDisplay::InitDisplay(nullptr, &table);
  Heard first, second;
  // Watchers are registered for handles in general, not for one of them. These live on the stack,
  // so they have to be taken out before the case ends.
  KvDisplay::AddSpaceDataWatcher(&first);
  KvDisplay::AddSpaceDataWatcher(&first);
  KvDisplay::AddSpaceDataWatcher(&second);
  EXPECT_TRUE(KvDisplay::ReSetSpaceData(a));
  EXPECT_TRUE(KvDisplay::ReSetSpaceData(b));
  // Taken out after the two resets, so the second watcher misses the release of a.
  KvDisplay::RemoveSpaceDataWatcher(&second);
  KvDisplay::Release(a);
  EXPECT_FALSE(KvDisplay::ReSetSpaceData(nullptr));
  // Taken out before b is released, which is why the expected list has no fourth entry.
  KvDisplay::RemoveSpaceDataWatcher(&first);
  KvDisplay::Release(b);
  // The reset of a, the reset of b, then the release of a. Adding the watcher twice would have
  // doubled these, and the reset of a null handle adds nothing.
  EXPECT_EQ(first.handles, (std::vector<void*>{a, b, a}));
  EXPECT_EQ(second.handles, (std::vector<void*>{a, b}));
}

TEST(KvDisplay, AViewGivesItsFrameAndCameras) {
  KvViewBase view;
  // A frame with width 640 and no height. The height comes out as 2 below, so a view that has not
  // been laid out does not give a zero length.
  KvRect frame{0, 0, 640, 0};
  view.setFramePostion(frame);
  void* handle = KvDisplay::InitDisplay(&view, nullptr);
  EXPECT_EQ(KvDisplay::ViewData(handle)->GetVxlong(), 640.0);
  EXPECT_EQ(KvDisplay::ViewData(handle)->GetVylong(), 2.0);
  // The view's own camera is used, in contrast to a handle without a view.
  EXPECT_EQ(KvDisplay::ViewData(handle)->Get2dCamera(), view.get2dCamera());
  EXPECT_FLOAT_EQ(KvDisplay::GetCursorRectWidth(&view), 2.0f);
  KvDisplay::Release(handle);
}

// Units built in a handle's space data through the builder's kinds.
class Drawing {
 public:
  // With a table, the handle becomes one of its records and the table releases it; without one,
  // this object owns it. The builder is made from the handle, so the handle has to come first.
  explicit Drawing(KvDispalyTable* table, KvViewBase* view = nullptr)
      : handle(table != nullptr ? table->CreateRecord(view)
                                : KvDisplay::InitDisplay(view, nullptr)),
        owned(table == nullptr),
        builder(handle) {
    param.color = Colour(0x01020304);
    param.layer = 5;
    builder.SetDisplayParam(&param);
  }
  ~Drawing() {
    if (owned) KvDisplay::Release(handle);
  }
  SpaceData* Space() const { return KvDisplay::TraitsSearchSpace(handle); }

  // A line of its own entity, in document coordinates.
  Unit* Line(double x1, double y1, double x2, double y2, int64_t id, Unit* prev = nullptr) {
    const QyGePoint3d a =
        QyGePoint3d(x1, y1, 0).transformBy(KvDisplay::ViewData(handle)->GetMatDToL());
    const QyGePoint3d b =
        QyGePoint3d(x2, y2, 0).transformBy(KvDisplay::ViewData(handle)->GetMatDToL());
    Unit* u = nullptr;
    EXPECT_TRUE(Space()->BulidGraphUnit(0, u, a.x, a.y, b.x, b.y, id, true, prev, true, 0x20000));
    auto* kind = new KvGraphUnitLine(param.layer);
    EXPECT_TRUE(kind->BuildLines2d({QyGePoint2d(x1, y1), QyGePoint2d(x2, y2)}, 0.0, &builder));
    // Turns the unit into a graph unit object and puts it into the index, so it must come after
    // the lines are built.
    kind->AttachToUnit(&builder, u);
    return u;
  }
  // A block reference unit of the block record.
  Unit* Reference(uint64_t blockRecord, int64_t id) {
    Unit* u = nullptr;
    EXPECT_TRUE(
        Space()->BulidGraphUnit(0, u, 1000, 1000, 2000, 2000, id, true, nullptr, true, 0x20000));
    stuBlockReferencePropery* p = KvFileBlockReferencePropery::NewPropery();
    p->blockRecordHandle = blockRecord;
    // The kind number sits above the low eight bits of the flags. It is combined with OR, which
    // gives the right number only while those bits are still zero.
    u->flags |= SpaceData::kKindBlockReference << 8;
    u->data = p;
    u->visible = 1;
    // Comes last, so that searches meet the unit with its kind, data and visibility already set.
    Space()->AddGraphUnit(u, false);
    return u;
  }

  // Declared before the builder, as members are initialised in this order and the builder is
  // constructed from the handle.
  void* handle;
  bool owned;
  Kv::stuDisplayParam param;
  GraphUnitOptForSearchSpace builder;
};

// A regeneration: the handle's space data is reset and the units of a drawing are built into
// it. Clustered detail splits cells down to the leaves, long units cross many cells, and some
// units start on a cell border, where the node an insertion starts from matters.
class Regeneration {
 public:
  // A reset puts the space data into deferred insertion; a handle used straight after InitDisplay
  // inserts at once. The two modes are compared with one another below.
  explicit Regeneration(bool reset) : handle(KvDisplay::InitDisplay(nullptr, nullptr)) {
    if (reset) {
      EXPECT_TRUE(KvDisplay::ReSetSpaceData(handle));
    }
  }
  ~Regeneration() { KvDisplay::Release(handle); }
  SpaceData* Space() const { return KvDisplay::TraitsSearchSpace(handle); }

  void Build() {
    // The fixed seed gives two objects the same units in the same order, which the comparison by
    // number rests on.
    std::mt19937 rng(2024);
    auto below = [&rng](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    Unit* prev = nullptr;
    for (int i = 0; i < 6000; ++i) {
      uint32_t x, y, w, h;
      // Of 100 values, 70 give small clustered units, 22 give wide ones anywhere, 4 give very long
      // flat ones and 4 start on a cell border.
      const uint32_t kind = below(100);
      if (kind < 70) {  // detail around four centres
        x = 0x10000000u + below(4) * 0x4000000u + below(1u << 20);
        y = 0x20000000u + below(1u << 20);
        w = below(1u << 14);
        h = below(1u << 14);
      } else if (kind < 92) {
        x = below(1u << 29);
        y = below(1u << 29);
        w = below(1u << 25);
        h = below(1u << 22);
      } else if (kind < 96) {
        // Start and width both stay below 2^29, so the far end stays below 2^30 and inside the
        // logic square.
        x = below(1u << 29);
        y = below(1u << 29);
        w = below(1u << 29);
        h = below(1u << 10);
      } else {  // on a border of a cell at some level
        // Clears the low 15, 18, 21, 24 or 27 bits, which puts x on a multiple of that cell size.
        // For example 0x1C000000 with 27 bits cleared becomes 0x18000000.
        x = (0x10000000u + below(4) * 0x4000000u) & ~((1u << (15 + 3 * below(5))) - 1);
        y = 0x20000000u + below(1u << 20);
        w = below(1u << 16);
        h = below(1u << 16);
      }
      // Every fifth unit continues the entity of the one before.
      const bool continues = prev != nullptr && i % 5 != 0;
      const int64_t id = continues ? prev->id : i;
      Unit* u = nullptr;
      EXPECT_TRUE(Space()->BulidGraphUnit(0, u, x, y, double(x) + w, double(y) + h, id, true,
                                          continues ? prev : nullptr, false,
                                          static_cast<int>((1 + i % 3) << 16)));
      SpaceData::BulidLine(u, nullptr);
      u->visible = 1;
      Space()->AddGraphUnit(u, false);
      // The two drawings hold different unit pointers, so results can only be compared through the
      // number each unit was built as.
      order[u] = i;
      prev = u;
    }
  }

  // The units of a chain as the numbers they were built in.
  std::vector<int> Numbers(const Unit* head) const {
    std::vector<int> out;
    for (const Unit* u = head; u != nullptr; u = u->resultNext) out.push_back(order.at(u));
    return out;
  }

  void* handle;
  std::unordered_map<const Unit*, int> order;
};

TEST(KvDisplay, ARegenerationAfterAResetAnswersAsUnitsInsertedOneAtATime) {
  Regeneration regen(true), direct(false);
  // Makes sure that the two sides really use different ways of insertion; otherwise the comparison
  // would show nothing.
  EXPECT_TRUE(regen.Space()->IsInsertionDeferred());
  EXPECT_FALSE(direct.Space()->IsInsertionDeferred());
  regen.Build();
  direct.Build();
  // The first to read are two interruptible searches on threads of their own.
  const double w[4] = {0x10000000 + 0.5, 0x20000000 + 0.5, 0x18000000 + 0.5, 0x20080000 + 0.5};
  // The exit test answers false, so the search runs to its end and must return true.
  auto hover = [&w](SpaceData* space, std::vector<long long>& ids) {
    EXPECT_TRUE(space->GetForFastExitWhenMessage(
        w[0], w[1], w[2], w[3], SpaceData::kGetBox, 0.0, [] { return false; },
        [&ids](long long id) { ids.push_back(id); }));
  };
  std::vector<long long> expected, first, second;
  hover(direct.Space(), expected);
  // Two threads compete to be the first to read the deferred units. Both must get the full answer
  // in the same order as direct insertion, whichever comes first. Each writes to its own vector,
  // read only after the joins.
  std::thread a([&] { hover(regen.Space(), first); });
  std::thread b([&] { hover(regen.Space(), second); });
  a.join();
  b.join();
  // Guards against a comparison of empty lists, which would pass without having checked anything.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);

  std::mt19937 rng(99);
  for (int q = 0; q < 200; ++q) {
    const double x = double(rng() % (1u << 30)) + 0.5, y = double(rng() % (1u << 30)) + 0.5;
    // The side runs from 2^14 up to 2^29, so queries range from one small detail to half the logic
    // square.
    const double side = double(1u << (14 + rng() % 16));
    // Near the detail every other time.
    const double qx = q % 2 == 0 ? 0x10000000 + double(rng() % (1u << 28)) + 0.5 : x;
    const double qy = q % 2 == 0 ? 0x20000000 + double(rng() % (1u << 20)) + 0.5 : y;
    std::vector<Unit*> got, want;
    Unit* gotVirtual = nullptr;
    Unit* wantVirtual = nullptr;
    regen.Space()->GetForDisplayAndVirtual(qx, qy, qx + side, qy + side, got, gotVirtual);
    direct.Space()->GetForDisplayAndVirtual(qx, qy, qx + side, qy + side, want, wantVirtual);
    // The chains are compared index by index, so a difference in their number must stop the case
    // first.
    ASSERT_EQ(got.size(), want.size());
    for (size_t c = 0; c < got.size(); ++c)
      ASSERT_EQ(regen.Numbers(got[c]), direct.Numbers(want[c])) << "query " << q << " chain " << c;
    for (SpaceData::GetFlag flag :
         {SpaceData::kGetCross, SpaceData::kGetWindow, SpaceData::kGetBox}) {
      Unit* gotChain = nullptr;
      Unit* wantChain = nullptr;
      regen.Space()->Get(qx, qy, qx + side, qy + side, gotChain, flag, q % 4 == 1);
      direct.Space()->Get(qx, qy, qx + side, qy + side, wantChain, flag, q % 4 == 1);
      // Compares the order of the units as well as which ones were found, for both values of the
      // last argument.
      ASSERT_EQ(regen.Numbers(gotChain), direct.Numbers(wantChain)) << "query " << q;
    }
  }
}

TEST(KvDisplay, AttachingAKindMakesAGraphUnitObjectUnit) {
  Drawing d(nullptr);
  d.param.userValue = 0;
  // Set before Line, since the unit takes over the display parameters when the kind is attached.
  d.param.visible = 1;
  Unit* u = d.Line(0, 0, 10, 10, 3);
  EXPECT_EQ(SpaceData::KindOf(u->flags), SpaceData::kKindGraphUnitObject);
  // The colour of the drawing's parameter, which has reached the unit through the builder.
  EXPECT_EQ(u->color.value, 0x01020304u);
  EXPECT_EQ(u->visible, 1);
  EXPECT_EQ(d.builder.GetLastGraphUnitData(), u);
  // A unit outside the index has no connection, so this shows that attaching also inserted it.
  ASSERT_NE(u->connection, nullptr);  // indexed
}

TEST(KvDisplay, VirtualMarksCoverTheWholeEntityChain) {
  Drawing d(nullptr);
  Unit* a = d.Line(0, 0, 1, 1, 1);
  Unit* b = d.Line(1, 1, 2, 2, 1, a);
  Unit* c = d.Line(2, 2, 3, 3, 1, b);
  // Given the middle unit, so the mark has to travel both back to a and forward to c.
  EXPECT_TRUE(KvDisplay::SetEntityDisplayDataVirtualFalg(b, true));
  for (Unit* u : {a, b, c}) EXPECT_TRUE(u->flags & SpaceData::kFlagVirtual);
  // A null unit is accepted and counts as success.
  EXPECT_TRUE(KvDisplay::SetEntityDisplayDataVirtualFalg(nullptr, true));
  // Given the last unit of the chain this time; the removal is then checked through what GetAll
  // still returns.
  EXPECT_TRUE(KvDisplay::RemoveSpaceData(c, d.handle));
  std::vector<Unit*> chains;
  d.Space()->GetAll(chains);
  EXPECT_EQ(chains[3], nullptr);
}

// Callers that take the ids instead of the cursor (the layout viewports) read them backwards to
// keep the cursor's order: the cursor holds the units found, last found first.
TEST(KvDisplay, TheCursorHoldsTheFoundUnitsInTheReverseOrderOfTheIds) {
  Drawing d(nullptr);
  for (int i = 0; i < 80; ++i) {
    // Scatters the lines so that the order of building and the order by position differ. Ids run
    // from 1 to 80.
    const double x = (i * 37) % 90, y = (i * 23) % 70;
    d.Line(x, y, x + 1 + i % 5, y + 2, i + 1);
  }
  for (const SpaceData::GetFlag flag :
       {SpaceData::kGetWindow, SpaceData::kGetCross, SpaceData::kGetBox}) {
    std::unique_ptr<SpaceDataForGet> cursor(
        KvDisplay::GetFastSelectData(10, 5, 60, 50, d.handle, flag, false));
    ASSERT_NE(cursor, nullptr);
    std::vector<int64_t> held;
    // The chain is read out before the next search starts, as the links belong to the units and
    // not to the cursor.
    for (Unit* u = cursor->Data(); u != nullptr; u = u->resultNext) held.push_back(u->id);
    std::vector<int64_t> ids;
    EXPECT_TRUE(KvDisplay::GetFastSelectIds(10, 5, 60, 50, d.handle, flag, ids));
    std::reverse(ids.begin(), ids.end());
    // With only one or two units found, a reversed list could match by chance.
    EXPECT_GT(held.size(), 10u);
    EXPECT_EQ(held, ids) << "mode " << flag;
  }
}

TEST(KvDisplay, SelectionInDocumentCoordinates) {
  Drawing d(nullptr);
  // Two parallel diagonals with a gap of 10 units between their boxes, so a small rectangle can
  // meet one without the other.
  d.Line(0, 0, 10, 10, 1);
  d.Line(20, 0, 30, 10, 2);
  std::set<long long> ids;
  EXPECT_TRUE(KvDisplay::GetSSGetEntity(4, 4, 6, 6, d.handle, SpaceData::kGetCross, false, ids,
                                        true, false));
  EXPECT_EQ(ids, std::set<long long>{1});
  std::unique_ptr<SpaceDataForGet> cursor(
      KvDisplay::GetFastSelectData(-1, -1, 40, 40, d.handle, SpaceData::kGetWindow, false));
  ASSERT_NE(cursor, nullptr);
  std::set<long long> found;
  for (Unit* u = cursor->Data(); u != nullptr; u = u->resultNext) found.insert(u->id);
  EXPECT_EQ(found, (std::set<long long>{1, 2}));

  // The same selection as ids, read while the search holds each unit: one per entity found,
  // in the order the units come.
  for (const SpaceData::GetFlag flag :
       {SpaceData::kGetWindow, SpaceData::kGetCross, SpaceData::kGetBox}) {
    std::vector<Unit*> units;
    std::vector<int64_t> ids;
    // Three outcomes must agree: the units, the ids and the two return values.
    const bool foundUnits = KvDisplay::GetFastSelectUnits(-1, -1, 40, 40, d.handle, flag, units);
    EXPECT_EQ(KvDisplay::GetFastSelectIds(-1, -1, 40, 40, d.handle, flag, ids), foundUnits);
    std::vector<int64_t> expected;
    for (const Unit* u : units) expected.push_back(u->id);
    EXPECT_EQ(ids, expected) << "mode " << flag;
  }
  std::vector<int64_t> none;
  // Here false means that nothing was found.
  EXPECT_FALSE(
      KvDisplay::GetFastSelectIds(100, 100, 110, 110, d.handle, SpaceData::kGetCross, none));
  EXPECT_TRUE(none.empty());

  // Around a point: a radius in document units, or the cursor rectangle when it is 0.
  std::vector<long long> near;
  auto record = [&near](long long id) { near.push_back(id); };
  EXPECT_TRUE(KvDisplay::GetDataFromPointForFastExitWhenMessage(
      25, 10, d.handle, [] { return false; }, record, 5.0));
  // The segment of entity 2 runs on y = x - 20 and passes about 3.5 units from (25, 10), within
  // the radius of 5.
  EXPECT_EQ(near, std::vector<long long>{2});
  near.clear();
  EXPECT_TRUE(KvDisplay::GetDataFromPointForFastExitWhenMessage(
      25, 12, d.handle, [] { return false; }, record, 1.0));
  // The search still returned true: for this call the result says that it ran to its end, not that
  // it found something.
  EXPECT_TRUE(near.empty());
  // 0.6 view units are 12 document units at the first view's 20 units per view unit.
  EXPECT_TRUE(KvDisplay::GetDataFromPointForFastExitWhenMessage(
      25, 21, d.handle, [] { return false; }, record, 0.0));
  // The 12 units reach from y = 21 down to 9, just past the segment's upper end at (30, 10). A
  // reach of 10 would stop at 11 and find nothing.
  EXPECT_EQ(near, std::vector<long long>{2});
}

// Units drawn by the builder inside block references carry their entity's path, and the
// sub-entity query judges each such entity by its own units.
class SubEntityDrawing : public Drawing {
 public:
  // Visibility and unit flags are set once here and stay the same for every Draw.
  SubEntityDrawing() : Drawing(nullptr) {
    param.visible = 1;
    param.unitFlags = 0x20000;
  }
  // Segments of one entity, drawn by the builder as the owner's units; `references` empty for
  // an entity drawn on its own.
  void Draw(int64_t owner, int64_t entity, const std::vector<int64_t>& references,
            const std::vector<std::pair<QyGePoint2d, QyGePoint2d>>& segments) {
    // Starts a new chain only when the owner changes, so that several entities drawn for reference
    // 100 follow one another as units of the same owner.
    if (owner != currentOwner) builder.ReInitOpt(owner);
    currentOwner = owner;
    param.subEntityReferences = references;
    builder.SetDisplayParam(&param);
    // The entity's number is passed in place of an address and comes back as the first number of
    // the path. It is no real pointer and must not be followed.
    builder.SetDrawingEntity(reinterpret_cast<const void*>(static_cast<intptr_t>(entity)));
    for (const auto& [a, b] : segments) builder.Line(a, b);
    // Ends the entity, so that units drawn afterwards are not counted as part of it.
    builder.SetDrawingEntity(nullptr);
  }
  // The paths of the sub-entities the rectangle selects.
  std::set<std::vector<int64_t>> Select(double x1, double y1, double x2, double y2,
                                        SpaceData::GetFlag flag) {
    std::set<std::vector<int64_t>> paths;
    std::unique_ptr<SpaceDataForGet> found(
        KvDisplay::GetFastSelectDataSubEntity(x1, y1, x2, y2, handle, flag, true));
    // The query may return null when nothing is found; the result is then an empty set.
    for (Unit* u = found != nullptr ? found->Data() : nullptr; u != nullptr; u = u->resultNext) {
      std::vector<int64_t> path;
      EXPECT_TRUE(Space()->GetSubEntityPath(u, path));
      if (!path.empty()) {
        // The insertion fails if a path is there already, which would mean that one entity came
        // back with two units.
        EXPECT_TRUE(paths.insert(path).second) << "one unit per entity";
      }
    }
    return paths;
  }
  // Not the id of any owner used here, so the first Draw starts a chain as well.
  int64_t currentOwner = -1;
};

TEST(KvDisplay, SubEntitiesAreSelectedByTheirOwnUnits) {
  SubEntityDrawing d;
  using S = std::pair<QyGePoint2d, QyGePoint2d>;
  // Reference 100 holds entity 11 (one segment), entity 12 (two segments) and reference 200,
  // which holds entity 13. Entity 5 is drawn on its own.
  d.Draw(100, 11, {100}, {S({0, 0}, {10, 10})});
  d.Draw(100, 12, {100}, {S({20, 0}, {30, 0}), S({30, 0}, {30, 10})});
  // Both references go to the same owner, 100: the outer one owns the units even when the entity
  // lies in a nested block.
  d.Draw(100, 13, {100, 200}, {S({40, 0}, {50, 10})});
  d.Draw(5, 5, {}, {S({60, 0}, {70, 10})});
  // A path names the entity first, then its references from the outermost inwards.
  const std::vector<int64_t> e11{11, 100}, e12{12, 100}, e13{13, 100, 200};
  struct Case {
    double x1, y1, x2, y2;
    SpaceData::GetFlag flag;
    std::set<std::vector<int64_t>> expected;
  };
  // Judging by the owner's box or units would fail here, as 11, 12 and 13 share owner 100. In the
  // third case the rectangle spans x 6 to 9 and y 1 to 3, while the diagonal of 11 has y = x and
  // passes above it.
  const Case cases[] = {
      {4, 4, 6, 6, SpaceData::kGetCross, {e11}},
      // The second segment of 12 alone; the rectangle lies inside 11's box without crossing it.
      {29, 4, 31, 6, SpaceData::kGetCross, {e12}},
      {6, 1, 9, 3, SpaceData::kGetCross, {}},
      {-1, -1, 31, 11, SpaceData::kGetWindow, {e11, e12}},
      // Part of 12 outside.
      {-1, -1, 25, 11, SpaceData::kGetWindow, {e11}},
      {-1, -1, 80, 11, SpaceData::kGetWindow, {e11, e12, e13}},
      {35, -1, 45, 11, SpaceData::kGetBox, {e13}},
      // An entity drawn on its own is no sub-entity.
      {59, -1, 71, 11, SpaceData::kGetWindow, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(d.Select(c.x1, c.y1, c.x2, c.y2, c.flag), c.expected)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " mode " << c.flag;

  // A unit drawn on its own has no path.
  std::unique_ptr<SpaceDataForGet> plain(
      KvDisplay::GetFastSelectData(59, -1, 71, 11, d.handle, SpaceData::kGetWindow, true));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Data()->id, 5);
  // Starts with a value in it, so that the failing call can be seen to empty it.
  std::vector<int64_t> none{1};
  EXPECT_FALSE(d.Space()->GetSubEntityPath(plain->Data(), none));
  EXPECT_TRUE(none.empty());
}

// Units given many paths (far more chains than the first table holds, of several depths,
// sharing entities and prefixes) read their own paths back, and count as the same sub-entity
// exactly when their paths are equal; no references give no path.
TEST(KvDisplay, SubEntityPathsReadBackAsGivenAcrossManyChains) {
  SubEntityDrawing d;
  std::mt19937_64 random(7);
  std::vector<std::vector<int64_t>> given;
  // Plain units that are not in the index: only their path number matters here.
  std::vector<SpaceData::stuGraphUnit> units(6000);
  for (SpaceData::stuGraphUnit& unit : units) {
    std::vector<int64_t> path;
    // About one unit in three repeats an earlier path, so that equal paths occur often enough to
    // be compared.
    if (!given.empty() && random() % 3 == 0) {
      path = given[random() % given.size()];  // the same path again
    } else {
      // Two to four numbers below 32: the entity and at least one reference. The small range makes
      // paths share their beginnings.
      const size_t length = 2 + random() % 3;
      for (size_t k = 0; k < length; ++k) path.push_back(static_cast<int64_t>(random() % 32));
    }
    unit = SpaceData::stuGraphUnit{};
    // The entity is passed apart from its references, yet the path reads back as one list with the
    // entity in front.
    d.Space()->SetSubEntityPath(&unit, path.front(),
                                std::vector<int64_t>(path.begin() + 1, path.end()));
    // Zero is kept for units without a path, so a real path must get another number.
    ASSERT_NE(unit.subEntity, 0u);
    given.push_back(path);
  }
  std::vector<int64_t> back;
  // Reads back only after all 6000 were given, so numbers handed out early must still hold after
  // the table has grown.
  for (size_t i = 0; i < units.size(); ++i) {
    ASSERT_TRUE(d.Space()->GetSubEntityPath(&units[i], back));
    EXPECT_EQ(back, given[i]);
  }
  for (int k = 0; k < 20000; ++k) {
    const size_t i = random() % units.size(), j = random() % units.size();
    // Sameness is decided by the units alone, without the space data, so equal paths must have
    // been given equal numbers.
    EXPECT_EQ(SpaceData::SameSubEntity(&units[i], &units[j]), given[i] == given[j])
        << i << " " << j;
  }
  SpaceData::stuGraphUnit plain{};
  // An entity without references is no sub-entity and keeps the number 0.
  d.Space()->SetSubEntityPath(&plain, 12, {});
  EXPECT_EQ(plain.subEntity, 0u);
  EXPECT_FALSE(d.Space()->GetSubEntityPath(&plain, back));
  SpaceData::stuGraphUnit unknown{};
  // A number that the table does not know gives false.
  unknown.subEntity = 1u << 30;
  EXPECT_FALSE(d.Space()->GetSubEntityPath(&unknown, back));
}

TEST(KvDisplay, WebDataHandsEveryLayerBlockAndTheBlockReferencesToTheDrawer) {
  auto* view = new KvViewBase();
  KvDocBase doc(view);
  KvDispalyTable* table = doc.DispalyTable();
  Drawing model(table, view);
  model.Line(0, 0, 10, 10, 1);
  // The second line gets its own layer, and therefore a separate call to the drawer.
  model.param.layer = 6;
  model.Line(0, 10, 10, 0, 2);
  // The block record needs no display handle yet; the number is looked up when the data is handed
  // out.
  model.Reference(0x70, 3);
  void* blockHandle = table->CreateBlockRecordDisplayHandle(0x70);
  // The block has space data of its own, so its units need a builder for that handle and not the
  // model's.
  GraphUnitOptForSearchSpace blockBuilder(blockHandle);
  {
    Unit* u = nullptr;
    SpaceData* space = KvDisplay::TraitsSearchSpace(blockHandle);
    // The box is given directly in logic units and does not follow from the line's document
    // coordinates; this case does not search by position.
    ASSERT_TRUE(space->BulidGraphUnit(0, u, 10, 10, 20, 20, 9, true, nullptr, true, 0x20000));
    auto* kind = new KvGraphUnitLine(8);
    blockBuilder.SetDisplayParam(&model.param);
    ASSERT_TRUE(kind->BuildLines2d({QyGePoint2d(1, 1), QyGePoint2d(2, 2)}, 0.0, &blockBuilder));
    kind->AttachToUnit(&blockBuilder, u);
  }
  RecordingDrawer drawer;
  // Without a display handle there is nothing to hand out, and the call returns false.
  EXPECT_FALSE(KvDisplay::GetDisplayWebData(&doc, nullptr, &drawer, 0, nullptr));
  ASSERT_TRUE(KvDisplay::GetDisplayWebData(&doc, model.handle, &drawer, 0, nullptr));
  // Layers 5 and 6 of the drawing, then layer 8 of the block.
  ASSERT_EQ(drawer.calls.size(), 3u);
  EXPECT_EQ(drawer.calls[0].what, "lines2d");
  EXPECT_EQ(drawer.calls[0].layer, 5u);
  EXPECT_EQ(drawer.calls[0].vertices.size(), 2u);
  // Zero marks the drawing itself; data of a block carries the number of its record.
  EXPECT_EQ(drawer.calls[0].blockRecord, 0u);
  EXPECT_EQ(drawer.calls[1].layer, 6u);
  EXPECT_EQ(drawer.calls[2].layer, 8u);
  EXPECT_EQ(drawer.calls[2].blockRecord, 0x70u);
  EXPECT_EQ(drawer.blockReferenceCalls, 1);
  // One entry for the drawing and one for the block 0x70, handed over in a single call.
  ASSERT_EQ(drawer.blockReferences.size(), 2u);
  ASSERT_EQ(drawer.blockReferences[0].size(), 1u);
  EXPECT_EQ(drawer.blockReferences[0][0]->blockRecordHandle, 0x70u);
  // A block without references still has its entry, with an empty list.
  EXPECT_TRUE(drawer.blockReferences[0x70].empty());

  // A drawer may keep the map; the kernel then leaves it alone.
  RecordingDrawer keeper;
  keeper.takeMap = true;
  ASSERT_TRUE(KvDisplay::GetDisplayWebData(&doc, model.handle, &keeper, 0, nullptr));
  ASSERT_NE(keeper.taken, nullptr);
  EXPECT_EQ(keeper.taken->size(), 2u);
  // After taking the map the drawer's side owns it, lists included, and has to free it.
  KvDisplay::FreeBlockReferenceMap(keeper.taken);

  // A map passed in keeps an entry it already has.
  KvDisplay::BlockReferenceMap map;
  // An empty list put in place of the drawing's entry. It stays empty although the drawing holds a
  // reference, which shows that the entry was not filled again.
  auto* existing = new std::vector<stuBlockReferencePropery*>();
  map[0] = existing;
  RecordingDrawer third;
  ASSERT_TRUE(KvDisplay::GetDisplayWebData(nullptr, model.handle, &third, 0, &map));
  EXPECT_TRUE(existing->empty());
  EXPECT_EQ(map.size(), 1u);
  // A map passed in is for the caller, so the drawer is not offered it.
  EXPECT_EQ(third.blockReferenceCalls, 0);
  // The caller's map keeps its lists, so they are deleted here.
  delete existing;
}

TEST(KvFileContentOption, UnitsReadBackAreChainedAndIndexed) {
  Drawing d(nullptr);
  KvFileContentOption option(d.handle);
  EXPECT_EQ(option.GetSpaceData(), d.Space());
  EXPECT_EQ(option.GetDoc(), nullptr);
  // Sets the entity id for the units that follow and starts a new chain.
  option.ReInitOpt(42);
  auto* first = new KvGraphUnitLine(1);
  auto* second = new KvGraphUnitLine(1);
  // The high bits are set although they overlap the stamp bits of the space data. A stamp read
  // back from a file has no meaning in this one, so the unit must come out with those bits
  // cleared.
  const int flags = (SpaceData::kKindGraphUnitObject << 8) | 0x20000 | 0x7F000000;
  option.AddGraphUnit(Colour(9), 1000, 1000, 2000, 2000, flags, 3, first);
  Unit* a = option.GetLastGraphUnitData();
  option.AddGraphUnit(Colour(9), 3000, 3000, 4000, 4000, flags, 3, second);
  Unit* b = option.GetLastGraphUnitData();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, a);
  // Units added after one ReInitOpt belong to one entity and are linked in both directions.
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(b->id, 42);
  EXPECT_EQ(b->data, second);
  EXPECT_EQ(b->flags & SpaceData::kStampMask, 0u);
  EXPECT_EQ(SpaceData::KindOf(b->flags), SpaceData::kKindGraphUnitObject);
  std::set<long long> ids;
  // The search finds the new units, so adding them has also put them into the index.
  EXPECT_TRUE(d.Space()->Get(0, 0, 5000, 5000, SpaceData::kGetBox, ids, false));
  EXPECT_EQ(ids, std::set<long long>{42});
  // A unit that cannot be built releases its data.
  option.AddGraphUnit(Colour(9), 0x80000000u, 0x80000000u, 0x90000000u, 0x90000000u, flags, 3,
                      new KvGraphUnitLine(1));
  // The failed unit leaves the chain as it was, and a further one would still follow b.
  EXPECT_EQ(option.GetLastGraphUnitData(), b);
  // Starting over forgets the last unit, so that the next one cannot be linked to entity 42.
  option.ReInitOpt(0);
  EXPECT_EQ(option.GetLastGraphUnitData(), nullptr);
}

}  // namespace

namespace {

TEST(KvVboDrawInterface, ABlockReferenceOfADocumentDrawsTheBlocksUnits) {
  KvDocBase doc(new KvViewBase());
  KvDispalyTable* table = doc.DispalyTable();
  // The handle must be made under the same number as the reference's block record, since that
  // number is the only link between them.
  void* blockHandle = table->CreateBlockRecordDisplayHandle(0x70);
  Drawing block(nullptr);
  // The block's own display handle holds one line.
  GraphUnitOptForSearchSpace builder(blockHandle);
  Kv::stuDisplayParam param;
  param.layer = 4;
  builder.SetDisplayParam(&param);
  SpaceData* space = KvDisplay::TraitsSearchSpace(blockHandle);
  Unit* line = nullptr;
  // Built directly in the block's space data; the reference unit itself holds no line.
  ASSERT_TRUE(space->BulidGraphUnit(0, line, 10, 10, 20, 20, 9, true, nullptr, true, 0x20000));
  auto* kind = new KvGraphUnitLine(4);
  ASSERT_TRUE(kind->BuildLines2d({QyGePoint2d(1, 1), QyGePoint2d(2, 2)}, 0.0, &builder));
  kind->AttachToUnit(&builder, line);

  Drawing drawing(table);
  Unit* reference = drawing.Reference(0x70, 1);
  // Refers to a block record for which the table has no display handle.
  Unit* unknown = drawing.Reference(0x71, 2);
  RecordingDrawer drawer;
  // Drawing the reference looks up the block in the table and draws its units in place, hence one
  // call with the line's layer 4.
  drawer.DrawGraphUnit(reference, doc.DispalyTable(), nullptr);
  ASSERT_EQ(drawer.calls.size(), 1u);
  EXPECT_EQ(drawer.calls[0].layer, 4u);
  drawer.DrawGraphUnit(unknown, doc.DispalyTable(), nullptr);
  // Without a table the block cannot be looked up. This and the unknown record draw nothing, so
  // the count below stays at 1.
  drawer.DrawGraphUnit(reference, nullptr, nullptr);
  EXPECT_EQ(drawer.calls.size(), 1u);
}

}  // namespace

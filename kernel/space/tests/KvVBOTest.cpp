// Vertex pools, vertex buffers and the draw interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/KvVBOObjectMakeFun.h"
#include "kernel/space/KvVboDraw.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

using Unit = SpaceData::stuGraphUnit;
using Line2d = KvVBO::_kvV2F_C4B;

KvPixel Colour(uint32_t value) {
  KvPixel p;
  p.value = value;
  return p;
}

// The arrays come from malloc because SetIndex takes them over. It receives the caller's pointer
// by reference and leaves it null, whether the buffer keeps the array or turns it down, so a test
// must neither read nor free the array after handing it over.
uint16_t* MallocIndices(std::initializer_list<uint16_t> values) {
  auto* p = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * values.size()));
  std::copy(values.begin(), values.end(), p);
  return p;
}

// A line buffer of `count` vertices whose x holds `mark` and whose y holds the vertex number.
std::unique_ptr<KvVBOV2F_C4B> MarkedLines(SpaceData& space, uint64_t count, float mark,
                                          uint64_t layer = 1) {
  // Ends the filling before returning, so a set made up only of these buffers is free to pack its
  // blocks. A failed allocation gives null instead of an empty buffer, which lets a test assert on
  // the pointer alone.
  auto vbo = std::make_unique<KvVBOV2F_C4B>();
  void* v = vbo->Allocate(count, &space, layer);
  if (v == nullptr) return nullptr;
  for (uint64_t i = 0; i < count; ++i) vbo->SetVertex(v, int(i), mark, double(i), 0, Colour(7));
  vbo->EndFill();
  return vbo;
}

// Reads through RunVertices() at the time of the call, so it finds the run even after packing has
// moved it. Exact float comparison works because marks and vertex numbers are small whole numbers,
// which a float holds without rounding.
bool HoldsMarks(const KvVBOV2F_C4B& vbo, float mark) {
  const Line2d* v = vbo.RunVertices();
  for (uint64_t i = 0; i < vbo.VertexCount(); ++i)
    if (v[i].x != mark || v[i].y != float(i) || v[i].colors.value != 7) return false;
  return true;
}

// One recorded call. The indices are copied, since the block's list may be cleared or grow later;
// the vertex and matrix pointers are kept for comparing addresses and should not be read through
// afterwards.
struct DrawCall {
  std::string what;
  const void* vertices;
  std::vector<uint16_t> indices;
  uint64_t layer;
  const QyGeMatrix3d* matrix;
};

class RecordingDrawer : public KvVboDrawInterface {
 public:
  // A limit of -1 means that the count is not limited, so a test that does not care about the
  // limit records every call.
  explicit RecordingDrawer(int32_t limit = -1) : KvVboDrawInterface(limit) {}

  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t layer,
                   const QyGeMatrix3d* m) override {
    Record("lines3d", v, i, n, layer, m);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t layer,
                   const QyGeMatrix3d* m) override {
    Record("lines2d", v, i, n, layer, m);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n,
                       uint64_t layer, const QyGeMatrix3d* m) override {
    Record("triangles2d", v, i, n, layer, m);
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n,
                       uint64_t layer, const QyGeMatrix3d* m) override {
    Record("triangles3d", v, i, n, layer, m);
  }
  void DrawOwner3d(void* owner, uint64_t layer, const QyGeMatrix3d* m) override {
    // Recorded directly and not through Record, so an owner call adds nothing to `matrices` even
    // when it comes with a matrix.
    calls.push_back({"owner", owner, {}, layer, m});
  }
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

  // Draws a unit with block references found through `blocks`.
  void DrawWith(Unit* unit, std::map<uint64_t, SpaceData*> blocks, const QyGeMatrix3d* matrix) {
    // The lookup refers to the parameter `blocks`, which lives until DrawWith returns, so it must
    // not be kept beyond the walk. A handle that is not in the map gives null instead of adding an
    // entry.
    const BlockLookup lookup = [&blocks](uint64_t handle) -> SpaceData* {
      auto it = blocks.find(handle);
      return it != blocks.end() ? it->second : nullptr;
    };
    // Each call starts with an empty path, so blocks entered in an earlier walk do not keep this
    // one from entering them.
    std::vector<uint64_t> path;
    DrawGraphUnit(unit, &lookup, matrix, path);
  }

  std::vector<DrawCall> calls;
  // Copies, because a matrix combined during the walk may be gone by the time a test looks at it.
  // Calls without a matrix add nothing here, so positions match those in `calls` only when every
  // recorded call had one; tests compare the two sizes first.
  std::vector<QyGeMatrix3d> matrices;  // the matrix of each call, when there was one

 private:
  void Record(const char* what, const void* v, const uint16_t* i, uint16_t n, uint64_t layer,
              const QyGeMatrix3d* m) {
    calls.push_back({what, v, std::vector<uint16_t>(i, i + n), layer, m});
    if (m != nullptr) matrices.push_back(*m);
  }
};

// A kind object with the buffers it is given.
class TestKind : public KvGraphUnitBase {
 public:
  explicit TestKind(uint64_t layer) : KvGraphUnitBase(layer) {}
  int16_t GetType() const override { return 1; }
};

// --- Pool blocks and sets ---

TEST(KvVBOPool, TheLargestRunOfEachFormatAllocatesAndOneMoreFails) {
  TestSpaceData space;
  struct Case {
    std::unique_ptr<KvVBOObject> vbo;
    uint64_t largest;
  };
  Case cases[] = {
      {std::make_unique<KvVBOV2F_C4B>(), 5120},
      {std::make_unique<KvVBOV3F_C4B>(), 5120},
      {std::make_unique<KvVBOV3F_C4B_TRIANGLE>(), 2048},
      {std::make_unique<KvVBOV2F_C4B_TRIANGLE>(), 2048},
      {std::make_unique<KvVBOV2F_C4B_POINT>(), 1024},
      {std::make_unique<KvVBOV3F_C4B_POINT>(), 1024},
  };
  for (Case& c : cases) {
    // The order matters: a buffer takes one run at most, so the two refused sizes come first and
    // must leave it empty for the largest size to succeed. The request for one vertex afterwards
    // fails because of the run already held, not because of its size.
    EXPECT_EQ(c.vbo->Allocate(c.largest + 1, &space, 5), nullptr) << c.vbo->GetType();
    EXPECT_EQ(c.vbo->Allocate(0, &space, 5), nullptr) << c.vbo->GetType();
    EXPECT_NE(c.vbo->Allocate(c.largest, &space, 5), nullptr) << c.vbo->GetType();
    EXPECT_EQ(c.vbo->Allocate(1, &space, 5), nullptr) << "a second run: " << c.vbo->GetType();
    c.vbo->EndFill();
  }
  KvVBOV2F_C4B_T2F textured;
  EXPECT_EQ(textured.Allocate(10, &space, 5), nullptr);  // filled only by copying
}

TEST(KvVBOPool, TwentyRunsFillABlockAndTheNextBlockGoesFirst) {
  KvVBO::SpaceDataVBOMemPools<Line2d> pools;
  KvVBO::stuVBOMemUnit records[22] = {};
  // 20 runs of 1024 are 20480 vertices, the whole of a line block, so one block serves them all
  // and its uncut region is then used up.
  for (int i = 0; i < 20; ++i) ASSERT_NE(pools.Allocate(1024, &records[i]), nullptr);
  ASSERT_EQ(pools.Blocks().size(), 1u);
  auto* first = pools.Blocks()[0];
  EXPECT_EQ(first->CarveStart(), 20480u);
  EXPECT_EQ(records[19].start, 19 * 1024);
  EXPECT_EQ(first->Owner(19 * 1024), &records[19]);

  // The first block has neither an uncut rest nor a free run, so the set must add a block, and it
  // puts that one at the front of its list.
  ASSERT_NE(pools.Allocate(1024, &records[20]), nullptr);
  ASSERT_EQ(pools.Blocks().size(), 2u);
  auto* second = pools.Blocks()[0];
  EXPECT_NE(second, first);
  EXPECT_EQ(records[20].block, second);

  // The block that serves moves to the front: fill the new one, free a run in the old one.
  KvVBO::stuVBOMemUnit filler[19] = {};
  // With records[20] these 19 make 20 runs, so the second block is full too. Only then does the
  // next request have to go past the front block to the older one.
  for (auto& r : filler) ASSERT_NE(pools.Allocate(1024, &r), nullptr);
  // records[3] was the fourth run cut, at 3 * 1024 = 3072. The next request of the same size gets
  // exactly this place back, and no third block is made.
  first->Deallocate(&records[3]);
  EXPECT_EQ(first->FreeCount(), 1024);
  ASSERT_NE(pools.Allocate(1024, &records[21]), nullptr);
  EXPECT_EQ(records[21].block, first);
  EXPECT_EQ(records[21].start, 3 * 1024);  // straight from the free list
  EXPECT_EQ(pools.Blocks()[0], first);
  EXPECT_EQ(pools.Blocks().size(), 2u);
}

TEST(KvVBOPool, CarvingTakesTheSmallestLargerFreeRunAndKeepsTheRest) {
  KvVBO::SpaceDataVBOMemPool<KvVBO::_kvV2F_C4B_POINT> block;  // runs of up to 1024
  KvVBO::stuVBOMemUnit r[12] = {};
  // Ten runs of 1024 use up this format's block, which therefore holds 10240 vertices, half as
  // many as a line block.
  for (int i = 0; i < 10; ++i) ASSERT_NE(block.Allocate(1024, &r[i]), nullptr);
  block.Deallocate(&r[2]);  // a free run of 1024 at 2048
  block.Deallocate(&r[2]);  // a second release of the same record changes nothing
  EXPECT_EQ(block.FreeCount(), 1024);
  // Its start is zero, which is where r[0] begins, and its block pointer is right. Only the owner
  // recorded for that vertex tells the two apart; without that check the release would put part of
  // a live run on a free list.
  KvVBO::stuVBOMemUnit stranger{};
  stranger.count = 5;
  stranger.block = &block;
  block.Deallocate(&stranger);  // owns no run here
  EXPECT_EQ(block.FreeCount(), 1024);

  // The uncut region is empty: 100 comes out of the free run of 1024, the rest stays uncut.
  ASSERT_NE(block.Allocate(100, &r[10]), nullptr);
  // The free run of 1024 at 2048 becomes the new region to cut from: 100 vertices go to the
  // request, and 2148 up to 3072 stay. FreeCount is zero because that remainder is counted as
  // uncut, not as free.
  EXPECT_EQ(r[10].start, 2048);
  EXPECT_EQ(block.FreeCount(), 0);
  EXPECT_EQ(block.CarveStart(), 2148u);
  EXPECT_EQ(block.CarveEnd(), 3072u);
  // A request larger than the rest puts the rest on its free list and, with nothing larger
  // left, packs the block.
  ASSERT_EQ(block.Allocate(1000, &r[11]), nullptr);  // 924 free in all: not enough
  EXPECT_EQ(block.FreeCount(), 924);
  // The start of 2148 also shows that the refused request moved no live run. Had the runs been
  // pushed together, the 924 free vertices would lie at the end, from 10240 - 924 = 9316.
  ASSERT_NE(block.Allocate(924, &r[11]), nullptr);  // exactly that free run
  EXPECT_EQ(r[11].start, 2148);
}

TEST(KvVBOPool, PackingMovesLiveRunsDownInOrderWithTheirContents) {
  TestSpaceData space;
  std::vector<std::unique_ptr<KvVBOV2F_C4B>> runs;
  for (int i = 0; i < 20; ++i) runs.push_back(MarkedLines(space, 1024, float(i)));
  auto* pools = space.GetMemPoolForLayer_kvV2F_C4B(1);
  ASSERT_EQ(pools->Blocks().size(), 1u);
  // Destroying a buffer gives its run back. Every second run goes, so the ten free runs of 1024
  // have live runs between them and no two can serve as one run of 2048.
  for (int i = 1; i < 20; i += 2) runs[i].reset();
  EXPECT_EQ(pools->Blocks()[0]->FreeCount(), 10 * 1024);

  auto big = MarkedLines(space, 2048, 99.0f);  // larger than any free run
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(pools->Blocks().size(), 1u);
  // The ten live runs now fill 0 to 10239 without gaps, and the new run follows directly. Without
  // packing, the request would have needed a second block.
  EXPECT_EQ(big->MemUnit()->start, 10 * 1024);
  for (int i = 0; i < 20; i += 2) {
    // Run 18, for example, moves from 18432 to 9 * 1024 = 9216. The buffer's record stays the same
    // object and packing rewrites its start, so code that saved a start or a vertex pointer
    // earlier must fetch it again.
    EXPECT_EQ(runs[i]->MemUnit()->start, (i / 2) * 1024) << i;
    EXPECT_TRUE(HoldsMarks(*runs[i], float(i))) << i;
    EXPECT_EQ(pools->Blocks()[0]->Owner(runs[i]->MemUnit()->start), runs[i]->MemUnit());
  }
  // What is left, 20480 - 10240 - 2048 = 8192 vertices, is uncut space behind the last run, and
  // FreeCount does not include it.
  EXPECT_EQ(pools->Blocks()[0]->FreeCount(), 0);
  EXPECT_TRUE(HoldsMarks(*big, 99.0f));
}

TEST(KvVBOPool, NoPackingWhileABufferIsStillBeingFilled) {
  TestSpaceData space;
  std::vector<std::unique_ptr<KvVBOV2F_C4B>> runs;
  for (int i = 0; i < 20; ++i) runs.push_back(MarkedLines(space, 1024, float(i)));
  for (int i = 1; i < 20; i += 2) runs[i].reset();
  auto* pools = space.GetMemPoolForLayer_kvV2F_C4B(1);

  // A buffer takes a run from a free list and keeps filling it through its pointer...
  KvVBOV2F_C4B open;
  // EndFill is held back on purpose: until then `v` must stay valid for writing, and that is why
  // the set may not move runs.
  auto* v = static_cast<Line2d*>(open.Allocate(1024, &space, 1));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(pools->IsFilling());
  // ...while another run is asked for that only packing could serve in that block.
  auto big = std::make_unique<KvVBOV2F_C4B>();
  // Nine free runs of 1024 remain, 9216 vertices in all, so there is room enough for 2048 but not
  // in one piece.
  ASSERT_NE(big->Allocate(2048, &space, 1), nullptr);
  EXPECT_EQ(pools->Blocks().size(), 2u);  // a new block instead
  big->EndFill();
  // Two buffers were filling and one has finished. The set has to keep count of them; a plain flag
  // cleared by the first EndFill would allow packing under the pointer `open` still holds.
  EXPECT_TRUE(pools->IsFilling());  // `open` still fills
  open.SetVertex(v, 1023, 5, 6, 0, Colour(1));
  // Read before EndFill. The twenty runs had already reached the block's last vertex, so its
  // memory has no need to grow here and `v` still points into the block itself.
  EXPECT_EQ(open.RunVertices()[1023].x, 5.0f);
  for (int i = 0; i < 20; i += 2) EXPECT_TRUE(HoldsMarks(*runs[i], float(i)));
  open.EndFill();
  EXPECT_FALSE(pools->IsFilling());

  // A buffer destroyed while filling does not keep the set from packing later.
  {
    // No EndFill is called: the destructor has to end the filling as well as release the run, or
    // the set would count a filler that no longer exists.
    KvVBOV2F_C4B abandoned;
    ASSERT_NE(abandoned.Allocate(10, &space, 1), nullptr);
    EXPECT_TRUE(pools->IsFilling());
  }
  EXPECT_FALSE(pools->IsFilling());
}

TEST(KvVBOPool, IndexListsGrowWithWhatTheyAreGivenAndStopAt65535Entries) {
  KvVBO::SpaceDataVBOMemPool<Line2d> block;
  EXPECT_EQ(block.IndexList()->capacity, 0);  // nothing ahead of need
  uint16_t* first = block.AppendIndices(10);
  ASSERT_NE(first, nullptr);
  // Written before the next AppendIndices, because growing may put the list elsewhere. The loop
  // below therefore looks at these ten entries through IndexList() and not through `first`.
  for (uint16_t i = 0; i < 10; ++i) first[i] = uint16_t(100 + i);
  EXPECT_GE(block.IndexList()->capacity, 10);
  EXPECT_LE(block.IndexList()->capacity, 64);
  // Each growth keeps what the list held and takes at most twice what it then holds.
  for (uint32_t n : {20480u, 7u, 20480u, 20480u}) {
    ASSERT_NE(block.AppendIndices(n), nullptr);
    const uint32_t count = block.IndexList()->count;
    EXPECT_GE(block.IndexList()->capacity, count);
    EXPECT_LE(block.IndexList()->capacity, 2 * count);
    for (uint16_t i = 0; i < 10; ++i) ASSERT_EQ(block.IndexList()->indices[i], 100 + i);
  }
  // The remaining 65535 - 61457 = 4078 entries fill the list exactly. The doubling must be cut off
  // at 65535, the largest number a uint16_t count can hold.
  ASSERT_NE(block.AppendIndices(65535 - block.IndexList()->count), nullptr);
  EXPECT_EQ(block.IndexList()->count, 65535);
  EXPECT_EQ(block.IndexList()->capacity, 65535);
  // A refused append returns null and leaves the count as it was, so what was gathered before it
  // can still be drawn.
  EXPECT_EQ(block.AppendIndices(1), nullptr);
  EXPECT_EQ(block.IndexList()->count, 65535);
  block.ClearIndex();
  EXPECT_EQ(block.IndexList()->count, 0);
  EXPECT_EQ(block.Status(), 0u);

  // Through buffers: gathering a run again and again is refused once it would wrap.
  TestSpaceData space;
  auto vbo = MarkedLines(space, 5120, 1.0f);
  // The bound of 100 only ends the loop if the refusal does not come. A thirteenth run would make
  // 66560 entries, and the count of 61440 checked below shows that the refused AddIndex added no
  // part of it.
  int accepted = 0;
  while (vbo->AddIndex() && accepted < 100) ++accepted;
  EXPECT_EQ(accepted, 12);  // 12 * 5120 = 61440; one more would pass 65535
  EXPECT_EQ(vbo->GetBlock()->IndexList()->count, 61440);
}

// --- Buffers ---

TEST(KvVBOBuffer, VerticesAndIndicesGoWhereTheRunIs) {
  TestSpaceData space;
  // Takes vertices 0 to 3 of the block, so that `lines` starts at 4 and an index left relative to
  // its run would show up as wrong.
  auto first = MarkedLines(space, 4, 1.0f);
  KvVBOV2F_C4B lines;
  void* v = lines.Allocate(3, &space, 1);
  ASSERT_NE(v, nullptr);
  // The z of 99 has no place in this two-dimensional format and is dropped.
  lines.SetVertex(v, 0, 1.5, 2.5, 99, Colour(0x11223344));
  lines.SetVertex(v, 3, 7, 7, 7, Colour(1));   // outside the run: ignored
  lines.SetVertex(v, -1, 7, 7, 7, Colour(1));  // likewise
  lines.EndFill();
  EXPECT_EQ(lines.RunVertices()[0].x, 1.5f);
  EXPECT_EQ(lines.RunVertices()[0].colors.value, 0x11223344u);
  EXPECT_EQ(lines.MemUnit()->start, 4);
  EXPECT_TRUE(HoldsMarks(*first, 1.0f));

  // Gathering adds the run's start to each vertex number, so the indices count from the start of
  // the block: 4, 5, 6 for `lines`. They stand in the order of the AddIndex calls, not in the
  // order of the runs.
  ASSERT_TRUE(lines.AddIndex());
  ASSERT_TRUE(first->AddIndex());
  const KvVBO::stuVBOIndexList* list = lines.GetBlock()->IndexList();
  EXPECT_EQ(std::vector<uint16_t>(list->indices, list->indices + list->count),
            (std::vector<uint16_t>{4, 5, 6, 0, 1, 2, 3}));

  KvVBOV3F_C4B lines3d;
  auto* v3 = static_cast<KvVBO::_kvV3F_C4B*>(lines3d.Allocate(2, &space, 1));
  lines3d.SetVertex(v3, 1, 1, 2, 3, Colour(4));
  EXPECT_EQ(v3[1].z, 3.0f);

  KvVBOV2F_C4B_TRIANGLE triangles;
  void* t = triangles.Allocate(4, &space, 1);
  ASSERT_NE(t, nullptr);
  uint16_t* indices = MallocIndices({0, 1, 2, 2, 3, 0});
  triangles.SetIndex(indices, 6);
  EXPECT_EQ(indices, nullptr);
  uint16_t* second = MallocIndices({0});
  // A buffer accepts indices once. The later offer must not replace the first six, yet the array
  // is still taken off the caller's hands, so nothing leaks on this path.
  triangles.SetIndex(second, 1);  // already has its indices: freed
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(triangles.GetIndexCount(), 6);
  auto* pointSet = space.GetMemPoolForLayer_kvV2F_C4B_TRIANGLE(1);
  KvVBOV2F_C4B_TRIANGLE other;
  other.Allocate(2, &space, 1);  // start 4 in the same block
  uint16_t* otherIndices = MallocIndices({1, 0, 1});
  // These are relative to the run. With a start of 4, the indices 1, 0, 1 are gathered as 5, 4, 5,
  // ahead of the six from `triangles`, whose run starts at 0.
  other.SetIndex(otherIndices, 3);
  ASSERT_TRUE(other.AddIndex());
  ASSERT_TRUE(triangles.AddIndex());
  const KvVBO::stuVBOIndexList* tl = pointSet->Blocks()[0]->IndexList();
  EXPECT_EQ(std::vector<uint16_t>(tl->indices, tl->indices + tl->count),
            (std::vector<uint16_t>{5, 4, 5, 0, 1, 2, 2, 3, 0}));

  // Indices that point past the run are not gathered.
  KvVBOV2F_C4B_TRIANGLE broken;
  broken.Allocate(3, &space, 1);
  uint16_t* bad = MallocIndices({0, 1, 3});
  // SetIndex takes the array although 3 is past a run of three vertices; the range is checked when
  // gathering. The list must stay at 9, since adding 0 and 1 before stopping at 3 would leave half
  // a triangle in it.
  broken.SetIndex(bad, 3);
  EXPECT_FALSE(broken.AddIndex());
  EXPECT_EQ(tl->count, 9);

  // Line buffers free the offered indices.
  uint16_t* offered = MallocIndices({0, 1});
  lines.SetIndex(offered, 2);
  EXPECT_EQ(offered, nullptr);

  std::set<KvVBO::SpaceDataVBOMemPoolBase*> blocks;
  lines.AddBlockToSet(blocks);
  first->AddBlockToSet(blocks);
  // Holds no run and so has no block. It must add nothing, not even a null entry, which would make
  // the set's size 2.
  KvVBOV2F_C4B empty;
  empty.AddBlockToSet(blocks);
  EXPECT_EQ(blocks.size(), 1u);
}

TEST(KvVBOBuffer, CopiesMustBeWholeVertices) {
  TestSpaceData space;
  Line2d source[3] = {{1, 2, {}}, {3, 4, {}}, {5, 6, {}}};
  KvVBOV2F_C4B copy;
  // Each refused copy has to leave the buffer without a run, because the good copy below is made
  // into the same buffer.
  EXPECT_EQ(copy.AllocateCopy(sizeof source - 1, source, &space, 1), nullptr);
  EXPECT_EQ(copy.AllocateCopy(0, source, &space, 1), nullptr);
  EXPECT_EQ(copy.AllocateCopy(sizeof source, nullptr, &space, 1), nullptr);
  ASSERT_NE(copy.AllocateCopy(sizeof source, source, &space, 1), nullptr);
  EXPECT_EQ(copy.VertexCount(), 3u);
  EXPECT_EQ(copy.RunVertices()[2].y, 6.0f);
  EXPECT_EQ(copy.AllocateCopy(sizeof source, source, &space, 1), nullptr);  // holds one already
  // A copy is complete when AllocateCopy returns, so it ends its own filling and the caller need
  // not call EndFill for the set to pack again.
  EXPECT_FALSE(space.GetMemPoolForLayer_kvV2F_C4B(1)->IsFilling());

  KvVBO::_kvV2F_C4B_T2F textured[2] = {};
  textured[1].u = 0.5f;
  KvVBOV2F_C4B_T2F t2f;
  EXPECT_EQ(t2f.AllocateCopy(sizeof textured + 12, textured, &space, 1), nullptr);
  void* tv = t2f.AllocateCopy(sizeof textured, textured, &space, 1);
  ASSERT_NE(tv, nullptr);
  EXPECT_EQ(t2f.RunVertices()[1].u, 0.5f);
  t2f.SetTexCoord(tv, 0, 0.25, 0.75);
  EXPECT_EQ(t2f.RunVertices()[0].v, 0.75f);
  EXPECT_EQ(space.GetMemPoolsForLayer_kvV2F_C4B_T2F()->size(), 1u);
  EXPECT_TRUE(t2f.AddIndex());
}

TEST(KvVBOBuffer, CrossingTestsOfEachFormat) {
  TestSpaceData space;
  // Left, bottom, right and top of the square from (10, 10) to (20, 20), handed over as four
  // pointers.
  const double r[4] = {10, 10, 20, 20};
  auto hit = [&r](KvVBOObject& vbo) { return vbo.IsCrossRect(&r[0], &r[1], &r[2], &r[3]); };

  KvVBOV2F_C4B lines;
  void* v = lines.Allocate(4, &space, 1);
  lines.SetVertex(v, 0, 0, 0, 0, Colour(1));
  // Both ends have x of at most 5, left of the rectangle. The next segment runs along y = 15 from
  // x = 0 to 30 with both ends outside, so testing the end points alone would not find it.
  lines.SetVertex(v, 1, 5, 30, 0, Colour(1));  // misses
  lines.SetVertex(v, 2, 0, 15, 0, Colour(1));
  lines.SetVertex(v, 3, 30, 15, 0, Colour(1));  // crosses
  lines.EndFill();
  EXPECT_TRUE(hit(lines));
  EXPECT_FALSE(lines.IsCrossRect(nullptr, &r[1], &r[2], &r[3]));
  KvVBOV2F_C4B single;
  single.Allocate(1, &space, 1);
  EXPECT_FALSE(hit(single));

  KvVBOV2F_C4B_TRIANGLE triangles;
  void* t = triangles.Allocate(3, &space, 1);
  // The corner triangle (0, 0), (100, 0), (0, 100) is used three times in this test. It surrounds
  // the small rectangle without any edge touching it.
  triangles.SetVertex(t, 0, 0, 0, 0, Colour(1));
  triangles.SetVertex(t, 1, 100, 0, 0, Colour(1));
  triangles.SetVertex(t, 2, 0, 100, 0, Colour(1));
  EXPECT_FALSE(hit(triangles));  // no indices yet
  uint16_t* two = MallocIndices({0, 1});
  triangles.SetIndex(two, 2);
  EXPECT_FALSE(hit(triangles));  // two indices: no triangle
  // A new buffer is needed because `triangles` has already accepted its two indices and would turn
  // down the full set.
  KvVBOV2F_C4B_TRIANGLE big;
  void* b = big.Allocate(3, &space, 1);
  big.SetVertex(b, 0, 0, 0, 0, Colour(1));
  big.SetVertex(b, 1, 100, 0, 0, Colour(1));
  big.SetVertex(b, 2, 0, 100, 0, Colour(1));
  uint16_t* three = MallocIndices({0, 1, 2});
  big.SetIndex(three, 3);
  EXPECT_FALSE(hit(big));                   // the rectangle lies wholly inside the triangle
  // The long edge is the line x + y = 100. The corner (40, 40) has the sum 80 and (60, 60) has
  // 120, so the edge passes through, while the first rectangle reaches a sum of only 40.
  const double edge[4] = {40, 40, 60, 60};  // on the hypotenuse
  EXPECT_TRUE(big.IsCrossRect(&edge[0], &edge[1], &edge[2], &edge[3]));

  KvVBOV2F_C4B_T2F textured;
  KvVBO::_kvV2F_C4B_T2F tv[3] = {{0, 0, {}, 0, 0}, {100, 0, {}, 0, 0}, {0, 100, {}, 0, 0}};
  textured.AllocateCopy(sizeof tv, tv, &space, 1);
  uint16_t* ti = MallocIndices({0, 1, 2});
  textured.SetIndex(ti, 3);
  // The same rectangle and triangle as the hit above: a textured buffer reports no hit until a
  // texture state is set, even with vertices and indices in place.
  EXPECT_FALSE(textured.IsCrossRect(&edge[0], &edge[1], &edge[2], &edge[3]));
  textured.SetTextureState(1, 1);
  EXPECT_TRUE(textured.IsCrossRect(&edge[0], &edge[1], &edge[2], &edge[3]));
  // Clearing the texture also drops the indices, not just the state, so the buffer needs new
  // indices before it can be hit or drawn again.
  textured.ClearTexture();
  EXPECT_EQ(textured.GetIndexCount(), 0);
  EXPECT_EQ(textured.GetTextureState(1), 0u);

  KvVBOV2F_C4B_POINT points;
  void* p = points.Allocate(2, &space, 1);
  points.SetVertex(p, 0, 5, 5, 0, Colour(1));
  points.SetVertex(p, 1, 20, 10, 0, Colour(1));  // on the corner: inside
  EXPECT_TRUE(hit(points));
  points.SetVertex(p, 1, 20.5, 10, 0, Colour(1));
  EXPECT_FALSE(hit(points));

  KvVBOV3F_C4B lines3d;
  void* l3 = lines3d.Allocate(2, &space, 1);
  lines3d.SetVertex(l3, 0, 0, 15, 0, Colour(1));
  lines3d.SetVertex(l3, 1, 30, 15, 0, Colour(1));
  // Seen from above, this segment is the one that hit in the two-dimensional line buffer, so the
  // answer comes from the format and not from the position.
  EXPECT_FALSE(hit(lines3d));  // three-dimensional buffers never report hits
}

TEST(KvVBOBuffer, TheFactoryMakesEachFormatByItsCode) {
  KvVBOObjectMakeFun factory;
  // A new factory knows no codes until RegisterFormats is called. The test fills one of its own
  // and leaves the shared instance without changes.
  EXPECT_EQ(factory.Create(1), nullptr);
  factory.RegisterFormats();
  for (int16_t code = 1; code <= 7; ++code) {
    std::unique_ptr<KvVBOObject> vbo(factory.Create(code));
    ASSERT_NE(vbo, nullptr) << code;
    EXPECT_EQ(vbo->GetType(), code);
  }
  EXPECT_EQ(factory.Create(0), nullptr);
  EXPECT_EQ(factory.Create(8), nullptr);
  EXPECT_EQ(factory.Create(-1), nullptr);
  // A taken code cannot be registered again. The second maker returns null, so if it had replaced
  // the first, the Create(1) below would give no object.
  EXPECT_FALSE(factory.Register(1, [] { return static_cast<KvVBOObject*>(nullptr); }));
  std::unique_ptr<KvVBOObject> still(factory.Create(1));
  EXPECT_NE(dynamic_cast<KvVBOV2F_C4B*>(still.get()), nullptr);
  EXPECT_EQ(&KvVBOObjectMakeFun::GetInstance(), &KvVBOObjectMakeFun::GetInstance());
}

// --- Drawing ---

TEST(KvVBODraw, TheCountLimitIsReachedWhenTheCountExceedsIt) {
  struct Case {
    int32_t limit;
    std::vector<int32_t> adds;
    bool reached;
  };
  // The comparison is strict: 6 + 5 = 11 exceeds 10, but 6 + 4 = 10 does not. The two large values
  // together pass the range of int32_t, and with no limit the answer must still be false.
  const Case cases[] = {
      {10, {6, 5}, true}, {10, {6, 4}, false}, {10, {11}, true}, {-1, {1000000, 2147483647}, false},
      {0, {1}, true},     {0, {0}, false},
  };
  for (const Case& c : cases) {
    RecordingDrawer drawer(c.limit);
    for (int32_t n : c.adds) drawer.AddMaxLimitCount(n);
    EXPECT_EQ(drawer.isMaxLimit(), c.reached) << c.limit;
  }
  RecordingDrawer copy(3);
  copy.setCurrentBlockRecHandle(77);
  RecordingDrawer other = copy;
  EXPECT_EQ(other.getCurrentBlockRecHandle(), 77u);
}

TEST(KvVBODraw, BuffersDrawWholeBlocksWithTheirRunsIndices) {
  TestSpaceData space;
  // Occupies vertices 0 to 5, so the run of `lines` starts at 6. Its own call must carry 6 to 9
  // and nothing from this neighbour in the same block.
  auto before = MarkedLines(space, 6, 1.0f, 3);
  auto lines = MarkedLines(space, 4, 2.0f, 3);
  RecordingDrawer drawer;
  const QyGeMatrix3d matrix;
  lines->Draw(&drawer, 3, &matrix);
  ASSERT_EQ(drawer.calls.size(), 1u);
  EXPECT_EQ(drawer.calls[0].what, "lines2d");
  // The vertex pointer is the start of the block and not of the run, which is why the indices
  // passed with it have to include the run's start.
  EXPECT_EQ(drawer.calls[0].vertices, lines->GetBlock()->Vertices());
  EXPECT_EQ(drawer.calls[0].indices, (std::vector<uint16_t>{6, 7, 8, 9}));
  EXPECT_EQ(drawer.calls[0].matrix, &matrix);

  KvVBOV2F_C4B_TRIANGLE triangles;
  triangles.Allocate(3, &space, 3);
  uint16_t* indices = MallocIndices({2, 1, 0});
  triangles.Draw(&drawer, 3, nullptr);  // no indices: nothing
  triangles.SetIndex(indices, 3);
  triangles.Draw(&drawer, 3, nullptr);
  ASSERT_EQ(drawer.calls.size(), 2u);
  EXPECT_EQ(drawer.calls[1].what, "triangles2d");
  EXPECT_EQ(drawer.calls[1].indices, (std::vector<uint16_t>{2, 1, 0}));

  KvVBOV2F_C4B one;
  one.Allocate(1, &space, 3);
  // A line needs two vertices, so a single one makes no call at all instead of a call with one
  // index.
  one.Draw(&drawer, 3, nullptr);
  KvVBOV3F_C4B lines3d;
  lines3d.Allocate(2, &space, 3);
  lines3d.Draw(&drawer, 3, nullptr);
  EXPECT_EQ(drawer.calls.size(), 2u);  // one vertex, and 3d buffers: nothing
}

TEST(KvVBODraw, TheSpaceDataSendsGatheredBlocksByFormatAndLayer) {
  TestSpaceData space;
  auto layer9 = MarkedLines(space, 2, 1.0f, 9);
  auto layer2 = MarkedLines(space, 4, 1.0f, 2);
  auto idle = MarkedLines(space, 2, 1.0f, 5);  // no indices gathered
  KvVBOV3F_C4B lines3d;
  lines3d.Allocate(2, &space, 4);
  KvVBOV3F_C4B_TRIANGLE tri3d;
  tri3d.Allocate(3, &space, 4);
  uint16_t* i3 = MallocIndices({0, 1, 2});
  tri3d.SetIndex(i3, 3);
  KvVBOV2F_C4B_TRIANGLE tri2d;
  tri2d.Allocate(3, &space, 4);
  uint16_t* i2 = MallocIndices({0, 1, 2});
  tri2d.SetIndex(i2, 3);
  KvVBOV2F_C4B_POINT points;
  points.Allocate(1, &space, 4);
  // Only runs gathered with AddIndex are drawn. `idle` is left out and makes no call, and the
  // points are gathered but do not appear among the calls either.
  for (KvVBOObject* vbo : std::initializer_list<KvVBOObject*>{layer9.get(), layer2.get(), &lines3d,
                                                              &tri3d, &tri2d, &points})
    ASSERT_TRUE(vbo->AddIndex());

  RecordingDrawer drawer;
  KvVboDraw draw(&space);
  ASSERT_TRUE(draw.Draw(&drawer));
  std::vector<std::string> order;
  for (const DrawCall& c : drawer.calls) order.push_back(c.what + std::to_string(c.layer));
  // The calls are grouped by format first and go up by layer within a format: layer 2 comes before
  // layer 9 although the buffer in layer 9 was made first.
  EXPECT_EQ(order, (std::vector<std::string>{"lines3d4", "lines2d2", "lines2d9", "triangles2d4",
                                             "triangles3d4"}));
  EXPECT_EQ(drawer.calls[1].indices, (std::vector<uint16_t>{0, 1, 2, 3}));
  EXPECT_EQ(drawer.calls[1].matrix, nullptr);

  // Empties the index lists while the buffers keep their vertices, so a new frame has to gather
  // again before anything is drawn.
  space.clearIndex();
  drawer.calls.clear();
  draw.Draw(&drawer);
  EXPECT_TRUE(drawer.calls.empty());
  EXPECT_FALSE(KvVboDraw().Draw(&drawer));
}

TEST(KvVBODraw, DisplayUnitsDrawByKindTagAndVisibility) {
  TestSpaceData space;
  auto* kind = new TestKind(6);
  auto* lines = new KvVBOV2F_C4B();
  void* v = lines->Allocate(2, &space, 6);
  lines->SetVertex(v, 0, 1, 1, 0, Colour(1));
  lines->SetVertex(v, 1, 2, 2, 0, Colour(1));
  lines->EndFill();
  kind->GetVboList().push_back(lines);
  Unit* unit = space.Insert(1, 1, 2, 2);
  // The kind sits in the flag bits from 8 upwards and decides how `data` is read, so the two must
  // be set together. Or-ing keeps the bits that Insert has set.
  unit->flags |= SpaceData::kKindGraphUnitObject << 8;
  unit->data = kind;
  unit->visible = 1;
  EXPECT_TRUE(space.IsAllVboobject());

  RecordingDrawer drawer;
  drawer.DrawWith(unit, {}, nullptr);
  ASSERT_EQ(drawer.calls.size(), 1u);
  EXPECT_EQ(drawer.calls[0].layer, 6u);

  unit->tag = 1;  // drawn only with a zero tag
  drawer.DrawWith(unit, {}, nullptr);
  // Put back before the unit is hidden, so that the next call is stopped by `visible` alone.
  unit->tag = 0;
  unit->visible = 0;
  drawer.DrawWith(unit, {}, nullptr);
  EXPECT_EQ(drawer.calls.size(), 1u);

  Unit* owner = nullptr;
  space.BulidGraphUnit3d(0, owner, 0, 0, 0, 0, 0, 0, 1, true, nullptr, true, 0, true);
  // The record is constructed in place in memory from MemPoolAlloc and must not be released with a
  // plain delete. The drawer's address serves only as a recognisable owner pointer.
  auto* ownerRecord = new (MemPoolAlloc::allocate(sizeof(SpaceData::stu3dOwnerDrawTypePropery)))
      SpaceData::stu3dOwnerDrawTypePropery{&drawer, 12};
  owner->flags |= SpaceData::kKindOwner3d << 8;
  owner->data = ownerRecord;
  owner->visible = 1;
  space.AddGraphUnit(owner, true);
  drawer.DrawWith(owner, {}, nullptr);
  ASSERT_EQ(drawer.calls.size(), 2u);
  EXPECT_EQ(drawer.calls[1].what, "owner");
  EXPECT_EQ(drawer.calls[1].vertices, &drawer);
  // The layer comes from the owner's record, not from the arguments the unit was built with.
  EXPECT_EQ(drawer.calls[1].layer, 12u);

  // Gives the number of entries released and empties the list, so no pointer to a freed buffer
  // stays in it.
  EXPECT_EQ(kind->FreeVbo(), 1);
  EXPECT_TRUE(kind->GetVboList().empty());
}

// A block reference unit in `space` that refers to block record `handle`.
Unit* AddReference(TestSpaceData& space, uint64_t handle, const QyGeMatrix3d& transform) {
  Unit* unit = space.Insert(1, 1, 2, 2);
  auto* reference = new (MemPoolAlloc::allocate(sizeof(stuBlockReferencePropery)))
      stuBlockReferencePropery{transform, handle, 0, 0, 0, false, false, nullptr};
  unit->flags |= SpaceData::kKindBlockReference << 8;
  unit->data = reference;
  unit->visible = 1;
  return unit;
}

// A unit in `space` whose kind draws one line.
void AddLine(TestSpaceData& space) {
  auto* kind = new TestKind(1);
  auto* lines = new KvVBOV2F_C4B();
  // The vertices are left unset: the drawer records only the pointer, and the tests that use this
  // count calls and look at matrices.
  lines->Allocate(2, &space, 1);
  lines->EndFill();
  kind->GetVboList().push_back(lines);
  Unit* unit = space.Insert(1, 1, 2, 2);
  unit->flags |= SpaceData::kKindGraphUnitObject << 8;
  unit->data = kind;
  unit->visible = 1;
}

QyGeMatrix3d Translation(double dx) {
  QyGeMatrix3d m;
  // The fourth column holds the shift, here in x. The rest stays as the default constructor leaves
  // it, so combining such matrices simply adds their shifts.
  m.entry[0][3] = dx;
  return m;
}

TEST(KvVBODraw, BlockReferencesDrawTheirBlockWithTheCombinedTransform) {
  TestSpaceData top, blockA, blockB;
  AddLine(blockA);
  AddReference(blockA, 2, Translation(100));  // A holds a line and a reference to B
  AddLine(blockB);
  Unit* reference = AddReference(top, 1, Translation(10));

  RecordingDrawer drawer;
  const QyGeMatrix3d outer = Translation(1000);
  // The shifts add up along the way: 1000 + 10 for the units of A, and a further 100 for those of
  // B. The distinct sizes make it visible in the sum if one is left out or applied twice.
  drawer.DrawWith(reference, {{1, &blockA}, {2, &blockB}}, &outer);
  ASSERT_EQ(drawer.calls.size(), 2u);
  ASSERT_EQ(drawer.matrices.size(), 2u);
  // A's units come newest first: the reference to B, then A's own line.
  EXPECT_EQ(drawer.matrices[0].entry[0][3], 1110.0);  // outer x A's place x B's place in A
  EXPECT_EQ(drawer.matrices[1].entry[0][3], 1010.0);  // outer x A's place

  // An unknown block draws nothing; without a lookup nothing either.
  Unit* unknown = AddReference(top, 77, Translation(0));
  drawer.DrawWith(unknown, {{1, &blockA}}, nullptr);
  EXPECT_EQ(drawer.calls.size(), 2u);
}

TEST(KvVBODraw, ABlockThatRefersToItselfIsNotEnteredAgain) {
  TestSpaceData top, blockA, blockB;
  AddLine(blockA);
  AddReference(blockA, 1, Translation(1));  // A refers to itself
  AddReference(blockA, 2, Translation(2));  // and to B
  AddLine(blockB);
  AddReference(blockB, 1, Translation(3));  // which refers back to A
  Unit* reference = AddReference(top, 1, Translation(0));

  RecordingDrawer drawer;
  // The walk enters A, then B through A's newest reference. B's reference back to A is skipped
  // because A is still on the path, and so is A's reference to itself; each line is then reached
  // once.
  drawer.DrawWith(reference, {{1, &blockA}, {2, &blockB}}, nullptr);
  EXPECT_EQ(drawer.calls.size(), 2u);  // A's line and B's line, once each

  // The limit stops the walk.
  RecordingDrawer limited(0);
  // A count of 1 exceeds the limit of 0 before the walk begins, so not even the first line is
  // drawn.
  limited.AddMaxLimitCount(1);
  limited.DrawWith(reference, {{1, &blockA}, {2, &blockB}}, nullptr);
  EXPECT_TRUE(limited.calls.empty());
}

TEST(KvVBODraw, KindObjectsAnswerForTheirBuffers) {
  TestSpaceData space;
  TestKind kind(3);
  // With no buffers there is nothing to ask, so the null coordinates are harmless here and the
  // answer is false.
  EXPECT_FALSE(kind.IsCrossRect(nullptr, nullptr, nullptr, nullptr));
  auto* miss = new KvVBOV2F_C4B();
  void* m = miss->Allocate(2, &space, 3);
  miss->SetVertex(m, 0, 50, 50, 0, Colour(1));
  miss->SetVertex(m, 1, 60, 60, 0, Colour(1));
  auto* cross = new KvVBOV2F_C4B();
  void* c = cross->Allocate(2, &space, 3);
  cross->SetVertex(c, 0, 0, 5, 0, Colour(1));
  cross->SetVertex(c, 1, 20, 5, 0, Colour(1));
  kind.GetVboList().push_back(miss);
  // An empty entry between the two buffers: hit testing, gathering, drawing and freeing all have
  // to step over it to reach `cross`.
  kind.GetVboList().push_back(nullptr);
  kind.GetVboList().push_back(cross);
  const double r[4] = {0, 0, 10, 10};
  EXPECT_TRUE(kind.IsCrossRect(&r[0], &r[1], &r[2], &r[3]));
  kind.AddDrawIndex(nullptr);
  // Both buffers share one block of layer 3 and add two indices each, so the count seen through
  // `miss` covers `cross` as well.
  EXPECT_EQ(miss->GetBlock()->IndexList()->count, 4);
  RecordingDrawer drawer;
  kind.DrawVbo(&drawer, nullptr);
  EXPECT_EQ(drawer.calls.size(), 2u);
  EXPECT_EQ(kind.GetLayerKey(), 3u);
  auto* pools = space.GetMemPoolForLayer_kvV2F_C4B(3);
  // The result counts list entries, including the null one: three entries but two buffers, which
  // return 2 + 2 = 4 vertices to the block.
  EXPECT_EQ(kind.FreeVbo(), 3);
  EXPECT_EQ(pools->Blocks()[0]->FreeCount(), 4);  // the runs went back to their block
}

}  // namespace

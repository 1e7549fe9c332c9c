// The display interface: how the kernel's vertex pools become point and colour batches, with
// one colour per primitive and the draw-count limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/IKvDrawDisplayInterior.h"

namespace {

// Alpha is fixed at 255. The tests compare whole packed values, so an expected colour has to be
// built here as well, or its alpha would not match.
KvGLColor4B Colour(uint8_t r, uint8_t g, uint8_t b) {
  KvGLColor4B c{};
  c.c.r = r;
  c.c.g = g;
  c.c.b = b;
  c.c.a = 255;
  return c;
}

// Records every batch it receives.
class RecordingDisplay : public IKvDrawDisplay {
 public:
  struct Batch {
    bool mesh;
    std::vector<QyGePoint3d> points;
    std::vector<uint32_t> colours;
    uint64_t layer;
  };
  using IKvDrawDisplay::IKvDrawDisplay;

  void drawLines(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                 uint64_t layer) override {
    Add(false, points, colors, layer);
  }
  void drawMesh(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                uint64_t layer) override {
    Add(true, points, colors, layer);
  }
  void drawEntity(QyDbEntity* entity, uint64_t layer) override {
    entities.emplace_back(entity, layer);
  }
  // Keeps the pointer, not a copy of the map, so a recorded entry is good only while the caller's
  // map lives.
  void DrawBlockReferenceGraphUnit(BlockReferenceMap*& map) override { maps.push_back(map); }

  std::vector<Batch> batches;
  std::vector<std::pair<QyDbEntity*, uint64_t>> entities;
  std::vector<BlockReferenceMap*> maps;

 private:
  void Add(bool mesh, const std::vector<QyGePoint3d>& points,
           const std::vector<KvGLColor4B>& colors, uint64_t layer) {
    // Points are copied and colours reduced to their packed integers, so a batch outlives the call
    // that delivered it and its colours compare with plain vector equality.
    Batch batch{mesh, points, {}, layer};
    for (const KvGLColor4B& c : colors) batch.colours.push_back(c.value);
    batches.push_back(batch);
  }
};

// A segment pool: vertex 2k runs from (k, 0) to (k, 1), first vertex red, second blue.
std::vector<KvVBO::_kvV2F_C4B> SegmentPool(int segments) {
  std::vector<KvVBO::_kvV2F_C4B> pool;
  for (int k = 0; k < segments; ++k) {
    // The two ends differ in colour, so a test can tell which vertex a segment's colour came from.
    // Both share x = k, so a delivered point also names its segment.
    pool.push_back({static_cast<float>(k), 0.0f, Colour(255, 0, 0)});
    pool.push_back({static_cast<float>(k), 1.0f, Colour(0, 0, 255)});
  }
  return pool;
}

// Gives the identity order 0 to n - 1. Indices are 16 bits wide, so n must not exceed 65536; the
// largest used here is 1200.
std::vector<uint16_t> Sequence(size_t n) {
  std::vector<uint16_t> indices(n);
  for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint16_t>(i);
  return indices;
}

}  // namespace

TEST(DrawDisplayBatchTest, BatchesTakeWholePrimitivesOnlyAndAlwaysReachTheOwner) {
  // Four segments make eight vertices, enough for the largest count in the table. The same
  // positions are copied as triangle corners, so both shapes share one index list.
  const std::vector<KvVBO::_kvV2F_C4B> lines = SegmentPool(4);
  std::vector<KvVBO::_kvV2F_C4B_TRIANGLE> corners;
  for (const KvVBO::_kvV2F_C4B& v : lines) corners.push_back({v.x, v.y, v.colors});
  const std::vector<uint16_t> indices = Sequence(8);
  struct Case {
    bool mesh;
    uint16_t count;
    size_t points;
  };
  // Odd tails and short batches drop the incomplete primitive; the owner is called anyway.
  const Case cases[] = {{false, 0, 0}, {false, 1, 0}, {false, 3, 2}, {false, 8, 8},
                        {true, 2, 0},  {true, 3, 3},  {true, 5, 3},  {true, 7, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mesh ? "mesh " : "lines ") << c.count);
    // A new display and interior for each case, so that batches[0] belongs to this case and no
    // vertex count carries over.
    RecordingDisplay display;
    IKvDrawDisplayInterior interior(-1, &display);
    if (c.mesh)
      interior.DrawTriangles2d(corners.data(), indices.data(), c.count, 7, nullptr);
    else
      interior.DrawLines2d(lines.data(), indices.data(), c.count, 7, nullptr);
    // Must hold before batches[0] is read; a failure here ends the whole test, not just this case.
    ASSERT_EQ(display.batches.size(), 1u);
    const RecordingDisplay::Batch& batch = display.batches[0];
    EXPECT_EQ(batch.mesh, c.mesh);
    EXPECT_EQ(batch.layer, 7u);
    EXPECT_EQ(batch.points.size(), c.points);
    // One colour per primitive: 7 mesh indices leave 6 points and 2 colours, 3 line indices leave
    // 2 points and 1 colour.
    EXPECT_EQ(batch.colours.size(), c.points / (c.mesh ? 3 : 2));
    EXPECT_FALSE(interior.isMaxLimit());
  }
}

TEST(DrawDisplayBatchTest, APrimitiveTakesItsFirstVertexColourAndFlatPointsLieAtZero) {
  RecordingDisplay display;
  IKvDrawDisplayInterior interior(-1, &display);
  // Indices out of order: the segment runs from vertex 1 (blue) to vertex 0 (red).
  std::vector<KvVBO::_kvV2F_C4B> flat = SegmentPool(1);
  const uint16_t reversed[] = {1, 0};
  QyGeMatrix3d lift;
  lift.entry[2][3] = 5.0;  // z = 0 before the move gives z = 5 after it
  // The fourth column holds the translation, so vertex 1 at (0, 1), taken as (0, 1, 0), arrives as
  // (10, 1, 5).
  lift.entry[0][3] = 10.0;
  interior.DrawLines2d(flat.data(), reversed, 2, 3, &lift);
  // A triangle in three dimensions, each corner of another colour.
  const KvVBO::_kvV3F_C4B_TRIANGLE solid[] = {
      {1, 2, 3, Colour(0, 255, 0)}, {4, 5, 6, Colour(255, 0, 0)}, {7, 8, 9, Colour(0, 0, 255)}};
  const uint16_t triangle[] = {0, 1, 2};
  interior.DrawTriangles3d(solid, triangle, 3, 4, nullptr);
  const KvVBO::_kvV3F_C4B line3[] = {{1, 1, 1, Colour(9, 9, 9)}, {2, 2, 2, Colour(1, 1, 1)}};
  // Reuses the triangle's indices; with a count of 2 just 0 and 1 are read, which suits the
  // two-vertex pool.
  interior.DrawLines3d(line3, triangle, 2, 5, nullptr);

  ASSERT_EQ(display.batches.size(), 3u);
  const RecordingDisplay::Batch& seg = display.batches[0];
  ASSERT_EQ(seg.points.size(), 2u);
  // Blue, because the first index names vertex 1. Taking the colour by pool position would give
  // red.
  EXPECT_EQ(seg.colours, std::vector<uint32_t>{Colour(0, 0, 255).value});
  EXPECT_DOUBLE_EQ(seg.points[0].x, 10.0);
  EXPECT_DOUBLE_EQ(seg.points[0].y, 1.0);
  EXPECT_DOUBLE_EQ(seg.points[0].z, 5.0);
  EXPECT_DOUBLE_EQ(seg.points[1].y, 0.0);
  EXPECT_DOUBLE_EQ(seg.points[1].z, 5.0);

  const RecordingDisplay::Batch& mesh = display.batches[1];
  EXPECT_TRUE(mesh.mesh);
  EXPECT_EQ(mesh.colours, std::vector<uint32_t>{Colour(0, 255, 0).value});
  ASSERT_EQ(mesh.points.size(), 3u);
  EXPECT_DOUBLE_EQ(mesh.points[2].z, 9.0);
  EXPECT_EQ(mesh.layer, 4u);
  EXPECT_EQ(display.batches[2].colours, std::vector<uint32_t>{Colour(9, 9, 9).value});
  EXPECT_DOUBLE_EQ(display.batches[2].points[1].z, 2.0);
}

TEST(DrawDisplayBatchTest, TheLimitDeliversTheCrossingSegmentThenOnePrimitivePerBatch) {
  RecordingDisplay display;
  // The vertex count runs on across calls to the same interior, so the calls below depend on their
  // order.
  IKvDrawDisplayInterior interior(1000, &display);
  const std::vector<KvVBO::_kvV2F_C4B> pool = SegmentPool(600);
  const std::vector<uint16_t> indices = Sequence(1200);
  // 300 segments count 600 vertices: under the limit.
  interior.DrawLines2d(pool.data(), indices.data(), 600, 1, nullptr);
  EXPECT_FALSE(interior.isMaxLimit());
  // The 201st segment of this batch is the 501st in all: 1002 vertices, over 1000.
  interior.DrawLines2d(pool.data(), indices.data(), 1200, 1, nullptr);
  EXPECT_TRUE(interior.isMaxLimit());
  const std::vector<KvVBO::_kvV2F_C4B_TRIANGLE> corners(9, {0, 0, Colour(1, 2, 3)});
  // Nine corners would make three triangles, but with the limit already passed the batch ends
  // after its first one.
  interior.DrawTriangles2d(corners.data(), indices.data(), 9, 1, nullptr);
  interior.DrawLines2d(pool.data(), indices.data(), 1200, 1, nullptr);

  ASSERT_EQ(display.batches.size(), 4u);
  EXPECT_EQ(display.batches[0].colours.size(), 300u);
  EXPECT_EQ(display.batches[1].colours.size(), 201u);
  // Segments count from 0, so x = 200 is the 201st: the segment that crosses the limit is still
  // delivered whole. The 500th in all brings the count to exactly 1000, which does not stop the
  // batch.
  EXPECT_DOUBLE_EQ(display.batches[1].points.back().x, 200.0);
  EXPECT_EQ(display.batches[2].colours.size(), 1u);
  EXPECT_EQ(display.batches[2].points.size(), 3u);
  EXPECT_EQ(display.batches[3].colours.size(), 1u);
  // Later batches do not clear the limit state.
  EXPECT_TRUE(interior.isMaxLimit());
}

TEST(DrawDisplayBatchTest, OwnerDrawnEntitiesAndTheReferenceMapPassToTheOwner) {
  RecordingDisplay display;
  IKvDrawDisplayInterior interior(-1, &display);
  // Stands in for an entity by its address alone; the recording display stores the pointer and
  // never reads through it.
  int marker = 0;
  QyGeMatrix3d ignored;
  // The owner's drawEntity has no matrix parameter, so only the pointer and the layer value 0x2A
  // can be checked on arrival.
  interior.DrawOwner3d(&marker, 0x2A, &ignored);
  ASSERT_EQ(display.entities.size(), 1u);
  EXPECT_EQ(static_cast<void*>(display.entities[0].first), static_cast<void*>(&marker));
  EXPECT_EQ(display.entities[0].second, 0x2Au);

  IKvDrawDisplay::BlockReferenceMap map;
  IKvDrawDisplay::BlockReferenceMap* given = &map;
  // Takes the address of the map pointer, while the owner receives the pointer itself; the check
  // is that it still leads to the same map.
  interior.DrawBlockReferenceUnits(&given);
  ASSERT_EQ(display.maps.size(), 1u);
  EXPECT_EQ(display.maps[0], &map);
  // Set on the separate interior only. The display keeps a block record handle of its own, which
  // this call must leave at 0.
  interior.setCurrentBlockRecHandle(0x1F);
  EXPECT_EQ(interior.getCurrentBlockRecHandle(), 0x1Fu);
  // The display object's own interior starts at the layout, with nothing counted.
  EXPECT_EQ(display.getCurrentBlockRecHandle(), 0u);
  EXPECT_FALSE(display.isMaxLimit());
}

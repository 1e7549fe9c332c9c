/*
 * Checks the buffers that gather points, rectangles, curves and packed 2-D records into raw
 * arrays, and the keyed set that spreads such data over several buffers. A typical test fills a
 * buffer through its Add calls, reads the array back as a pointer plus a byte length, and compares
 * it with numbers worked out by hand. The set passes its Add calls on to a current buffer picked
 * by colour index, layer and material, so the key has to be set before the data is added. The byte
 * layouts and the sort orders are part of what is pinned down here, so a change to either shows up
 * as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "cadapi/runtime/RqColor.h"
#include "geometry/api/QyGePoint3d.h"
#include "web/webentity/RqEntityDrawBuffer.h"

namespace {

// Turns a byte length into a float count, four bytes each, so 64 bytes give 16 floats. A null
// pointer becomes an empty vector, which lets a test compare an empty buffer with {}.
std::vector<float> Floats(const float* data, int bytes) {
  return data == nullptr ? std::vector<float>() : std::vector<float>(data, data + bytes / 4);
}

// The vertex array as floats (read through the byte length the buffer reports).
std::vector<float> Vertices(RqEntityDrawBuffer& buffer) {
  int bytes = -1;
  const float* data = buffer.GetPointsBuffer(bytes);
  return Floats(data, bytes);
}

// Segment end points come back without normals or texture coordinates: a segment takes six floats
// in a 3-D buffer and four in a 2-D one.
std::vector<float> Segments(RqEntityDrawBuffer& buffer) {
  int bytes = -1;
  const float* data = buffer.GetCurvePointsBuffer(bytes);
  return Floats(data, bytes);
}

TEST(RqEntityDrawBuffersTest, NewSetHoldsOneEmptyBufferOfItsKind) {
  for (bool twoDimensional : {false, true}) {
    SCOPED_TRACE(twoDimensional);
    RqEntityDrawBuffers set(twoDimensional);
    ASSERT_EQ(set.getBuffers().size(), 1u);
    RqEntityDrawBuffer* buffer = set.getBuffers().begin()->second;
    // Asking for the buffer of the untouched default key must find the one already there, not make
    // a second.
    EXPECT_EQ(buffer, set.chageBuffer());
    EXPECT_EQ(buffer->GetType(),
              twoDimensional ? RqEntityDrawBuffer::kBuffer2d : RqEntityDrawBuffer::kBuffer3d);
    EXPECT_TRUE(buffer->isEmpty());
    EXPECT_EQ(buffer->GetColorIndex(), 7);
    EXPECT_EQ(buffer->GetMaterial(), "");
    EXPECT_EQ(buffer->GetLayer(), 0u);
    EXPECT_EQ(set.GetColorIndex(), 7);
    EXPECT_TRUE(set.get2dPointMeshBuffers().empty());
    EXPECT_TRUE(set.get2dPointCurveBuffers().empty());
    EXPECT_TRUE(set.getBlockReferenceBuffer().empty());
    // The set's own record stays empty and its type is the base's, whatever goes in.
    set.AddPoint(RqGePoint(1, 2, 3));
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.GetType(), RqEntityDrawBuffer::kBuffer3d);
    // The pointer was taken before the point was added, so this also shows that the existing
    // buffer was filled and not replaced.
    EXPECT_FALSE(buffer->isEmpty());
  }
}

// Buffers are keyed by colour index (signed), then layer, then material bytes, and a key seen
// before gives its buffer back.
TEST(RqEntityDrawBuffersTest, KeysChooseBuffersAndTheirOrder) {
  RqEntityDrawBuffers set(false);
  struct Key {
    int colour;
    uint64_t layer;
    const char* material;
  };
  // The keys are added out of order on purpose. -1 would sort last if colours were compared as
  // unsigned, the 40-bit layer would come back changed if it were cut to 32 bits, and "a", "ab",
  // "b" show that a prefix sorts before the longer name.
  const Key added[] = {{3, 5, "b"},   {3, 5, "ab"}, {3, 5, "a"},
                       {-1, 9, ""},   {3, 2, "zz"}, {3, 0xFFFFFFFFFFull, ""},
                       {1, 7, "\xC3"}};
  std::vector<RqEntityDrawBuffer*> made;
  for (const Key& k : added) {
    // Each setter changes one part of the key. Going from (3, 5, "a") to (-1, 9, "") therefore
    // passes through (-1, 5, "a") and (-1, 9, "a"), which is where the unfilled buffers skipped
    // below come from.
    set.SetColorIndex(k.colour);
    set.SetLayer(k.layer);
    set.SetMaterial(k.material);
    made.push_back(set.chageBuffer());
    // One point per key marks the buffer as filled, which the isEmpty filter below relies on.
    set.AddPoint(RqGePoint(float(k.colour), 0, 0));
  }
  // Setting the first key again gives its buffer back.
  set.SetColorIndex(3);
  set.SetLayer(5);
  set.SetMaterial("b");
  EXPECT_EQ(set.chageBuffer(), made[0]);
  // Still one point: later keys wrote to their own buffers, and coming back neither cleared nor
  // refilled this one.
  EXPECT_EQ(made[0]->GetPointCount(), 1);

  const Key expected[] = {
      {-1, 9, ""}, {1, 7, "\xC3"},          {3, 2, "zz"}, {3, 5, "a"}, {3, 5, "ab"},
      {3, 5, "b"}, {3, 0xFFFFFFFFFFull, ""}};
  // The first key's buffer (7, "", 0) and the intermediate keys stay as well; keep only the
  // buffers that were filled.
  std::vector<const RqEntityDrawBuffer*> walked;
  for (const auto& entry : set.getBuffers())
    if (!entry.second->isEmpty()) walked.push_back(entry.second);
  // Must stop the test on a mismatch, because the loop below uses the same index for both arrays.
  ASSERT_EQ(walked.size(), std::size(expected));
  for (size_t i = 0; i < walked.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(walked[i]->GetColorIndex(), expected[i].colour);
    EXPECT_EQ(walked[i]->GetLayer(), expected[i].layer);
    EXPECT_EQ(walked[i]->GetMaterial(), expected[i].material);
  }
}

TEST(RqEntityDrawBuffersTest, ColourGoesInAsItsIndex) {
  RqEntityDrawBuffers set(false);
  set.SetColor(RqColor::Red);
  EXPECT_EQ(set.GetColorIndex(), 1);
  // The index has to reach the key of the current buffer as well as the set's own getter.
  EXPECT_EQ(set.chageBuffer()->GetColorIndex(), 1);
  RqEntityDrawBuffer plain;
  plain.SetColor(RqColor::Blue);
  EXPECT_EQ(plain.GetColorIndex(), 5);
}

// A 3-D vertex is eight floats: position, normal, then the two texture coordinates. Normal and
// texture values are zero until set, and AddPoint returns the index that the setters take.
TEST(RqEntityDrawBufferTest, VerticesNormalsAndTextureCoordinates) {
  RqEntityDrawBuffer buffer;
  // Starts at -1 so that the check for 0 proves the getter writes the length even when it returns
  // null.
  int bytes = -1;
  EXPECT_EQ(buffer.GetPointsBuffer(bytes), nullptr);
  EXPECT_EQ(bytes, 0);
  EXPECT_EQ(buffer.AddPoint(RqGePoint(1, 2, 3)), 0);
  EXPECT_EQ(Vertices(buffer), (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(buffer.AddPoint(RqGePoint(4, 5, 6)), 1);
  EXPECT_EQ(buffer.GetPointCount(), 2);
  buffer.GetPointsBuffer(bytes);
  // Two vertices of eight floats of four bytes: 2 * 8 * 4 = 64.
  EXPECT_EQ(bytes, 64);

  struct Case {
    int vertex;
    bool written;
  };
  // With two vertices the valid indices are 0 and 1, so -1 and 2 sit just outside either end. A
  // refused index must write nothing, which the comparison of the whole array afterwards confirms.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.vertex);
    EXPECT_EQ(buffer.SetNormalAt(c.vertex, RqGeVector(0, 0, 1)), c.written);
    EXPECT_EQ(buffer.SetTexCoord(c.vertex, 0.25f, 0.75f), c.written);
  }
  EXPECT_EQ(Vertices(buffer),
            (std::vector<float>{1, 2, 3, 0, 0, 1, 0.25f, 0.75f, 4, 5, 6, 0, 0, 1, 0.25f, 0.75f}));

  // Indices alone do not make a buffer non-empty.
  RqEntityDrawBuffer indicesOnly;
  indicesOnly.AddIndex(0);
  EXPECT_TRUE(indicesOnly.isEmpty());
  int* indices = indicesOnly.GetIndexBuffer(bytes);
  ASSERT_NE(indices, nullptr);
  EXPECT_EQ(bytes, 4);
}

// A 2-D vertex is x and y only, so z is dropped and both setters return false even for vertex 0,
// which exists. The count has to follow this shorter stride: four floats are two vertices.
TEST(RqEntityDrawBufferTest, TwoDimensionalVerticesHaveNoNormals) {
  RqEntity2dDrawBuffer buffer;
  EXPECT_EQ(buffer.AddPoint(RqGePoint(1, 2, 3)), 0);
  EXPECT_EQ(buffer.AddPoint(RqGePoint(4, 5, 6)), 1);
  EXPECT_FALSE(buffer.SetNormalAt(0, RqGeVector(0, 0, 1)));
  EXPECT_FALSE(buffer.SetTexCoord(0, 1, 1));
  EXPECT_EQ(Vertices(buffer), (std::vector<float>{1, 2, 4, 5}));
  EXPECT_EQ(buffer.GetPointCount(), 2);
}

TEST(RqEntityDrawBufferTest, RectangleIsTwoTrianglesWithOneNormal) {
  RqEntityDrawBuffer buffer;
  // This extra vertex moves the rectangle's corners to indices 1 to 4, so indices that wrongly
  // started at 0 would be noticed.
  buffer.AddPoint(RqGePoint(9, 9, 9));
  buffer.AddRectangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, RqGeVector(0, 0, -1));
  int bytes = 0;
  const int* indices = buffer.GetIndexBuffer(bytes);
  ASSERT_EQ(bytes, 24);
  // The quad is split along the diagonal from its first to its third corner, and both triangles
  // start at the first corner.
  EXPECT_EQ(std::vector<int>(indices, indices + 6), (std::vector<int>{1, 2, 3, 1, 3, 4}));
  const std::vector<float> v = Vertices(buffer);
  ASSERT_EQ(v.size(), 40u);
  EXPECT_EQ(v[5], 0.0f);  // the earlier vertex keeps its normal
  // Float 5 of a vertex is the z of its normal, so these are v[13], v[21], v[29] and v[37]. The
  // corners run counterclockwise seen from +z, yet -1 is expected: the normal is stored as given,
  // not worked out from the corners.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(v[size_t(i) * 8 + 5], -1.0f);
  EXPECT_EQ(v[2 * 8 + 0], 1.0f);
  EXPECT_EQ(v[2 * 8 + 1], 0.0f);

  // In a 2-D buffer the quad keeps its triangles and has no normals.
  RqEntity2dDrawBuffer flat;
  flat.AddRectangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, RqGeVector(0, 0, 1));
  EXPECT_EQ(flat.GetPointCount(), 4);
  flat.GetIndexBuffer(bytes);
  EXPECT_EQ(bytes, 24);
}

// Points are taken two by two as separate segments, not as a connected line. Four points give
// first-second and third-fourth with nothing between second and third, and an odd last point is
// dropped, so three points give one segment and one point gives none.
TEST(RqEntityDrawBufferTest, CurvePointsPairUp) {
  struct Case {
    std::vector<RqGePoint> points;
    std::vector<float> segments3d, segments2d;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{{1, 2, 3}}, {}, {}},
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {1, 2, 3, 4, 5, 6}, {1, 2, 4, 5}},
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 1, 1},
       {1, 2, 4, 5, 7, 8, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points.size());
    RqEntityDrawBuffer spatial;
    RqEntity2dDrawBuffer flat;
    spatial.AddCurvePoints(c.points);
    flat.AddCurvePoints(c.points);
    EXPECT_EQ(Segments(spatial), c.segments3d);
    EXPECT_EQ(Segments(flat), c.segments2d);
  }
}

// A curve with a single point is a circle: the point is its centre and the number beside it the
// radius.
TEST(RqEntityDrawBufferTest, CircleCurveIsSixtyFourSegments) {
  RqGeCurve curve;
  curve.AddPoint(RqGePoint(10, -4, 7), 2.5f);
  for (bool twoDimensional : {false, true}) {
    SCOPED_TRACE(twoDimensional);
    std::unique_ptr<RqEntityDrawBuffer> buffer(twoDimensional ? new RqEntity2dDrawBuffer()
                                                              : new RqEntityDrawBuffer());
    buffer->AddCurve(&curve);
    const size_t perPoint = twoDimensional ? 2 : 3;
    const std::vector<float> s = Segments(*buffer);
    // Each of the 64 segments stores both ends, so 384 floats are expected in 3-D and 256 in 2-D.
    ASSERT_EQ(s.size(), 64 * 2 * perPoint);
    for (size_t at = 0; at < s.size(); at += perPoint) {
      EXPECT_NEAR(std::hypot(s[at] - 10.0f, s[at + 1] + 4.0f), 2.5, 1e-5);
      if (!twoDimensional) {
        EXPECT_EQ(s[at + 2], 7.0f);
      }
    }
    // Consecutive segments join, and the last ends where the first starts.
    for (size_t seg = 1; seg < 64; ++seg) {
      // Compares the start of a segment with the end of the one before; in 3-D, segment 1 compares
      // s[6] with s[3]. The match is exact, while the closing point below gets a tolerance because
      // a full turn need not round to the same float as angle zero.
      EXPECT_EQ(s[seg * 2 * perPoint], s[(seg * 2 - 1) * perPoint]);
    }
    EXPECT_NEAR(s[s.size() - perPoint], s[0], 1e-5);
    EXPECT_NEAR(s[s.size() - perPoint + 1], s[1], 1e-5);
    // Segments alone make a buffer non-empty, although they do not count as points.
    EXPECT_FALSE(buffer->isEmpty());
    EXPECT_EQ(buffer->GetPointCount(), 0);
  }
}

// The number beside a point bends the span to the next point. Very small values of either sign
// give one straight segment; the larger ones give 32 samples along an arc.
TEST(RqEntityDrawBufferTest, BulgedCurveIsStraightOrSampled) {
  struct Case {
    float bulge;
    size_t segments;
  };
  for (const Case& c : {Case{0.0005f, 1}, Case{-0.0009f, 1}, Case{0.5f, 32}, Case{-1.0f, 32}}) {
    SCOPED_TRACE(c.bulge);
    RqGeCurve curve;
    curve.AddPoint(RqGePoint(0, 0, 2), c.bulge);
    curve.AddPoint(RqGePoint(2, 0, 2), 5.0f);  // the last bulge is not used
    RqEntityDrawBuffer buffer;
    buffer.AddCurve(&curve);
    const std::vector<float> s = Segments(buffer);
    // Six floats per segment, so 6 for the straight case and 192 for the arc.
    ASSERT_EQ(s.size(), c.segments * 6);
    EXPECT_NEAR(s[0], 0.0f, 1e-5);
    EXPECT_NEAR(s[1], 0.0f, 1e-5);
    EXPECT_NEAR(s[s.size() - 3], 2.0f, 1e-5);
    EXPECT_NEAR(s[s.size() - 2], 0.0f, 1e-5);
    for (size_t at = 2; at < s.size(); at += 3) EXPECT_EQ(s[at], 2.0f);
    if (c.segments > 1) {
      // The middle sample lies off the chord by the sagitta, below it for a positive bulge.
      const float middleY = s[16 * 6 + 1];
      EXPECT_NEAR(middleY, -c.bulge * 1.0f, 1e-5);
    }
  }
  RqEntityDrawBuffer buffer;
  // A null curve and a curve without points are both accepted and add nothing.
  buffer.AddCurve(nullptr);
  RqGeCurve empty;
  buffer.AddCurve(&empty);
  EXPECT_TRUE(buffer.isEmpty());
}

TEST(RqEntityDrawBufferTest, BoundaryBoxCoversVerticesAndSegments) {
  RqGeBoundingBox box;
  RqEntityDrawBuffer spatial;
  spatial.AddPoint(RqGePoint(0, 0, 0));
  spatial.AddPoint(RqGePoint(2, 4, 6));
  ASSERT_TRUE(spatial.CalcuBoundaryBox(&box));
  EXPECT_EQ(box.GetCenter().x, 1);
  EXPECT_EQ(box.GetCenter().y, 2);
  EXPECT_EQ(box.GetCenter().z, 3);
  EXPECT_EQ(box.GetSize().x, 2);
  EXPECT_EQ(box.GetSize().y, 4);
  EXPECT_EQ(box.GetSize().z, 6);
  // Segment ends widen the box too: x now runs from -2 to 2, giving centre 0 and size 4, and z
  // from 0 to 10, giving centre 5.
  spatial.AddCurvePoints({{-2, 0, 0}, {0, 0, 10}});
  spatial.CalcuBoundaryBox(&box);
  EXPECT_EQ(box.GetCenter().x, 0);
  EXPECT_EQ(box.GetSize().x, 4);
  EXPECT_EQ(box.GetCenter().z, 5);

  RqEntityDrawBuffer empty;
  // The call returns true even for an empty buffer. The expected figures are those of a minimum of
  // 1e10 and a maximum of -1e10, so a negative size is what marks a box that covers nothing.
  ASSERT_TRUE(empty.CalcuBoundaryBox(&box));
  EXPECT_EQ(box.GetCenter().x, 0);
  EXPECT_EQ(box.GetCenter().z, 0);
  EXPECT_EQ(box.GetSize().x, -2e10f);
  EXPECT_EQ(box.GetSize().z, -2e10f);

  RqEntity2dDrawBuffer flat;
  // The z of 50 is dropped, so centre and size in z are 0. From the other coordinates, x spans -1
  // to 3 and y spans 1 to 5.
  flat.AddPoint(RqGePoint(1, 1, 50));
  flat.AddCurvePoints({{3, 5, 50}, {-1, 1, 50}});
  ASSERT_TRUE(flat.CalcuBoundaryBox(&box));
  EXPECT_EQ(box.GetCenter().x, 1);
  EXPECT_EQ(box.GetCenter().y, 3);
  EXPECT_EQ(box.GetCenter().z, 0);
  EXPECT_EQ(box.GetSize().x, 4);
  EXPECT_EQ(box.GetSize().y, 4);
  EXPECT_EQ(box.GetSize().z, 0);
  RqEntity2dDrawBuffer flatEmpty;
  flatEmpty.CalcuBoundaryBox(&box);
  EXPECT_EQ(box.GetSize().y, -2e10f);
  // In a flat box z stays 0 even when nothing was added; x and y carry the negative size.
  EXPECT_EQ(box.GetSize().z, 0);

  // The set's box is the box of its own empty record.
  RqEntityDrawBuffers set(false);
  set.AddPoint(RqGePoint(1, 1, 1));
  set.CalcuBoundaryBox(&box);
  EXPECT_EQ(box.GetSize().x, -2e10f);
}

TEST(RqEntityDraw2dBufferTest, RecordsAreSentAsTheyAre) {
  RqEntityDraw2dPointCurveBuffer curves;
  int bytes = -1;
  EXPECT_EQ(curves.GetBuffer(bytes), nullptr);
  EXPECT_EQ(bytes, 0);
  const unsigned char red[4] = {255, 0, 0, 255};
  unsigned int colour = 0;
  // Copying the bytes keeps them in red, green, blue, alpha order in memory on any host, which is
  // the order the record must hold.
  std::memcpy(&colour, red, 4);
  curves.AddPoint(QyGePoint3d(1.5, 2.5, 9), QyGePoint3d(3, 4, 9), colour);
  const void* data = curves.GetBuffer(bytes);
  // A curve record is two x, y pairs and a colour, 16 + 4 bytes, with z left out. Comparing all 20
  // bytes also rules out padding or reordered fields.
  ASSERT_EQ(bytes, 20);
  EXPECT_EQ(curves.getSize(), 1u);
  unsigned char expected[20];
  const float xy[4] = {1.5f, 2.5f, 3.0f, 4.0f};
  std::memcpy(expected, xy, 16);
  std::memcpy(expected + 16, red, 4);
  EXPECT_EQ(std::memcmp(data, expected, 20), 0);

  RqEntityDraw2dPointMeshBuffer meshes;
  meshes.AddPoint(QyGePoint3d(0, 0, 1), QyGePoint3d(1, 0, 1), QyGePoint3d(0.1, 1, 1), colour);
  meshes.AddPoint(QyGePoint3d(0, 0, 1), QyGePoint3d(1, 0, 1), QyGePoint3d(0, 1, 1), colour);
  const float* tri = static_cast<const float*>(meshes.GetBuffer(bytes));
  // A mesh record has three x, y pairs and a colour, 24 + 4 bytes, so two records make 56. The
  // colour follows the six floats, at tri + 6.
  ASSERT_EQ(bytes, 56);
  EXPECT_EQ(tri[4], 0.1f);  // narrowed from the double
  EXPECT_EQ(std::memcmp(tri + 6, red, 4), 0);

  // A move leaves the source empty, a copy copies.
  RqEntityDraw2dPointMeshBuffer copied(meshes);
  RqEntityDraw2dPointMeshBuffer moved(std::move(meshes));
  EXPECT_EQ(copied.getSize(), 2u);
  EXPECT_EQ(moved.getSize(), 2u);
  EXPECT_EQ(meshes.getSize(), 0u);  // NOLINT(bugprone-use-after-move)
  RqEntityDraw2dPointCurveBuffer target;
  target = std::move(curves);
  EXPECT_EQ(target.getSize(), 1u);
  EXPECT_EQ(curves.getSize(), 0u);  // NOLINT(bugprone-use-after-move)
  // A moved-from buffer gives null again, just as a new one does.
  EXPECT_EQ(curves.GetBuffer(bytes), nullptr);
}

TEST(RqEntityDrawBuffersTest, TwoDimensionalRecordBuffersByKey) {
  RqEntityDrawBuffers set(true);
  RqEntityDraw2dPointCurveBuffer* a = set.get2dPointCurveBuffer({5, 1});
  EXPECT_EQ(set.get2dPointCurveBuffer({5, 1}), a);
  set.get2dPointCurveBuffer({2, 9});
  set.get2dPointCurveBuffer({5, 0});
  // Collected by walking the map, so this is its sort order: layer first, then block, which puts
  // {2, 9} ahead of {5, 0}.
  std::vector<std::pair<uint64_t, uint64_t>> order;
  for (const auto& entry : set.get2dPointCurveBuffers())
    order.emplace_back(entry.first.layer, entry.first.block);
  EXPECT_EQ(order, (std::vector<std::pair<uint64_t, uint64_t>>{{2, 9}, {5, 0}, {5, 1}}));
  // Meshes and curves are kept apart, so the same key gives a new, empty mesh buffer.
  RqEntityDraw2dPointMeshBuffer* m = set.get2dPointMeshBuffer({5, 1});
  EXPECT_EQ(m->getSize(), 0u);
  EXPECT_EQ(set.get2dPointMeshBuffers().size(), 1u);

  // The set takes the block reference maps over and frees them with their lists.
  auto* map = new RqEntityDrawBuffers::BlockReferenceMap();
  (*map)[0x1F] = new std::vector<stuBlockReferencePropery*>();
  set.addBlockReferenceBuffer(map);
  // Null is ignored and leaves no entry, so the size below stays 1.
  set.addBlockReferenceBuffer(nullptr);
  ASSERT_EQ(set.getBlockReferenceBuffer().size(), 1u);
  EXPECT_EQ(set.getBlockReferenceBuffer()[0], map);
}

TEST(RqEntityDrawBuffersTest, AddsAfterClearingMakeTheKeysBufferAgain) {
  RqEntityDrawBuffers set(false);
  set.SetColorIndex(3);
  set.AddPoint(RqGePoint(1, 1, 1));
  set.get2dPointCurveBuffer({1, 1});
  // Clearing drops the keyed buffers only; the 2-D record buffers and the chosen colour survive.
  set.clearColorBuffer();
  EXPECT_TRUE(set.getBuffers().empty());
  EXPECT_EQ(set.get2dPointCurveBuffers().size(), 1u);
  // With no buffer left, the count reads as 0 and the setters return false.
  EXPECT_EQ(set.GetPointCount(), 0);
  EXPECT_FALSE(set.SetNormalAt(0, RqGeVector(0, 0, 1)));
  EXPECT_FALSE(set.SetTexCoord(0, 0, 0));
  EXPECT_EQ(set.GetColorIndex(), 3);

  // The new buffer is made under the remembered colour 3, and its vertices count from 0 again.
  EXPECT_EQ(set.AddPoint(RqGePoint(2, 2, 2)), 0);
  ASSERT_EQ(set.getBuffers().size(), 1u);
  RqEntityDrawBuffer* again = set.getBuffers().begin()->second;
  EXPECT_EQ(again->GetColorIndex(), 3);
  EXPECT_EQ(again->GetPointCount(), 1);
  EXPECT_TRUE(set.SetNormalAt(0, RqGeVector(0, 0, 1)));

  set.clearColorBuffer();
  // An index, too, must bring the buffer back, without a point being added first.
  set.AddIndex(4);
  ASSERT_EQ(set.getBuffers().size(), 1u);
  int bytes = 0;
  EXPECT_NE(set.getBuffers().begin()->second->GetIndexBuffer(bytes), nullptr);
  EXPECT_EQ(bytes, 4);
}

// Forwarded operations reach the current buffer through its own virtual operations, so a 2-D
// set writes 2-D data.
TEST(RqEntityDrawBuffersTest, ForwardsToTheCurrentBuffer) {
  RqEntityDrawBuffers set(true);
  // Has to come before the adds, so that they land in the buffer of layer 42.
  set.SetLayer(42);
  EXPECT_EQ(set.AddPoint(RqGePoint(1, 2, 3)), 0);
  EXPECT_FALSE(set.SetNormalAt(0, RqGeVector(0, 0, 1)));
  RqGeCurve curve;
  curve.AddPoint(RqGePoint(0, 0, 5), 0);
  curve.AddPoint(RqGePoint(1, 1, 5), 0);
  set.AddCurve(&curve);
  set.AddCurvePoints({{3, 3, 3}, {4, 4, 4}});
  set.AddIndex(0);
  // The key has not changed since the adds, so this returns the buffer they filled.
  RqEntityDrawBuffer* current = set.chageBuffer();
  EXPECT_EQ(current->GetLayer(), 42u);
  EXPECT_EQ(current->GetType(), RqEntityDrawBuffer::kBuffer2d);
  // Zero bulges make the curve one straight segment, and the later pair is appended after it in
  // call order.
  EXPECT_EQ(Segments(*current), (std::vector<float>{0, 0, 1, 1, 3, 3, 4, 4}));
  EXPECT_EQ(set.GetPointCount(), 1);
  EXPECT_EQ(set.GetLayer(), 42u);
  int bytes = 0;
  current->GetIndexBuffer(bytes);
  EXPECT_EQ(bytes, 4);
}

}  // namespace

// The kernel records of a saved drawing: graph unit kinds with their buffers, block references
// and the view record, through a filer that keeps its values in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/core/MemPoolAlloc.h"
#include "kernel/display/KvFileContentOption.h"
#include "kernel/filer/KvFileBlockReferencePropery.h"
#include "kernel/units/KvFileGraphUnitBase.h"
#include "kernel/filer/KvVBORecord.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/tests/KvUnitsTestSupport.h"
#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/units/KvGraphUnitMaterial.h"
#include "kernel/units/KvPlDashedLineFill.h"

namespace {

using kvtest::Colour;
using kvtest::DisplayHandle;
using kvtest::MemoryFiler;

// A buffer of `count` vertices whose coordinates count up from `start`.
template <class Buffer>
Buffer* Filled(SpaceData* space, uint64_t count, float start, uint64_t layer = 7) {
  auto* buffer = new Buffer();
  // The vertices come from the pools of `space` under `layer`. If Allocate yields nothing, the
  // half-made buffer is deleted and the caller gets null rather than an empty buffer.
  void* v = buffer->Allocate(count, space, layer);
  if (v == nullptr) {
    delete buffer;
    return nullptr;
  }
  // Vertex i is (start + i, start - i, 1): a start of 10 with four vertices gives x 10, 11, 12, 13
  // and y 10, 9, 8, 7. As x and y run apart, a swapped, shifted or dropped vertex changes the
  // bytes that the tests compare.
  for (uint64_t i = 0; i < count; ++i)
    buffer->SetVertex(v, int(i), start + float(i), start - float(i), 1.0, Colour(0xAABBCCDD));
  buffer->EndFill();
  return buffer;
}

// Makes the index array for SetIndex. It comes from malloc, not new, and the tests do not free it
// after handing it over.
uint16_t* Indices(std::initializer_list<uint16_t> values) {
  auto* p = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * values.size()));
  std::copy(values.begin(), values.end(), p);
  return p;
}

// The raw bytes of a buffer's vertices, as the filer's chunk should hold them. The length is
// passed explicitly because the data may contain zero bytes, which would end a plain C string
// early.
template <class V>
std::string RunBytes(const KvVBORun<V>* run) {
  return std::string(reinterpret_cast<const char*>(run->RunVertices()),
                     run->VertexCount() * sizeof(V));
}

// Four bytes in the machine's own byte order, the form in which the expected records below hold
// their numbers.
std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string U64(uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

// Pins the byte layout itself, which a round trip cannot do: a change made alike in writer and
// reader would still pass there but would break drawings already saved.
TEST(KvFileGraphUnitBase, ALineKindWritesTheRecordOfItsTwoBuffers) {
  DisplayHandle display;
  KvGraphUnitLine line(0x0102030405060708ull);
  // Both buffers are filled under the default layer 7, while the unit has a long layer key of its
  // own. The expected record holds the unit's key, so the layer is taken from the unit and not
  // from its buffers.
  auto* four = Filled<KvVBOV2F_C4B>(display.Space(), 4, 10.0f);
  auto* two = Filled<KvVBOV2F_C4B>(display.Space(), 2, 50.0f);
  line.GetVboList().push_back(four);
  line.GetVboList().push_back(two);
  MemoryFiler filer;
  ASSERT_TRUE(KvFileGraphUnitBase(&line).dwgOutFields(&filer));
  // The tags read as version, kind code, layer and buffer count, then format, vertex count and
  // vertex chunk for each of the two buffers.
  EXPECT_EQ(filer.Tags(), "bbLubucbuc");
  // A chunk shows up as its byte length followed by its data. A vertex of this format takes 12
  // bytes, so four vertices give 48 and two give 24. The first literal has an explicit length, and
  // the layer key has eight different bytes so that a cut or reordered key shows.
  const std::string expected = std::string("\x01\x01", 2) + U64(0x0102030405060708ull) + U32(2) +
                               "\x01" + U32(4) + U32(48) + RunBytes(four) + "\x01" + U32(2) +
                               U32(24) + RunBytes(two);
  EXPECT_EQ(filer.AllBytes(), expected);
}

// Sends a material unit with six buffer formats through a record and back into another display.
// The buffers have different vertex counts and starting values, so two that changed places would
// not compare equal.
TEST(KvFileGraphUnitBase, EveryFormatComesBackAsItWasWritten) {
  DisplayHandle source;
  KvGraphUnitMaterial kind(9);
  KvVboList& list = kind.GetVboList();
  list.push_back(Filled<KvVBOV2F_C4B>(source.Space(), 6, 1.0f, 9));
  list.push_back(Filled<KvVBOV3F_C4B>(source.Space(), 2, 2.0f, 9));
  auto* t3 = Filled<KvVBOV3F_C4B_TRIANGLE>(source.Space(), 3, 3.0f, 9);
  uint16_t* i3 = Indices({0, 1, 2});
  t3->SetIndex(i3, 3);
  list.push_back(t3);
  auto* t2 = Filled<KvVBOV2F_C4B_TRIANGLE>(source.Space(), 4, 4.0f, 9);
  uint16_t* i2 = Indices({0, 1, 2, 2, 3, 0});
  t2->SetIndex(i2, 6);
  list.push_back(t2);
  list.push_back(Filled<KvVBOV2F_C4B_POINT>(source.Space(), 1, 5.0f, 9));
  list.push_back(Filled<KvVBOV3F_C4B_POINT>(source.Space(), 2, 6.0f, 9));
  MemoryFiler filer;
  ASSERT_TRUE(KvFileGraphUnitBase(&kind).dwgOutFields(&filer));

  DisplayHandle target;
  // The option ties the reading filer to the target handle, and that is where the reader finds the
  // space for its vertices. The source display has a space of its own, so the pool check at the
  // end cannot be met by the buffers that were written.
  KvFileContentOption option(target.Handle());
  MemoryFiler readBack(&option);
  readBack.items = filer.items;
  KvFileGraphUnitBase record;
  ASSERT_TRUE(record.dwgInFields(&readBack));
  // Nothing may be left over: a reader that skipped a trailing item would otherwise pass
  // unnoticed.
  EXPECT_TRUE(readBack.AtEnd());
  // The record hands out the unit it built, and the test takes charge of deleting it.
  std::unique_ptr<KvGraphUnitBase> read(record.GetGraphData());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetType(), 6);
  EXPECT_EQ(read->GetLayerKey(), 9u);
  ASSERT_EQ(read->GetVboList().size(), list.size());
  auto a = list.begin();
  auto b = read->GetVboList().begin();
  // Each pair is written again under the same layer and compared as bytes, which covers vertices
  // and indices without naming the class of each buffer. The type is compared first because Write
  // puts no format code in front of the buffer.
  for (; a != list.end(); ++a, ++b) {
    ASSERT_EQ((*a)->GetType(), (*b)->GetType());
    MemoryFiler one, two;
    KvVBORecord::Write(*a, &one, 9);
    KvVBORecord::Write(*b, &two, 9);
    EXPECT_EQ(one.AllBytes(), two.AllBytes()) << (*a)->GetType();
  }
  // The vertices went to the pools of the reading handle.
  EXPECT_FALSE(target.Space()->GetMemPoolsForLayer_kvV2F_C4B()->empty());
}

// With no vertices the vertex chunk is left out, but the index chunk stays with length 0: the
// eight bytes are the vertex count and that length. A reader must expect the second chunk even
// after a count of 0.
TEST(KvFileGraphUnitBase, ATriangleBufferWithoutVerticesStillWritesItsIndexChunk) {
  KvVBOV2F_C4B_TRIANGLE empty;
  MemoryFiler filer;
  ASSERT_TRUE(KvVBORecord::Write(&empty, &filer, 1));
  EXPECT_EQ(filer.Tags(), "uc");
  EXPECT_EQ(filer.AllBytes(), U32(0) + U32(0));
}

TEST(KvFileGraphUnitBase, ADashedWidePolylineWritesItsThreeListsAndReadsThemBack) {
  DisplayHandle display;
  KvPlDashedLineFill kind(3);
  // Built through the kind so that its sub-lists are in place.
  std::vector<int32_t> xs = {1 << 20, (1 << 20) + 10, (1 << 20) + 10, 1 << 20};
  // The outline is a rectangle 10 wide and 4 high whose corner lies at (1048576, 1048576). The
  // line from piece.x1, y1 to x2, y2 runs along its middle, at half the height.
  std::vector<int32_t> ys = {1 << 20, 1 << 20, (1 << 20) + 4, (1 << 20) + 4};
  SpaceData::stuPlDashedLineFillProperyUnit piece{};
  piece.count = 4;
  // The piece holds bare pointers into the two vectors, so the vectors must stay alive and
  // unresized until the build is done.
  piece.x = xs.data();
  piece.y = ys.data();
  piece.x1 = 1 << 20;
  piece.y1 = (1 << 20) + 2;
  piece.x2 = (1 << 20) + 10;
  piece.y2 = (1 << 20) + 2;
  SpaceData::stuPlDashedLineFillPropery fill{};
  fill.first = &piece;
  ASSERT_TRUE(kind.BuildPlDashedLineFill(&fill, 0.0, display.Builder(), 2));
  MemoryFiler filer;
  ASSERT_TRUE(KvFileGraphUnitBase(&kind).dwgOutFields(&filer));
  // Version, code, layer, then three lists: one segment, one triangle buffer, no text.
  EXPECT_EQ(filer.Tags().substr(0, 3), "bbL");
  // In order: one segment buffer with format, vertex count and vertices; one triangle buffer that
  // also has an index chunk; and a lone count of 0 for the texts. An empty list still writes its
  // count, which keeps the three lists apart on reading.
  EXPECT_EQ(filer.Tags().substr(3),
            "ubuc"
            "ubucc"
            "u");

  KvFileContentOption option(display.Handle());
  MemoryFiler reader(&option);
  reader.items = filer.items;
  KvFileGraphUnitBase record;
  ASSERT_TRUE(record.dwgInFields(&reader));
  std::unique_ptr<KvGraphUnitBase> read(record.GetGraphData());
  // The cast shows that the kind code brought back this very class; a general unit with the same
  // buffers would have no separate lists.
  auto* dashed = dynamic_cast<KvPlDashedLineFill*>(read.get());
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->GetSegmentList().size(), 1u);
  EXPECT_EQ(dashed->GetTriangleList().size(), 1u);
  EXPECT_TRUE(dashed->GetTextList().empty());
  // The general list holds the buffers of the sub-lists together: one segment and one triangle
  // buffer make two.
  EXPECT_EQ(dashed->GetVboList().size(), 2u);
}

// Records whose kind or buffers cannot be trusted are rejected whole.
TEST(KvFileGraphUnitBase, RecordsThatCannotBeReadWholeAreRejected) {
  DisplayHandle display;
  KvFileContentOption option(display.Handle());
  // 36 zero bytes are three vertices of 12 bytes each.
  const std::string vertices3(36, '\0');
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything; the vertex bytes
    // reach them as an argument instead.
    void (*write)(MemoryFiler&, const std::string&);
  };
  const Case cases[] = {
      {"a kind code without a kind",
       [](MemoryFiler& f, const std::string&) {
         f.writeInt8(1);
         // The rest of the record is well formed with a buffer count of 0, so the kind code is the
         // sole reason to refuse it.
         f.writeInt8(10);
         f.writeUInt64(1);
         f.writeUInt32(0);
       }},
      {"a negative kind code",
       [](MemoryFiler& f, const std::string&) {
         f.writeInt8(1);
         f.writeInt8(-1);
         f.writeUInt64(1);
         f.writeUInt32(0);
       }},
      {"a buffer format without a creator",
       [](MemoryFiler& f, const std::string&) {
         f.writeInt8(1);
         f.writeInt8(1);
         f.writeUInt64(1);
         f.writeUInt32(1);
         f.writeInt8(12);
       }},
      {"a chunk that is not the written number of vertices",
       [](MemoryFiler& f, const std::string& v) {
         f.writeInt8(1);
         f.writeInt8(1);
         f.writeUInt64(1);
         f.writeUInt32(1);
         f.writeInt8(1);
         // Four vertices need 48 bytes, but the chunk brings 36. The count and the chunk length
         // must agree before any vertex is used.
         f.writeUInt32(4);
         f.writeBChunk(const_cast<char*>(v.data()), 36);
       }},
      {"triangle indices beyond the vertices",
       [](MemoryFiler& f, const std::string& v) {
         f.writeInt8(1);
         f.writeInt8(2);
         f.writeUInt64(1);
         f.writeUInt32(1);
         f.writeInt8(4);
         f.writeUInt32(3);
         f.writeBChunk(const_cast<char*>(v.data()), 36);
         // Three vertices allow the indices 0 to 2, so 3 points just past the end.
         const uint16_t idx[3] = {0, 1, 3};
         f.writeBChunk(reinterpret_cast<char*>(const_cast<uint16_t*>(idx)), 6);
       }},
      {"triangle indices that are not whole triangles",
       [](MemoryFiler& f, const std::string& v) {
         f.writeInt8(1);
         f.writeInt8(2);
         f.writeUInt64(1);
         f.writeUInt32(1);
         f.writeInt8(4);
         f.writeUInt32(3);
         f.writeBChunk(const_cast<char*>(v.data()), 36);
         // The indices are all in range here, but four of them make one triangle and a leftover.
         const uint16_t idx[4] = {0, 1, 2, 0};
         f.writeBChunk(reinterpret_cast<char*>(const_cast<uint16_t*>(idx)), 8);
       }},
      {"a list that ends before its count",
       [](MemoryFiler& f, const std::string&) {
         f.writeInt8(1);
         f.writeInt8(1);
         f.writeUInt64(1);
         // Three buffers are announced, while the data ends after one empty buffer. That buffer
         // needs no chunk, as its vertex count is 0.
         f.writeUInt32(3);
         f.writeInt8(1);
         f.writeUInt32(0);
       }},
  };
  for (const Case& c : cases) {
    MemoryFiler filer(&option);
    c.write(filer, vertices3);
    KvFileGraphUnitBase record;
    EXPECT_FALSE(record.dwgInFields(&filer)) << c.what;
    // A refused record gives out no unit, so there is nothing here for the caller to delete.
    EXPECT_EQ(record.GetGraphData(), nullptr) << c.what;
  }
}

// ReadVbo starts at the buffer count, without version, kind or layer. Of three announced buffers
// the first is read and the second has an unknown format: the call fails, yet the unit keeps the
// one buffer. Dropping such a partly filled unit is left to the record's reader.
TEST(KvFileGraphUnitBase, AKindKeepsTheBuffersReadBeforeAnUnknownFormat) {
  DisplayHandle display;
  KvFileContentOption option(display.Handle());
  MemoryFiler filer(&option);
  const std::string vertices(24, '\0');
  filer.writeUInt32(3);
  filer.writeInt8(1);
  filer.writeUInt32(2);
  filer.writeBChunk(const_cast<char*>(vertices.data()), 24);
  filer.writeInt8(11);
  KvGraphUnitLine line(1);
  EXPECT_FALSE(line.ReadVbo(&filer));
  EXPECT_EQ(line.GetVboList().size(), 1u);
}

TEST(KvFileGraphUnitBase, TexturedIndicesAreCutTo16Bits) {
  DisplayHandle display;
  KvFileContentOption option(display.Handle());
  MemoryFiler filer(&option);
  // Textured vertices take 20 bytes each, so three make 60.
  std::string vertices(60, '\0');
  filer.writeInt8(1);
  filer.writeUInt32(3);
  filer.writeBChunk(vertices.data(), 60);
  filer.writeString("brick.png");
  filer.writeReal(2.5);
  filer.writePoint2d(QyGePoint2d(1, 2));
  filer.writeUInt32(3);
  filer.writeUInt32(1);
  filer.writeUInt32(2);
  // The file stores indices in 32 bits and the buffer keeps 16: 65538 loses its upper half and
  // becomes 2.
  filer.writeUInt32(65536 + 2);
  KvVBOV2F_C4B_T2F buffer;
  // A value set beforehand shows that reading resets this state to 0 instead of leaving it as it
  // was.
  buffer.SetTextureState(1, 5);
  ASSERT_TRUE(KvVBORecord::Read(&buffer, &filer, 7));
  ASSERT_EQ(buffer.GetIndexCount(), 3);
  EXPECT_EQ(buffer.GetIndices()[0], 1);
  EXPECT_EQ(buffer.GetIndices()[1], 2);
  EXPECT_EQ(buffer.GetIndices()[2], 2);
  EXPECT_EQ(buffer.GetTextureName(), "brick.png");
  EXPECT_EQ(buffer.GetTextureReal(), 2.5);
  EXPECT_EQ(buffer.GetTextureState(1), 0u);
  EXPECT_EQ(buffer.VertexCount(), 3u);
  // A buffer read on its own belongs to no kept unit yet: it does not await a texture.
  EXPECT_TRUE(option.GetNeedLoadTextures().empty());

  // Its own record comes back the same.
  MemoryFiler out;
  ASSERT_TRUE(KvVBORecord::Write(&buffer, &out, 7));
  // The indices go out as 32-bit numbers again, one item each: the last four tags are the index
  // count and the three indices, with no chunk as in the triangle formats.
  EXPECT_EQ(out.Tags(), "bucsrpuuuu");
}

// A material kind whose list holds one textured buffer of three vertices, then, when
// `unknownFormat`, a second entry of a format that has no creator.
void WriteTexturedMaterial(MemoryFiler& filer, bool unknownFormat) {
  const std::string vertices(60, '\0');
  filer.writeInt8(KvFileGraphUnitBase::kVersion);
  filer.writeInt8(KvGraphUnitMaterial::kType);
  filer.writeUInt64(7);
  filer.writeUInt32(unknownFormat ? 2 : 1);
  // Format 7 is the textured buffer. The byte after it belongs to the buffer's own record and
  // comes before the vertex count.
  filer.writeInt8(7);
  filer.writeInt8(1);
  filer.writeUInt32(3);
  filer.writeBChunk(const_cast<char*>(vertices.data()), 60);
  filer.writeString("brick.png");
  filer.writeReal(1.0);
  filer.writePoint2d(QyGePoint2d(0, 0));
  filer.writeUInt32(3);
  for (unsigned int i = 0; i < 3; ++i) filer.writeUInt32(i);
  // The bad entry stands last on purpose: the textured buffer has been read in full by the time
  // the record fails.
  if (unknownFormat) filer.writeInt8(12);
}

// Textures load only for the buffers of units that were kept; a record that is rejected, or
// whose unit cannot be built, leaves nothing behind for the loader to touch.
TEST(KvFileContentOption, OnlyKeptUnitsAwaitTheirTextures) {
  // The unit's kind sits above the low eight bits of the flags.
  const int kindFlags = static_cast<int>(SpaceData::kKindGraphUnitObject << 8);
  const struct Case {
    const char* what;
    bool unknownFormat;
    unsigned box;  // the unit's box runs from (box, box) to (box + 10, box + 10)
    bool kept;
  } cases[] = {
      {"a later buffer of the list fails", true, 10, false},
      {"the unit lies outside the space", false, 0x80000000u, false},
      {"the unit is kept", false, 10, true},
  };
  for (const Case& c : cases) {
    DisplayHandle display;
    KvFileContentOption option(display.Handle());
    MemoryFiler filer(&option);
    WriteTexturedMaterial(filer, c.unknownFormat);
    KvFileGraphUnitBase record;
    KvVBOV2F_C4B_T2F* textured = nullptr;
    // A record that fails leaves `textured` null, and such a case goes on to the next one before
    // the pointer is used.
    if (record.dwgInFields(&filer)) {
      ASSERT_EQ(record.GetGraphData()->GetVboList().size(), 1u) << c.what;
      textured = static_cast<KvVBOV2F_C4B_T2F*>(record.GetGraphData()->GetVboList().front());
      ASSERT_EQ(textured->GetIndexCount(), 3) << c.what;
      // The option gets the bare pointer and the test does not delete the unit afterwards, whether
      // it was kept or refused. For a refused unit `textured` must therefore not be followed any
      // more.
      option.AddGraphUnit(KvPixel{}, c.box, c.box, c.box + 10, c.box + 10, kindFlags, 0,
                          record.GetGraphData());
    }
    EXPECT_EQ(option.GetLastGraphUnitData() != nullptr, c.kept) << c.what;
    if (!c.kept) {
      EXPECT_TRUE(option.GetNeedLoadTextures().empty()) << c.what;
      // With nothing waiting this call must do nothing; a buffer left over from a dropped unit
      // would be touched here.
      option.LoadTexture();
      continue;
    }
    ASSERT_EQ(option.GetNeedLoadTextures().size(), 1u) << c.what;
    EXPECT_EQ(option.GetNeedLoadTextures().count(textured), 1u) << c.what;
    // Loading takes the indices away from the buffer: three before the call, a null array and a
    // count of 0 after it. The buffer itself stays alive in the kept unit, so it can still be
    // asked.
    option.LoadTexture();
    EXPECT_EQ(textured->GetIndices(), nullptr) << c.what;
    EXPECT_EQ(textured->GetIndexCount(), 0) << c.what;
  }
}

// Gives each field a value of its own, so that two fields exchanged between writing and reading
// would show. The caller releases the result with FreePropery.
stuBlockReferencePropery* NewReference() {
  stuBlockReferencePropery* data = KvFileBlockReferencePropery::NewPropery();
  data->transform.entry[0][3] = 100.0;
  data->blockRecordHandle = 0x55;
  data->layer = 0x66;
  data->color = 0x77;
  data->entityHandle = 0x88;
  data->flag = true;
  return data;
}

TEST(KvFileBlockReferencePropery, TheRecordComesBackWithItsClipBoundary) {
  stuBlockReferencePropery* data = NewReference();
  data->clipBoundary = new QyArray<QyGePoint3d>();
  data->clipBoundary->append(QyGePoint3d(1, 2, 3));
  data->clipBoundary->append(QyGePoint3d(4, 5, 6));
  data->clipInverted = true;
  MemoryFiler filer;
  ASSERT_TRUE(KvFileBlockReferencePropery(data).dwgOutFields(&filer));
  // Version, matrix, two 64-bit values, colour, flag and entity handle come first; then the point
  // count 2, the two points and the inversion flag.
  EXPECT_EQ(filer.Tags(), "bmLLubLuPPb");
  filer.Rewind();
  KvFileBlockReferencePropery record;
  ASSERT_TRUE(record.dwgInFields(&filer));
  stuBlockReferencePropery* read = record.GetGraphData();
  EXPECT_EQ(read->transform.entry[0][3], 100.0);
  EXPECT_EQ(read->blockRecordHandle, 0x55u);
  EXPECT_EQ(read->layer, 0x66u);
  EXPECT_EQ(read->color, 0x77u);
  EXPECT_EQ(read->entityHandle, 0x88u);
  EXPECT_TRUE(read->flag);
  ASSERT_NE(read->clipBoundary, nullptr);
  ASSERT_EQ(read->clipBoundary->length(), 2);
  EXPECT_EQ((*read->clipBoundary)[1].z, 6.0);
  EXPECT_TRUE(read->clipInverted);
  // The data read is separate from the data written, so each needs its own release.
  KvFileBlockReferencePropery::FreePropery(read);
  KvFileBlockReferencePropery::FreePropery(data);
}

TEST(KvFileBlockReferencePropery, OlderVersionsReadWithTheirDefaults) {
  QyGeMatrix3d m;
  {
    MemoryFiler filer;
    // Version 2 ends after the flag: the entity handle stays 0 and there is no boundary.
    filer.writeInt8(2);
    filer.writeMatrix3d(m);
    filer.writeUInt64(1);
    filer.writeUInt64(2);
    filer.writeUInt32(3);
    filer.writeInt8(1);
    KvFileBlockReferencePropery record;
    ASSERT_TRUE(record.dwgInFields(&filer));
    EXPECT_TRUE(record.GetGraphData()->flag);
    EXPECT_EQ(record.GetGraphData()->entityHandle, 0u);
    EXPECT_EQ(record.GetGraphData()->clipBoundary, nullptr);
    KvFileBlockReferencePropery::FreePropery(record.GetGraphData());
  }
  {
    MemoryFiler filer;
    // Version 4 adds the entity handle and a point count. A count of 0 gives a null boundary, not
    // an empty array, so users of the data must test the pointer.
    filer.writeInt8(4);
    filer.writeMatrix3d(m);
    filer.writeUInt64(1);
    filer.writeUInt64(2);
    filer.writeUInt32(3);
    filer.writeInt8(0);
    filer.writeUInt64(9);
    filer.writeUInt32(0);
    KvFileBlockReferencePropery record;
    ASSERT_TRUE(record.dwgInFields(&filer));
    EXPECT_FALSE(record.GetGraphData()->flag);
    EXPECT_EQ(record.GetGraphData()->entityHandle, 9u);
    EXPECT_EQ(record.GetGraphData()->clipBoundary, nullptr);
    KvFileBlockReferencePropery::FreePropery(record.GetGraphData());
  }
}

TEST(KvFileBlockReferencePropery, APointCountBeyondTheDataIsRejected) {
  stuBlockReferencePropery* data = NewReference();
  MemoryFiler filer;
  ASSERT_TRUE(KvFileBlockReferencePropery(data).dwgOutFields(&filer));
  // The count says a billion points; one follows.
  filer.items.pop_back();
  filer.writeUInt32(1000000000u);
  filer.writePoint3d(QyGePoint3d(1, 1, 1));
  KvFileBlockReferencePropery record;
  EXPECT_FALSE(record.dwgInFields(&filer));
  EXPECT_EQ(record.GetGraphData(), nullptr);
  // And a record cut short.
  MemoryFiler cut;
  // Just the version is there; reading fails at the matrix.
  cut.writeInt8(4);
  KvFileBlockReferencePropery again;
  EXPECT_FALSE(again.dwgInFields(&cut));
  KvFileBlockReferencePropery::FreePropery(data);
}

TEST(KvViewDataRecord, TheTwoMapsComeBackWithTheirInverses) {
  DisplayHandle source;
  source.View()->setViewSize(800, 600);
  QyGeMatrix3d toLogic = source.View()->GetMatDToL();
  // The shift makes the source differ from a newly made view, so a target that ignored the record
  // would not match by chance.
  toLogic.entry[0][3] += 12345.0;
  source.View()->SetDToL(toLogic);
  MemoryFiler filer;
  ASSERT_TRUE(source.View()->dwgOutFields(&filer));
  EXPECT_EQ(filer.Tags(), "bmm");

  DisplayHandle target;
  filer.Rewind();
  ASSERT_TRUE(target.View()->dwgInFields(&filer));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // These two maps are compared almost bit for bit. The map from D to L is an inverse worked
      // out again on reading, so rounding is allowed for.
      EXPECT_DOUBLE_EQ(target.View()->GetMatLToW().entry[r][c],
                       source.View()->GetMatLToW().entry[r][c]);
      EXPECT_DOUBLE_EQ(target.View()->GetMatLToD().entry[r][c],
                       source.View()->GetMatLToD().entry[r][c]);
      EXPECT_NEAR(target.View()->GetMatDToL().entry[r][c], source.View()->GetMatDToL().entry[r][c],
                  1e-6);
    }
  // The record holds a version and two matrices, so point size and angle have to be derived from
  // the maps.
  EXPECT_DOUBLE_EQ(target.View()->getPointSize(), source.View()->getPointSize());
  EXPECT_EQ(target.View()->GetViewAng(), 0.0);

  // A twisted view comes back with its twist.
  ASSERT_TRUE(source.View()->SetViewAng(-0.6));
  MemoryFiler twisted;
  ASSERT_TRUE(source.View()->dwgOutFields(&twisted));
  twisted.Rewind();
  ASSERT_TRUE(target.View()->dwgInFields(&twisted));
  EXPECT_NEAR(target.View()->GetViewAng(), -0.6, 1e-12);
  // The far end of the 800 wide view moves with the twist, so this also checks the conversion and
  // not just the reported angle. The test never gave the target that size itself.
  const QyGePoint3d corner = source.View()->VToD(QyGePoint3d(800, 0, 0));
  const QyGePoint3d back = target.View()->VToD(QyGePoint3d(800, 0, 0));
  EXPECT_NEAR(back.x, corner.x, 1e-6);
  EXPECT_NEAR(back.y, corner.y, 1e-6);

  // A singular map is refused and changes nothing.
  MemoryFiler bad;
  QyGeMatrix3d zero;
  // Clearing the diagonal leaves a matrix that has no inverse, so the reader cannot complete its
  // maps.
  zero.entry[0][0] = zero.entry[1][1] = zero.entry[2][2] = 0.0;
  bad.writeInt8(1);
  bad.writeMatrix3d(zero);
  bad.writeMatrix3d(zero);
  // A copy taken before the call, since the view must keep its old map when the read fails.
  const QyGeMatrix3d before = target.View()->GetMatLToW();
  EXPECT_FALSE(target.View()->dwgInFields(&bad));
  EXPECT_EQ(target.View()->GetMatLToW().entry[0][0], before.entry[0][0]);
}

}  // namespace

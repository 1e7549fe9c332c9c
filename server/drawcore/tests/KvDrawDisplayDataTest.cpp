// The display interface over a started drawing system: a drawing's display comes out as one
// batch list per layer and block definition, then one map of the block references; a single
// entity comes out alone. CTest runs every case in a process of its own; each ends with
// UnInitKvDraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

// Segments per (block record, layer), the colours they came in, and the maps received.
class CountingDisplay : public IKvDrawDisplay {
 public:
  using IKvDrawDisplay::IKvDrawDisplay;
  void drawLines(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                 uint64_t layer) override {
    EXPECT_EQ(points.size(), 2 * colors.size());
    auto& colours = segments[{getCurrentBlockRecHandle(), layer}];
    for (const KvGLColor4B& c : colors) colours.push_back(c.value & 0xFFFFFFu);
    ++lineCalls;
  }
  void DrawBlockReferenceGraphUnit(BlockReferenceMap*& map) override {
    ++mapCalls;
    if (map == nullptr) return;
    for (const auto& [record, list] : *map) references[record] = list != nullptr ? list->size() : 0;
  }

  std::map<std::pair<uint64_t, uint64_t>, std::vector<uint32_t>> segments;
  std::map<uint64_t, size_t> references;
  int lineCalls = 0;
  int mapCalls = 0;
};

class DrawDisplayDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KvDraw::InitKvDraw());
    server = KvDraw::createServer();
    ASSERT_NE(server, nullptr);
    db = server->getDatabase();
  }
  void TearDown() override { EXPECT_TRUE(KvDraw::UnInitKvDraw()); }

  QyDbObjectId AddLayer(const char* name, uint16_t colorIndex) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    QyCmColor colour;
    colour.setColorIndex(colorIndex);
    layer->setColor(colour);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    table->close();
    return id;
  }

  QyDbObjectId AddBlock(const char* name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }

  QyDbObjectId Add(QyDbEntity* entity, const QyDbObjectId& block, const char* layer) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    EXPECT_EQ(record.openStatus(), Qycore::eOk);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    EXPECT_EQ(entity->setLayer(layer), Qycore::eOk);
    entity->close();
    return id;
  }

  QyDbObjectId AddLine(double x, const QyDbObjectId& block, const char* layer) {
    return Add(new QyDbLine(QyGePoint3d(x, 0, 0), QyGePoint3d(x, 10, 0)), block, layer);
  }

  // With `instances` a block reference stays one record over its block's own display.
  void Regen(bool instances) {
    Kv::Regen(server->getOcx()->GetDoc(), 4.0, 0, QyDbObjectId(), true, instances);
  }

  static uint64_t HandleOf(const QyDbObjectId& id) { return id.handle().value(); }
  // The server family's CAD API keys the vertex pools of a layer by the layer's handle, which
  // still names the layer when the display data is read back from a file.
  static uint64_t LayerKey(const QyDbObjectId& id) { return HandleOf(id); }

  KvDrawServer* server = nullptr;
  QyDbDatabase* db = nullptr;
};

constexpr uint32_t kRed = 0x0000FF;    // colour index 1, red in byte 0
constexpr uint32_t kGreen = 0x00FF00;  // colour index 3

TEST_F(DrawDisplayDataTest, TheDisplayComesPerLayerAndBlockThenAsOneReferenceMap) {
  const QyDbObjectId red = AddLayer("RED", 1);
  const QyDbObjectId green = AddLayer("GREEN", 3);
  const QyDbObjectId block = AddBlock("PART");
  AddLine(0, db->modelSpace(), "RED");
  AddLine(20, db->modelSpace(), "RED");
  AddLine(40, db->modelSpace(), "GREEN");
  AddLine(1, block, "GREEN");
  Add(new QyDbBlockReference(QyGePoint3d(100, 0, 0), block), db->modelSpace(), "RED");
  Regen(true);

  CountingDisplay display;
  ASSERT_TRUE(display.getDisplayData(server->getOcx()));
  const uint64_t part = HandleOf(block);
  EXPECT_EQ(display.segments[std::make_pair(uint64_t{0}, LayerKey(red))],
            (std::vector<uint32_t>{kRed, kRed}));
  EXPECT_EQ(display.segments[std::make_pair(uint64_t{0}, LayerKey(green))],
            (std::vector<uint32_t>{kGreen}));
  EXPECT_EQ(display.segments[std::make_pair(part, LayerKey(green))],
            (std::vector<uint32_t>{kGreen}));
  EXPECT_EQ(display.mapCalls, 1);
  EXPECT_EQ(display.references[0], 1u);
  EXPECT_EQ(display.references[part], 0u);
  EXPECT_FALSE(display.isMaxLimit());

  // The background drawing shows nothing of it.
  CountingDisplay background;
  EXPECT_TRUE(background.getDisplayData(server->getBackgroundOcx()));
  EXPECT_TRUE(background.segments.empty());
  EXPECT_EQ(background.mapCalls, 1);
}

TEST_F(DrawDisplayDataTest, OneEntityComesAloneAndARecordThatIsNoEntityDrawsNothing) {
  const QyDbObjectId red = AddLayer("RED", 1);
  const QyDbObjectId block = AddBlock("PART");
  AddLine(0, db->modelSpace(), "RED");
  const QyDbObjectId line = AddLine(20, db->modelSpace(), "RED");
  AddLine(1, block, "RED");
  AddLine(2, block, "RED");
  const QyDbObjectId insert =
      Add(new QyDbBlockReference(QyGePoint3d(100, 0, 0), block), db->modelSpace(), "RED");
  Regen(true);

  CountingDisplay one;
  ASSERT_TRUE(one.getEntityDisplayData(nullptr, line));  // the active drawing is the main one
  EXPECT_EQ(one.segments[std::make_pair(uint64_t{0}, LayerKey(red))],
            (std::vector<uint32_t>{kRed}));
  EXPECT_EQ(one.mapCalls, 0);

  // A reference draws its block's lines through the document's block displays.
  CountingDisplay reference;
  ASSERT_TRUE(reference.getEntityDisplayData(server->getOcx(), insert));
  size_t segments = 0;
  for (const auto& entry : reference.segments) segments += entry.second.size();
  EXPECT_EQ(segments, 2u);

  // With a limit the reference stops inside its block: the segment that crosses the limit is
  // the last one delivered, and the entity still counts as drawn.
  CountingDisplay limited(2);
  ASSERT_TRUE(limited.getEntityDisplayData(server->getOcx(), insert));
  EXPECT_TRUE(limited.isMaxLimit());
  size_t delivered = 0;
  for (const auto& entry : limited.segments) delivered += entry.second.size();
  EXPECT_EQ(delivered, 2u);
  CountingDisplay crossed(2);
  ASSERT_TRUE(crossed.getEntityDisplayData(server->getOcx(), line));
  EXPECT_FALSE(crossed.isMaxLimit());  // 2 vertices are not above 2
  ASSERT_TRUE(crossed.getEntityDisplayData(server->getOcx(), insert));
  delivered = 0;
  for (const auto& entry : crossed.segments) delivered += entry.second.size();
  EXPECT_EQ(delivered, 2u);  // the line, then the block's first segment, which crosses
  EXPECT_TRUE(crossed.isMaxLimit());

  CountingDisplay none;
  EXPECT_FALSE(none.getEntityDisplayData(server->getOcx(), red));
  EXPECT_FALSE(none.getEntityDisplayData(server->getOcx(), QyDbObjectId()));
  EXPECT_EQ(none.lineCalls, 0);
}

TEST_F(DrawDisplayDataTest, TheDisplayRangeFramesTheExtentsWithTheZoomsMargin) {
  // A drawing far wider than tall, and far taller than wide, in a view of another shape: the
  // range is the window of the zoom to the extents, the margin on the long side only, not the
  // view's whole window.
  const struct {
    QyGePoint3d low, high;
  } drawings[] = {{QyGePoint3d(100, 50, 0), QyGePoint3d(190, 56, 0)},
                  {QyGePoint3d(-3, 0, 0), QyGePoint3d(3, 90, 0)}};
  KvOcxObject* main = server->getOcx();
  QyDbObjectId line;
  for (const auto& d : drawings) {
    if (!line.isNull()) {
      QyDbObjectPointer<QyDbEntity> old(line, QyDb::kForWrite);
      ASSERT_EQ(old.openStatus(), Qycore::eOk);
      ASSERT_EQ(old->erase(), Qycore::eOk);
    }
    line = Add(new QyDbLine(d.low, d.high), db->modelSpace(), "0");
    bool changed = false;
    ASSERT_TRUE(Kv::ZoomE(main->GetDoc()->QyApDoc(), changed));
    QyGePoint3d first, second;
    double twist = -1.0;
    ASSERT_TRUE(IKvDrawDisplay::getDisplayRange(main, first, second, twist));
    const QyGeMatrix3d toDrawing = IKvDrawDisplay::getDToLMatrix(main).inverse();
    const QyGePoint3d a = toDrawing * first, b = toDrawing * second;
    const double w = d.high.x - d.low.x, h = d.high.y - d.low.y;
    const double slack = 1e-6 * std::max(w, h);
    const bool wide = w > h;
    // The short side exactly, the long side with a margin of at most a tenth of it.
    EXPECT_NEAR(std::min(a.x, b.x), d.low.x - (wide ? (b.x - a.x - w) / 2 : 0.0), slack);
    EXPECT_NEAR(std::min(a.y, b.y), d.low.y - (wide ? 0.0 : (b.y - a.y - h) / 2), slack);
    EXPECT_NEAR(std::fabs(wide ? b.y - a.y : b.x - a.x), wide ? h : w, slack);
    const double grown = std::fabs(wide ? b.x - a.x : b.y - a.y) - (wide ? w : h);
    EXPECT_GT(grown, 0.0);
    EXPECT_LE(grown, 0.1 * std::max(w, h) + slack);
  }
}

TEST_F(DrawDisplayDataTest, TheViewOperationsReadAndSetTheControlObjectsView) {
  KvOcxObject* main = server->getOcx();
  QyGePoint3d first, second;
  double twist = -1.0;
  ASSERT_TRUE(IKvDrawDisplay::getDisplayRange(main, first, second, twist));
  EXPECT_EQ(twist, 0.0);
  EXPECT_EQ(IKvDrawDisplay::getViewTwist(nullptr), 0.0);
  // The view's two corners lie apart in logic space.
  EXPECT_NE(first.x, second.x);
  EXPECT_NE(first.y, second.y);

  QyGeMatrix3d dToL = IKvDrawDisplay::getDToLMatrix(main);
  QyGeMatrix3d lToW = IKvDrawDisplay::getLToWMatrix(main);
  dToL.entry[0][3] += 5.0;
  lToW.entry[1][3] += 7.0;
  IKvDrawDisplay::setViewDataMatrix(main, dToL, lToW);
  EXPECT_EQ(IKvDrawDisplay::getDToLMatrix(main).entry[0][3], dToL.entry[0][3]);
  EXPECT_EQ(IKvDrawDisplay::getLToWMatrix(main).entry[1][3], lToW.entry[1][3]);
  // The background's view is another one.
  EXPECT_NE(IKvDrawDisplay::getDToLMatrix(server->getBackgroundOcx()).entry[0][3],
            dToL.entry[0][3]);
}

}  // namespace

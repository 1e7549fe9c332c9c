// The tint of a drawing shown behind another: by-colour and by-index colours of its layers and
// current-space entities are recoloured, other colours stay.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/output/CKvDwgBackGround.h"

namespace {

TEST(DwgBackgroundTint, ChannelsShiftAndZeroBecomesTen) {
  // The rows agree with channel + tint + 1 modulo 256, where a result of 0 is shown as 10. So 100
  // with 20 gives 121, 37 with 255 gives 293 - 256 = 37, and 255 with 0 wraps to 0 and becomes 10.
  const struct {
    int channel, tint, result;
  } cases[] = {
      {0, 255, 10},                                  // white keeps every channel but 0
      {37, 255, 37}, {255, 255, 255}, {255, 0, 10},  // black: 255 wraps to 0, shown as 10
      {9, 0, 10},    {100, 20, 121},
  };
  for (const auto& c : cases) {
    // Packs both inputs into one number for the failure message: channel 37 with tint 255 reads
    // 37255.
    SCOPED_TRACE(c.channel * 1000 + c.tint);
    EXPECT_EQ(CKvDwgBackGround::TintChannel(static_cast<uint8_t>(c.channel),
                                            static_cast<uint8_t>(c.tint)),
              c.result);
  }
}

QyCmColor Rgb(uint8_t r, uint8_t g, uint8_t b) {
  QyCmColor color;
  color.setRGB(r, g, b);
  return color;
}

class DwgBackgroundRecolour : public CommandsTest {
 protected:
  // Puts a line into the given block and returns its id. The line is closed before the return, so
  // that the recolouring and the colour readers can open it through that id.
  QyDbObjectId AddLine(const QyCmColor& color, const QyDbObjectId& space) {
    QyDbObjectPointer<QyDbBlockTableRecord> block(space, QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
    line->setColor(color);
    QyDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }
  QyDbObjectId AddLayer(const wchar_t* name, const QyCmColor& color) {
    QyDbObjectPointer<QyDbLayerTable> table(doc->DataBase()->layerTableId(), QyDb::kForWrite);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setColor(color);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    return id;
  }
  // A block of the drawing: not its current space.
  QyDbObjectId AddBlock() const {
    QyDbObjectPointer<QyDbBlockTable> blocks(doc->DataBase()->blockTableId(), QyDb::kForWrite);
    auto* block = new QyDbBlockTableRecord();
    block->setName(L"B");
    QyDbObjectId id;
    EXPECT_EQ(blocks->add(id, block), Qycore::eOk);
    block->close();
    return id;
  }
  // Returns the colour by value, since the entity is open just for the length of this call.
  static QyCmColor EntityColour(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    return entity->color();
  }
  static QyCmColor LayerColour(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForRead);
    return layer->color();
  }
};

TEST_F(DwgBackgroundRecolour, TintsByColourLayersAndCurrentSpaceEntities) {
  QyDbDatabase* database = doc->DataBase();
  QyCmColor byLayer;
  // Index 256 is the by-layer colour, which the isByLayer checks below rely on.
  byLayer.setColorIndex(256);
  QyCmColor red;
  red.setColorIndex(1);
  // The layer, the true-colour line and the line in the block share one colour, so one expected
  // value serves the first two and the third differs from them by its place alone.
  const QyDbObjectId layer = AddLayer(L"tinted", Rgb(0, 255, 9));
  const QyDbObjectId indexed = AddLine(red, database->modelSpace());
  const QyDbObjectId trueColour = AddLine(Rgb(0, 255, 9), database->modelSpace());
  const QyDbObjectId followsLayer = AddLine(byLayer, database->modelSpace());
  const QyDbObjectId inBlock = AddLine(Rgb(0, 255, 9), AddBlock());

  // With false the colour shifts each channel. Black adds 1, so (0, 255, 9) becomes (1, 10, 10),
  // the 255 having wrapped to 0 and then become 10.
  CKvDwgBackGround::RecolourDatabase(database, RGB(0, 0, 0), false);
  const QyCmColor tinted = Rgb(1, 10, 10);
  EXPECT_EQ(LayerColour(layer).color(), tinted.color());
  EXPECT_EQ(EntityColour(trueColour).color(), tinted.color());
  // An indexed colour cannot hold a tinted value, so it turns into a true colour: red (255, 0, 0)
  // becomes (10, 1, 1).
  EXPECT_EQ(EntityColour(indexed).colorMethod(), QyCmColor::kByColor);
  EXPECT_EQ(EntityColour(indexed).color(), Rgb(10, 1, 1).color());
  EXPECT_TRUE(EntityColour(followsLayer).isByLayer());
  EXPECT_EQ(EntityColour(inBlock).color(), Rgb(0, 255, 9).color());  // not the current space

  // With true the given colour replaces the old one outright, so the tint left by the first run
  // does not show in the result.
  CKvDwgBackGround::RecolourDatabase(database, RGB(7, 8, 9), true);
  EXPECT_EQ(EntityColour(trueColour).color(), Rgb(7, 8, 9).color());
  EXPECT_EQ(LayerColour(layer).color(), Rgb(7, 8, 9).color());
  // A by-layer line keeps its method through both runs and so goes on taking its colour from its
  // layer.
  EXPECT_TRUE(EntityColour(followsLayer).isByLayer());
}

}  // namespace

// A drawing made by ezdxf converted by the drawing server into a container file with its
// display data, through the real DWG module and container library, and opened again as the
// background: the same entities per layer and the extents ezdxf computes. CTest runs every case
// in a process of its own; each ends with UnInitKvDraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "platform/win/Debug.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "platform/testing/TempFolder.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"
#include "platform/server/KvTimeObject.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Lines, circles, arcs and bulged light polylines on several layers; "make" writes the DXF,
// "facts" prints the entities per layer and the extents ezdxf computes for the model space. The
// arcs lie inside what the lines, circles and half-circle bulges span, whose extremes ezdxf
// finds exactly.
const char kScript[] = R"(
import sys
from collections import Counter
import ezdxf
from ezdxf import bbox

def make(path):
    doc = ezdxf.new("R2018")
    for name, color in (("WALLS", 3), ("DOORS", 5), ("NOTES", 1)):
        doc.layers.add(name, color=color)
    msp = doc.modelspace()
    msp.add_line((-10, -10), (30, -10), dxfattribs={"layer": "WALLS"})
    msp.add_line((30, -10), (30, 20), dxfattribs={"layer": "WALLS"})
    msp.add_line((-10, 20), (-10, -10), dxfattribs={"layer": "WALLS"})
    msp.add_circle((3, 3), 1.5, dxfattribs={"layer": "DOORS"})
    msp.add_circle((40, 5), 3, dxfattribs={"layer": "NOTES"})
    msp.add_arc((5, 5), 2, 10, 80, dxfattribs={"layer": "DOORS"})
    msp.add_arc((12, 8), 1, 200, 340)
    msp.add_lwpolyline([(0, -10, 0, 0, 1.0), (4, -10, 0, 0, 0), (4, 0, 0, 0, 0)],
                       format="xyseb", dxfattribs={"layer": "WALLS"})
    msp.add_lwpolyline([(5, 24, 0, 0, -1.0), (1, 24, 0, 0, 0.5), (1, 20, 0, 0, 0)],
                       format="xyseb", close=True, dxfattribs={"layer": "NOTES"})
    doc.saveas(path)

def facts(path):
    msp = ezdxf.readfile(path).modelspace()
    for layer, count in sorted(Counter(e.dxf.layer.upper() for e in msp).items()):
        print(layer, count)
    box = bbox.extents(msp)
    print("extents %.17g %.17g %.17g %.17g" % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))

def blocks(path):
    make(path)
    doc = ezdxf.readfile(path)
    door = doc.blocks.new("DOOR")
    door.add_line((0, 0), (1, 0), dxfattribs={"layer": "DOORS"})
    door.add_arc((0, 0), 1, 0, 90, dxfattribs={"layer": "DOORS"})
    door.add_circle((0.5, 0.5), 0.25, dxfattribs={"color": 2})
    msp = doc.modelspace()
    msp.add_blockref("DOOR", (8, 2), dxfattribs={"layer": "DOORS", "rotation": 30})
    msp.add_blockref("DOOR", (20, 12), dxfattribs={"xscale": 2, "yscale": 2, "color": 4})
    doc.saveas(path)

def notes(path):
    make(path)
    doc = ezdxf.readfile(path)
    label = doc.blocks.new("LABEL")
    label.add_mtext("ROOM TWELVE", dxfattribs={"insert": (0, 0), "char_height": 0.5})
    msp = doc.modelspace()
    msp.add_blockref("LABEL", (2, 2))
    msp.add_mtext("FIRST LINE\\PSECOND LINE OF NOTES", dxfattribs={
        "insert": (0, 30), "char_height": 1.0, "width": 12.0, "layer": "NOTES"})
    doc.saveas(path)

{"make": make, "facts": facts, "blocks": blocks, "notes": notes}[sys.argv[1]](sys.argv[2])
)";

// Entities per upper-cased layer name in the model space.
std::map<std::string, int> LayerCounts(QyDbDatabase* database) {
  std::map<std::string, int> counts;
  QyDbObjectPointer<QyDbBlockTableRecord> record(database->modelSpace(), QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return counts;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbEntity* entity = nullptr;
    if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
    CString name = entity->layerEx();
    name.MakeUpper();
    ++counts[name.GetString()];
    entity->close();
  }
  delete it;
  return counts;
}

// Counts the segments the display delivers.
class SegmentCount : public IKvDrawDisplay {
 public:
  void drawLines(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>&,
                 uint64_t) override {
    segments += points.size() / 2;
  }
  size_t segments = 0;
};

TEST(KvDrawConvert, AnEzdxfDrawingConvertsToAContainerThatOpensWithTheSameLayersAndExtents) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder{"kvdrawconvert6"};
  const std::string script = folder.Write("drawing.py", kScript);
  const std::string source = folder / "site.dxf";
  const std::string target = folder / "site.kvb";
  ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' make '" + source + "'"), "");
  std::istringstream facts(
      kvtest::CommandOutput("/usr/bin/python3 '" + script + "' facts '" + source + "'"));
  std::map<std::string, int> expected;
  double box[4] = {0, 0, 0, 0};
  for (std::string word; facts >> word;) {
    if (word == "extents") {
      facts >> box[0] >> box[1] >> box[2] >> box[3];
      continue;
    }
    facts >> expected[word];
  }
  ASSERT_EQ(expected.size(), 4u);  // 0, WALLS, DOORS, NOTES

  ASSERT_TRUE(KvDraw::InitKvDraw());
  // The module is built from a layer above this library, beside the platform library.
  if (ITeigha::s_hTeighaLib == nullptr) {
    KvDraw::UnInitKvDraw();
    GTEST_SKIP() << "dwgbridge6.so is not built";
  }
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->convertBackgroundFile(source.c_str(), target.c_str())) << Kv::ErrObj().Get();
  ASSERT_TRUE(std::filesystem::exists(target));
  // The conversion regenerated the drawing it wrote.
  SegmentCount converted;
  ASSERT_TRUE(converted.getDisplayData(server->getBackgroundOcx()));
  EXPECT_GT(converted.segments, 0u);
  // A reset empties the background, so what follows comes from the file alone.
  ASSERT_TRUE(server->openBackgroundFile(""));
  EXPECT_TRUE(LayerCounts(server->getBackgroundDatabase()).empty());

  ASSERT_TRUE(server->openBackgroundFile(target.c_str())) << Kv::ErrObj().Get();
  QyDbDatabase* background = server->getBackgroundDatabase();
  EXPECT_EQ(LayerCounts(background), expected);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ASSERT_TRUE(Kv::GetQyDbDatabaseBound(background, minX, minY, maxX, maxY, QyDbObjectId()));
  const double size = std::max(box[2] - box[0], box[3] - box[1]);
  const double got[4] = {minX, minY, maxX, maxY};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], box[i], 1e-6 * size) << i;
  // The opened container is shown through a display of its own, not regenerated: what it shows
  // is what the file stored with it.
  SegmentCount shown;
  EXPECT_TRUE(shown.getDisplayData(server->getBackgroundOcx()));
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

// Everything a display delivers as text: each batch with its block record and layer, and each
// of its primitives with its points and colour; then each block reference with its placement
// and handles.
class DisplayRecord : public IKvDrawDisplay {
 public:
  void drawLines(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                 uint64_t layer) override {
    Batch("lines", points, colors, layer);
  }
  void drawMesh(const std::vector<QyGePoint3d>& points, const std::vector<KvGLColor4B>& colors,
                uint64_t layer) override {
    Batch("mesh", points, colors, layer);
  }
  void DrawBlockReferenceGraphUnit(BlockReferenceMap*& map) override {
    if (map == nullptr) return;
    for (const auto& [record, list] : *map) {
      Delivery delivery;
      delivery.head = "references of " + std::to_string(record) + ":";
      if (list != nullptr)
        for (const stuBlockReferencePropery* reference : *list) {
          std::ostringstream item;
          item.precision(17);
          item << " [" << reference->blockRecordHandle << " " << reference->layer << " "
               << reference->color << " " << reference->entityHandle << " " << reference->flag;
          for (const auto& row : reference->transform.entry)
            for (double value : row) item << " " << value;
          item << "]";
          delivery.items.push_back(item.str());
        }
      deliveries.push_back(std::move(delivery));
    }
  }

  // Everything in the order delivered.
  std::string Text() const {
    std::string all;
    for (const Delivery& delivery : deliveries) {
      all += delivery.head;
      for (const std::string& item : delivery.items) all += item;
      all += "\n";
    }
    return all;
  }
  // The same with each batch's primitives in a fixed order: what is shown, whatever order the
  // entities come in.
  std::string Shown() const {
    std::string all;
    for (Delivery delivery : deliveries) {
      std::sort(delivery.items.begin(), delivery.items.end());
      all += delivery.head;
      for (const std::string& item : delivery.items) all += item;
      all += "\n";
    }
    return all;
  }
  size_t batches = 0;

 private:
  struct Delivery {
    std::string head;
    std::vector<std::string> items;
  };
  void Batch(const char* kind, const std::vector<QyGePoint3d>& points,
             const std::vector<KvGLColor4B>& colors, uint64_t layer) {
    Delivery delivery;
    delivery.head = std::string(kind) + " " + std::to_string(getCurrentBlockRecHandle()) + " " +
                    std::to_string(layer) + ":";
    const size_t corners = colors.empty() ? 0 : points.size() / colors.size();
    for (size_t i = 0; i < colors.size(); ++i) {
      std::ostringstream item;
      item.precision(17);
      for (size_t k = 0; k < corners; ++k) {
        const QyGePoint3d& p = points[i * corners + k];
        item << " " << p.x << "," << p.y << "," << p.z;
      }
      item << " #" << colors[i].value;
      delivery.items.push_back(item.str());
    }
    deliveries.push_back(std::move(delivery));
    ++batches;
  }
  std::vector<Delivery> deliveries;
};

size_t Regenerations(const WinDebugCapture& capture) {
  size_t count = 0;
  for (const std::string& line : capture.Lines())
    if (line.find("(Kv::Regen)") != std::string::npos) ++count;
  return count;
}

TEST(KvDrawConvert, AnOpenedContainerShowsTheDisplayItWasConvertedWithAndIsNotRegenerated) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder{"kvdrawconvertshown6"};
  const std::string script = folder.Write("drawing.py", kScript);
  const std::string source = folder / "doors.dxf";
  const std::string target = folder / "doors.kvb";
  ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' blocks '" + source + "'"), "");

  ASSERT_TRUE(KvDraw::InitKvDraw());
  if (ITeigha::s_hTeighaLib == nullptr) {
    KvDraw::UnInitKvDraw();
    GTEST_SKIP() << "dwgbridge6.so is not built";
  }
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  KvTimeObject::SetOut(true);
  DisplayRecord regenerated;
  {
    WinDebugCapture capture;
    ASSERT_TRUE(server->convertBackgroundFile(source.c_str(), target.c_str()))
        << Kv::ErrObj().Get();
    // The count below sees regenerations: the conversion made one.
    EXPECT_GE(Regenerations(capture), 1u);
  }
  ASSERT_TRUE(regenerated.getDisplayData(server->getBackgroundOcx()));
  // One batch per layer drawn on.
  EXPECT_GE(regenerated.batches, 3u);

  ASSERT_TRUE(server->openBackgroundFile(""));
  DisplayRecord empty;
  empty.getDisplayData(server->getBackgroundOcx());
  EXPECT_EQ(empty.batches, 0u);

  DisplayRecord opened;
  {
    WinDebugCapture capture;
    ASSERT_TRUE(server->openBackgroundFile(target.c_str())) << Kv::ErrObj().Get();
    ASSERT_TRUE(opened.getDisplayData(server->getBackgroundOcx()));
    EXPECT_EQ(Regenerations(capture), 0u) << capture.Text();
  }
  EXPECT_EQ(opened.Text(), regenerated.Text());

  // What was opened is saved again as it is shown, and opens the same once more. Its entities
  // are written in the order they were read in, which may differ from the drawing's: each
  // batch holds the same primitives.
  const std::string again = folder / "doors2.kvb";
  ASSERT_TRUE(server->saveKvBackgroundFile(again.c_str()));
  ASSERT_TRUE(server->openBackgroundFile(""));
  DisplayRecord reopened;
  {
    WinDebugCapture capture;
    ASSERT_TRUE(server->openBackgroundFile(again.c_str())) << Kv::ErrObj().Get();
    ASSERT_TRUE(reopened.getDisplayData(server->getBackgroundOcx()));
    EXPECT_EQ(Regenerations(capture), 0u) << capture.Text();
  }
  EXPECT_EQ(reopened.Shown(), regenerated.Shown());
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

// Each multi-line text of the drawing's block definitions (model space included): its
// fragments' texts and places, in the blocks' order.
std::vector<std::string> TextLayouts(QyDbDatabase* database) {
  std::vector<std::string> layouts;
  QyDbSymbolTable* table = nullptr;
  if (database->getBlockTable(table, QyDb::kForRead) != Qycore::eOk) return layouts;
  std::vector<QyDbObjectId> blocks;
  QyDbSymbolTableIterator* walk = nullptr;
  table->newIterator(walk);
  for (; walk != nullptr && !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) == Qycore::eOk) blocks.push_back(id);
  }
  delete walk;
  table->close();
  for (const QyDbObjectId& block : blocks) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    if (record.openStatus() != Qycore::eOk || record->newIterator(it) != Qycore::eOk) continue;
    for (; it != nullptr && !it->done(); it->step()) {
      QyDbEntity* entity = nullptr;
      if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
      if (QyDbMText* text = QyDbMText::cast(entity)) {
        std::ostringstream layout;
        layout.precision(17);
        for (const QyDbMTextFragment& f : text->mtextImp()->getTextFragment())
          layout << CStringA(f.text).GetString() << "@" << f.location.x << "," << f.location.y
                 << " ";
        layouts.push_back(layout.str());
      }
      entity->close();
    }
    delete it;
  }
  return layouts;
}

TEST(KvDrawConvert, TheConvertedDrawingsTextsGiveTheirLayoutBackAndASaveLaysThemOutAgain) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder{"kvdrawconvertnotes6"};
  const std::string script = folder.Write("drawing.py", kScript);
  const std::string source = folder / "notes.dxf";
  const std::string target = folder / "notes.kvb";
  ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' notes '" + source + "'"), "");
  ASSERT_TRUE(KvDraw::InitKvDraw());
  if (ITeigha::s_hTeighaLib == nullptr) {
    KvDraw::UnInitKvDraw();
    GTEST_SKIP() << "dwgbridge6.so is not built";
  }
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->convertBackgroundFile(source.c_str(), target.c_str())) << Kv::ErrObj().Get();
  // Drawn and written, the texts hold no layout.
  EXPECT_EQ(TextLayouts(server->getBackgroundDatabase()), std::vector<std::string>(2, ""));
  // Saved again as they are, they are laid out for the file: it holds what the first did.
  const std::string again = folder / "notes2.kvb";
  ASSERT_TRUE(server->saveKvBackgroundFile(again.c_str()));
  ASSERT_TRUE(server->openBackgroundFile(target.c_str())) << Kv::ErrObj().Get();
  const std::vector<std::string> written = TextLayouts(server->getBackgroundDatabase());
  ASSERT_EQ(written.size(), 2u);
  for (const std::string& layout : written) EXPECT_NE(layout, "");
  ASSERT_TRUE(server->openBackgroundFile(again.c_str())) << Kv::ErrObj().Get();
  EXPECT_EQ(TextLayouts(server->getBackgroundDatabase()), written);
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

}  // namespace

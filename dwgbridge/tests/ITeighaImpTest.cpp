// The server's DWG module as the server reaches it: loaded by the CAD API's loader from the
// platform library's folder, a drawing made by ezdxf read into a server database through
// QyDbDatabase::readDwgFile and saved again through QyDbDatabase::saveAs, entities the bridge
// does not convert counted by class in the debugger output, an entity the kit refuses left out
// of a save that names it, and the failures the module reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "dwgbridge/sdk/OdDbXline.h"
#include "dwgbridge/tests/RefusedSpline.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "platform/testing/PythonCheck.h"

namespace {

// A drawing with lines, circles, arcs and light polylines on several layers, a block inserted
// twice, a text, and a construction line (which the server's CAD API has no class for); and the
// dump of what a drawing file holds, the model space in file order.
const char kDrawingScript[] = R"(
import sys
import ezdxf

def make(path):
    doc = ezdxf.new("R2018")
    for name, color in (("WALLS", 3), ("DOORS", 5), ("NOTES", 1)):
        doc.layers.add(name, color=color)
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (1, 1))
    block.add_circle((0, 0), 0.5)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALLS"})
    msp.add_line((10, 0), (10, 5), dxfattribs={"layer": "WALLS"})
    msp.add_circle((3, 3), 1.5, dxfattribs={"layer": "DOORS"})
    msp.add_circle((6, 3), 0.25, dxfattribs={"layer": "NOTES"})
    msp.add_arc((5, 5), 2, 0, 90, dxfattribs={"layer": "DOORS"})
    msp.add_arc((1, 8), 1, 45, 270)
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 4)], dxfattribs={"layer": "WALLS"})
    msp.add_lwpolyline([(5, 5), (6, 5), (6, 6), (5, 6)], close=True, dxfattribs={"layer": "NOTES"})
    msp.add_blockref("MARK", (7, 7), dxfattribs={"layer": "DOORS"})
    msp.add_blockref("MARK", (-2, 3), dxfattribs={"rotation": 90})
    msp.add_text("PLAN", dxfattribs={"layer": "NOTES", "height": 2.5, "insert": (1, 12)})
    msp.add_xline((0, 0), (1, 1))
    doc.saveas(path)

def pt(p):
    return "%g,%g" % (p.x, p.y)

def dump(path):
    doc = ezdxf.readfile(path)
    print(doc.dxfversion, "audit", len(doc.audit().errors))
    print("layers", sorted(l.dxf.name.upper() for l in doc.layers))
    mark = doc.blocks.get("MARK")
    print("MARK", [e.dxftype() for e in mark] if mark is not None else None)
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "LINE":
            print(t, e.dxf.layer, pt(e.dxf.start), pt(e.dxf.end))
        elif t == "CIRCLE":
            print(t, e.dxf.layer, pt(e.dxf.center), "r%g" % e.dxf.radius)
        elif t == "ARC":
            print(t, e.dxf.layer, pt(e.dxf.center), "r%g" % e.dxf.radius,
                  "%g-%g" % (e.dxf.start_angle, e.dxf.end_angle))
        elif t == "LWPOLYLINE":
            print(t, e.dxf.layer, e.closed, [("%g,%g" % (p[0], p[1])) for p in e.get_points()])
        elif t == "INSERT":
            print(t, e.dxf.layer, e.dxf.name, pt(e.dxf.insert), "%g" % e.dxf.rotation)
        elif t == "TEXT":
            print(t, e.dxf.layer, e.dxf.text, pt(e.dxf.insert), "h%g" % e.dxf.height)
        else:
            print(t, e.dxf.layer)

{"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
)";

// The dump without its first line (the version and the audit).
std::string Body(const std::string& dump) {
  const size_t at = dump.find('\n');
  return at == std::string::npos ? std::string() : dump.substr(at + 1);
}

// The dump without the lines of entities the server's CAD API keeps no class for.
std::string WithoutConstructionLines(const std::string& dump) {
  std::string kept;
  size_t start = 0;
  while (start < dump.size()) {
    size_t end = dump.find('\n', start);
    if (end == std::string::npos) end = dump.size() - 1;
    const std::string line = dump.substr(start, end + 1 - start);
    if (line.rfind("XLINE ", 0) != 0) kept += line;
    start = end + 1;
  }
  return kept;
}

// The class names of a block's entities with their counts.
std::map<std::string, int> EntityClasses(const QyDbObjectId& block) {
  std::map<std::string, int> classes;
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return classes;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbEntity* entity = nullptr;
    if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
    ++classes[entity->isA()->name()];
    entity->close();
  }
  delete it;
  return classes;
}

class ServerDwgModule : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(0, nullptr); }
  void SetUp() override {
    ITeigha::UnLoadOdbd();
    ASSERT_TRUE(ITeigha::AtuoLoadOdbd(nullptr)) << "dwgbridge6.so beside the platform library";
    db = std::make_unique<QyDbDatabase>();
    if (kvtest::HaveEzdxf()) {
      script = folder.Write("drawing.py", kDrawingScript);
      source = folder / "source.dxf";
      ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' make '" + source + "'"),
                "");
    }
  }
  void TearDown() override {
    db.reset();
    ITeigha::UnLoadOdbd();
  }
  std::string Dump(const std::string& path) {
    return kvtest::CommandOutput("/usr/bin/python3 '" + script + "' dump '" + path + "'");
  }

  kvtest::TempFolder folder{"kvdwgmodule6"};
  std::unique_ptr<QyDbDatabase> db;
  std::string script;
  std::string source;
};

TEST_F(ServerDwgModule, TheLoaderBindsTheModuleFromThePlatformFolderOnce) {
  ITeigha* bound = ITeigha::Get();
  ASSERT_NE(bound, nullptr);
  ASSERT_NE(ITeigha::s_hTeighaLib, nullptr);
  EXPECT_TRUE(ITeigha::AtuoLoadOdbd(nullptr));
  EXPECT_EQ(ITeigha::Get(), bound);
  // Imports of files that are not there and exports into folders that are not there fail.
  EXPECT_FALSE(CTeighaOpt().ImportDWF(db.get(), "/nowhere.dwf", nullptr));
  EXPECT_FALSE(CTeighaOpt().ExportPdf(db.get(), "/nowhere/a.pdf", "", "", "", "", "", 297, 210, 0));
}

TEST_F(ServerDwgModule, AnEzdxfDrawingFillsTheServerDatabaseAndIsSavedBackWhole) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string original = Dump(source);
  ASSERT_EQ(original.rfind("AC1032 audit 0\n", 0), 0u) << original;
  ASSERT_NE(original.find("XLINE"), std::string::npos);

  WinDebugCapture log;
  ASSERT_EQ(db->readDwgFile(source.c_str()), Qycore::eOk) << Kv::ErrObj().Get();
  EXPECT_EQ(Kv::ErrObj().Get(), "");
  // The construction line has no class here: left out, counted and logged by its class.
  EXPECT_TRUE(log.Contains("OdDbXline 1个")) << log.Text();

  const std::map<std::string, int> model = EntityClasses(db->modelSpace());
  const std::map<std::string, int> expected = {
      {"QyDbLine", 2},     {"QyDbCircle", 2}, {"QyDbArc", 2},
      {"QyDbPolyline", 2}, {"QyDbText", 1},   {"QyDbBlockReference", 2},
  };
  EXPECT_EQ(model, expected);

  // What the database holds goes out through the module's write road as it came in: layers,
  // the block and its two references, every entity's geometry and layer, and the text.
  struct Case {
    int version;
    const char* name;
  };
  for (const Case c : {Case{23, "AC1015"}, Case{31, "AC1027"}}) {
    SCOPED_TRACE(c.version);
    const std::string file = folder / ("saved" + std::to_string(c.version) + ".dxf");
    ASSERT_EQ(db->saveAs(file.c_str(), nullptr, nullptr,
                         static_cast<QyDb::QyDbDwgVersion>(c.version), QyDb::kSaveDxf),
              Qycore::eOk)
        << Kv::ErrObj().Get();
    EXPECT_EQ(Dump(file),
              std::string(c.name) + " audit 0\n" + Body(WithoutConstructionLines(original)));
  }
}

// An entity the kit refuses (a spline whose fit tolerance is below 0) is left out of the save,
// which succeeds with everything else and names the entity by its handle in the error object.
TEST_F(ServerDwgModule, ASaveLeavesOutAnEntityTheKitRefusesAndNamesIt) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string original = Dump(source);
  ASSERT_EQ(db->readDwgFile(source.c_str()), Qycore::eOk) << Kv::ErrObj().Get();
  std::string handle;
  {
    const QyDbObjectId refused = bridgetest::AppendRefusedSpline(db.get());
    ASSERT_FALSE(refused.isNull());
    char text[20] = {};
    refused.handle().getIntoAsciiBuffer(text);
    handle = text;
  }
  const std::string file = folder / "refused.dxf";
  Kv::ErrObj().Clear();
  ASSERT_EQ(db->saveAs(file.c_str(), nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(31),
                       QyDb::kSaveDxf),
            Qycore::eOk)
      << Kv::ErrObj().Get();
  const std::string report = Kv::ErrObj().Get();
  EXPECT_NE(report.find("QyDbSpline " + handle + " ("), std::string::npos) << report;
  EXPECT_EQ(Dump(file), "AC1027 audit 0\n" + Body(WithoutConstructionLines(original)));
}

TEST_F(ServerDwgModule, FailuresComeBackAsStatusThreeWithTheirReason) {
  const std::string missing = folder / "none.dxf";
  const std::string garbage = folder.Write("garbage.dxf", "not a drawing at all\n");
  const std::string dwg = folder.Write("plan.dwg", std::string("AC1032\0\0\0\0\0", 11));
  struct Case {
    const char* what;
    std::string path;
    std::string reason;  // a part of the error text, which is in the server's code page
  };
  const Case cases[] = {
      {"missing file", missing, missing},
      {"not a drawing", garbage, ""},
      {"binary DWG", dwg, "DWG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kv::ErrObj().Clear();
    EXPECT_EQ(db->readDwgFile(c.path.c_str()), static_cast<Qycore::ErrorStatus>(3));
    const std::string error = Kv::ErrObj().Get();
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // A save into a folder that does not exist fails, and so does a binary DWG save, which the kit
  // cannot write: neither leaves a file behind.
  for (const auto& [path, type] : {std::pair{folder / "no/such/folder/out.dxf", QyDb::kSaveDxf},
                                   std::pair{folder / "out.dwg", QyDb::kSaveDwg}}) {
    SCOPED_TRACE(path);
    Kv::ErrObj().Clear();
    EXPECT_EQ(
        db->saveAs(path.c_str(), nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23), type),
        static_cast<Qycore::ErrorStatus>(3));
    EXPECT_FALSE(Kv::ErrObj().Get().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

}  // namespace

// The host's conversion command: an ezdxf drawing becomes the background and sketch files the
// viewer opens while the reader's progress shows, and a drawing that cannot be read leaves nothing
// behind and says why; the release build converts a drawing whose objects have several reactors
// each with valgrind finding nothing. CTest runs every case in a process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/host/KvWebHostConvert.h"

namespace {

const std::string kScripts = std::string(KV_WEBHOST_TESTS_DIR) + "/../../../scripts";

// The exit status, with everything the command wrote to either stream.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveModule(const char* name = "dwgbridge6.so") {
  return std::filesystem::exists(std::filesystem::path(KV_WEBHOST_PROGRAM).parent_path() /
                                 "../lib" / name);
}

// Entities per upper-cased layer name in a model space, and the block references among them.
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

std::map<std::string, int> EzdxfLayerCounts(const std::string& dxf) {
  std::string out;
  const std::string script =
      "import sys, ezdxf\nfrom collections import Counter\n"
      "for k, v in sorted(Counter(e.dxf.layer.upper() for e in "
      "ezdxf.readfile(sys.argv[1]).modelspace()).items()): print(k, v)\n";
  std::map<std::string, int> counts;
  if (RunCommand("/usr/bin/python3 -c '" + script + "' '" + dxf + "'", out) != 0) return counts;
  std::istringstream lines(out);
  std::string layer;
  for (int count = 0; lines >> layer >> count;) counts[layer] = count;
  return counts;
}

TEST(KvWebHostConvert, NamesEndInTheDrawingNameTheViewerOpens) {
  const struct {
    const char* source;
    const char* folder;
    const char* served;
    const char* background;
  } cases[] = {
      {"a.dxf", "out", "a.dwg", "out/a.dwg.kvb"},
      {"/d/plan.v2.DXF", "/srv/site", "plan.v2.dwg", "/srv/site/plan.v2.dwg.kvb"},
      {"drawings/plan", "o", "plan.dwg", "o/plan.dwg.kvb"},
      {"plan.dwg", "o", "plan.dwg", "o/plan.dwg.kvb"},
      {".hidden", "o", ".hidden.dwg", "o/.hidden.dwg.kvb"},
  };
  for (const auto& c : cases) {
    const auto names = kvwebhost::ConversionNames(c.source, c.folder);
    EXPECT_EQ(names.served, c.served) << c.source;
    EXPECT_EQ(names.background, c.background) << c.source;
    EXPECT_EQ(names.sketch, std::string(c.folder) + "/" + c.served + ".kvs") << c.source;
    EXPECT_EQ(names.webGl, std::string(c.background) + ".wg") << c.source;
  }
}

TEST(KvWebHostConvert, AnEzdxfDrawingBecomesABackgroundWithItsEntitiesAndAnEmptySketch) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!HaveModule()) GTEST_SKIP() << "dwgbridge6.so is not built";
  kvtest::TempFolder folder{"kvwebconvert"};
  const std::string dxf = folder / "site.dxf";
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" + kScripts + "/make_sample_dxf.py' '" + dxf + "'", out),
            0)
      << out;
  const auto expected = EzdxfLayerCounts(dxf);
  ASSERT_EQ(expected.size(), 4u);  // 0, WALLS, DOORS, NOTES

  const std::string target = folder / "served";
  ASSERT_EQ(RunCommand("'" KV_WEBHOST_PROGRAM "' convert '" + dxf + "' '" + target + "'", out), 0)
      << out;
  EXPECT_NE(out.find("open site.dwg\n"), std::string::npos) << out;
  // The reader's progress shows on the way, before the files are written.
  const auto done = out.find("reading 100%\n");
  EXPECT_NE(out.find("reading 50%\n"), std::string::npos) << out;
  EXPECT_LT(done, out.find("wrote " + target + "/site.dwg.kvb\n")) << out;
  const std::string background = target + "/site.dwg.kvb";
  const std::string sketch = target + "/site.dwg.kvs";
  EXPECT_EQ(kvtest::ReadFile(background).substr(0, 8), std::string("KvWeb10\0", 8));
  // The background's messages, stored for the viewer to replay, when the module is built.
  if (HaveModule("webglfile6.so")) {
    EXPECT_NE(out.find("wrote " + background + ".wg\n"), std::string::npos) << out;
    EXPECT_GT(std::filesystem::file_size(background + ".wg"), 100u);
    // Else the viewer takes it for a file of an older drawing and rebuilds the drawing.
    EXPECT_GE(std::filesystem::last_write_time(background + ".wg"),
              std::filesystem::last_write_time(background));
  }

  // What the viewer will be shown: the drawing's entities in the background, nothing in the
  // sketch.
  ASSERT_TRUE(KvDraw::InitKvDraw());
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->openBackgroundFile(background.c_str())) << Kv::ErrObj().Get();
  EXPECT_EQ(LayerCounts(server->getBackgroundDatabase()), expected);
  ASSERT_TRUE(server->openFile(sketch.c_str())) << Kv::ErrObj().Get();
  EXPECT_TRUE(LayerCounts(server->getDatabase()).empty());
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

// A line and two hatches of one edge loop each (a line, a spline edge, two lines) whose spline
// edge ezdxf writes with knots and fit points but no control points: three fit points, then one.
const char* const kFitPointHatchScript = R"(import sys, ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
msp.add_line((0, -5), (10, -5))
for fit in ([(10, 0), (12, 5), (10, 10)], [(10, 0)]):
    h = msp.add_hatch()
    p = h.paths.add_edge_path()
    p.add_line((0, 0), (10, 0))
    e = p.add_spline(fit_points=fit, knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    e.control_points = []
    p.add_line((10, 10), (0, 10))
    p.add_line((0, 10), (0, 0))
doc.saveas(sys.argv[1])
)";

// The edge types of each hatch's first edge loop in the model space, in order, and whether the
// first hatch's spline edge runs through the middle fit point.
std::vector<std::vector<int>> HatchEdgeTypes(QyDbDatabase* database, bool& throughFitPoint) {
  std::vector<std::vector<int>> hatches;
  throughFitPoint = false;
  QyDbObjectPointer<QyDbBlockTableRecord> record(database->modelSpace(), QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return hatches;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbEntity* entity = nullptr;
    if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
    if (auto* hatch = QyDbHatch::cast(entity)) {
      int32_t loopType = 0;
      QyArray<void*> edges;
      QyArray<int> types;
      hatch->getLoopAt(0, loopType, edges, types);
      hatches.emplace_back(types.begin(), types.end());
      if (hatches.size() == 1 && types.length() == 4 && types[1] == KvHatchEdge::kNurbs) {
        bool ok = false;
        const QyGePoint2d foot =
            static_cast<const KvHatchEdge::NurbCurve*>(edges[1])->closestPointTo(
                QyGePoint2d(12, 5), QyGeContext::gTol, &ok);
        throughFitPoint = ok && foot.distanceTo(QyGePoint2d(12, 5)) < 1e-6;
      }
    }
    entity->close();
  }
  delete it;
  return hatches;
}

TEST(KvWebHostConvert, AHatchSplineEdgeGivenByFitPointsReadsBackFromTheBackground) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!HaveModule()) GTEST_SKIP() << "dwgbridge6.so is not built";
  kvtest::TempFolder folder{"kvwebconvert"};
  const std::string script = folder.Write("make.py", kFitPointHatchScript);
  const std::string dxf = folder / "fit.dxf";
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" + script + "' '" + dxf + "'", out), 0) << out;
  const std::string target = folder / "served";
  ASSERT_EQ(RunCommand("'" KV_WEBHOST_PROGRAM "' convert '" + dxf + "' '" + target + "'", out), 0)
      << out;
  // The edge of one fit point makes no curve: it is left out, and the output says so.
  EXPECT_NE(out.find("spline edge with neither control points nor two fit points"),
            std::string::npos)
      << out;

  ASSERT_TRUE(KvDraw::InitKvDraw());
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->openBackgroundFile((target + "/fit.dwg.kvb").c_str())) << Kv::ErrObj().Get();
  EXPECT_EQ(LayerCounts(server->getBackgroundDatabase()), EzdxfLayerCounts(dxf));
  bool throughFitPoint = false;
  const auto hatches = HatchEdgeTypes(server->getBackgroundDatabase(), throughFitPoint);
  using E = KvHatchEdge::Type;
  EXPECT_EQ(hatches, (std::vector<std::vector<int>>{{E::kLine, E::kNurbs, E::kLine, E::kLine},
                                                    {E::kLine, E::kLine, E::kLine}}));
  EXPECT_TRUE(throughFitPoint);
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

// Single-line texts of 32767 and 32768 bytes and multi-line texts of 40000 and 100000
// characters, each its length in spaces between an A and a Z (spaces draw nothing, which keeps
// the conversion quick).
const char* const kLongTextScript = R"(import sys, ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
def text(n):
    return "A" + " " * (n - 2) + "Z"
for n in (32767, 32768):
    msp.add_text(text(n), dxfattribs={"height": 1})
for n in (40000, 100000):
    msp.add_mtext(text(n), dxfattribs={"char_height": 1, "width": 100})
doc.saveas(sys.argv[1])
)";

// The lengths of the single-line and multi-line texts of the model space, each text checked to be
// an A, spaces and a Z.
std::vector<size_t> TextLengths(QyDbDatabase* database) {
  std::vector<size_t> lengths;
  QyDbObjectPointer<QyDbBlockTableRecord> record(database->modelSpace(), QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return lengths;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbEntity* entity = nullptr;
    if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
    std::string text;
    if (auto* single = QyDbText::cast(entity)) text = single->textStringConst();
    if (auto* multi = QyDbMText::cast(entity)) text = multi->contents().GetString();
    entity->close();
    const bool shaped = text.size() >= 2 && text.front() == 'A' && text.back() == 'Z' &&
                        text.find_first_not_of(' ', 1) == text.size() - 1;
    lengths.push_back(shaped ? text.size() : 0);
  }
  delete it;
  return lengths;
}

TEST(KvWebHostConvert, TextsBeyondAShortCountConvertAndReadBackWhole) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!HaveModule()) GTEST_SKIP() << "dwgbridge6.so is not built";
  kvtest::TempFolder folder{"kvwebconvert"};
  const std::string script = folder.Write("make.py", kLongTextScript);
  const std::string dxf = folder / "long.dxf";
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" + script + "' '" + dxf + "'", out), 0) << out;
  const std::string target = folder / "served";
  ASSERT_EQ(RunCommand("'" KV_WEBHOST_PROGRAM "' convert '" + dxf + "' '" + target + "'", out), 0)
      << out.substr(0, 2000);

  ASSERT_TRUE(KvDraw::InitKvDraw());
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->openBackgroundFile((target + "/long.dwg.kvb").c_str())) << Kv::ErrObj().Get();
  EXPECT_EQ(TextLengths(server->getBackgroundDatabase()),
            (std::vector<size_t>{32767, 32768, 40000, 100000}));
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

TEST(KvWebHostConvert, ADrawingThatCannotBeReadSaysWhyAndLeavesNothing) {
  if (!HaveModule()) GTEST_SKIP() << "dwgbridge6.so is not built";
  kvtest::TempFolder folder{"kvwebconvert"};
  const struct {
    const char* name;
    const char* bytes;  // null: the file does not exist
    const char* reason;
  } cases[] = {
      {"broken.dxf", "not a drawing\n", "Malformed DXF"},
      {"missing.dxf", nullptr, "no such file"},
  };
  for (const auto& c : cases) {
    const std::string source = c.bytes != nullptr ? folder.Write(c.name, c.bytes) : folder / c.name;
    const std::string target = folder / (std::string(c.name) + ".out");
    std::string out;
    EXPECT_EQ(RunCommand("'" KV_WEBHOST_PROGRAM "' convert '" + source + "' '" + target + "'", out),
              1)
        << c.name;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    EXPECT_EQ(out.find("open "), std::string::npos) << out;
    const auto names = kvwebhost::ConversionNames(source, target);
    EXPECT_FALSE(std::filesystem::exists(names.background)) << c.name;
    EXPECT_FALSE(std::filesystem::exists(names.sketch)) << c.name;
    EXPECT_FALSE(std::filesystem::exists(names.webGl)) << c.name;
  }
}

// The background file is compressed while the WebGL file is made: a compression that fails
// there still fails the conversion, says why and leaves no WebGL file or sketch, and what held
// the background file's name stays.
TEST(KvWebHostConvert, ABackgroundFileThatCannotTakeItsPlaceSaysWhyAndLeavesNoOtherFile) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!HaveModule()) GTEST_SKIP() << "dwgbridge6.so is not built";
  kvtest::TempFolder folder{"kvwebconvert"};
  const std::string dxf = folder / "site.dxf";
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" + kScripts + "/make_sample_dxf.py' '" + dxf + "'", out),
            0)
      << out;
  const std::string target = folder / "served";
  const auto names = kvwebhost::ConversionNames(dxf, target);
  // A folder (not empty) where the background file would go takes no rename over it.
  std::filesystem::create_directories(names.background);
  const std::string kept = folder.Write("served/site.dwg.kvb/kept", "x");
  EXPECT_EQ(RunCommand("'" KV_WEBHOST_PROGRAM "' convert '" + dxf + "' '" + target + "'", out), 1)
      << out;
  EXPECT_NE(out.find("cannot be replaced"), std::string::npos) << out;
  EXPECT_EQ(out.find("wrote "), std::string::npos) << out;
  EXPECT_EQ("x", kvtest::ReadFile(kept));
  EXPECT_FALSE(std::filesystem::exists(names.webGl));
  EXPECT_FALSE(std::filesystem::exists(names.sketch));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(target)) (void)entry, ++files;
  EXPECT_EQ(files, 1u) << "a temporary file stayed beside the background file";
}

// The release build of the host, as a user's build makes it: a fault that the test build's
// sanitizers and layout hide may show there, and valgrind cannot run a program built with
// AddressSanitizer. scripts/test.sh builds it and names it in KV_RELEASE_WEBHOST.
TEST(KvWebHostConvert, TheReleaseConversionOfObjectsWithSeveralReactorsIsCleanUnderValgrind) {
  const char* named = std::getenv("KV_RELEASE_WEBHOST");
  const std::filesystem::path release = named != nullptr ? named : "";
  if (release.empty() || !std::filesystem::exists(release))
    GTEST_SKIP() << "KV_RELEASE_WEBHOST names no release kvwebhost (scripts/test.sh builds one)";
  if (!std::filesystem::exists(release.parent_path().parent_path() / "lib/dwgbridge6.so"))
    GTEST_SKIP() << "the release build has no dwgbridge6.so";
  if (!std::filesystem::exists("/usr/bin/valgrind")) GTEST_SKIP() << "valgrind is not installed";
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder{"kvwebvalgrind"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const std::string dxf = folder / "reactors.dxf";
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" + tests + "/reactors_drawing.py' '" + dxf + "' '" +
                           (folder / "picture.png") + "'",
                       out),
            0)
      << out;
  // The objects with two reactors or more, per kind.
  for (const char* kind : {"DIMENSION:4", "HATCH:3", "IMAGE:3", "IMAGEDEF:1"})
    EXPECT_NE(out.find(kind), std::string::npos) << kind << " in " << out;

  // A host linked with mimalloc: its operator delete and delete[] are one function, which
  // valgrind's replacements cannot tell apart, so that every delete[] is reported as a mismatch.
  // The reads and writes are checked all the same.
  std::string linked;
  RunCommand("readelf -d '" + release.string() + "'", linked);
  const std::string mismatches =
      linked.find("libmimalloc") != std::string::npos ? "--show-mismatched-frees=no " : "";
  const std::string command = "/usr/bin/valgrind -q --error-exitcode=99 --leak-check=no " +
                              mismatches + "--suppressions='" + tests + "/valgrind.supp' '" +
                              release.string() + "' convert '" + dxf + "' '" + (folder / "served") +
                              "'";
  EXPECT_EQ(RunCommand(command, out), 0) << out;
  EXPECT_EQ(out.find("Invalid read"), std::string::npos) << out;
  EXPECT_EQ(out.find("Invalid write"), std::string::npos) << out;
  EXPECT_NE(out.find("open reactors.dwg"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(folder / "served/reactors.dwg.kvb"));
}

}  // namespace

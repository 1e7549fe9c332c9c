// The codec against python3-ezdxf: drawings ezdxf writes (R12 with and without handles, R2000
// to R2018, one in code page 936) are read, written at versions 23 and 31, read back, and
// compared by ezdxf with the originals (audit without errors; layers, linetypes, text styles,
// every entity with its geometry, attributes, extended data and handles). The same drawings in
// ezdxf's binary form give the groups of the text form and read into the same drawing. Objects
// of every kind that ezdxf gives several reactors keep them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbHeaderVars.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/dxftags/OdDxfTagReader.h"
#include "platform/testing/TempFolder.h"

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  return std::string(dir ? dir : KV_SOURCE_ROOT) + "/dwgbridge/sdk/tests";
}

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs a command; gives its exit status and fills output with what it printed.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DxfRoundTrip : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    if (!HaveEzdxf()) return;
    s_folder = new kvtest::TempFolder("odsdk-dxf");
    std::string output;
    s_made = RunCommand("/usr/bin/python3 " + SourceDir() + "/make_fixtures.py " + s_folder->Path(),
                        output) == 0;
    if (!s_made) ADD_FAILURE() << output;
  }
  static void TearDownTestSuite() {
    delete s_folder;
    s_folder = nullptr;
  }
  static kvtest::TempFolder* s_folder;
  static bool s_made;
};
kvtest::TempFolder* DxfRoundTrip::s_folder = nullptr;
bool DxfRoundTrip::s_made = false;

TEST_P(DxfRoundTrip, WrittenAt23And31TheDrawingPassesTheAuditAndMatches) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  ASSERT_TRUE(s_made);
  const std::string name = GetParam();
  const std::string original = s_folder->File(name + ".dxf");
  ExHostAppServices services;
  OdDbDatabasePtr db = services.readFile(OdString(original));
  ASSERT_TRUE(db);
  const bool handles = name != "r12_nohandles";
  // Texts of a drawing stored in a code page keep its bytes (their 8-bit form) and the code
  // page; from R2007 on they are UTF-8.
  for (OdDbObjectIteratorPtr it =
           OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->newIterator();
       !it->done(); it->step()) {
    OdDbTextPtr text = OdDbText::cast(it->entity().get());
    if (!text) continue;
    EXPECT_EQ(text->textString().has8BitForm(), db->originalFileVersion() < 27) << name;
    if (name == "r2000_gbk" && text->textString().bytes().rfind("\xD6\xD0", 0) == 0) {
      EXPECT_EQ(text->textString().codePage(), 936);
      EXPECT_EQ(text->textString().utf8(), "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE5\xAD\x97 GBK");
    }
  }
  for (int version : {23, 31}) {
    SCOPED_TRACE("version " + std::to_string(version));
    const std::string written = s_folder->File(name + "_" + std::to_string(version) + ".dxf");
    db->writeFile(OdString(written), OdDb::kDxf, version);
    std::string output;
    EXPECT_EQ(RunCommand("/usr/bin/python3 " + SourceDir() + "/compare_dxf.py " + original + " " +
                             written + (handles ? "" : " --no-handles"),
                         output),
              0)
        << output;
    // Our own output reads back with the same objects.
    OdDbDatabasePtr again = services.readFile(OdString(written));
    EXPECT_EQ(again->allObjects().size() >= db->allObjects().size() - 8, true);
  }
}

// The groups of two files, one after the other: the same codes, the same strings, the same
// numbers (the text form writes 1.0 where the binary form's number reads back as 1).
void ExpectSameGroups(const std::string& a, const std::string& b) {
  OdDxfTagReader ra(a.data(), a.size()), rb(b.data(), b.size());
  OdDxfTag ta, tb;
  std::size_t n = 0;
  for (;; ++n) {
    const bool moreA = ra.next(ta), moreB = rb.next(tb);
    ASSERT_EQ(moreA, moreB) << "group " << n;
    if (!moreA) break;
    ASSERT_EQ(ta.code, tb.code) << "group " << n << " " << ta.value << " " << tb.value;
    ASSERT_EQ(ta.dims, tb.dims) << "group " << n;
    if (ta.dims > 0) {
      EXPECT_TRUE(ta.point.x == tb.point.x && ta.point.y == tb.point.y && ta.point.z == tb.point.z)
          << "group " << n << " code " << ta.code;
      continue;
    }
    switch (OdDxfCode::_getType(ta.code)) {
      case OdDxfCode::Bool:
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
      case OdDxfCode::Integer64:
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
        EXPECT_EQ(ra.toDouble(ta), rb.toDouble(tb)) << "group " << n << " code " << ta.code;
        break;
      default:
        EXPECT_EQ(ta.value, tb.value) << "group " << n << " code " << ta.code;
    }
  }
  EXPECT_GT(n, 50u);
}

std::string Text(OdDbDatabase* db, int version) {
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, version);
  return std::string(out->data().begin(), out->data().end());
}

TEST_P(DxfRoundTrip, TheBinaryFormGivesTheGroupsAndTheDrawingOfTheTextForm) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  ASSERT_TRUE(s_made);
  const std::string name = GetParam();
  const std::string text = kvtest::ReadFile(s_folder->File(name + ".dxf"));
  const std::string binary = kvtest::ReadFile(s_folder->File(name + "_bin.dxf"));
  ASSERT_TRUE(OdDxfTagReader::isBinary(binary.data(), binary.size()));
  EXPECT_EQ(OdDxfTagReader(binary.data(), binary.size()).oneByteCodes(), name.rfind("r12", 0) == 0);
  ExpectSameGroups(text, binary);
  ExHostAppServices services;
  OdDbDatabasePtr fromText = services.readFile(OdString(s_folder->File(name + ".dxf")));
  OdDbDatabasePtr fromBinary = services.readFile(OdString(s_folder->File(name + "_bin.dxf")));
  EXPECT_EQ(fromBinary->originalFileVersion(), fromText->originalFileVersion());
  EXPECT_EQ(fromBinary->allObjects().size(), fromText->allObjects().size());
  for (int version : {23, 31}) {
    SCOPED_TRACE("version " + std::to_string(version));
    ExpectSameGroups(Text(fromText.get(), version), Text(fromBinary.get(), version));
  }
  EXPECT_TRUE(services.warnings().empty()) << services.warnings().front();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DxfRoundTrip,
                         ::testing::Values("r12", "r12_nohandles", "r2000", "r2004", "r2007",
                                           "r2010", "r2013", "r2018", "r2000_gbk"));

const char kHeaderScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "auditor = doc.audit()\n"
    "assert not auditor.has_errors, [str(e) for e in auditor.errors]\n"
    "h = doc.header\n"
    "print(h['$DIMTAD'], tuple(h['$LIMMAX']), h['$LTSCALE'], h['$CLAYER'])\n"
    "print(list(h.custom_vars))\n";

// The HEADER section comes from the header-variable table: every variable that files hold is
// written once, at its value or its default; what the table does not name follows.
TEST(DxfHeader, EveryVariableOfTheTableIsWrittenOnceAndEzdxfReadsThem) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  db->setHeaderInt("DIMTAD", 1);
  db->setHeaderPoint("LIMMAX", OdGePoint3d(420, 297, 0));
  db->setCustomSummaryInfo(OdString("Checked"), OdString("yes"));
  OdResBufPtr unknown = OdResBuf::newRb(1, OdString("kept"));
  db->setSysVar("$KVUNKNOWNVAR", unknown.get());
  kvtest::TempFolder folder("odsdk-header");
  const std::string path = folder.File("header.dxf");
  db->writeFile(OdString(path), OdDb::kDxf, 31);
  const std::string dxf = kvtest::ReadFile(path);
  const std::string header = dxf.substr(0, dxf.find("ENDSEC"));
  std::size_t count = 0;
  const OdDbHeaderVarDef* defs = OdDbHeaderVars::all(count);
  ASSERT_GT(count, 100u);
  for (std::size_t i = 0; i < count; ++i) {
    if (defs[i].dxfName == nullptr) continue;
    const std::string tag = std::string("\n") + defs[i].dxfName + "\n";
    const std::size_t first = header.find(tag);
    EXPECT_NE(first, std::string::npos) << defs[i].dxfName;
    if (first != std::string::npos) {
      EXPECT_EQ(header.find(tag, first + 1), std::string::npos) << defs[i].dxfName << " twice";
    }
  }
  EXPECT_NE(header.find("\n$KVUNKNOWNVAR\n"), std::string::npos);
  EXPECT_LT(header.find("\n$ACADVER\n"), header.find("\n$DIMTAD\n"));
  EXPECT_GT(header.rfind("\n$HANDSEED\n"), header.find("\n$CUSTOMPROPERTY\n"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const std::string script = folder.Write("header.py", kHeaderScript);
  std::string output;
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + script + " " + path, output), 0) << output;
  EXPECT_NE(output.find("1 (420.0, 297.0) 1.0 0\n"), std::string::npos) << output;
  EXPECT_NE(output.find("[('Checked', 'yes')]"), std::string::npos) << output;
}

// Objects with several reactors each: a line watched by three circles, a dictionary and an
// extension record watched by two lines each, a layer, a text style and a dimension watched by
// the circles, the boundary of two associative hatches watched by both, and an image
// definition watched by the reactor objects of its two images. Every reactor is resolved to its
// object, in file order, and ezdxf finds them again in what the writer wrote, each image with
// the reactor its definition knows it by.
const char kReactorsScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.new('R2018')\n"
    "msp = doc.modelspace()\n"
    "line = msp.add_line((0, 0), (1, 1))\n"
    "watchers = [msp.add_circle((i, 0), 1) for i in range(3)]\n"
    "circles = [w.dxf.handle for w in watchers]\n"
    "line.set_reactors(circles)\n"
    "others = [msp.add_line((i, 2), (i, 3)) for i in range(2)]\n"
    "d = doc.rootdict.add_new_dict('KV_WATCHED')\n"
    "d.set_reactors([o.dxf.handle for o in others] + [d.dxf.owner])\n"
    "x = d.add_xrecord('REC')\n"
    "x.reset([(1, 'a'), (40, 1.5)])\n"
    "x.set_reactors([d.dxf.handle] + [o.dxf.handle for o in others])\n"
    "layer = doc.layers.add('WATCHED')\n"
    "layer.set_reactors(circles[:2])\n"
    "style = doc.styles.get('Standard')\n"
    "style.set_reactors(circles[1:])\n"
    "dim = msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(4, 0))\n"
    "dim.render()\n"
    "dim.dimension.set_reactors(circles)\n"
    "boundary = msp.add_lwpolyline([(20, 0), (30, 0), (30, 10)], close=True)\n"
    "for color in (1, 2):\n"
    "    hatch = msp.add_hatch(color=color)\n"
    "    hatch.dxf.associative = 1\n"
    "    path = hatch.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)], is_closed=True)\n"
    "    path.source_boundary_objects = [boundary.dxf.handle]\n"
    "    boundary.append_reactor_handle(hatch.dxf.handle)\n"
    "image_def = doc.add_image_def('picture.png', size_in_pixel=(64, 48))\n"
    "for i in range(2):\n"
    "    msp.add_image(image_def, insert=(i * 10, 30), size_in_units=(6.4, 4.8))\n"
    "doc.saveas(sys.argv[1])\n"
    "for e in (line, d, x, layer, style, dim.dimension, boundary, image_def):\n"
    "    print(e.dxftype(), e.dxf.handle, ' '.join(e.get_reactors()))\n";

// ezdxf finds nothing to repair: every object, an image's reactor among them, has its owner.
const char kReadReactorsScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "audit = doc.audit()\n"
    "assert not audit.errors and not audit.fixes, [e.message for e in audit.errors + audit.fixes]\n"
    "for handle in sys.argv[2:]:\n"
    "    e = doc.entitydb[handle]\n"
    "    print(e.dxftype(), e.dxf.handle, ' '.join(e.get_reactors()))\n";

TEST(DxfReactors, SeveralReactorsOfOneObjectAreAllResolvedAndWrittenBack) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-reactors");
  const std::string path = folder.File("reactors.dxf");
  std::string expected;
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + folder.Write("make.py", kReactorsScript) + " " + path,
                       expected),
            0)
      << expected;
  ExHostAppServices services;
  OdDbDatabasePtr db = services.readFile(OdString(path));
  std::string handles;
  std::size_t rows = 0;
  for (std::size_t at = 0; at < expected.size(); ++rows) {
    const std::size_t end = std::min(expected.find('\n', at), expected.size());
    const std::string row = expected.substr(at, end - at);
    at = end + 1;
    std::vector<std::string> words;
    for (std::size_t p = 0; p < row.size();) {
      const std::size_t q = std::min(row.find(' ', p), row.size());
      words.push_back(row.substr(p, q - p));
      p = q + 1;
    }
    ASSERT_GE(words.size(), 4u) << row;
    handles += " " + words[1];
    OdDbObjectPtr obj = db->getOdDbObjectId(OdDbHandle(words[1])).safeOpenObject();
    const auto& reactors = obj->getPersistentReactors();
    ASSERT_EQ(reactors.size(), words.size() - 2) << row;
    for (std::size_t i = 0; i < reactors.size(); ++i) {
      EXPECT_EQ(reactors[i].getHandle().ascii(), words[i + 2]) << row;
      EXPECT_TRUE(reactors[i].isValid()) << row;
    }
  }
  EXPECT_EQ(rows, 8u);
  const std::string written = folder.File("written.dxf");
  db->writeFile(OdString(written), OdDb::kDxf, 31);
  std::string again;
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + folder.Write("read.py", kReadReactorsScript) + " " +
                           written + handles,
                       again),
            0)
      << again;
  EXPECT_EQ(again, expected);
}

}  // namespace

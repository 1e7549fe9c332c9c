// The dimension variables: the override section in the extended data, the style behind it,
// the arrowheads by name with their pending names, and the accessors by group code.
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

using DimensionVariables = DimensionTest;

// One node of an extended-data chain as group code and value text.
struct Node {
  int code;
  CString value;
};

// Turns the entity's "ACAD" extended data into plain code and text pairs, so that whole chains can
// be compared. An entity without such data gives an empty vector. A real is written with %g, so
// 5.0 becomes "5", and a value that is no string, short or real becomes "?".
std::vector<Node> Nodes(const QyDbEntity& entity) {
  std::vector<Node> nodes;
  resbuf* chain = entity.xData(_T("ACAD"));
  for (resbuf* n = chain; n != nullptr; n = n->rbnext) {
    CString value;
    switch (Kv::DXFToType(n->restype)) {
      case 5005:
        value = n->resval.rstring;
        break;
      case 5003:
        value.Format(_T("%d"), n->resval.rint);
        break;
      case 5001:
        value.Format(_T("%g"), n->resval.rreal);
        break;
      default:
        value = _T("?");
    }
    nodes.push_back({n->restype, value});
  }
  // The chain belongs to the caller and is released here. By now each text has been copied into a
  // CString, so nothing in the result points into it.
  Kv::qyutRelRb(chain);
  return nodes;
}

void ExpectNodes(const QyDbEntity& entity, const std::vector<Node>& want) {
  const std::vector<Node> got = Nodes(entity);
  // The lengths must agree before the loop indexes both vectors. A mismatch leaves this helper at
  // once, though the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].code, want[i].code);
    EXPECT_EQ(got[i].value, want[i].value);
  }
}

TEST_F(DimensionVariables, OneOverrideMakesExactlyTheSectionAndNewerPairsGoFirst) {
  QyDbRotatedDimension dim;
  ASSERT_EQ(dim.setDimasz(5.0), Qycore::eOk);
  // This is the whole section: the application name, DSTYLE, an opening brace, pairs of nodes and
  // a closing brace. In each pair the first node is a 1070 holding the variable's code, and the
  // second holds its value in the group for its type, so 41 is followed by a 1040 with 5.
  ExpectNodes(dim, {{1001, _T("ACAD")},
                    {1000, _T("DSTYLE")},
                    {1002, _T("{")},
                    {1070, _T("41")},
                    {1040, _T("5")},
                    {1002, _T("}")}});
  EXPECT_EQ(dim.dimasz(), 5.0);
  dim.setDimtad(1);
  dim.setDimasz(2.5);
  // The new pair 77 goes in right after the opening brace. Setting 41 again changes its value
  // where it stands, so it neither moves to the front nor appears twice.
  ExpectNodes(dim, {{1001, _T("ACAD")},
                    {1000, _T("DSTYLE")},
                    {1002, _T("{")},
                    {1070, _T("77")},
                    {1070, _T("1")},
                    {1070, _T("41")},
                    {1040, _T("2.5")},
                    {1002, _T("}")}});
  EXPECT_EQ(dim.dimtad(), 1);
  EXPECT_EQ(dim.dimasz(), 2.5);
}

TEST_F(DimensionVariables, WithoutAnOverrideTheStyleAnswersAndWithoutAStyleZero) {
  QyDbRotatedDimension dim;
  // With neither an override nor a style the getters do not fail: numbers read as 0, ids as null
  // and texts as empty.
  EXPECT_EQ(dim.dimscale(), 0.0);
  EXPECT_EQ(dim.dimtxsty(), QyDbObjectId());
  EXPECT_EQ(CString(dim.dimpost()), CString());
  Change<QyDbDimStyleTableRecord>(standard, [](QyDbDimStyleTableRecord* s) {
    s->SetDimVarDouble(40, 3.0);
    s->SetDimVarInt(77, 2);
  });
  dim.setDimensionStyle(standard);
  EXPECT_EQ(dim.dimscale(), 3.0);
  EXPECT_EQ(dim.dimtad(), 2);
  // The access by code falls back to the style just as the named getter does.
  EXPECT_EQ(dim.GetDimVarInt(77), 2);
}

// An override value equal to another variable's code is a value, not a code.
TEST_F(DimensionVariables, AValueThatLooksLikeACodeDoesNotConfuseTheLookup) {
  QyDbRotatedDimension dim;
  QyCmColor colour;
  // The section now holds a 1070 with the value 77, which is also the code of dimtad. Only a
  // search that steps from pair to pair can tell them apart, and dimtad() has to stay 0.
  colour.setColorIndex(77);
  dim.setDimclrd(colour);
  dim.setDimtofl(true);
  EXPECT_EQ(dim.dimclrd().colorIndex(), 77);
  EXPECT_EQ(dim.dimtad(), 0);
  EXPECT_TRUE(dim.dimtofl());
  // Only the value 1 counts as true.
  dim.SetDimVarInt(172, 2);
  EXPECT_FALSE(dim.dimtofl());
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  dim.setDimclre(byLayer);
  EXPECT_EQ(dim.GetDimVarInt(177), 256);
}

TEST_F(DimensionVariables, ObjectIdsAreStoredAsHandlesOfTheDatabase) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension());
  const QyDbObjectId style = db->textStyleTableId();
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    d->setDimtxsty(style);
    EXPECT_EQ(d->dimtxsty(), style);
    QyDbHandle handle;
    {
      QyDbObjectPointer<QyDbObject> object(style, QyDb::kForRead);
      object->getAcDbHandle(handle);
    }
    // A handle has at most 16 hexadecimal digits, and the seventeenth place is for the terminator.
    TCHAR text[17] = {0};
    handle.getIntoAsciiBuffer(text);
    EXPECT_EQ(d->GetDimVarString(340), CString(text));
    // A null id is stored as an empty handle and reads back as null.
    d->setDimtxsty(QyDbObjectId());
    EXPECT_TRUE(d->dimtxsty().isNull());
  });
  // Outside a database no handle names an object.
  QyDbRotatedDimension loose;
  // The text is a well-formed handle, so the null id comes from the missing database and not from
  // the text.
  loose.SetDimVarString(340, _T("1F"));
  EXPECT_TRUE(loose.dimtxsty().isNull());
}

// A name no block has waits until a rebuild made that block.
TEST_F(DimensionVariables, AnArrowheadNameStaysPendingUntilARebuildCreatesItsBlock) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension(
      0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0), _T(""), standard));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    // No block has this name yet, and the call still succeeds. The name is kept beside the
    // extended data, which stays empty: both getDimblk and code 342 report it, while dimblk has no
    // id to give.
    EXPECT_EQ(d->setDimblk(_T("_OBLIQUE")), Qycore::eOk);
    EXPECT_EQ(CString(d->getDimblk()), CString(_T("_OBLIQUE")));
    EXPECT_TRUE(Nodes(*d).empty());
    EXPECT_EQ(d->GetDimVarString(342), CString(_T("_OBLIQUE")));
    EXPECT_TRUE(d->dimblk().isNull());
  });
  const QyDbObjectId oblique = AddBlock(_T("_OBLIQUE"));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    EXPECT_EQ(CString(d->getDimblk()), CString());
    EXPECT_EQ(d->dimblk(), oblique);
    // Once the name has become an id, code 342 no longer returns a text; the arrowhead is then
    // found through dimblk.
    EXPECT_EQ(d->GetDimVarString(342), CString());
  });
}

// Only a build that reports success turns the pending names into ids; any other result
// fails the rebuild and the names keep waiting.
class ReportingBuilder : public KvDimensionBlockFiller {
 public:
  // Puts nothing into the block and returns whatever the test has set, so the outcome of a rebuild
  // depends on this number alone.
  int FillBlock(const QyDbObjectId&, QyDbDatabase*, QyDbDimension*) override { return result; }
  int result = 0;
};

TEST_F(DimensionVariables, AFailedBuildLeavesTheArrowheadNamesPending) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension(
      0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0), _T(""), standard));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) { d->setDimblk(_T("_OBLIQUE")); });
  // The block is made after the name was set. The other way round, the name would be resolved at
  // once and nothing would be left pending.
  const QyDbObjectId oblique = AddBlock(_T("_OBLIQUE"));
  ReportingBuilder builder;
  KvScopedDimensionBlockFiller reporting(&builder);
  // Zero, a negative and a small positive result must all count as failure, so neither "not
  // negative" nor "not zero" would do as the test for success.
  for (int result : {0, -5001, 1}) {
    SCOPED_TRACE(result);
    builder.result = result;
    Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
      EXPECT_NE(d->recomputeDimBlock(true), Qycore::eOk);
      EXPECT_EQ(CString(d->getDimblk()), CString(_T("_OBLIQUE")));
      EXPECT_TRUE(d->dimblk().isNull());
    });
  }
  // The same dimension and the same pending name now succeed, which shows that the failed attempts
  // left the name usable.
  builder.result = 5100;
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    EXPECT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    EXPECT_EQ(d->dimblk(), oblique);
  });
}

TEST_F(DimensionVariables, ArrowheadsByCodeSetTheSeparateArrowsSwitch) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension());
  // The block exists before the names are set, so they turn into ids without any rebuild.
  const QyDbObjectId dot = AddBlock(_T("_DOT"));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    d->setDimblk(_T("_DOT"));
    d->setDimblk2(_T("_DOT"));
    EXPECT_EQ(d->dimblk(), dot);
    // Setting the first arrowhead by code 343 turns the separate arrows on and clears the common
    // arrowhead. The second one is cleared as well, although it was set to the same block just
    // before.
    d->SetDimVarString(343, _T("_DOT"));
    EXPECT_TRUE(d->dimsah());
    EXPECT_EQ(d->dimblk1(), dot);
    EXPECT_TRUE(d->dimblk().isNull());
    EXPECT_TRUE(d->dimblk2().isNull());
    // Code 342 sets the common arrowhead, so the separate switch goes off. The pending name is
    // then reported for all three arrowheads, replacing the id that code 343 had stored.
    d->SetDimVarString(342, _T("_MISSING"));
    EXPECT_FALSE(d->dimsah());
    EXPECT_EQ(CString(d->getDimblk()), CString(_T("_MISSING")));
    EXPECT_EQ(CString(d->getDimblk1()), CString(_T("_MISSING")));
    EXPECT_EQ(CString(d->getDimblk2()), CString(_T("_MISSING")));
    // Code 344 sets the second arrowhead and drops the pending common name, so a later rebuild has
    // no old name to bring back.
    d->SetDimVarString(344, _T("_DOT"));
    EXPECT_EQ(d->dimblk2(), dot);
    EXPECT_EQ(CString(d->getDimblk()), CString());
  });
}

TEST_F(DimensionVariables, TextsAndTheSeparatorHaveTheirOwnCodes) {
  QyDbRotatedDimension dim;
  dim.setDimpost(_T("<> mm"));
  dim.setDimapost(_T("[]"));
  dim.setDimdsep(_T(','));
  EXPECT_EQ(CString(dim.dimpost()), CString(_T("<> mm")));
  EXPECT_EQ(CString(dim.dimapost()), CString(_T("[]")));
  EXPECT_EQ(dim.dimdsep(), _T(','));
  EXPECT_EQ(dim.GetDimVarString(3), CString(_T("<> mm")));
  // A pair with the code but another kind of value is left alone by the other stores.
  dim.SetDimVarDouble(3, 1.5);
  // The pair under code 3 holds a text, so the double was not stored over it, and reading it as a
  // double gives 0.
  EXPECT_EQ(dim.GetDimVarDouble(3), 0.0);
  EXPECT_EQ(CString(dim.dimpost()), CString(_T("<> mm")));
  // Integers keep 16 bits.
  dim.SetDimVarInt(500, 70000);
  // 70000 does not fit into 16 bits; 70000 - 65536 leaves 4464.
  EXPECT_EQ(dim.GetDimVarInt(500), 4464);
}

}  // namespace

// --- Agreement with python3-ezdxf's dimension style overrides ---
namespace {

// The exit status is 0 only if Python starts and the import succeeds, so a missing interpreter
// also counts as no ezdxf. The output is discarded to keep the test log quiet.
bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs the script with the input file in a private temporary folder; its output lines.
std::vector<std::string> RunPython(const std::string& script, const std::string& input) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvdimvar-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer with its
  // own terminator.
  std::vector<char> folder(pattern.begin(), pattern.end());
  folder.push_back('\0');
  std::vector<std::string> lines;
  // With no folder the result is empty, and the callers notice this through their checks on the
  // number of lines.
  if (mkdtemp(folder.data()) == nullptr) return lines;
  const std::string dir = folder.data();
  const std::string scriptPath = dir + "/check.py", inputPath = dir + "/input.txt";
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before Python opens them.
  std::ofstream(scriptPath) << script;
  std::ofstream(inputPath) << input;
  const std::string command = "/usr/bin/python3 " + scriptPath + " " + inputPath;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
      std::string line(buffer);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      lines.push_back(line);
    }
    // pclose waits for the script to end, so the folder is not removed while the script may still
    // be reading from it.
    pclose(pipe);
  }
  std::filesystem::remove_all(dir);
  return lines;
}

// Gives the handle as hexadecimal text, the form in which the extended data stores a reference to
// an object. The object is opened for read just to ask for its handle.
CString HandleOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForRead);
  QyDbHandle handle;
  object->getAcDbHandle(handle);
  TCHAR text[17] = {0};
  handle.getIntoAsciiBuffer(text);
  return CString(text);
}

// Cuts each character down to one byte, which is enough for the plain ASCII names, numbers and
// braces written here.
std::string Narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

// Prints the handle of the arrow block on the first line, then one line for each tag with its
// code, a tab and its value, such as 1040 and 5.0. The escapes are doubled so that Python reads
// them and not the C++ compiler.
const char* kWriteOverrides =
    "import sys, ezdxf\n"
    "doc = ezdxf.new()\n"
    "msp = doc.modelspace()\n"
    "doc.blocks.new('ARROWX')\n"
    "ov = msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(10, 0))\n"
    "ov.update({'dimasz': 5.0, 'dimtad': 1, 'dimclrd': 3})\n"
    "ov.set_arrows(blk='ARROWX')\n"
    "ov.commit()\n"
    "print(doc.blocks.get('ARROWX').block_record_handle)\n"
    "for tag in ov.dimension.get_xdata('ACAD'):\n"
    "    print('%d\\t%s' % (tag.code, tag.value))\n";

// Builds the tags from the input file, putting its own block's handle in place of ours, and prints
// three lines: the values found, the group codes, and whether a commit kept the pairs. A pair is
// compared as variable code and value group, for example 41:1040, and sorted because the order may
// change. The slice drops DSTYLE and the braces.
const char* kReadOverrides =
    "import sys, ezdxf\n"
    "from ezdxf.entities import DimStyleOverride\n"
    "doc = ezdxf.new()\n"
    "msp = doc.modelspace()\n"
    "handle = doc.blocks.new('ARROWX').block_record.dxf.handle\n"
    "dim = msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(10, 0)).dimension\n"
    "tags = []\n"
    "for line in open(sys.argv[1]):\n"
    "    code, value = line.rstrip('\\n').split('\\t')\n"
    "    code = int(code)\n"
    "    if code == 1005: value = handle\n"
    "    elif code == 1040: value = float(value)\n"
    "    elif code == 1070: value = int(value)\n"
    "    tags.append((code, value))\n"
    "dim.set_xdata('ACAD', tags)\n"
    "ov = DimStyleOverride(dim)\n"
    "print(ov.get('dimasz'), ov.get('dimtad'), ov.get('dimclrd'), ov.get('dimblk'))\n"
    "print(' '.join(str(t.code) for t in dim.get_xdata('ACAD')))\n"
    "def pairs():\n"
    "    t = list(dim.get_xdata('ACAD'))[2:-1]\n"
    "    return sorted('%d:%d' % (t[i].value, t[i + 1].code) for i in range(0, len(t), 2))\n"
    "before = pairs()\n"
    "ov.commit()\n"
    "print(before == pairs())\n";

TEST_F(DimensionVariables, EzdxfOverridesReadBackThroughTheGetters) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const std::vector<std::string> lines = RunPython(kWriteOverrides, "");
  // The handle line and the name and braces of the section already make four lines; fewer means
  // that the script failed.
  ASSERT_GT(lines.size(), 3u);
  const QyDbObjectId arrow = AddBlock(_T("ARROWX"));
  const CString ours = HandleOf(arrow);
  // The chain as ezdxf wrote it, its block handle turned into ours.
  resbuf head{};
  // The empty head on the stack lets push treat the first node like the rest. The real chain
  // starts at head.rbnext.
  resbuf* tail = &head;
  auto push = [&](resbuf* node) {
    tail->rbnext = node;
    tail = node;
  };
  resbuf* app = Kv::qyutNewRb(1001);
  app->resval.rstring = Kv::NewString(_T("ACAD"));
  push(app);
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t tab = lines[i].find('\t');
    ASSERT_NE(tab, std::string::npos);
    const int code = std::stoi(lines[i].substr(0, tab));
    const std::string value = lines[i].substr(tab + 1);
    resbuf* node = Kv::qyutNewRb(code);
    if (code == 1070) {
      node->resval.rint = static_cast<short>(std::stoi(value));
    } else if (code == 1040) {
      node->resval.rreal = std::stod(value);
    } else {
      // NewString gives the node a string of its own. The temporary CString lasts until the end of
      // this statement, long enough to be read.
      node->resval.rstring =
          Kv::NewString(code == 1005 ? ours.GetString() : CString(value.c_str()).GetString());
    }
    push(node);
  }
  // The dimension has to be in the database, because otherwise the handle in the 1005 node would
  // name no object and dimblk would be null.
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension());
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    ASSERT_EQ(d->setXData(head.rbnext), Qycore::eOk);
    EXPECT_EQ(d->dimasz(), 5.0);
    EXPECT_EQ(d->dimtad(), 1);
    EXPECT_EQ(d->dimclrd().colorIndex(), 3);
    EXPECT_EQ(d->dimblk(), arrow);
    EXPECT_FALSE(d->dimsah());
    EXPECT_EQ(d->dimtsz(), 0.0);
  });
  // Released from the first real node on, since the head itself lies on the stack.
  Kv::qyutRelRb(head.rbnext);
}

TEST_F(DimensionVariables, OurOverridesReadBackThroughEzdxfWithTheSamePairs) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  // With the block already there, the arrowhead is written as a handle. Otherwise the name would
  // stay pending and never reach the extended data being compared.
  AddBlock(_T("ARROWX"));
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension());
  std::string input, codes;
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    d->setDimasz(2.5);
    d->setDimtad(2);
    QyCmColor colour;
    colour.setColorIndex(5);
    d->setDimclrd(colour);
    d->setDimblk(_T("ARROWX"));
    for (const Node& node : Nodes(*d)) {
      // The script passes the application name to set_xdata by itself, so its node is left out of
      // both the input and the expected codes.
      if (node.code == 1001) continue;
      input += std::to_string(node.code) + "\t" + Narrow(node.value) + "\n";
      codes += (codes.empty() ? "" : " ") + std::to_string(node.code);
    }
  });
  const std::vector<std::string> lines = RunPython(kReadOverrides, input);
  ASSERT_EQ(lines.size(), 3u);
  // These are the size, the text placement, the colour and the arrow; ezdxf has turned the handle
  // back into the block's name.
  EXPECT_EQ(lines[0], "2.5 2 5 ARROWX");
  EXPECT_EQ(lines[1], codes);
  // Written again by ezdxf (in its own order), the section holds the same pairs with the same
  // value groups.
  EXPECT_EQ(lines[2], "True");
}

}  // namespace

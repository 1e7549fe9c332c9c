// The kit's leaders, 3D faces, regions and arc-aligned texts: leaders explode into the lines,
// hook line and arrowhead that ezdxf's virtual entities give for the same file, written back
// they explode the same again; vertex counts beyond the data are refused; 3D faces keep their
// corners and hidden edges; regions and arc-aligned texts keep their data and break up into
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbFace.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLeader.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbRegion.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "platform/testing/TempFolder.h"

namespace {

// Both sides of each comparison are reduced to the same form, one list of pieces per leader, so
// that geometry from two libraries can be compared number by number. Scripts run through the shell
// make the drawing and print what ezdxf sees in it, which ParsePieces turns into lists;
// ExplodeLeaders builds the same lists from the kit's own entities. Leaders and pieces are matched
// by position, so both sides must keep the drawing's order. The tests that need no ezdxf feed
// hand-written DXF text to the fixture's reader instead.
constexpr double kTol = 1e-9;

// One exploded piece as "TYPE x y z x y z ...": the ends of a line, the corners of a solid.
using Piece = std::pair<std::string, std::vector<double>>;

// Three leaders: a hooked text leader with a filled arrow of a scaled style, a leader whose
// style names an arrow block of two lines, and one without an arrowhead.
const char* const kLeaderScript = R"(import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
blk = doc.blocks.new("MYARROW")
blk.add_line((0, 0), (-1, 0))
blk.add_line((-1, -0.25), (-1, 0.25))
s1 = doc.dimstyles.new("LDR")
s1.dxf.dimasz = 0.5; s1.dxf.dimscale = 2.0; s1.dxf.dimtad = 1; s1.dxf.dimgap = 0.1
s2 = doc.dimstyles.new("LDRBLK")
s2.dxf.dimasz = 0.25; s2.dxf.dimscale = 1.0; s2.dxf.dimtad = 0
s2.set_arrows(ldrblk="MYARROW")
msp = doc.modelspace()
a = msp.add_leader([(0, 0), (4, 3), (8, 3)], dimstyle="LDR")
a.dxf.annotation_type = 0; a.dxf.has_hookline = 1; a.dxf.text_width = 2.0
a.dxf.hookline_direction = 0; a.dxf.horizontal_direction = (1, 0, 0)
msp.add_leader([(10, 10), (7, 12), (3, 12), (1, 15)], dimstyle="LDRBLK")
c = msp.add_leader([(0, 0), (-2, -1)], dimstyle="LDR"); c.dxf.has_arrowhead = 0
doc.saveas(sys.argv[1])
)";

// Prints every leader's virtual entities of a file, after checking the file audits clean.
const char* const kExplodeScript = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
assert not a.has_errors, [e.message for e in a.errors]
for e in doc.modelspace().query("LEADER"):
    print("LEADER")
    for v in e.virtual_entities():
        t = v.dxftype()
        pts = [v.dxf.start, v.dxf.end] if t == "LINE" else [v.dxf.vtx0, v.dxf.vtx1, v.dxf.vtx2, v.dxf.vtx3] if t == "SOLID" else []
        print(t, " ".join("%.17g %.17g %.17g" % tuple(p) for p in pts))
)";

// Returns what the command prints to standard output. The exit status is not looked at, so callers
// append 2>&1 and a script that fails shows up as unexpected text.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

// A LEADER line opens a new list and each later line becomes a piece of the newest one. Text
// before the first LEADER is dropped, so a Python traceback parses to no leaders at all and the
// count checks in the test catch it.
std::vector<std::vector<Piece>> ParsePieces(const std::string& text) {
  std::vector<std::vector<Piece>> leaders;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    Piece piece;
    words >> piece.first;
    if (piece.first == "LEADER") {
      leaders.emplace_back();
      continue;
    }
    // Reading stops at the first word that is not a number; a kind printed without points keeps an
    // empty list.
    for (double v; words >> v;) piece.second.push_back(v);
    if (!leaders.empty()) leaders.back().push_back(piece);
  }
  return leaders;
}

// A block reference to the test's arrow block shows as the block's two lines, placed.
void AddArrowBlockLines(const OdDbBlockReference& ref, std::vector<Piece>& out) {
  // The block's geometry is repeated here from kLeaderScript, so the two must change together.
  // Each point is scaled, turned about Z and then moved: at (10, 10) with scale 0.25 and a quarter
  // turn, (-1, -0.25) lands on (10.0625, 9.75).
  const double c = std::cos(ref.rotation()), s = std::sin(ref.rotation());
  // The X scale serves both axes, which holds only for a uniformly scaled reference.
  const double k = ref.scaleFactors().sx;
  const OdGePoint3d at = ref.position();
  auto place = [&](double x, double y, std::vector<double>& v) {
    v.push_back(at.x + k * (c * x - s * y));
    v.push_back(at.y + k * (s * x + c * y));
    v.push_back(at.z);
  };
  Piece first{"LINE", {}}, second{"LINE", {}};
  place(0, 0, first.second);
  place(-1, 0, first.second);
  place(-1, -0.25, second.second);
  place(-1, 0.25, second.second);
  out.push_back(first);
  out.push_back(second);
}

// Gives one list per leader in model space order, in the form ParsePieces gives, so the two can be
// compared directly.
std::vector<std::vector<Piece>> ExplodeLeaders(OdDbDatabase* db) {
  std::vector<std::vector<Piece>> leaders;
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  for (const OdDbObjectId& id : space->entityIds()) {
    auto* leader = OdDbLeader::cast(id.safeOpenObject().get());
    if (leader == nullptr) continue;
    // Added before exploding, so a leader that yields no pieces still holds its place and later
    // leaders stay aligned.
    leaders.emplace_back();
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(leader->explode(pieces), eOk);
    for (const OdRxObjectPtr& p : pieces) {
      if (auto* line = OdDbLine::cast(p.get())) {
        const OdGePoint3d a = line->startPoint(), b = line->endPoint();
        leaders.back().push_back({"LINE", {a.x, a.y, a.z, b.x, b.y, b.z}});
        EXPECT_EQ(line->layerId(), leader->layerId());
      } else if (auto* solid = OdDbSolid::cast(p.get())) {
        Piece piece{"SOLID", {}};
        for (int i = 0; i < 4; ++i) {
          OdGePoint3d q;
          solid->getPointAt(i, q);
          piece.second.insert(piece.second.end(), {q.x, q.y, q.z});
        }
        leaders.back().push_back(piece);
      } else if (auto* ref = OdDbBlockReference::cast(p.get())) {
        AddArrowBlockLines(*ref, leaders.back());
      } else {
        // An unexpected kind is recorded under its class name without points, so it fails the
        // comparison by name instead of being skipped.
        leaders.back().push_back({p->isA()->name(), {}});
      }
    }
  }
  return leaders;
}

// Lines agree to 1e-9. Our filled arrow agrees with ezdxf's in its tip and the middle of its
// back; its width is a third of its length, where ezdxf draws it about 1.4 % narrower.
void ExpectSamePieces(const std::vector<std::vector<Piece>>& got,
                      const std::vector<std::vector<Piece>>& want, bool oursAgainstEzdxf = true) {
  // The size checks are fatal because the loops below index both sides by the same position. They
  // leave only this function; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t l = 0; l < want.size(); ++l) {
    SCOPED_TRACE("leader " + std::to_string(l));
    ASSERT_EQ(got[l].size(), want[l].size());
    for (std::size_t k = 0; k < want[l].size(); ++k) {
      SCOPED_TRACE("piece " + std::to_string(k));
      const Piece& g = got[l][k];
      const Piece& w = want[l][k];
      ASSERT_EQ(g.first, w.first);
      ASSERT_EQ(g.second.size(), w.second.size());
      // Corner 1, at numbers 3 to 5, is the tip; corners 0 and 2 are the ends of the back. The
      // fourth corner is not compared here. When both sides come from ezdxf, this branch is
      // skipped and all four corners must agree.
      if (g.first == "SOLID" && oursAgainstEzdxf) {
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(g.second[3 + c], w.second[3 + c], kTol) << "the tip";
          // Comparing the sums of the two back corners compares their midpoints, whatever the
          // arrow's width or the order of the two.
          EXPECT_NEAR(g.second[c] + g.second[6 + c], w.second[c] + w.second[6 + c], kTol)
              << "the middle of the back";
        }
        // Width is the distance between the back corners, length runs from their midpoint to the
        // tip, both measured in XY: an arrow of length 1 must be a third wide.
        EXPECT_NEAR(std::hypot(g.second[0] - g.second[6], g.second[1] - g.second[7]),
                    std::hypot(g.second[3] - (g.second[0] + g.second[6]) / 2,
                               g.second[4] - (g.second[1] + g.second[7]) / 2) /
                        3,
                    kTol);
        continue;
      }
      for (std::size_t i = 0; i < w.second.size(); ++i) EXPECT_NEAR(g.second[i], w.second[i], kTol);
    }
  }
}

class SdkLeaderFace : public ::testing::Test {
 protected:
  // As a fixture member it outlives the databases that a test body holds in local variables.
  ExHostAppServices services;

  OdDbDatabasePtr read(const std::string& text) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(text.data(), text.size());
    return back;
  }
  template <class T>
  std::vector<OdSmartPtr<T>> entities(OdDbDatabase* database) {
    // Collects the model space entities of class T in drawing order; the others are passed over.
    OdDbBlockTableRecordPtr space(database->getModelSpaceId().safeOpenObject());
    std::vector<OdSmartPtr<T>> found;
    for (const OdDbObjectId& id : space->entityIds())
      if (auto* e = T::cast(id.safeOpenObject().get())) found.push_back(e);
    return found;
  }
};

TEST_F(SdkLeaderFace, LeadersExplodeIntoEzdxfsVirtualEntitiesReadAndWritten) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-leader");
  const std::string make = folder.Write("make.py", kLeaderScript);
  const std::string explode = folder.Write("explode.py", kExplodeScript);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string path = folder.File(std::string("leaders-") + version + ".dxf");
    // The script prints nothing when it succeeds, so any output, error text included, fails the
    // test and is shown.
    ASSERT_EQ(Shell("/usr/bin/python3 '" + make + "' '" + path + "' " + version + " 2>&1"), "");
    const auto want = ParsePieces(Shell("/usr/bin/python3 '" + explode + "' '" + path + "' 2>&1"));
    ASSERT_EQ(want.size(), 3u);
    ASSERT_EQ(want[0].size(), 4u) << "three lines with the hook line, and the arrow";
    OdDbDatabasePtr db = read(kvtest::ReadFile(path));
    ExpectSamePieces(ExplodeLeaders(db.get()), want);

    const std::string written = folder.File(std::string("written-") + version + ".dxf");
    // The output version is the same for both source versions, so the R2000 drawing is also
    // converted on its way through.
    db->writeFile(OdString(written), OdDb::kDxf, OdDb::kDHL_1027);
    const auto again =
        ParsePieces(Shell("/usr/bin/python3 '" + explode + "' '" + written + "' 2>&1"));
    // The temporary database lives until the whole statement ends, so the raw pointer stays valid
    // during the explode.
    ExpectSamePieces(ExplodeLeaders(read(kvtest::ReadFile(written)).get()), again);
    // Without this, an error made in writing could pass unseen, since the check above compares two
    // readings of the same written file. Here ezdxf's view of it must match its view of the
    // original.
    ExpectSamePieces(again, want, false);
  }
}

TEST_F(SdkLeaderFace, LeaderVertexCountsBeyondTheDataAreRefusedAndShortLeadersGiveNothing) {
  const std::string head =
      "0\nSECTION\n2\nENTITIES\n0\nLEADER\n8\n0\n100\nAcDbLeader\n71\n1\n72\n0\n73\n3\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  // One body announces 999999 vertices and supplies one; the other announces a negative count.
  for (const char* body : {"76\n999999\n10\n0\n20\n0\n30\n0\n", "76\n-1\n"}) {
    SCOPED_TRACE(body);
    EXPECT_THROW(read(head + body + tail), OdError);
  }
  // A single vertex is accepted on reading but spans no segment, so exploding succeeds and adds
  // nothing.
  OdDbDatabasePtr db = read(head + "76\n1\n10\n1\n20\n2\n30\n0\n" + tail);
  auto leaders = entities<OdDbLeader>(db.get());
  ASSERT_EQ(leaders.size(), 1u);
  EXPECT_EQ(leaders[0]->numVertices(), 1);
  OdRxObjectPtrArray pieces;
  EXPECT_EQ(leaders[0]->explode(pieces), eOk);
  EXPECT_TRUE(pieces.empty());
  EXPECT_THROW(leaders[0]->vertexAt(1), OdError);
}

TEST_F(SdkLeaderFace, FacesKeepCornersAndHiddenEdgesThroughTheFile) {
  OdDbDatabasePtr db = read(
      "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n100\nAcDbFace\n10\n0\n20\n0\n30\n0\n11\n4\n21\n"
      "0\n31\n0\n12\n4\n22\n3\n32\n1\n13\n0\n23\n3\n33\n1\n70\n4\n0\nENDSEC\n0\nEOF\n");
  auto faces = entities<OdDbFace>(db.get());
  ASSERT_EQ(faces.size(), 1u);
  // The first round checks the face as read from the text, the second after one trip through the
  // writer; each round ends by replacing both database and faces with the re-read ones.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "read" : "written and read back");
    OdGePoint3d corner;
    faces[0]->getVertexAt(2, corner);
    EXPECT_EQ(corner.x, 4);
    EXPECT_EQ(corner.y, 3);
    EXPECT_EQ(corner.z, 1);
    // The flag value 4 has only bit 2 set, which hides edge 2 and leaves the other three visible.
    const bool visible[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(faces[0]->isEdgeVisibleAt(i), visible[i]) << i;
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1027);
    db = read(std::string(stream->data().begin(), stream->data().end()));
    faces = entities<OdDbFace>(db.get());
    ASSERT_EQ(faces.size(), 1u);
  }
  faces[0]->makeEdgeInvisibleAt(0);
  faces[0]->makeEdgeVisibleAt(2);
  // The mask starts at 4; hiding edge 0 makes it 5 and showing edge 2 leaves 1.
  EXPECT_EQ(faces[0]->invisibleEdges(), 1);
  // Edges and corners are numbered 0 to 3, and an index on either side of that range throws.
  EXPECT_THROW(faces[0]->isEdgeVisibleAt(4), OdError);
  EXPECT_THROW(faces[0]->setVertexAt(-1, OdGePoint3d()), OdError);
}

TEST_F(SdkLeaderFace, RegionsAndArcAlignedTextsKeepTheirDataAndExplodeIntoNothing) {
  OdDbDatabasePtr db = read(
      "0\nSECTION\n2\nENTITIES\n0\nREGION\n8\n0\n100\nAcDbModelerGeometry\n70\n1\n1\nabc def\n"
      "0\nARCALIGNEDTEXT\n8\n0\n100\nAcDbArcAlignedText\n1\nCURVED\n10\n1\n20\n2\n30\n0\n40\n5\n"
      "50\n10\n51\n80\n0\nENDSEC\n0\nEOF\n");
  auto regions = entities<OdDbRegion>(db.get());
  auto texts = entities<OdDbArcAlignedText>(db.get());
  ASSERT_EQ(regions.size(), 1u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->textString().utf8(), "CURVED");
  // The file gives angles in degrees, the kit in radians: 80 becomes about 1.3963.
  EXPECT_NEAR(texts[0]->endAngle(), 80 * std::acos(-1.0) / 180, kTol);
  // Both explodes share this array, so the one check for emptiness covers the region and the text.
  OdRxObjectPtrArray pieces;
  EXPECT_EQ(regions[0]->explode(pieces), eOk);
  EXPECT_EQ(texts[0]->explode(pieces), eOk);
  EXPECT_TRUE(pieces.empty());
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1027);
  const std::string text(stream->data().begin(), stream->data().end());
  EXPECT_NE(text.find("abc def"), std::string::npos) << "the modeler data written back";
}

}  // namespace

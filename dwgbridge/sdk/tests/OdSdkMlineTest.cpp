// The kit's multilines: ezdxf's multilines read with their vertices and parameters, written
// back so that ezdxf finds the same, exploded into ezdxf's virtual lines; counts beyond the
// data, too many elements and parameters past their count end the read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMline.h"
#include "platform/testing/TempFolder.h"

namespace {

// An absolute tolerance, the same near 0 as near 30. Both sides print 17 significant digits,
// enough to give back a double exactly, so what it absorbs is the arithmetic of the scale and the
// explosion.
constexpr double kTol = 1e-9;

// Takes the file to write and the DXF version, and prints nothing when it succeeds, which the test
// relies on. One multiline is open with three vertices and scale 2; the other is closed with four
// vertices.
const char* const kMakeScript = R"(import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
msp = doc.modelspace()
m = msp.add_mline([(0, 0), (10, 0), (10, 5)], dxfattribs={"style_name": "STANDARD"})
m.dxf.scale_factor = 2.0
c = msp.add_mline([(20, 0), (30, 0), (30, 8), (20, 8)])
c.close(True)
doc.saveas(sys.argv[1])
)";

// Per multiline: "V x y z | params of element 0 ; params of element 1" and its virtual lines.
const char* const kDescribeScript = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
assert not a.has_errors, [e.message for e in a.errors]
for e in doc.modelspace().query("MLINE"):
    print("MLINE %.17g %d" % (e.dxf.scale_factor, e.is_closed))
    for v in e.vertices:
        print("V", " ".join("%.17g" % x for x in v.location), "|", " ; ".join(" ".join("%.17g" % x for x in p) for p in v.line_params))
    for v in e.virtual_entities():
        print("LINE", " ".join("%.17g %.17g %.17g" % tuple(p) for p in (v.dxf.start, v.dxf.end)) if v.dxftype() == "LINE" else v.dxftype())
)";

// Returns what the command prints and drops its exit status. Callers therefore add 2>&1 and judge
// the text: a Python traceback then shows up in the result.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

std::string Num(double v) {
  char text[40];
  // Adding 0.0 turns -0.0 into 0.0, so a negative zero prints as "0". The longest double in this
  // format takes 24 characters, so the buffer has room.
  std::snprintf(text, sizeof text, "%.17g", v + 0.0);
  return text;
}

// Our description in the script's form, numbers rounded to the tolerance.
std::string Describe(OdDbDatabase* db) {
  std::string out;
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  for (const OdDbObjectId& id : space->entityIds()) {
    // The cast gives null for an entity of another class, so the description lists multilines
    // alone, as the script's query does.
    auto* m = OdDbMline::cast(id.safeOpenObject().get());
    if (m == nullptr) continue;
    out += "MLINE " + Num(m->scale()) + " " + (m->closedMline() ? "1" : "0") + "\n";
    for (int i = 0; i < m->numVertices(); ++i) {
      const OdGePoint3d p = m->vertexAt(i);
      out += "V " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + " |";
      OdMLSegmentArray params;
      m->getParametersAt(i, params);
      // Separators match the script's joins: elements {0.5, 0} and {-0.5, 0} come out as "| 0.5 0
      // ; -0.5 0".
      for (std::size_t e = 0; e < params.size(); ++e) {
        out += e == 0 ? " " : " ; ";
        for (std::size_t k = 0; k < params[e].m_SegParams.size(); ++k)
          out += (k == 0 ? "" : " ") + Num(params[e].m_SegParams[k]);
      }
      out += "\n";
    }
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(m->explode(pieces), eOk);
    for (const OdRxObjectPtr& piece : pieces) {
      auto* line = OdDbLine::cast(piece.get());
      // The script prints the DXF type name for a piece that is not a line, so OTHER never equals
      // its word and the comparison fails.
      if (line == nullptr) {
        out += "OTHER\n";
        continue;
      }
      const OdGePoint3d a = line->startPoint(), b = line->endPoint();
      out += "LINE " + Num(a.x) + " " + Num(a.y) + " " + Num(a.z) + " " + Num(b.x) + " " +
             Num(b.y) + " " + Num(b.z) + "\n";
    }
  }
  return out;
}

// The two descriptions agree word by word, numbers to the tolerance.
void ExpectSameDescription(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string x, y;
  int word = 0;
  while (true) {
    // Both streams are read before the check, so a description that ends early fails here instead
    // of passing as a matching prefix.
    const bool moreA = static_cast<bool>(a >> x), moreB = static_cast<bool>(b >> y);
    ASSERT_EQ(moreA, moreB) << "word " << word << "\n" << got << "---\n" << want;
    if (!moreA) break;
    ++word;
    char* endX = nullptr;
    char* endY = nullptr;
    const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
    // A pair counts as numbers when strtod uses up both words: "10" and "10.0000000000001" agree
    // within the tolerance, while "LINE" stops at its first letter and must match exactly.
    if (*endX == '\0' && *endY == '\0' && endX != x.c_str() && endY != y.c_str())
      ASSERT_NEAR(u, v, kTol) << "word " << word << "\n" << got << "---\n" << want;
    else
      ASSERT_EQ(x, y) << "word " << word << "\n" << got << "---\n" << want;
  }
}

class SdkMline : public ::testing::Test {
 protected:
  ExHostAppServices services;
  // Errors of readDxf pass through to the caller, which the test of refused files relies on.
  OdDbDatabasePtr read(const std::string& text) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(text.data(), text.size());
    return back;
  }
};

TEST_F(SdkMline, EzdxfsMultilinesReadWrittenAndExplodedAsEzdxfSeesThem) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-mline");
  const std::string make = folder.Write("make.py", kMakeScript);
  const std::string describe = folder.Write("describe.py", kDescribeScript);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string path = folder.File(std::string("mlines-") + version + ".dxf");
    ASSERT_EQ(Shell("/usr/bin/python3 '" + make + "' '" + path + "' " + version + " 2>&1"), "");
    const std::string want = Shell("/usr/bin/python3 '" + describe + "' '" + path + "' 2>&1");
    ASSERT_NE(want.find("LINE"), std::string::npos) << want;
    OdDbDatabasePtr db = read(kvtest::ReadFile(path));
    // The same description judges both directions. A failure here points to reading or exploding;
    // a failure after the write, with this one passing, points to the writer.
    ExpectSameDescription(Describe(db.get()), want);
    const std::string written = folder.File(std::string("written-") + version + ".dxf");
    db->writeFile(OdString(written), OdDb::kDxf, OdDb::kDHL_1027);
    ExpectSameDescription(Shell("/usr/bin/python3 '" + describe + "' '" + written + "' 2>&1"),
                          want);
  }
}

TEST_F(SdkMline, CountsAndParametersBeyondTheirDataEndTheRead) {
  const std::string head =
      "0\nSECTION\n2\nENTITIES\n0\nMLINE\n8\n0\n100\nAcDbMline\n2\nSTANDARD\n40\n1\n70\n0\n71\n"
      "1\n";
  // One vertex at the origin with its direction along X (group 12) and its miter along Y (group
  // 13).
  const std::string vertex = "11\n0\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  // In order: vertices counted but missing; 17 elements, one above the limit; more parameters
  // counted than given; a second parameter where one was counted; a fill count before any
  // parameter count; a parameter before any vertex; a fill parameter before its count.
  const std::string refused[] = {
      "72\n999999\n",
      "73\n17\n",
      "72\n1\n73\n1\n" + vertex + "74\n999999\n41\n0\n",
      "72\n1\n73\n1\n" + vertex + "74\n1\n41\n0\n41\n1\n75\n0\n",
      "72\n1\n73\n1\n" + vertex + "75\n0\n",
      "72\n1\n73\n1\n41\n0\n",
      "72\n1\n73\n1\n" + vertex + "74\n1\n42\n0\n",
  };
  for (const std::string& body : refused) {
    SCOPED_TRACE(body);
    EXPECT_THROW(read(head + body + tail), OdError);
  }
  // The accepted counterpart has the same head and vertex, with two parameters counted and two
  // given. It shows that the refusals above come from their bodies.
  OdDbDatabasePtr db =
      read(head + "72\n1\n73\n1\n" + vertex + "74\n2\n41\n0.5\n41\n0\n75\n0\n" + tail);
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  ASSERT_EQ(space->entityIds().size(), 1u);
  auto m = OdDbMlinePtr(OdDbMline::cast(space->entityIds()[0].safeOpenObject().get()));
  OdMLSegmentArray params;
  m->getParametersAt(0, params);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].m_SegParams, (std::vector<double>{0.5, 0}));
  // The setter keeps the same limit of 16 elements as the reader. Index 1 is one past the single
  // vertex.
  EXPECT_THROW(m->setParametersAt(0, OdMLSegmentArray(17)), OdError);
  EXPECT_THROW(m->getParametersAt(1, params), OdError);
}

}  // namespace

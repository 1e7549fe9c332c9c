// The kit's proxy graphics decoder: a stream packed with Python's struct gives the primitives
// and traits ezdxf's ProxyGraphic finds in the same bytes, a pushed matrix arrives row by row,
// and counts, sizes and indices beyond the data end the stream without reading past it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/tests/GiRecorder.h"
#include "dwgbridge/sdk/OdGi.h"
#include "platform/testing/TempFolder.h"

namespace {

// Runs the decoder on byte streams and turns its callbacks into lines of words that can be set
// beside ezdxf's output. Well-formed data comes from the Python script, which writes the bytes and
// prints its own reading of them; matrices and broken streams are put together here by the
// packers. The recorder holds state between callbacks, since a colour applies to what is drawn
// after it. Numbers are compared within this tolerance because the two sides compute centres and
// angles separately.
constexpr double kTol = 1e-9;

// Packs the primitives, writes the bytes, and prints what ezdxf makes of them: per entity its
// type, colour and the numbers compared below.
const char* const kScript = R"(import sys, struct, math
from ezdxf.proxygraphic import ProxyGraphic
def prim(kind, body): return struct.pack("<2L", 8 + len(body), kind) + body
def d(*v): return struct.pack("<%dd" % len(v), *v)
def L(*v): return struct.pack("<%dL" % len(v), *v)
square = d(0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0)
prims = [
    prim(2, d(1, 2, 0, 5, 0, 0, 1)),
    prim(14, L(3)),
    prim(3, d(0, 0, 0, 2, 0, 0, 1, 1, 0)),
    prim(4, d(0, 0, 0, 3, 0, 0, 1, 1, 0, 0, 1.5) + L(0)),
    prim(37, b"not drawn"),
    prim(6, L(3) + d(0, 0, 0, 1, 0, 0, 1, 1, 0)),
    prim(7, L(4) + square),
    prim(32, L(2) + d(0, 0, 0, 2, 2, 0) + d(0, 0, 1)),
]
body = b"".join(prims)
data = struct.pack("<2L", 8 + len(body), len(prims)) + body
open(sys.argv[1], "wb").write(data)
for e in ProxyGraphic(data).virtual_entities():
    t = e.dxftype()
    out = [t, str(e.dxf.get("color", 256))]
    if t == "CIRCLE": out += ["%.17g" % v for v in (*e.dxf.center, e.dxf.radius)]
    elif t == "ARC": out += ["%.17g" % v for v in (*e.dxf.center, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)]
    elif t == "POLYLINE": out += [str(int(e.is_closed))] + ["%.17g" % c for v in e.vertices for c in v.dxf.location]
    print(" ".join(out))
)";

// Reads until the command closes its output, so a line longer than the buffer is joined from
// pieces. The exit status is dropped and a pipe that does not open gives an empty string, so the
// caller has to judge by the text.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

// Seventeen digits bring a double back unchanged, and the script prints with the same format.
// Adding 0.0 keeps a negative zero from printing its sign.
std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v + 0.0);
  return text;
}

// Writes each primitive in the script's form; circles through three points and arcs get the
// circle's centre and radius, as ezdxf computes them.
class Recorder : public GiRecorder {
 public:
  std::string out;
  // 256 means by layer in DXF and is the script's default too. The first circle comes before the
  // colour primitive and keeps it; the entities after that are written with 3.
  int color = 256;
  std::vector<std::vector<double>> matrices;
  int pops = 0;
  void setColor(uint16_t index) override { color = index; }
  void line(const std::string& type, const std::vector<double>& values) {
    out += type + " " + std::to_string(color);
    for (double v : values) out += " " + Num(v);
    out += "\n";
  }
  void circle(const OdGePoint3d& c, double r, const OdGeVector3d&) override {
    line("CIRCLE", {c.x, c.y, c.z, r});
  }
  // The script's points (0, 0), (2, 0) and (1, 1) give d = 4, x = 4 / 4 = 1 and y = (-4 + 4) / 4 =
  // 0, and so a radius of 1. The points must not lie on one line, which would make d zero, and z
  // is written as 0 without looking at theirs.
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override {
    // The centre of the circle through three points in the XY plane.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const double x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    const double y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    line("CIRCLE", {x, y, 0, std::hypot(a.x - x, a.y - y)});
  }
  // The start vector gives the first angle and the sweep is added to it: (1, 1) is 45 degrees and
  // 1.5 radians are about 85.94, so the script's arc ends near 130.94. Neither angle is brought
  // into 0 to 360.
  void circularArc(const OdGePoint3d& c, double r, const OdGeVector3d&, const OdGeVector3d& start,
                   double sweep, int) override {
    const double from = std::atan2(start.y, start.x) * 180 / std::acos(-1.0);
    line("ARC", {c.x, c.y, c.z, r, from, from + sweep * 180 / std::acos(-1.0)});
  }
  // The script packs no arc of this kind, so the bare word is enough to make an unexpected one
  // break the comparison.
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, int) override {
    line("ARC3P", {});
  }
  void polyline(std::size_t n, const OdGePoint3d* p, const OdGeVector3d*) override {
    points("0", n, p);
  }
  void polygon(std::size_t n, const OdGePoint3d* p) override { points("1", n, p); }
  // The flag is 0 for an open line and 1 for a polygon, matching the is_closed the script prints
  // before the coordinates.
  void points(const char* closed, std::size_t n, const OdGePoint3d* p) {
    out += "POLYLINE " + std::to_string(color) + " " + closed;
    for (std::size_t i = 0; i < n; ++i)
      out += " " + Num(p[i].x) + " " + Num(p[i].y) + " " + Num(p[i].z);
    out += "\n";
  }
  // The vertices are not written, since the tests that pack shells look only at the primitives
  // read and the circles drawn.
  void shell(std::size_t, const OdGePoint3d*, std::size_t, const int32_t*) override {
    out += "SHELL\n";
  }
  // Copied out in the order of arrival, so that the test can look at the numbers after the draw
  // has ended.
  void pushModelTransform(const double (&m)[16]) override {
    matrices.emplace_back(std::begin(m), std::end(m));
  }
  void popModelTransform() override { ++pops; }
};

// Words that strtod reads to the end on both sides are compared as numbers, so 1 matches
// 1.0000000000000002, while names such as ARC must be equal. A surplus word on either side fails.
void ExpectSameWords(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string x, y;
  while (true) {
    const bool moreA = static_cast<bool>(a >> x), moreB = static_cast<bool>(b >> y);
    ASSERT_EQ(moreA, moreB) << got << "---\n" << want;
    if (!moreA) break;
    char* endX = nullptr;
    char* endY = nullptr;
    const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
    if (*endX == '\0' && *endY == '\0' && endX != x.c_str() && endY != y.c_str())
      ASSERT_NEAR(u, v, kTol) << got << "---\n" << want;
    else
      ASSERT_EQ(x, y) << got << "---\n" << want;
  }
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255),
                     static_cast<char>(v >> 16 & 255), static_cast<char>(v >> 24 & 255)};
}
std::string F64(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out += static_cast<char>(bits >> (8 * i) & 255);
  }
  return out;
}
// The size fits the body by construction; the cases with a wrong size write their own header with
// U32 or cut the finished stream.
std::string Prim(uint32_t kind, const std::string& body) {
  return U32(static_cast<uint32_t>(8 + body.size())) + U32(kind) + body;
}
std::string Stream(const std::string& primitives, uint32_t count) {
  return U32(static_cast<uint32_t>(8 + primitives.size())) + U32(count) + primitives;
}

TEST(SdkProxyGraphics, StructPackedPrimitivesGiveWhatEzdxfsProxyGraphicFinds) {
  // Tries the import with the same interpreter that runs the script, so that another Python on the
  // path does not count.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-proxy");
  const std::string script = folder.Write("pack.py", kScript);
  const std::string path = folder.File("graphics.bin");
  // Error output is folded in, so a failed script shows its message in the assertion below.
  const std::string want = Shell("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1");
  ASSERT_NE(want.find("POLYLINE"), std::string::npos) << want;
  Recorder recorder;
  // Eight are packed and six drawn: the colour change and the kind 37 entry draw nothing and still
  // count.
  EXPECT_EQ(OdGiProxyGraphics::draw(Bytes(kvtest::ReadFile(path)), recorder), 8u);
  ExpectSameWords(recorder.out, want);
}

TEST(SdkProxyGraphics, MatricesArriveRowByRowAndPopsPairWithThem) {
  // A shift by 5 in x and 7 in y. Row by row these lie at 0 * 4 + 3 = 3 and 1 * 4 + 3 = 7; taken
  // by columns they would land at 12 and 13.
  const std::string m = F64({1, 0, 0, 5, 0, 1, 0, 7, 0, 0, 1, 0, 0, 0, 0, 1});
  Recorder recorder;
  EXPECT_EQ(OdGiProxyGraphics::draw(Bytes(Stream(Prim(29, m) + Prim(31, ""), 2)), recorder), 2u);
  ASSERT_EQ(recorder.matrices.size(), 1u);
  EXPECT_EQ(recorder.matrices[0][3], 5.0);
  EXPECT_EQ(recorder.matrices[0][7], 7.0);
  EXPECT_EQ(recorder.pops, 1);
}

TEST(SdkProxyGraphics, DataBeyondItsCountsSizesOrIndicesEndsTheStream) {
  // 64 bytes with its header. Placed before the broken part it shows that earlier primitives are
  // still drawn, and placed after it whether decoding went on.
  const std::string circle = Prim(2, F64({1, 2, 0, 5, 0, 0, 1}));
  const std::string square = F64({0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0});
  struct Case {
    const char* name;
    // 0x7FFFFFFF points of 24 bytes come to over 51 billion bytes, more than 32 bits hold, so the
    // check of a count has to avoid wrapping round. The cut stream keeps the first circle whole
    // and 20 of the second's 64 bytes.
    std::string stream;
    // What draw has to return. The unknown kind 77 is counted and stepped over by its size, so
    // that case gives 2 with a single circle.
    std::size_t read;
    std::size_t circles;
  } cases[] = {
      {"a count of points beyond the data", Stream(Prim(6, U32(0x7FFFFFFF) + square) + circle, 2),
       0, 0},
      {"a size beyond the data", Stream(circle + circle, 2).substr(0, 8 + circle.size() + 20), 1,
       1},
      {"a size below the header", Stream(circle + U32(4) + U32(2) + circle, 3), 1, 1},
      {"a face beyond its list",
       Stream(Prim(9, U32(4) + square + U32(2) + U32(static_cast<uint32_t>(-7)) + U32(0)) + circle,
              2),
       0, 0},
      {"an index beyond the vertices",
       Stream(Prim(9, U32(4) + square + U32(2) + U32(1) + U32(9)) + circle, 2), 0, 0},
      {"a primitive shorter than its data", Stream(Prim(2, F64({1, 2, 0})) + circle, 2), 0, 0},
      {"an unknown primitive is skipped", Stream(Prim(77, "xyz") + circle, 2), 2, 1},
      {"no header", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    EXPECT_EQ(OdGiProxyGraphics::draw(Bytes(c.stream), recorder), c.read);
    // The recorder writes the word once for each circle, so its occurrences are the circles drawn.
    std::size_t circles = 0;
    for (std::size_t at = recorder.out.find("CIRCLE"); at != std::string::npos;
         at = recorder.out.find("CIRCLE", at + 1))
      ++circles;
    EXPECT_EQ(circles, c.circles);
  }
}

}  // namespace

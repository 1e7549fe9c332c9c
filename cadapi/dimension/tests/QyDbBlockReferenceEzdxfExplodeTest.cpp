// Exploding uniform, mirrored and nested inserts against python3-ezdxf's virtual entities of
// the same inserts: line ends, circle and arc centres, radii and arc ends in world coordinates.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/text/QyDbBlockReference.h"

// The server family explodes without the special cases for nested and mirrored inserts.
namespace {

using BlockExplodeEzdxf = DimensionTest;

// One insert of the cases: the block, position, scales and rotation.
struct Insert {
  const char* block;
  // Rotation is in radians, and the script turns it into degrees for ezdxf. There is no z scale
  // here: the test passes 1.
  double x, y, sx, sy, rotation;
};

// The x and y scales of a case need equal magnitudes. Otherwise circles and arcs become ellipses,
// which neither Collect nor the script's walk records. The signs choose the mirroring: the second
// case mirrors B from outside, the third is mirrored only by the insert inside B2, and in the
// fourth the outer and inner mirrors combine.
const Insert kCases[] = {
    {"B", 5, 5, 2, 2, 0.3},
    {"B", -3, 2, -1.5, 1.5, 0.7},
    {"B2", 2, -1, 1, 1, 0.5},
    {"B2", 1, 1, 0.5, -0.5, 2.2},
};

// The blocks: N a line and a circle; B a line, a circle, an arc and N nested; B2 N mirrored.
const char* kScript =
    "import sys, math, ezdxf\n"
    "doc = ezdxf.new()\n"
    "msp = doc.modelspace()\n"
    "n = doc.blocks.new('N')\n"
    "n.add_line((0, 0), (1, 0.5))\n"
    "n.add_circle((2, 1), 0.5)\n"
    "b = doc.blocks.new('B')\n"
    "b.add_line((0, 0), (3, 1))\n"
    "b.add_circle((1, 2), 0.75)\n"
    "b.add_arc((-1, 1), 1.5, math.degrees(0.2), math.degrees(2.0))\n"
    "b.add_blockref('N', (4, 0), dxfattribs={'rotation': math.degrees(0.4), 'xscale': 0.5,\n"
    "    'yscale': 0.5, 'zscale': 0.5})\n"
    "b2 = doc.blocks.new('B2')\n"
    "b2.add_blockref('N', (1, 1), dxfattribs={'rotation': math.degrees(1.1), 'xscale': -1})\n"
    "def walk(ref, out):\n"
    "    for e in ref.virtual_entities():\n"
    "        t = e.dxftype()\n"
    "        if t == 'INSERT':\n"
    "            walk(e, out)\n"
    "        elif t == 'LINE':\n"
    "            out.append(('L', [e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y]))\n"
    "        elif t == 'CIRCLE':\n"
    "            c = e.ocs().to_wcs(e.dxf.center)\n"
    "            out.append(('C', [c.x, c.y, e.dxf.radius]))\n"
    "        elif t == 'ARC':\n"
    "            c = e.ocs().to_wcs(e.dxf.center)\n"
    "            s, f = e.start_point, e.end_point\n"
    "            out.append(('A', [c.x, c.y, e.dxf.radius, s.x, s.y, f.x, f.y]))\n"
    "for line in open(sys.argv[1]):\n"
    "    name, x, y, sx, sy, rot = line.split()\n"
    "    ref = msp.add_blockref(name, (float(x), float(y)), dxfattribs={'xscale': float(sx),\n"
    "        'yscale': float(sy), 'rotation': math.degrees(float(rot))})\n"
    "    out = []\n"
    "    walk(ref, out)\n"
    "    print('|'.join(k + ' ' + ' '.join('%.17g' % v for v in vals) for k, vals in out))\n";

// The kind fixes the layout of values: L holds start x, y and end x, y; C holds centre x, y and
// radius; A holds centre x, y, radius, then start x, y and end x, y. The script prints the same
// layouts.
struct Piece {
  char kind;
  std::vector<double> values;
};

// Line ends and arc ends in a fixed order, so that the direction does not matter.
Piece Normalised(Piece p) {
  // Compares the two points by x, then by y, and puts the smaller first: a line stored as 3, 1, 0,
  // 0 becomes 0, 0, 3, 1.
  auto order = [&](size_t at) {
    if (std::make_pair(p.values[at], p.values[at + 1]) >
        std::make_pair(p.values[at + 2], p.values[at + 3])) {
      std::swap(p.values[at], p.values[at + 2]);
      std::swap(p.values[at + 1], p.values[at + 3]);
    }
  };
  if (p.kind == 'L') order(0);
  // The end points of an arc start at index 3, after the centre and radius.
  if (p.kind == 'A') order(3);
  // Rounded keys for sorting only.
  return p;
}

// Sorts by kind first, then by the first value that differs noticeably.
bool Before(const Piece& a, const Piece& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  for (size_t i = 0; i < a.values.size() && i < b.values.size(); ++i) {
    // Differences up to 1e-6 count as ties and leave the decision to the next value, so rounding
    // noise between the two libraries does not decide the order.
    if (std::fabs(a.values[i] - b.values[i]) > 1e-6) return a.values[i] < b.values[i];
  }
  return false;
}

// Flattens exploded entities into pieces and takes ownership of them: each one is deleted, so the
// pointers left in items must not be used afterwards. Entities of other kinds add no piece but are
// still deleted.
void Collect(QyArray<void*>& items, std::vector<Piece>& out) {
  for (void* item : items) {
    auto* entity = static_cast<QyDbEntity*>(item);
    // A nested insert is exploded in turn, as walk does in the script, so only its lines, circles
    // and arcs reach the result.
    if (auto* nested = QyDbBlockReference::cast(entity)) {
      QyArray<void*> inner;
      nested->explode(inner);
      Collect(inner, out);
    } else if (auto* line = QyDbLine::cast(entity)) {
      const QyGePoint3d s = line->startPoint(), e = line->endPoint();
      out.push_back(Normalised({'L', {s.x, s.y, e.x, e.y}}));
    } else if (auto* arc = QyDbArc::cast(entity)) {
      QyGePoint3d s, e;
      arc->getStartPoint(s);
      arc->getEndPoint(e);
      const QyGePoint3d c = arc->center();
      out.push_back(Normalised({'A', {c.x, c.y, arc->radius(), s.x, s.y, e.x, e.y}}));
    } else if (auto* circle = QyDbCircle::cast(entity)) {
      const QyGePoint3d c = circle->center();
      out.push_back({'C', {c.x, c.y, circle->radius()}});
    }
    // Safe to release only here, after the coordinates have been copied or the nested insert
    // exploded.
    delete entity;
  }
}

// Reads one line of script output, such as "L 0 0 3 1|C 1 2 0.75", which gives an L piece with
// four values and a C piece with three.
std::vector<Piece> Parse(const std::string& line) {
  std::vector<Piece> out;
  size_t start = 0;
  // The last part ends at line.size(), which moves start one past it and ends the loop. An empty
  // line gives one empty part, which is skipped.
  while (start <= line.size()) {
    size_t end = line.find('|', start);
    if (end == std::string::npos) end = line.size();
    const std::string part = line.substr(start, end - start);
    if (!part.empty()) {
      Piece p{part[0], {}};
      const char* c = part.c_str() + 1;
      char* next = nullptr;
      // strtod skips the leading blank and leaves next equal to c once no number remains, which
      // ends the loop.
      for (double v = strtod(c, &next); next != c; v = strtod(c, &next)) {
        p.values.push_back(v);
        c = next;
      }
      out.push_back(Normalised(p));
    }
    start = end + 1;
  }
  return out;
}

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

TEST_F(BlockExplodeEzdxf, ExplodedPiecesAgreeWithEzdxfsVirtualEntities) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  // These blocks must stay equal to the ones kScript builds, with angles in radians here. N comes
  // first because the inserts in B and B2 need its id.
  const QyDbObjectId n = AddBlock(_T("N"));
  AddTo(n, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0.5, 0)));
  AddTo(n, new QyDbCircle(QyGePoint3d(2, 1, 0), QyGeVector3d(0, 0, 1), 0.5));
  const QyDbObjectId b = AddBlock(_T("B"));
  AddTo(b, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(3, 1, 0)));
  AddTo(b, new QyDbCircle(QyGePoint3d(1, 2, 0), QyGeVector3d(0, 0, 1), 0.75));
  AddTo(b, new QyDbArc(QyGePoint3d(-1, 1, 0), 1.5, 0.2, 2.0));
  auto* inner = new QyDbBlockReference(QyGePoint3d(4, 0, 0), n);
  inner->setRotation(0.4);
  inner->setScaleFactors(QyGeScale3d(0.5, 0.5, 0.5));
  AddTo(b, inner);
  const QyDbObjectId b2 = AddBlock(_T("B2"));
  auto* mirrored = new QyDbBlockReference(QyGePoint3d(1, 1, 0), n);
  mirrored->setRotation(1.1);
  mirrored->setScaleFactors(QyGeScale3d(-1, 1, 1));
  AddTo(b2, mirrored);

  std::string input;
  for (const Insert& c : kCases) {
    char row[256];
    // Seventeen significant digits carry a double through text unchanged, so both sides start from
    // identical inputs.
    snprintf(row, sizeof row, "%s %.17g %.17g %.17g %.17g %.17g\n", c.block, c.x, c.y, c.sx, c.sy,
             c.rotation);
    input += row;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "kvexplode-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy of
  // the pattern.
  std::vector<char> folder(pattern.begin(), pattern.end());
  folder.push_back('\0');
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string dir = folder.data();
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // Python reads them.
  std::ofstream(dir + "/check.py") << kScript;
  std::ofstream(dir + "/cases.txt") << input;
  std::vector<std::string> lines;
  const std::string command = "/usr/bin/python3 " + dir + "/check.py " + dir + "/cases.txt";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string line;
    int ch;
    while ((ch = fgetc(pipe)) != EOF) {
      if (ch == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(ch);
      }
    }
    pclose(pipe);
  }
  // Removed before the assertion below, which would leave the test early and the folder behind.
  std::filesystem::remove_all(dir);
  // The script prints one line per case, so a script that stops early shows up here, before lines
  // is indexed.
  ASSERT_EQ(lines.size(), std::size(kCases));

  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const Insert& c = kCases[i];
    // For "B" the second character is the terminating null, so the test selects b.
    QyDbBlockReference reference(QyGePoint3d(c.x, c.y, 0), c.block[1] == '2' ? b2 : b);
    // In the first case the end (3, 1) of B's line scales to (6, 2), turns by 0.3 to about (5.141,
    // 3.684) and moves to about (10.141, 8.684).
    reference.setScaleFactors(QyGeScale3d(c.sx, c.sy, 1));
    reference.setRotation(c.rotation);
    QyArray<void*> items;
    ASSERT_EQ(reference.explode(items), Qycore::eOk);
    std::vector<Piece> ours;
    Collect(items, ours);
    std::vector<Piece> theirs = Parse(lines[i]);
    // Sorting both sides pairs the pieces by position, whatever order each library returns them
    // in.
    std::sort(ours.begin(), ours.end(), Before);
    std::sort(theirs.begin(), theirs.end(), Before);
    // B gives five pieces, two of them from N, and B2 gives two. The loop below indexes both
    // lists, so a mismatch has to stop the test.
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t k = 0; k < ours.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(ours[k].kind, theirs[k].kind);
      ASSERT_EQ(ours[k].values.size(), theirs[k].values.size());
      for (size_t v = 0; v < ours[k].values.size(); ++v)
        EXPECT_NEAR(ours[k].values[v], theirs[k].values[v], 1e-9) << ours[k].kind << " " << v;
    }
  }
}

}  // namespace

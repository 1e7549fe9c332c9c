// The block transform against python3-ezdxf's insert matrix: 200 random inserts with normals
// +Z and -Z, compared through the images of three block points.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/tests/TextTestStart.h"

namespace {

// The Windows run-time sequence, so that the cases are the same everywhere.
class WindowsRand {
 public:
  explicit WindowsRand(uint32_t seed) : m_state(seed) {}
  int Next() {
    // Unsigned arithmetic wraps modulo 2^32, and the result is bits 16 to 30 of the state, so 0 to
    // 32767. Seed 27 gives state 8309362 and a first result of 126.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
  }
  // Both ends can be reached. With that first 126, Between(-100, 100) gives about -99.23.
  double Between(double low, double high) { return low + (high - low) * Next() / 32767.0; }

 private:
  uint32_t m_state;
};

// One case; rotation is in radians (the script converts it to degrees) and nz is +1 or -1. The z
// scale is 1 on both sides.
struct Insert {
  double x, y, sx, sy, rotation, bx, by, nz;
};

// ezdxf places the insertion point in the object coordinate system of the normal: for -Z its
// x is the world's -x.
const char* kScript =
    "import sys, math, ezdxf\n"
    "doc = ezdxf.new()\n"
    "msp = doc.modelspace()\n"
    "for i, line in enumerate(open(sys.argv[1])):\n"
    "    x, y, sx, sy, rot, bx, by, nz = map(float, line.split())\n"
    "    name = 'B%d' % i\n"
    "    doc.blocks.new(name, base_point=(bx, by, 0))\n"
    "    ix = -x if nz < 0 else x\n"
    "    ref = msp.add_blockref(name, (ix, y, 0), dxfattribs={'xscale': sx, 'yscale': sy,\n"
    "        'rotation': math.degrees(rot), 'extrusion': (0, 0, nz)})\n"
    "    m = ref.matrix44()\n"
    "    pts = [m.transform(p) for p in ((0, 0, 0), (1, 0, 0), (0, 1, 0))]\n"
    "    print(' '.join('%.17g %.17g' % (p.x, p.y) for p in pts))\n";

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

TEST(BlockReferenceEzdxf, TheBlockTransformAgreesWithTheInsertMatrix) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  KvTestStart::Text();
  QyDbDatabase db;
  WindowsRand random(27);
  std::vector<Insert> inserts;
  for (int i = 0; i < 200; ++i) {
    // A braced list evaluates its initializers from left to right, so the draws land in the fields
    // in a fixed order; function arguments would not promise that.
    Insert in{random.Between(-100, 100), random.Between(-100, 100), random.Between(0.1, 5),
              random.Between(-5, -0.1),  random.Between(0, 7),      random.Between(-10, 10),
              random.Between(-10, 10),   i % 2 == 0 ? 1.0 : -1.0};
    // sy starts out negative, and about half the cases flip it back, so both mirrored and
    // unmirrored inserts occur. This draw is taken in each round, making eight per case.
    if (random.Next() % 2 == 0) in.sy = -in.sy;
    inserts.push_back(in);
  }
  // The cases and the script in a private temporary folder, removed at the end.
  std::string pattern = (std::filesystem::temp_directory_path() / "kvinsert-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> folder(pattern.begin(), pattern.end());
  folder.push_back('\0');
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string dir = folder.data();
  const std::string cases = dir + "/cases.txt", script = dir + "/check.py";
  {
    FILE* f = fopen(cases.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Seventeen significant digits bring a double back unchanged, so both sides compute from the
    // same input.
    for (const Insert& in : inserts)
      fprintf(f, "%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", in.x, in.y, in.sx, in.sy,
              in.rotation, in.bx, in.by, in.nz);
    fclose(f);
    FILE* s = fopen(script.c_str(), "w");
    ASSERT_NE(s, nullptr);
    fputs(kScript, s);
    fclose(s);
  }
  const std::string command = "/usr/bin/python3 '" + script + "' '" + cases + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::vector<double>> theirs;
  double v[6];
  // The script prints one row per case in input order, so row i belongs to insert i. Reading ends
  // at the first incomplete row.
  while (fscanf(pipe, "%lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6)
    theirs.push_back(std::vector<double>(v, v + 6));
  pclose(pipe);
  std::filesystem::remove_all(dir);
  // With stderr discarded, a script that fails shows up here as missing rows; the check also keeps
  // theirs[i] below in range.
  ASSERT_EQ(theirs.size(), inserts.size());

  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
  for (size_t i = 0; i < inserts.size(); ++i) {
    SCOPED_TRACE(i);
    const Insert& in = inserts[i];
    auto* block = new QyDbBlockTableRecord();
    CString name;
    name.Format(_T("B%d"), static_cast<int>(i));
    block->setName(name);
    block->setOrigin(QyGePoint3d(in.bx, in.by, 0));
    QyDbObjectId id;
    ASSERT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    // The point is passed in world coordinates for either normal: with x = 30 and nz = -1 this
    // gets 30, while the script hands ezdxf -30.
    QyDbBlockReference reference(QyGePoint3d(in.x, in.y, 0), id);
    reference.setNormal(QyGeVector3d(0, 0, in.nz));
    reference.setScaleFactors(QyGeScale3d(in.sx, in.sy, 1));
    reference.setRotation(in.rotation);
    const QyGeMatrix3d m = reference.blockTransform();
    const QyGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The origin's image fixes the translation and the two unit points fix the x and y axes, so
    // together they determine the transform within the block's plane.
    for (int k = 0; k < 3; ++k) {
      QyGePoint3d p = points[k];
      p.transformBy(m);
      EXPECT_NEAR(p.x, theirs[i][2 * k], 1e-9);
      EXPECT_NEAR(p.y, theirs[i][2 * k + 1], 1e-9);
    }
  }
  table->close();
}

}  // namespace

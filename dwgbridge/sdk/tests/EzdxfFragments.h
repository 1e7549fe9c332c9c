// What the multileader tests share: the fragments an entity explodes into as the ezdxf scripts
// print them (the kind, the points and, after a bar, the text of a text or the block, rotation
// and scale of a reference), read back into a table, and compared to 1e-6.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace ezdxffragments {

constexpr double kTol = 1e-6;

// The Python both scripts end with. explode(path, kind, marker): after a clean audit, for every
// entity of the kind in model space the marker on a line of its own, then its virtual entities
// one a line. The filled arrow ezdxf draws as a reference to a block of its own shows as the
// solid in that block.
constexpr const char* kExplodePython = R"(
def pts(v):
    t = v.dxftype()
    if t == "LINE": return [v.dxf.start, v.dxf.end]
    if t == "SOLID": return [v.dxf.vtx0, v.dxf.vtx1, v.dxf.vtx2, v.dxf.vtx3]
    return [v.dxf.insert]

def explode(path, kind, marker):
    doc = ezdxf.readfile(path)
    a = doc.audit()
    assert not a.has_errors, [e.message for e in a.errors]
    for e in doc.modelspace().query(kind):
        print(marker)
        for v in e.virtual_entities():
            t = v.dxftype()
            if t == "INSERT" and v.dxf.name == "_CLOSEDFILLED":
                v = next(iter(v.virtual_entities()))
                t = "SOLID"
            extra = v.text if t == "MTEXT" else ""
            if t == "INSERT":
                extra = "%s %.17g %.17g" % (v.dxf.name, v.dxf.rotation % 360, v.dxf.xscale)
            print(t, " ".join("%.17g %.17g %.17g" % tuple(p) for p in pts(v)), "|", extra)
)";

struct Fragment {
  std::string kind;
  std::vector<double> points;
  std::string text;  // the text, or the block name of a reference
  double rotation = 0.0, scale = 0.0;
};
using Fragments = std::vector<std::vector<Fragment>>;

// The script's lines, one entity's fragments after each line that holds just the marker.
inline Fragments ParseFragments(const std::string& text, const std::string& marker) {
  Fragments entities;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == marker) {
      entities.emplace_back();
      continue;
    }
    if (entities.empty()) continue;
    const std::size_t bar = line.find(" | ");
    std::istringstream words(line.substr(0, bar));
    Fragment fragment;
    words >> fragment.kind;
    for (double v; words >> v;) fragment.points.push_back(v);
    const std::string rest = bar == std::string::npos ? std::string() : line.substr(bar + 3);
    if (fragment.kind == "INSERT") {
      std::istringstream parts(rest);
      parts >> fragment.text >> fragment.rotation >> fragment.scale;
    } else {
      fragment.text = rest;
    }
    entities.back().push_back(fragment);
  }
  return entities;
}

// Everything agrees to 1e-6, except that ezdxf draws its filled arrow about 1.4 % narrower than
// the third of its length ours is wide: there the tip and the middle of the back agree, and,
// when ours is compared with ezdxf's, ours is a third of its length wide.
inline void ExpectSameFragments(const Fragments& got, const Fragments& want, bool checkArrowWidth) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t l = 0; l < want.size(); ++l) {
    SCOPED_TRACE("entity " + std::to_string(l));
    ASSERT_EQ(got[l].size(), want[l].size());
    for (std::size_t k = 0; k < want[l].size(); ++k) {
      SCOPED_TRACE("fragment " + std::to_string(k));
      const Fragment& g = got[l][k];
      const Fragment& w = want[l][k];
      ASSERT_EQ(g.kind, w.kind);
      ASSERT_EQ(g.points.size(), w.points.size());
      EXPECT_EQ(g.text, w.text);
      EXPECT_NEAR(g.rotation, w.rotation, kTol);
      EXPECT_NEAR(g.scale, w.scale, kTol);
      if (g.kind == "SOLID") {
        const std::vector<double>& p = g.points;
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(p[3 + c], w.points[3 + c], kTol) << "the tip";
          EXPECT_NEAR(p[c] + p[6 + c], w.points[c] + w.points[6 + c], kTol) << "the back";
        }
        if (checkArrowWidth) {
          EXPECT_NEAR(std::hypot(p[0] - p[6], p[1] - p[7]),
                      std::hypot(p[3] - (p[0] + p[6]) / 2, p[4] - (p[1] + p[7]) / 2) / 3, kTol);
        }
        continue;
      }
      for (std::size_t i = 0; i < w.points.size(); ++i) EXPECT_NEAR(g.points[i], w.points[i], kTol);
    }
  }
}

}  // namespace ezdxffragments

// Reads a hatch from standard input and writes the pattern segments it generates, one
// "x1 y1 x2 y2" line each, for the even-odd check against shapely.
//
// Input lines: "box minX minY maxX maxY", then per family "def angle baseX baseY offsetX
// offsetY dashCount dash...", then per loop "loop pointCount x y x y ..." (closed by the
// caller).
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/hatch/CHpCreate.h"

int main() {
  double box[4] = {0, 0, 0, 0};
  std::vector<KvHatchPatternLine> definitions;
  std::vector<GraphUnitOpt::stuLoop> loops;
  CHpCreate::PointChains chains;
  const CHpCreate::PointChains textBoxes;
  std::string text;
  while (std::getline(std::cin, text)) {
    std::istringstream in(text);
    std::string kind;
    in >> kind;
    if (kind == "box") {
      in >> box[0] >> box[1] >> box[2] >> box[3];
    } else if (kind == "def") {
      KvHatchPatternLine line;
      int count = 0;
      in >> line.angle >> line.baseX >> line.baseY >> line.offsetX >> line.offsetY >> count;
      for (int i = 0; i < count; ++i) {
        double dash = 0;
        in >> dash;
        line.dashes.append(dash);
      }
      definitions.push_back(line);
    } else if (kind == "loop") {
      int count = 0;
      in >> count;
      GraphUnitOpt::stuLoop loop;
      for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        in >> x >> y;
        loop.points.append(QyGePoint2d(x, y));
      }
      chains.push_back(loop.points);
      loops.push_back(loop);
    }
  }
  std::vector<Kv::stuLineSeg> segments;
  const bool ok =
      CHpCreate::GeneratePatternSegments(loops, chains, textBoxes, box[0], box[1], box[2], box[3],
                                         definitions, segments, nullptr, 0.0);
  std::printf("result %d\n", ok ? 1 : 0);
  for (const Kv::stuLineSeg& s : segments)
    std::printf("%.17g %.17g %.17g %.17g\n", s.x1, s.y1, s.x2, s.y2);
  return 0;
}

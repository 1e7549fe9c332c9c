#pragma once
// A Python script run by /usr/bin/python3 with ezdxf: the drawings of the save cases and what
// ezdxf reads back from a saved file. Written into the case's scratch folder before use.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace savetest {

inline const char* const kChecksScript = R"PY(
import sys

import ezdxf


def make(path):
    doc = ezdxf.new("R2010")
    doc.layers.add("WALLS", color=1)
    doc.layers.add("DOORS", color=3)
    frozen = doc.layers.add("HIDDEN", color=5)
    frozen.freeze()
    block = doc.blocks.new("TAG")
    block.add_line((0, 0), (1, 0), dxfattribs={"color": 0})
    block.add_line((0, 0), (0, 1), dxfattribs={"color": 1})
    block.add_attdef("NO", (0, 0), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "WALLS"})
    msp.add_line((0, 0), (0, 60), dxfattribs={"layer": "WALLS", "color": 2})
    msp.add_circle((50, 30), 10, dxfattribs={"layer": "DOORS", "color": 6})
    msp.add_circle((20, 20), 5, dxfattribs={"layer": "HIDDEN", "color": 4})
    msp.add_lwpolyline([(10, 10), (90, 10), (90, 50)], dxfattribs={"layer": "DOORS"})
    msp.add_text("PLAN", dxfattribs={"layer": "WALLS", "height": 3, "color": 1}).set_placement(
        (5, 55))
    msp.add_mtext("{\\C1;red} text", dxfattribs={"layer": "DOORS", "char_height": 2,
                                                 "insert": (40, 40)})
    ref = msp.add_blockref("TAG", (70, 20), dxfattribs={"layer": "WALLS"})
    ref.add_auto_attribs({"NO": "7"})
    doc.saveas(path)


def dump(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(doc.dxfversion, "audit", len(auditor.errors))
    rows = []
    for e in doc.modelspace():
        row = "%s %s %d" % (e.dxftype(), e.dxf.layer, e.dxf.color)
        if e.dxftype() == "MTEXT":
            row += " " + e.text
        rows.append(row)
        if e.dxftype() == "INSERT":
            rows.extend("ATTRIB %s %d" % (a.dxf.layer, a.dxf.color) for a in e.attribs)
    if "TAG" in doc.blocks:
        rows.extend("TAG %s %d" % (e.dxftype(), e.dxf.color) for e in doc.blocks["TAG"])
    rows.extend("layer %s %d" % (l.dxf.name, abs(l.dxf.color)) for l in doc.layers)
    for row in sorted(rows):
        print(row)


if __name__ == "__main__":
    {"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
)PY";

// Runs the script in the folder: "make" or "dump" on the path; the standard output.
inline std::string RunChecks(const kvtest::TempFolder& folder, const std::string& mode,
                             const std::string& path) {
  const std::string script = folder.Write("save_checks.py", kChecksScript);
  return kvtest::CommandOutput("/usr/bin/python3 '" + script + "' " + mode + " '" + path + "'");
}

// The first page of the PDF drawn in colour by pdftoppm without smoothing: the count of pixels
// whose channels differ by more than 40 (coloured ink) and of dark grey or black ones; -1 each
// when it cannot be drawn.
struct InkCount {
  int coloured = -1;
  int black = -1;
};
inline InkCount CountInk(const kvtest::TempFolder& folder, const std::string& pdf) {
  const std::string prefix = folder.File("page");
  const std::string command = "pdftoppm -r 20 -aa no -aaVector no -f 1 -l 1 -singlefile '" + pdf +
                              "' '" + prefix + "' >/dev/null 2>&1";
  InkCount count;
  if (std::system(command.c_str()) != 0) return count;
  const std::string bytes = kvtest::ReadFile(prefix + ".ppm");
  int width = 0, height = 0, maximum = 0, used = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &used) != 3)
    return count;
  const size_t start = static_cast<size_t>(used) + 1;
  if (bytes.size() < start + static_cast<size_t>(width) * height * 3) return count;
  count = InkCount{0, 0};
  for (size_t i = start; i + 2 < bytes.size(); i += 3) {
    const int r = static_cast<unsigned char>(bytes[i]);
    const int g = static_cast<unsigned char>(bytes[i + 1]);
    const int b = static_cast<unsigned char>(bytes[i + 2]);
    const int high = std::max(r, std::max(g, b)), low = std::min(r, std::min(g, b));
    if (high - low > 40)
      ++count.coloured;
    else if (high < 128)
      ++count.black;
  }
  return count;
}

}  // namespace savetest

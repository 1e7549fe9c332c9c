// Drawings made by ezdxf, converted and served by the host and shown over a web socket as the
// page shows them: what the page draws, taken back into the drawing's coordinates
// (page_geometry.py), against what ezdxf draws of the same drawing. Each check script makes its
// drawing and says what it compares; a case is one script, with the case it is asked for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

// Holds pointers only, so the copies GoogleTest makes of a parameter are cheap and stay good as
// long as the text pointed to, here string literals. name, script and which are read without a
// null check, so a row without a case of its own gives "" and not null.
struct DrawingCheck {
  const char* name;    // the case's name
  const char* script;  // in web/host/tests
  const char* which;   // the script's case, or "" for its only one
  const char* what;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of DrawingCheck. Without it the struct would be printed as raw bytes, which
// hold addresses and tell a reader nothing.
void PrintTo(const DrawingCheck& check, std::ostream* out) { *out << check.name; }

class WebHostDrawing : public ::testing::TestWithParam<DrawingCheck> {};

TEST_P(WebHostDrawing, ThePageDrawsWhatEzdxfDraws) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  const DrawingCheck& check = GetParam();
  SCOPED_TRACE(check.what);
  // A new folder for each case, handed to the script as its place to work, so that cases run side
  // by side do not meet in one another's files.
  kvtest::TempFolder work{"kvwebdrawing"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  std::vector<std::string> command = {"/usr/bin/python3", tests + "/" + check.script,
                                      KV_WEBHOST_PROGRAM, work.Path()};
  // The case goes last and only when there is one: "grid" makes a command of five words, the "" of
  // precision_check.py leaves it at four, so that script gets no empty argument.
  if (*check.which != '\0') command.push_back(check.which);
  // Runs under RunProgram's default limit of 900 seconds. A script that outlasts it is killed and
  // gives -1, which fails the comparison with 0 below.
  const int status = kvwebhosttest::RunProgram(command);
  // The scripts exit with 77 when a Python module they need is missing. This has to be asked
  // before the comparison with 0, or a machine without those modules would report a failure.
  if (status == 77) GTEST_SKIP() << "ezdxf, shapely or python3-websockets is not installed";
  EXPECT_EQ(status, 0);
}

// A new check is a new row. Its name becomes part of a test name, so it must differ from the other
// rows' names and hold only letters and digits, as GoogleTest wants of parameter names.
const DrawingCheck kChecks[] = {
    {"BlockGrid", "block_references_check.py", "grid",
     "a reference in rows and columns is drawn, and framed, in every cell"},
    {"AttributeDefinitions", "block_references_check.py", "attributes",
     "a block's attribute definitions are not drawn where it is placed"},
    {"TextsInBlocks", "block_references_check.py", "far_texts",
     "the view holds the texts of blocks and the references' attributes"},
    {"Precision", "precision_check.py", "",
     "a small circle beside a long line, the same far from the origin and the same a thousandth "
     "of a unit long, each drawn to a millionth of its extent"},
    {"ObjectCoordinates", "ocs_check.py", "",
     "circles, arcs, polylines, texts, references, solids, traces and hatches extruded towards "
     "-Z and along a tilted normal arrive where ezdxf places them"},
    {"ClipsAndColours", "placement_check.py", "",
     "clipped references drawn clipped, inside or outside their boundary, whole when the clip is "
     "off, and each reference's colour and layer colouring its block's by-block and by-layer "
     "entities"},
    {"LayersOffAndColours", "layers_check.py", "",
     "what lies on a layer that is off hidden, in the drawing and in its blocks, and by-layer "
     "colours following the layers, the placements and batches naming layers of the layer list"},
    {"DisplayRange", "range_check.py", "",
     "the display range framing the drawing's extents with the zoom's margin, not the server "
     "view's shape nor a layer that is off"},
    {"Ellipses", "kinds_check.py", "ellipses",
     "ellipses written without their subclass marker, drawn at the chord tolerance of a circle"},
    {"KindsLeftOut", "kinds_check.py", "infinite",
     "construction lines, rays and wipeouts, which this family has not, named by the conversion "
     "as left out"},
    {"ArcChords", "arcs_check.py", "",
     "polyline bulges, a hatch's arc edge and a circle in a tilted plane, drawn at the chord "
     "tolerance of a circle of their radius"},
    {"TextEndsWithoutFonts", "text_ends_check.py", "",
     "texts drawn without their font, every glyph the default one, aligned and fit from their "
     "first point to their second, right ones ending at their point, centred ones on it"},
    {"MultiLineTextsExtrudedDown", "mtext_ocs_check.py", "",
     "a multi-line text extruded towards -Z runs from its insertion point towards world -X, "
     "mirrored in X as ezdxf's object coordinate system puts it, one towards +Z along +X"},
    {"MultiLineTexts", "mtext_check.py", "",
     "multi-line texts in static and dynamic columns, a wrapping paragraph and background masks "
     "where ezdxf's layout puts them"},
};

// Without this naming function the cases would be numbered by their place in kChecks, and a row
// put in the middle would rename those after it. With it the first row runs as
// AsEzdxfDrawsIt/WebHostDrawing.ThePageDrawsWhatEzdxfDraws/BlockGrid.
INSTANTIATE_TEST_SUITE_P(AsEzdxfDrawsIt, WebHostDrawing, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

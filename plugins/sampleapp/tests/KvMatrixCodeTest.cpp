// Matrix codes drawn as blocks of solids into a control's ezdxf drawing, read back by a decoder
// from a picture of the saved DXF, found again in windows; and the text nearest a window's
// centre, texts inside references included, found without changing the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

// Texts at the window (0,0)-(300,100) and beyond, two multi-line texts at one point twice in
// opposite order, a text in a block nested in another block, a long text that crosses a
// window far from its centre.
constexpr const char* kScript = R"PY(
import sys, ezdxf
from ezdxf.enums import MTextEntityAlignment as A
d = ezdxf.new('R2010')
m = d.modelspace()
def mtext(s, x, y):
    t = m.add_mtext(s, dxfattribs={'char_height': 10})
    t.set_location((x, y), attachment_point=A.MIDDLE_CENTER)
mtext('\\C1;AB', 2150, 50)
mtext('AB', 2150, 50)
mtext('AB', 3150, 50)
mtext('\\C1;AB', 3150, 50)
m.add_text('NEAR', dxfattribs={'height': 10}).set_placement((150, 50), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
m.add_text('OTHER', dxfattribs={'height': 10}).set_placement((230, 50), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
inner = d.blocks.new('INNER')
inner.add_text('INBLOCK', dxfattribs={'height': 10}).set_placement((0, 0), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
inner.add_line((-50, -5), (50, -5))
outer = d.blocks.new('OUTER')
outer.add_blockref('INNER', (100, 0))
outer.add_circle((0, 0), 5)
m.add_blockref('OUTER', (1050, 50))
m.add_text('FAR' * 20, dxfattribs={'height': 10, 'insert': (5290, 45)})
d.saveas(sys.argv[1])
)PY";

// Draws the SOLIDs of the tagged block, white margin round the quiet zone, and decodes it.
constexpr const char* kDecodeScript = R"PY(
import sys, subprocess, ezdxf, ezdxf.colors
from PIL import Image, ImageDraw
d = ezdxf.readfile(sys.argv[1])
ref = [e for e in d.modelspace().query('INSERT') if e.has_xdata('CODEBAR_GUID')][0]
solids = list(d.blocks.get(ref.dxf.name).query('SOLID'))
k, margin = 8, 40
xs = [v[0] for s in solids for v in s.vertices()]
ys = [v[1] for s in solids for v in s.vertices()]
x0, y1 = min(xs), max(ys)
w, h = int((max(xs) - x0) * k) + 2 * margin, int((y1 - min(ys)) * k) + 2 * margin
img = Image.new('L', (w, h), 255)
g = ImageDraw.Draw(img)
for s in solids:
    v = s.vertices()
    shade = s.rgb[0] if s.rgb else ezdxf.colors.aci2rgb(s.dxf.color)[0]
    box = [margin + (min(p[0] for p in v) - x0) * k, margin + (y1 - max(p[1] for p in v)) * k,
           margin + (max(p[0] for p in v) - x0) * k - 1, margin + (y1 - min(p[1] for p in v)) * k - 1]
    g.rectangle(box, fill=shade)
img.save(sys.argv[2])
print(subprocess.run(['zbarimg', '--quiet', '--raw', sys.argv[2]], capture_output=True,
                     text=True).stdout.strip())
)PY";

// The tests share this pattern: list the space, call Insert, then let Added pick out the new
// reference by comparing the space with the list taken before. The list must therefore be taken
// before the call.
class MatrixCode : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    // A skip or a fatal failure in the base SetUp ends only that function, so without this check
    // the drawing would still be opened for a test that cannot run.
    if (IsSkipped() || HasFatalFailure()) return;
    ShowWhole();
    OpenDrawing("texts", kScript);
  }

  // The arguments go by position: point, module size, text, then one string per row. A null point
  // or size still fills its place with a string, so that the text stays third and the rows start
  // at the fourth place.
  static bool Insert(const QyGePoint3d* at, const double* size, const char* text,
                     const std::vector<std::string>& rows) {
    KvResbuf input, output;
    if (at != nullptr)
      input.AddPoint(*at);
    else
      input.AddString(_T(""));
    if (size != nullptr)
      input.AddDouble(*size);
    else
      input.AddString(_T(""));
    input.AddString(CString(text));
    for (const std::string& row : rows) input.AddString(CString(row.c_str()));
    return Kv::CallCustomFunction(_T("WdrpFun_InsertBarCode"), &input, &output);
  }
  // The ids come in the iterator's order, so two lists compare equal only when the same entities
  // stand in the same order. That makes a plain comparison enough to show that a call left the
  // space alone.
  std::vector<QyDbObjectId> SpaceEntities() const {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
    QyDbBlockTableRecordIterator* iterator = nullptr;
    // The open status is tested first because the record may be used only once it is open.
    if (space.openStatus() != Qycore::eOk ||
        space->newIterator(iterator, true, true) != Qycore::eOk)
      return ids;
    for (; !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getEntityId(id) == Qycore::eOk) ids.push_back(id);
    }
    // The iterator belongs to the caller, so each function here that gets one deletes it after its
    // loop.
    delete iterator;
    return ids;
  }
  // Counts block definitions, which SpaceEntities cannot see. A table that cannot be read gives
  // -1, which no real count can equal.
  int BlockCount() const {
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForRead);
    QyDbBlockTableIterator* iterator = nullptr;
    if (table.openStatus() != Qycore::eOk || table->newIterator(iterator) != Qycore::eOk) return -1;
    int count = 0;
    for (; !iterator->done(); iterator->step()) ++count;
    delete iterator;
    return count;
  }

  // The one entity the call added to the space.
  QyDbObjectId Added(const std::vector<QyDbObjectId>& before) const {
    // The first id that is not in the old set is returned, or a null id when nothing is new. The
    // answer is unambiguous only if one entity was added.
    const std::set<QyDbObjectId> old(before.begin(), before.end());
    for (const QyDbObjectId& id : SpaceEntities())
      if (old.count(id) == 0) return id;
    return QyDbObjectId();
  }
};

// A solid as (min x, min y, max x, max y, red of its colour).
using Square = std::tuple<double, double, double, double, int>;

// Reads the solids in the block's own coordinates, so the scale of the reference does not show
// here. The multiset ignores the order in which the solids were drawn but still counts two equal
// squares twice.
std::multiset<Square> Squares(const QyDbObjectId& blockId) {
  std::multiset<Square> squares;
  QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (block.openStatus() != Qycore::eOk || block->newIterator(iterator, true, true) != Qycore::eOk)
    return squares;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbSolid> solid(id, QyDb::kForRead);
    // Entities that do not open as a solid are passed over, so they neither help nor spoil a
    // comparison.
    if (solid.openStatus() != Qycore::eOk) continue;
    // The limits start inverted, so the first corner replaces all four. Taking the extremes of the
    // four corners makes the result independent of the order in which a solid lists them.
    double lx = 1e9, ly = 1e9, hx = -1e9, hy = -1e9;
    for (uint16_t k = 0; k < 4; ++k) {
      QyGePoint3d p;
      solid->getPointAt(k, p);
      lx = std::fmin(lx, p.x), ly = std::fmin(ly, p.y), hx = std::fmax(hx, p.x),
      hy = std::fmax(hy, p.y);
    }
    squares.emplace(lx, ly, hx, hy, solid->color().red());
  }
  delete iterator;
  return squares;
}

// Each string is a column from left to right, and its characters run from the top down. With n
// strings, character k of string i covers x from i to i+1 and y from n-1-k to n-k.
TEST_F(MatrixCode, RowsBecomeColumnsOfDarkModulesInsideAQuietZone) {
  // In "01", "10" the '0' at string 0, character 0 gives the square (0,1)-(1,2), and the one at
  // string 1, character 1 gives (1,0)-(2,1). The zone reaches two modules past the code on each
  // side, so it runs from -2 to 4 for two strings and from -2 to 5 for three. The last case shows
  // that its size follows the number of strings, not their length.
  const struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::multiset<Square> squares;
  } cases[] = {
      {"two by two", {"01", "10"}, {{-2, -2, 4, 4, 254}, {0, 1, 1, 2, 1}, {1, 0, 2, 1, 1}}},
      {"three by three: each '0' is dark",
       {"010", "111", "000"},
       {{-2, -2, 5, 5, 254},
        {0, 2, 1, 3, 1},
        {0, 0, 1, 1, 1},
        {2, 2, 3, 3, 1},
        {2, 1, 3, 2, 1},
        {2, 0, 3, 1, 1}}},
      {"more rows than characters: the zone alone", {"0", "0"}, {{-2, -2, 4, 4, 254}}},
  };
  const QyGePoint3d at(500, 600, 0);
  // The size differs from 1 so that it can be told apart from the block's units: it must appear as
  // the reference's scale, while the squares stay one unit wide.
  const double size = 2.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QyDbObjectId> before = SpaceEntities();
    ASSERT_TRUE(Insert(&at, &size, "CODE", c.rows));
    const std::vector<QyDbObjectId> after = SpaceEntities();
    // Added relies on this: with exactly one entity more, the id it finds is the reference just
    // inserted.
    ASSERT_EQ(after.size(), before.size() + 1);
    QyDbObjectPointer<QyDbBlockReference> reference(Added(before), QyDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Qycore::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(at));
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, size);
    CString text;
    // The text travels as extended data under this application name, in a string of group 1000.
    // The decode script picks its reference by the same name.
    EXPECT_EQ(reference->GetxData(_T("CODEBAR_GUID"), text, 1000, 0), 0);
    EXPECT_EQ(text, CString(_T("CODE")));
    EXPECT_EQ(Squares(reference->blockTableRecord()), c.squares);
  }
}

TEST_F(MatrixCode, BadRowsAddNothingAndAMissingModuleSizeIsOne) {
  // One row and one column more than 177, the side of the largest QR code (17 + 4 * 40 modules).
  const std::vector<std::string> tooMany(178, std::string(178, '0'));
  const QyGePoint3d at(0, 0, 0);
  const double size = 1, nan = std::nan("");
  const struct Case {
    const char* name;
    const double* size;
    const char* text;
    std::vector<std::string> rows;
  } refused[] = {
      {"rows of two lengths", &size, "T", {"010", "01", "000"}},
      {"an empty row", &size, "T", {"01", ""}},
      {"no row", &size, "T", {}},
      {"no text", &size, "", {"01", "10"}},
      {"more rows than the largest code", &size, "T", tooMany},
      {"a module size that is no number", &nan, "T", {"01", "10"}},
  };
  // One baseline serves every refused case, since none of them may change it. It is still valid
  // for the accepted insert after the loop, where Added uses it again.
  const std::vector<QyDbObjectId> before = SpaceEntities();
  const int blocks = BlockCount();
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Insert(&at, c.size, c.text, c.rows));
    EXPECT_EQ(SpaceEntities(), before);
    // A definition without a reference would not show in the space, so the blocks are counted as
    // well.
    EXPECT_EQ(BlockCount(), blocks);
  }
  // The largest code itself is drawn; a missing point is the origin.
  const std::vector<std::string> largest(177, std::string(177, '1'));
  ASSERT_TRUE(Insert(nullptr, nullptr, "BIG", largest));
  QyDbObjectPointer<QyDbBlockReference> reference(Added(before), QyDb::kForRead);
  ASSERT_EQ(reference.openStatus(), Qycore::eOk);
  EXPECT_TRUE(reference->position().isEqualTo(QyGePoint3d(0, 0, 0)));
  EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 1.0) << "a missing size would give scale 0";
}

// qrencode's ASCII picture: two characters a module, '#' dark, first line the top row.
std::vector<std::string> CodeRows(const std::string& ascii) {
  // Each non-empty line is one row of modules, so the number of lines is also the side of the
  // square code.
  std::vector<std::string> lines;
  std::istringstream in(ascii);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  const size_t n = lines.size();
  // Every module starts light, so a line shorter than 2 * n characters leaves the rest of its row
  // light.
  std::vector<std::string> rows(n, std::string(n, '1'));
  // The picture is turned from rows into the columns that Insert expects. In a three-line picture
  // whose top line is "##  ##", the characters at 0 and 4 are dark, which sets rows[0][0] and
  // rows[2][0] to '0' and leaves rows[1][0] at '1'.
  for (size_t top = 0; top < n; ++top)
    for (size_t column = 0; column < n && 2 * column < lines[top].size(); ++column)
      if (lines[top][2 * column] == '#') rows[column][top] = '0';
  return rows;
}

TEST_F(MatrixCode, AnEncodedCodeDecodesFromTheSavedDrawingAndIsFoundInItsWindow) {
  if (kvtest::CommandOutput("command -v qrencode && command -v zbarimg").empty())
    GTEST_SKIP() << "qrencode or zbarimg is not installed";
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "Pillow is not installed";
  const std::string message = "KV-0042/sheet 7";
  const std::vector<std::string> rows =
      CodeRows(kvtest::CommandOutput("qrencode -t ASCII -m 0 -o - '" + message + "'"));
  // The smallest QR code has 21 modules a side. Empty output from the encoder gives no rows and
  // stops the test here, before anything is drawn.
  ASSERT_GE(rows.size(), 21u);
  const QyGePoint3d at(8000, 9000, 0);
  const double size = 0.5;
  ASSERT_TRUE(Insert(&at, &size, message.c_str(), rows));
  const std::string path = folder->File("code.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("decode.py", kDecodeScript);
  // The script reads the saved file, not the drawing in memory, so drawing and saving are both
  // covered. It strips the decoder's output and prints it with one newline, hence the newline in
  // the expected text.
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path + " " +
                                  folder->File("code.png")),
            message + "\n");

  // The code's insertion point is (8000,9000). A window starting 0.00005 to its right still finds
  // it, one starting 0.0002 to its right does not, so the padding lies between the two. With at
  // least 21 modules of 0.5 the code is over 10 units wide, so the last window still overlaps most
  // of it: the insertion point decides, not the picture.
  const struct Case {
    const char* name;
    QyGePoint3d first, second;
    bool found;
  } cases[] = {
      {"round the code", {7990, 8990, 0}, {8020, 9020, 0}, true},
      {"the point just outside the padding", {8000.00005, 8999, 0}, {8030, 9030, 0}, true},
      {"the point beyond the padding", {8000.0002, 8999, 0}, {8030, 9030, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    input.AddPoint(c.first);
    input.AddPoint(c.second);
    EXPECT_EQ(Kv::CallCustomFunction(_T("WdrpFun_GetBarCode"), &input, &output), c.found);
    if (!c.found) continue;
    // A hit gives the insertion point first and the text second.
    ASSERT_EQ(output.GetCount(), 2);
    EXPECT_TRUE(output.AtPoint(0).isEqualTo(at));
    EXPECT_EQ(output.AtString(1), CString(message.c_str()));
  }
  // In the first case the corners are about 14.1 apart and the point is about 7.1 from the first
  // corner, so it counts. In the second they are about 5.7 apart and the point is 12 away, so it
  // does not.
  const struct Near {
    const char* name;
    QyGePoint3d first, second;
    bool found;
  } near[] = {
      // The test is the distance from the first corner, not the window.
      {"the point within the corners' distance", {8005, 9005, 0}, {7995, 8995, 0}, true},
      {"the window crosses, the point is farther", {8012, 9000, 0}, {8008, 9004, 0}, false},
      {"no reference", {0, -500, 0}, {10, -490, 0}, false},
  };
  for (const Near& c : near) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    input.AddPoint(c.first);
    input.AddPoint(c.second);
    EXPECT_EQ(Kv::CallCustomFunction(_T("WdrpFun_IsHaveBarCode"), &input, &output), c.found);
  }
}

TEST_F(MatrixCode, TheTextNearestTheWindowCentreInsideReferencesTooLeavesTheDrawing) {
  // The flag is cleared after the drawing is opened, so that a set flag at the end can only come
  // from the searches.
  KvDraw::SetIsModifyed(false, control);
  const std::vector<QyDbObjectId> before = SpaceEntities();
  // The first window's centre is (150,50), where NEAR lies, with OTHER 80 away. INBLOCK lies at
  // 1050 + 100 = 1150 through two references, on its window's centre. The long text starts at x =
  // 5290, 140 from the centre (5150,50), while a third of the 316.2 diagonal is about 105.4. The
  // colour code in one of the two equal texts tells which was chosen.
  const struct Case {
    const char* name;
    QyGePoint3d first, second;
    const TCHAR* text;
  } cases[] = {
      {"the nearer of two", {0, 0, 0}, {300, 100, 0}, _T("NEAR")},
      {"equal distances: the first", {2000, 0, 0}, {2300, 100, 0}, _T("\\C1;AB")},
      {"equal distances, the other order", {3000, 0, 0}, {3300, 100, 0}, _T("AB")},
      {"a text of a nested reference", {1100, 0, 0}, {1200, 100, 0}, _T("INBLOCK")},
      {"crossing, centre beyond a third of the diagonal", {5000, 0, 0}, {5300, 100, 0}, nullptr},
      {"nothing", {-900, -900, 0}, {-800, -800, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf input, output;
    input.AddPoint(c.first);
    input.AddPoint(c.second);
    // A null text in the table stands for a search that must return false.
    EXPECT_EQ(Kv::CallCustomFunction(_T("WdrpFun_SearchText"), &input, &output), c.text != nullptr);
    if (c.text != nullptr && output.GetCount() == 1) {
      EXPECT_EQ(output.AtString(0), CString(c.text));
    }
  }
  // Pieces of an exploded reference left in the space would show here as new ids.
  EXPECT_EQ(SpaceEntities(), before);
  EXPECT_FALSE(KvDraw::IsModifyed(control)) << "a search is no change";
}

}  // namespace

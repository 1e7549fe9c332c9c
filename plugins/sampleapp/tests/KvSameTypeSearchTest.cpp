// The same-type searches on ezdxf drawings read into a control, the sample given as the
// pick-first selection: moved copies of a figure found (drawn the other way round too), turned
// or incomplete ones not, groups parted by 0 and never sharing an entity, labels going to the
// nearer copy; block references of the sample's block paired with the nearest text of the
// sample's string, a multi-line label included.
#include <algorithm>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/tests/LineTextFixture.h"

namespace {

// The figure: a triangle of three lines and a circle, the bottom line first. The sample
// stands at the origin; at x 1000 a moved copy, at 2000 a copy whose lines run the other way,
// at 3000 a copy turned a quarter, at 4000 a copy without its circle. Circles of radius 10
// stand alone at y 1000, one of radius 11 among them, and a line of 0.05 at y 2000.
constexpr const char* kFigures = R"PY(
import sys, math, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
lines = [((0, 0), (100, 0)), ((100, 0), (50, 80)), ((50, 80), (0, 0))]
def figure(dx, reverse=False, turn=False, circle=True):
    def at(p):
        x, y = p
        if turn:
            x, y = -y, x
        return (x + dx, y)
    for a, b in lines:
        if reverse:
            a, b = b, a
        m.add_line(at(a), at(b))
    if circle:
        m.add_circle(at((50, 30)), 10)
figure(0)
figure(1000)
figure(2000, reverse=True)
figure(3000, turn=True)
figure(4000, circle=False)
for x in (0, 300, 600):
    m.add_circle((x, 1000), 10)
m.add_circle((900, 1000), 11)
m.add_line((0, 2000), (0.05, 2000))
d.saveas(sys.argv[1])
)PY";

// A sample of two parallel lines, and below it three lines 10 apart: the first two make a copy,
// the third's partner would be the second, which is taken.
constexpr const char* kStacked = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_line((0, 0), (100, 0))
m.add_line((0, 10), (100, 10))
for y in (1000, 1010, 1020):
    m.add_line((0, y), (100, y))
d.saveas(sys.argv[1])
)PY";

// A box, its bottom line first; at x 1000 and 2000 copies drawn from their top line, which runs
// the other way and so is a candidate for the bottom line too.
constexpr const char* kBoxes = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
bottom, right, top, left = ((0, 0), (100, 0)), ((100, 0), (100, 40)), ((100, 40), (0, 40)), \
    ((0, 40), (0, 0))
def box(dx, order):
    for a, b in order:
        m.add_line((a[0] + dx, a[1]), (b[0] + dx, b[1]))
box(0, (bottom, right, top, left))
box(1000, (top, bottom, right, left))
box(2000, (top, bottom, right, left))
d.saveas(sys.argv[1])
)PY";

// A labelled figure: the sample with "A1" below it; at x 1000 a copy with its "A1"; at 2000
// one with "B2"; at 3000 and 3300 two copies and one "A1" nearer the first.
constexpr const char* kLabelled = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
def figure(dx):
    m.add_line((dx, 0), (dx + 100, 0))
    m.add_circle((dx + 50, 30), 10)
def label(x, text):
    m.add_text(text, dxfattribs={'insert': (x, -30), 'height': 5})
figure(0)
label(50, 'A1')
figure(1000)
label(1050, 'A1')
figure(2000)
label(2050, 'B2')
figure(3000)
figure(3300)
label(3060, 'A1')
d.saveas(sys.argv[1])
)PY";

// Block DEV (a circle of radius 10) referenced with its tag K1 above it; other references:
// one tagged K2, one whose K1 is far away, two sharing one K1, and a reference of another block
// tagged K1; last a reference just above the sample, whose nearest K1 is the sample's own. The
// multi-line variant tags with multi-line texts.
constexpr const char* kBlocks = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
multi = len(sys.argv) > 2 and sys.argv[2] == 'multi'
dev = d.blocks.new('DEV')
dev.add_circle((0, 0), 10)
other = d.blocks.new('OTHER')
other.add_circle((0, 0), 10)
def tag(x, y, text):
    if multi:
        m.add_mtext(text, dxfattribs={'insert': (x, y), 'char_height': 5})
    else:
        m.add_text(text, dxfattribs={'insert': (x, y), 'height': 5})
for x, name, text, y in ((0, 'DEV', 'K1', 15), (200, 'DEV', 'K1', 15), (400, 'DEV', 'K2', 15),
                         (600, 'DEV', 'K1', 300), (1000, 'OTHER', 'K1', 15)):
    m.add_blockref(name, (x, 0))
    tag(x, y, text)
m.add_blockref('DEV', (800, 0))
m.add_blockref('DEV', (830, 0))
tag(812, 15, 'K1')
m.add_blockref('DEV', (0, 30))
d.saveas(sys.argv[1])
)PY";

// The user's selection answered from a script, with the prompt it was asked with; every other
// selection goes to the editor's own engine.
class ScriptedUserSelection : public KvSelectionEngine {
 public:
  int Select(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
             int32_t name[2], QyGePoint3d& p1, QyGePoint3d& p2, KvSSGetSubEntity* subEntities,
             int prompts, bool selectHidden) override {
    if (prompts == 0) {
      KvScopedSelectionEngine own(nullptr);
      return Kv::qyedSSGetImp(mode, first, second, filter, name, p1, p2, subEntities, prompts,
                              selectHidden);
    }
    const auto* texts = static_cast<const TCHAR* const*>(first);
    asked.push_back(texts != nullptr ? CString(texts[0]) : CString());
    if (answer.empty()) return -5002;
    auto* members = new QyDbObjectIdArray();
    for (const QyDbObjectId& id : answer) members->append(id);
    KvSelectionSet::Create(name, members);
    return 5100;
  }
  std::vector<QyDbObjectId> answer;
  std::vector<CString> asked;
};

class SameTypeSearch : public LineTextDrawing {
 protected:
  void SetUp() override {
    LineTextDrawing::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  }
  // The model-space entities in order.
  std::vector<QyDbObjectId> Entities() const { return Of<QyDbEntity>(); }
  void TearDown() override {
    Kv::SetEnableOrderSelect(false);
    LineTextDrawing::TearDown();
  }
  // The pick-first selection in the order given.
  void Pick(const std::vector<QyDbObjectId>& ids) {
    Kv::SetEnableOrderSelect(true);
    database->imp()->ClearCurSelectEntId(false);
    for (const QyDbObjectId& id : ids) {
      database->imp()->AddCurSelectEntId(id, false);
      Kv::AddSelectCount();
    }
  }
  // The output as groups of model-space indices, split at the integer items.
  std::vector<std::vector<int>> GroupsOf(const KvResbuf& output) const {
    const std::vector<QyDbObjectId> all = Entities();
    std::vector<std::vector<int>> groups(1);
    for (int32_t i = 0; i < output.GetCount(); ++i) {
      int64_t value = 0;
      if (!output.AtObjectId(i, value)) {
        EXPECT_EQ(output.AtLong(i), 0);
        groups.emplace_back();
        continue;
      }
      QyDbObjectId id;
      id.setFromOldId(value);
      groups.back().push_back(
          static_cast<int>(std::find(all.begin(), all.end(), id) - all.begin()));
    }
    return groups;
  }
  bool Lines(const std::vector<int>& sample, KvResbuf& output) {
    const std::vector<QyDbObjectId> all = Entities();
    std::vector<QyDbObjectId> picked;
    for (int i : sample) picked.push_back(all.at(i));
    Pick(picked);
    KvResbuf input;
    return Call(_T("sampleapp_SearchTheSameTypeLines"), input, output);
  }
  bool Blocks(const std::vector<int>& sample, KvResbuf& output, double ratio = 0) {
    const std::vector<QyDbObjectId> all = Entities();
    std::vector<QyDbObjectId> picked;
    for (int i : sample) picked.push_back(all.at(i));
    Pick(picked);
    KvResbuf input;
    if (ratio != 0) input.AddDouble(ratio);
    return Call(_T("sampleapp_SearchTheSameTypeBlocks"), input, output);
  }
};

using Groups = std::vector<std::vector<int>>;

// Entities 0-3 the sample, 4-7 the moved copy, 8-11 the reversed one, 12-15 the turned one,
// 16-18 the one without a circle, 19-21 lone circles of radius 10, 22 one of 11, 23 a short line.
TEST_F(SameTypeSearch, MovedCopiesAreFoundTurnedOrIncompleteOnesAreNot) {
  ASSERT_TRUE(ReadDrawing(kFigures));
  KvResbuf output;
  ASSERT_TRUE(Lines({0, 1, 2, 3}, output));
  EXPECT_EQ(GroupsOf(output), (Groups{{0, 1, 2, 3}, {5, 6, 7, 4}, {9, 10, 11, 8}}));

  KvResbuf circles;
  ASSERT_TRUE(Lines({19}, circles));
  EXPECT_EQ(GroupsOf(circles), (Groups{{19}, {3}, {7}, {11}, {15}, {20}, {21}}))
      << "a lone circle matches every circle of its radius, turned or not";

  KvResbuf tiny;
  EXPECT_FALSE(Lines({23}, tiny)) << "no base curve above 0.1";
  EXPECT_EQ(tiny.GetCount(), 0);
  Printed();
  KvResbuf none;
  EXPECT_FALSE(Lines({}, none));
  EXPECT_EQ(Printed(), L"\n 选择的内容为空");
}

// "userSelect" asks the user for the sample, whatever is picked first; any other text takes the
// pick-first selection.
TEST_F(SameTypeSearch, TheSampleComesFromTheUserOnlyForUserSelect) {
  ASSERT_TRUE(ReadDrawing(kStacked));
  const std::vector<QyDbObjectId> all = Entities();
  Pick({all[2]});
  ScriptedUserSelection user;
  KvScopedSelectionEngine scripted(&user);
  const struct {
    const char* what;
    const TCHAR* mode;
    std::vector<QyDbObjectId> answer;
    bool found;
    Groups groups;
  } cases[] = {
      {"the user's two lines", _T("userSelect"), {all[0], all[1]}, true, {{0, 1}, {3, 2}}},
      {"nothing chosen", _T("userSelect"), {}, false, {{}}},
      {"another case: the pick-first line",
       _T("userselect"),
       {all[0]},
       true,
       {{2}, {0}, {1}, {3}, {4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    user.answer = c.answer;
    user.asked.clear();
    Printed();
    KvResbuf input, output;
    input.AddString(c.mode);
    EXPECT_EQ(Call(_T("sampleapp_SearchTheSameTypeLines"), input, output), c.found);
    EXPECT_EQ(GroupsOf(output), c.groups);
    const bool asks = CString(c.mode) == CString(_T("userSelect"));
    EXPECT_EQ(user.asked,
              asks ? std::vector<CString>{CString(L"\n 选择样例对象:")} : std::vector<CString>{});
    EXPECT_EQ(Printed(), c.found ? L"" : L"\n 选择的内容为空");
  }
}

TEST_F(SameTypeSearch, AnEntityTakenByOneGroupJoinsNoOther) {
  ASSERT_TRUE(ReadDrawing(kStacked));
  KvResbuf output;
  ASSERT_TRUE(Lines({0, 1}, output));
  EXPECT_EQ(GroupsOf(output), (Groups{{0, 1}, {3, 2}}));
}

// A candidate around which no copy is found is free again: the copies' top lines, met before
// their bottom lines, still join the copies.
TEST_F(SameTypeSearch, ACandidateWithoutACopyStaysFreeForTheNextGroup) {
  ASSERT_TRUE(ReadDrawing(kBoxes));
  KvResbuf output;
  ASSERT_TRUE(Lines({0, 1, 2, 3}, output));
  EXPECT_EQ(GroupsOf(output), (Groups{{0, 1, 2, 3}, {6, 4, 7, 5}, {10, 8, 11, 9}}));
}

// Entities: 0-2 the sample with its label, 3-5 the copy with its label, 6-8 the copy with B2,
// 9-10 and 11-12 the two copies and 13 their one A1.
TEST_F(SameTypeSearch, ALabelledCopyNeedsTheLabelsTextAndTheTextGoesToTheNearer) {
  ASSERT_TRUE(ReadDrawing(kLabelled));
  KvResbuf output;
  ASSERT_TRUE(Lines({0, 1, 2}, output));
  EXPECT_EQ(GroupsOf(output), (Groups{{0, 1, 2}, {4, 3, 5}, {10, 9, 13}}));
}

// Entities in pairs of reference and tag: 0-1 the sample, 2-3 the copy, 4-5 tagged K2, 6-7 with
// its K1 far away, 8-9 another block; 10 and 11 two references sharing the K1 12; 13 the
// reference beside the sample, which never takes the sample's label.
TEST_F(SameTypeSearch, BlockReferencesPairWithTheNearestTextOfTheLabel) {
  for (const char* kind : {"single", "multi"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(ReadDrawing(kBlocks, kind));
    Printed();
    KvResbuf output;
    ASSERT_TRUE(Blocks({0, 1}, output));
    EXPECT_EQ(GroupsOf(output), (Groups{{0, 1, 2, 3, 10, 12}}))
        << "the tag goes to the reference met first";
    EXPECT_EQ(Printed(), L"找到3组相同的对象");

    KvResbuf narrow;
    ASSERT_TRUE(Blocks({1, 0}, narrow, 0.1));
    EXPECT_EQ(GroupsOf(narrow), (Groups{{0, 1}})) << "no copy within the radius: the sample alone";
    EXPECT_EQ(Printed(), L"找到1组相同的对象");
  }
}

TEST_F(SameTypeSearch, ABlockSampleNeedsAReferenceAndAText) {
  ASSERT_TRUE(ReadDrawing(kBlocks));
  const struct {
    const char* what;
    std::vector<int> sample;
    bool found;
    const wchar_t* printed;
    Groups groups;
  } cases[] = {
      {"nothing", {}, false, L"\n 选择的内容为空", {{}}},
      {"a reference alone", {0}, false, L"\n 选择的内容不正确!", {{}}},
      {"a text alone", {1}, false, L"\n 选择的内容不正确!", {{}}},
      {"two texts: the first is the label",
       {0, 1, 5},
       true,
       L"找到3组相同的对象",
       {{0, 1, 2, 3, 10, 12}}},
      {"two texts the other way: K2, which only the sample has",
       {0, 5, 1},
       true,
       L"找到1组相同的对象",
       {{0, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Printed();
    KvResbuf output;
    EXPECT_EQ(Blocks(c.sample, output), c.found);
    EXPECT_EQ(Printed(), c.printed);
    EXPECT_EQ(GroupsOf(output), c.groups);
  }
}

}  // namespace

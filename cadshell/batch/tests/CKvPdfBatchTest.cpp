// The sizes the PDF batch hands its export.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/batch/CKvPdfBatch.h"

namespace {

// One row of the table: the sizes handed to FitSizes, whether a fit is asked and a bound known,
// the drawing's extents dx and dy, and the sizes expected back.
struct FitCase {
  const char* name;
  int height, width;
  bool fit, haveBound;
  double dx, dy;
  int wantHeight, wantWidth;
};

TEST(CKvPdfBatchFit, FollowsTheDrawingsAspectOnlyWhenItCan) {
  // With 2610 and extents of 1000 by 500 the fitted width is 2610 * 500 / 1000 = 1305, and the
  // 3912 passed in is dropped. With 20 the same sum gives 10, which lands in the height while the
  // width stays 3912. Extents of 0.5 both ways leave both sizes as they were.
  const FitCase cases[] = {
      {"wide drawing", 2610, 3912, true, true, 1000, 500, 2610, 1305},
      {"extents taken positive", 2610, 3912, true, true, -1000, -500, 2610, 1305},
      {"half a unit both ways", 2610, 3912, true, true, 0.5, 0.5, 2610, 3912},
      {"fit off", 2610, 3912, false, true, 1000, 500, 2610, 3912},
      {"no bound", 2610, 3912, true, false, 1000, 500, 2610, 3912},
      {"zero sizes stay for the export's defaults", 0, 0, false, true, 1000, 500, 0, 0},
      {"a width of ten or less goes to the height", 20, 3912, true, true, 1000, 500, 10, 3912},
  };
  for (const FitCase& c : cases) {
    const CKvPdfBatch::Sizes s =
        CKvPdfBatch::FitSizes(c.height, c.width, c.fit, c.haveBound, c.dx, c.dy);
    EXPECT_EQ(s.height, c.wantHeight) << c.name;
    EXPECT_EQ(s.width, c.wantWidth) << c.name;
  }
}

// An argument list of integer (5010) and string (5005) nodes, freed with the test.
struct Node {
  // The type decides which of the other two fields Build reads: the text for a string node, the
  // number otherwise.
  short type;
  int number;
  const wchar_t* text;
};
using List = std::unique_ptr<resbuf, int (*)(resbuf*)>;
// The tail points at the link to fill next, first the head and then the last node's rbnext, so the
// first node needs no branch of its own. An empty vector leaves the head null, and unique_ptr
// calls no deleter on null.
List Build(const std::vector<Node>& nodes) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Node& n : nodes) {
    *tail = n.type == KvRb::kString ? Kv::qyutBuildList(n.type, n.text, KvRb::kRtNone)
                                    : Kv::qyutBuildList(n.type, n.number, KvRb::kRtNone);
    tail = &(*tail)->rbnext;
  }
  return List(head, &Kv::qyutRelRb);
}

Node Int(int value) { return {KvRb::kLong, value, nullptr}; }
Node Text(const wchar_t* value) { return {KvRb::kString, 0, value}; }

TEST(CKvPdfBatchArguments, SixLeadingValuesThenTheFiles) {
  struct Case {
    const char* name;
    std::vector<Node> nodes;
    bool taken;
    std::vector<CString> files;
  };
  const std::vector<Node> lead = {Int(100), Int(200), Text(L"t"), Int(1), Int(1), Int(1)};
  // Appends to a copy of the six leading values, so no case changes the list of another.
  auto with = [&lead](std::vector<Node> more) {
    std::vector<Node> all = lead;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"two files", with({Text(L"a.dxf"), Text(L"b.dwg")}), true, {L"a.dxf", L"b.dwg"}},
      {"other nodes after the sixth are skipped", with({Int(7), Text(L"a.dxf")}), true, {L"a.dxf"}},
      {"no file", lead, false, {L"old.dxf"}},
      {"only other nodes after the sixth", with({Int(7)}), false, {L"old.dxf"}},
      {"a text where the height goes",
       {Text(L"x"), Int(200), Text(L"t"), Int(1), Int(1), Int(1), Text(L"a.dxf")},
       false,
       {L"old.dxf"}},
      {"an integer where the text goes",
       {Int(100), Int(200), Int(3), Int(1), Int(1), Int(1), Text(L"a.dxf")},
       false,
       {L"old.dxf"}},
      {"the list ends within the six", {Int(100), Int(200), Text(L"t")}, false, {L"old.dxf"}},
      {"no list", {}, false, {L"old.dxf"}},
  };
  for (const Case& c : cases) {
    CKvPdfBatch batch;
    // A name from before the call shows whether a refused list left the files alone; an accepted
    // one must replace it, not add to it.
    batch.files = {L"old.dxf"};
    const List list = Build(c.nodes);
    EXPECT_EQ(batch.TakeArguments(list.get()), c.taken) << c.name;
    EXPECT_EQ(batch.files, c.files) << c.name;
    if (c.taken) {
      EXPECT_EQ(batch.height, 100) << c.name;
      EXPECT_EQ(batch.width, 200) << c.name;
      EXPECT_EQ(batch.text, CString(L"t")) << c.name;
      // The three flags were sent as 1 each, so one left at 0 makes the sum fall short of 3.
      EXPECT_EQ(batch.blackWhite + batch.exportFlag + batch.fit, 3) << c.name;
    } else {
      // Nothing of a refused list is taken.
      EXPECT_EQ(batch.height, 2610) << c.name;
      EXPECT_EQ(batch.fit, 0) << c.name;
    }
  }
}

}  // namespace

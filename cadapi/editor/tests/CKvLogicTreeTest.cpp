#include "cadapi/editor/CKvLogicTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"

namespace {

using LogicTree = SelectionTest;

// Which of the ids pass the filter.
std::vector<bool> Passing(const resbuf* filter, const std::vector<QyDbObjectId>& ids) {
  CKvLogicTree tree;
  EXPECT_TRUE(tree.Build(filter));
  std::vector<bool> result;
  for (const QyDbObjectId& id : ids) result.push_back(tree.Test(id));
  return result;
}

// A pattern with "*" is a regular expression (each "*" read as "(.*)") searched for anywhere
// in the name, case-sensitively; one without "*" must equal the name; one that does not
// compile matches nothing.
TEST(LogicTreePatterns, WildcardPatternsAreSearchedExpressions) {
  struct Row {
    const TCHAR* pattern;
    const TCHAR* text;
    bool match;
  };
  const Row rows[] = {
      {_T("DOOR*"), _T("DOOR1"), true},
      {_T("DOOR*"), _T("DOOR"), true},
      {_T("DOOR*"), _T("BACKDOOR"), true},
      {_T("DOOR*"), _T("DOR"), false},
      {_T("WIN.OW*"), _T("WINDOW"), true},
      {_T("WIN.OW*"), _T("WINOW"), false},
      {_T("^DOOR*"), _T("BACKDOOR"), false},
      {_T("^DOOR*"), _T("DOOR2"), true},
      {_T("*X$"), _T("BOX"), true},
      {_T("*X$"), _T("BOXES"), false},
      {_T("[AB]*"), _T("XB1"), true},
      {_T("[AB]*"), _T("XC1"), false},
      {_T("\\d*"), _T("A7"), true},
      {_T("\\d*"), _T("AB"), false},
      {_T("wall*"), _T("WALL"), false},
      // Patterns that do not compile match nothing, not even their own text.
      {_T("A(B*"), _T("A(B"), false},
      {_T("[B*"), _T("[B"), false},
      // Without "*" the name must be the pattern itself: no expression, no search.
      {_T("WALL"), _T("WALLS"), false},
      {_T("W.LL"), _T("WALL"), false},
      {_T("W.LL"), _T("W.LL"), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.pattern).GetString());
    // Case-sensitive code 1000 items keep the pattern as given.
    FilterList filter{{1000, row.pattern}};
    CKvLogicTree tree;
    ASSERT_TRUE(tree.Build(filter.head));
    ASSERT_NE(tree.Root()->child, nullptr);
    EXPECT_EQ(CKvLogicTree::MatchPattern(tree.Root()->child, CString(row.text)), row.match);
  }
}

// A long name and a pattern built to make a backtracking matcher run for ages are answered at
// once by the expression class that keeps all its states together.
TEST(LogicTreePatterns, AHostilePatternMatchesInBoundedTime) {
  CString name;
  for (int i = 0; i < 4000; ++i) name += _T("A");
  FilterList filter{{1000, _T("(A*)*B,*(A|AA)*C")}};
  CKvLogicTree tree;
  ASSERT_TRUE(tree.Build(filter.head));
  EXPECT_FALSE(CKvLogicTree::MatchPattern(tree.Root()->child, name));
  EXPECT_TRUE(CKvLogicTree::MatchPattern(tree.Root()->child, name + _T("C")));
}

// A node keeps the answers of the texts it met first: asked again, in another order and among
// more texts than it keeps, every answer is the search's own.
TEST(LogicTreePatterns, KeptAnswersAreTheSearchesAnswers) {
  FilterList filter{{1000, _T("DOOR*,^W*1$,PLAIN")}};
  CKvLogicTree tree;
  ASSERT_TRUE(tree.Build(filter.head));
  const KvLogicTreeNode* node = tree.Root()->child;
  ASSERT_NE(node, nullptr);
  std::vector<CString> texts;
  for (int i = 0; i < 30; ++i) {
    CString number;
    number.Format(_T("%d"), i);
    for (LPCTSTR stem : {_T("DOOR"), _T("W"), _T("X"), _T("BACKDOOR")})
      texts.push_back(stem + number);
  }
  texts.push_back(_T("PLAIN"));
  texts.push_back(_T("PLAINS"));
  int matches = 0;
  for (int round = 0; round < 3; ++round) {
    for (size_t k = 0; k < texts.size(); ++k) {
      const CString& text = round == 1 ? texts[texts.size() - 1 - k] : texts[k];
      SCOPED_TRACE(CStringA(text).GetString());
      const bool answer = CKvLogicTree::MatchPattern(node, text);
      EXPECT_EQ(answer, CKvLogicTree::MatchPatternOnce(node, text));
      matches += answer ? 1 : 0;
    }
  }
  // DOOR and BACKDOOR of every number, W of 1, 11 and 21, PLAIN: 64 a round.
  EXPECT_EQ(matches, 3 * 64);
}

// The layer filter of the edge cases: both sides upper-cased, a wildcard pattern searched.
TEST_F(LogicTree, LayerPatternsAreCaseBlindAndWildcardsSearch) {
  for (LPCTSTR name : {_T("wall"), _T("DOOR1"), _T("BACKDOOR"), _T("WALLS"), _T("WINDOW")})
    AddLayer(name);
  std::vector<QyDbObjectId> ids;
  for (LPCTSTR name : {_T("wall"), _T("DOOR1"), _T("BACKDOOR"), _T("WALLS"), _T("WINDOW")})
    ids.push_back(AddLine(0, 0, 1, 1, name));
  FilterList filter{{8, _T("WALL,DOOR*")}};
  EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, true, true, false, false}));
  FilterList dotted{{8, _T("win.ow*")}};
  EXPECT_EQ(Passing(dotted.head, ids), (std::vector<bool>{false, false, false, false, true}));
}

// While the tree keeps layer answers, a layer item answers by layer id as it would by name,
// over more layers than it keeps and in changing order; a layer renamed once the answers are
// dropped is judged by its new name.
TEST_F(LogicTree, KeptLayerAnswersAreTheNamesAnswers) {
  std::vector<QyDbObjectId> layers, ids;
  for (int k = 0; k < 40; ++k) {
    CString name;
    name.Format(k % 2 == 1 ? _T("WALL%d") : _T("door%d"), k);
    layers.push_back(AddLayer(name));
    ids.push_back(AddLine(0, 0, 1, 1, name));
  }
  FilterList filter{{8, _T("WALL*,DOOR1*")}};
  CKvLogicTree tree;
  ASSERT_TRUE(tree.Build(filter.head));
  std::vector<bool> byName;
  for (const QyDbObjectId& id : ids) byName.push_back(tree.Test(id));
  EXPECT_EQ(std::count(byName.begin(), byName.end(), true), 25);
  {
    const CKvLogicTree::LayerAnswers kept(tree);
    for (int round = 0; round < 2; ++round) {
      for (size_t k = 0; k < ids.size(); ++k) {
        const size_t i = round == 1 ? ids.size() - 1 - k : k;
        EXPECT_EQ(tree.Test(ids[i]), byName[i]) << "line " << i << ", round " << round;
      }
    }
  }
  {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(layers[1], QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    layer->setName(_T("PLAIN"));
  }
  const CKvLogicTree::LayerAnswers kept(tree);
  EXPECT_FALSE(tree.Test(ids[1]));
  EXPECT_TRUE(tree.Test(ids[3]));
}

TEST_F(LogicTree, TypeColourAndBlockItems) {
  const QyDbObjectId block = AddBlock(_T("Chair"));
  const QyDbObjectId line = AddLine(0, 0, 1, 1, _T(""), 1);
  const QyDbObjectId byLayer = AddLine(0, 0, 2, 2);
  const QyDbObjectId circle =
      Add(new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 1.0), _T(""), 1);
  const QyDbObjectId insert = Add(new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  const std::vector<QyDbObjectId> ids{line, byLayer, circle, insert};
  {
    FilterList filter{{0, _T("line")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, true, false, false}));
    // Classes met in turn keep their own answers.
    EXPECT_EQ(Passing(filter.head, {circle, line, insert, circle, byLayer}),
              (std::vector<bool>{false, true, false, false, true}));
  }
  {
    // The entity-type result code stands for code 0.
    FilterList filter{{5020, _T("LINE,circle")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, true, true, false}));
  }
  {
    FilterList filter{{62, 1}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, false, true, false}));
  }
  {
    FilterList filter{{2, _T("CH*")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{false, false, false, true}));
  }
  {
    // Codes that do not restrict, and an empty list, pass everything.
    FilterList filter{{40, 2.5}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Passing(nullptr, ids), (std::vector<bool>{true, true, true, true}));
  }
}

TEST_F(LogicTree, OrAndGroups) {
  AddLayer(_T("A"));
  AddLayer(_T("B"));
  const std::vector<QyDbObjectId> ids{AddLine(0, 0, 1, 1, _T("A"), 1), AddLine(0, 0, 1, 1, _T("B")),
                                      AddLine(0, 0, 1, 1)};
  {
    FilterList filter{{-4, _T("<or")}, {8, _T("A")}, {8, _T("B")}, {-4, _T("or>")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, true, false}));
  }
  {
    FilterList filter{{-4, _T("<OR")},  {-4, _T("<AND")}, {8, _T("A")},   {62, 1},
                      {-4, _T("AND>")}, {8, _T("0")},     {-4, _T("OR>")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, false, true}));
  }
}

TEST_F(LogicTree, UnbalancedOrUnknownOperatorsFailTheBuild) {
  const std::vector<std::vector<const TCHAR*>> lists{
      {_T("<OR")}, {_T("<AND"), _T("OR>")}, {_T("OR>")}, {_T("<NOT"), _T("NOT>")}, {_T("=")}};
  for (const auto& operators : lists) {
    FilterList filter{{8, _T("A")}};
    resbuf** link = &filter.head->rbnext;
    for (const TCHAR* op : operators) {
      FilterList one{{-4, op}, {8, _T("A")}};
      *link = one.head;
      one.head = nullptr;
      while (*link != nullptr) link = &(*link)->rbnext;
    }
    CKvLogicTree tree;
    EXPECT_FALSE(tree.Build(filter.head)) << CStringA(operators[0]).GetString();
  }
}

TEST_F(LogicTree, ExtendedDataItemsTestTheNamedApplication) {
  const QyDbObjectId tagged = AddLine(0, 0, 1, 1);
  const QyDbObjectId other = AddLine(0, 0, 1, 1);
  const QyDbObjectId plain = AddLine(0, 0, 1, 1);
  AddXData(tagged, _T("KvApp"), _T("Door-12"));
  AddXData(other, _T("OtherApp"), _T("Door-12"));
  const std::vector<QyDbObjectId> ids{tagged, other, plain};
  {
    FilterList filter{FilterItem(-3), {1001, _T("kvapp")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, false, false}));
  }
  {
    // Strings are matched as stored: case counts.
    FilterList filter{FilterItem(-3), {1001, _T("KVAPP")}, {1000, _T("Door-*")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{true, false, false}));
    FilterList lower{FilterItem(-3), {1001, _T("KVAPP")}, {1000, _T("door-*")}};
    EXPECT_EQ(Passing(lower.head, ids), (std::vector<bool>{false, false, false}));
  }
  {
    // Without its -3 item a string item fails every entity.
    FilterList filter{{1000, _T("Door-12")}};
    EXPECT_EQ(Passing(filter.head, ids), (std::vector<bool>{false, false, false}));
  }
}

}  // namespace

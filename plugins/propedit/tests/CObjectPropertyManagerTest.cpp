// The categories the manager builds over a selection, and the entity base provider's values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyDatas.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "cadapi/editor/KvDocArx.h"
#include "plugins/propedit/tests/MeterRecorder.h"
#include "plugins/propedit/tests/PropEditTestSupport.h"

using KvPropEdit::CObjectPropertyData;
using KvPropEdit::CObjectPropertyDatas;
using KvPropEdit::CObjectPropertyManager;

namespace {
// One category as the palette would show it. The defaulted comparison goes member by member, so
// the order of the rows counts as well as their names, and a row merged over the wrong number of
// entities makes two categories differ.
struct Category {
  CString name;
  std::vector<CString> rows;
  std::vector<size_t> sizes;  // 1 for a single row, else the merged row count
  bool operator==(const Category&) const = default;
};

// The categories in the palette's order, each with its rows' names.
std::vector<Category> Shown(CObjectPropertyManager& manager) {
  std::vector<Category> out;
  // The map runs through its levels in ascending order, and the number found there picks the name
  // and rows. With {0: 3, 1: 2, 2: 1}, category 3 is listed first and category 1 last.
  for (const auto& [level, number] : manager.categoryOrder) {
    Category category{manager.categoryNames[number], {}, {}};
    for (CObjectPropertyData* row : manager.categoryRows[number]) {
      CString name, description;
      row->GetNameAndDescription(name, description);
      category.rows.push_back(name);
      // Only a merged row passes the cast. Any other row stands for one entity and is counted as
      // 1.
      auto* multi = dynamic_cast<CObjectPropertyDatas*>(row);
      category.sizes.push_back(multi != nullptr ? multi->rows.size() : 1);
    }
    out.push_back(category);
  }
  return out;
}

std::vector<CString> Names(std::initializer_list<const wchar_t*> names) {
  std::vector<CString> out;
  for (const wchar_t* name : names) out.emplace_back(name);
  return out;
}

// These lists hold the rows in the order the manager must give them. Their lengths (8, 2, 6 and 5)
// have to match the counts passed to Sizes in the cases below.
const std::vector<CString> kBase =
    Names({L"名称", L"颜色", L"图层", L"线型", L"线型比例", L"法向坐标", L"其它信息", L"线宽"});
const std::vector<CString> kCurve = Names({L"长度", L"面积"});
const std::vector<CString> kLine =
    Names({L"开始点", L"结束点", L"增量X", L"增量Y", L"增量Z", L"角度"});
const std::vector<CString> kCircle = Names({L"圆心坐标", L"半径", L"直径", L"面积", L"周长"});

// The parentheses matter: Sizes(8, 1) is eight ones, while braces would make a list of the two
// values 8 and 1.
std::vector<size_t> Sizes(size_t count, size_t each) { return std::vector<size_t>(count, each); }

// The row of the category whose name is given.
CObjectPropertyData* Row(CObjectPropertyManager& manager, const wchar_t* name) {
  // Searches across all categories and returns the first match, so a name used twice is ambiguous:
  // 面积 is both a curve row and a circle row. An unknown name gives null, which the tests
  // dereference unchecked, so they ask only for rows the selection has.
  for (auto& [number, rows] : manager.categoryRows)
    for (CObjectPropertyData* row : rows) {
      CString text, description;
      row->GetNameAndDescription(text, description);
      if (text == name) return row;
    }
  return nullptr;
}
}  // namespace

class ManagerTest : public PropEditTest {
 protected:
  QyDbObjectId AddCircle(double r) {
    return Add(new QyDbCircle(QyGePoint3d(1, 1, 0), QyGeVector3d::kZAxis, r));
  }
  QyDbObjectId AddText() {
    auto* text = new QyDbText();
    text->setTextString(L"abc");
    return Add(text);
  }
  // Each test gets a fresh manager, but builds within one test share it, so a later build also has
  // to replace what the earlier one left.
  CObjectPropertyManager manager;
};

TEST_F(ManagerTest, SelectionsGiveTheirCategories) {
  const QyDbObjectId line = AddLine(0, 0, 3, 4);
  const QyDbObjectId line2 = AddLine(1, 1, 2, 2);
  const QyDbObjectId circle = AddCircle(3);
  const QyDbObjectId text = AddText();
  struct Case {
    const char* what;
    std::vector<QyDbObjectId> ids;
    // Expected row sizes equal the number of selected entities: a row of two lines merges two
    // values, one of a single line stays 1.
    std::vector<Category> shown;
  } cases[] = {
      {"one line",
       {line},
       {{L"基本", kBase, Sizes(8, 1)},
        {L"曲线参数", kCurve, Sizes(2, 1)},
        {L"几何图形", kLine, Sizes(6, 1)}}},
      {"a line and a circle",
       {line, circle},
       {{L"基本", kBase, Sizes(8, 2)}, {L"曲线参数", kCurve, Sizes(2, 2)}}},
      // The text's rows and the curve's share a level, so only the base rows are shown.
      {"a text and a line", {text, line}, {{L"基本", kBase, Sizes(8, 2)}}},
      {"two lines",
       {line, line2},
       {{L"基本", kBase, Sizes(8, 2)},
        {L"曲线参数", kCurve, Sizes(2, 2)},
        {L"几何图形", kLine, Sizes(6, 2)}}},
      {"one circle",
       {circle},
       {{L"基本", kBase, Sizes(8, 1)},
        {L"曲线参数", kCurve, Sizes(2, 1)},
        {L"几何图形", kCircle, Sizes(5, 1)}}},
  };
  // One manager serves the cases in turn, so anything kept from the previous selection would show
  // up in the comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(manager.BuildProperties(Ids(c.ids), nullptr));
    EXPECT_EQ(Shown(manager), c.shown);
  }
  // One line numbers its categories from the most derived class on.
  ASSERT_TRUE(manager.BuildProperties(Ids({line}), nullptr));
  EXPECT_EQ(manager.categoryNames[1], CString(L"几何图形"));
  EXPECT_EQ(manager.categoryNames[3], CString(L"基本"));
  // The keys are levels and the values category numbers, which run in opposite directions: the
  // base category is numbered last, 3, yet has level 0 and is shown first.
  EXPECT_EQ(manager.categoryOrder, (std::map<int, int>{{0, 3}, {1, 2}, {2, 1}}));
}

TEST_F(ManagerTest, FilterEmptySelectionAndNonEntities) {
  const QyDbObjectId line = AddLine(0, 0, 1, 0);
  const QyDbObjectId circle = AddCircle(2);
  const QyDbObjectId line2 = AddLine(0, 0, 0, 1);
  EXPECT_TRUE(manager.BuildProperties(Ids({line, circle, line2}), QyDbLine::desc()));
  // The whole map is compared, so the filtered circle must not appear even with a count of zero.
  EXPECT_EQ(manager.classCounts, (std::map<QyRxClass*, int>{{QyDbLine::desc(), 2}}));
  EXPECT_EQ(Shown(manager).size(), 3u);
  // Index 2 is the geometry category. It survives because the filter leaves two lines, whose six
  // rows merge in pairs.
  EXPECT_EQ(Shown(manager)[2].sizes, Sizes(6, 2));

  {
    // Both meters run over nothing; the status bar shows a range of 0 as one step.
    MeterRecorder recorder(doc->GetInformationFace());
    EXPECT_FALSE(manager.BuildProperties(QyArray<QyDbObjectId>(), nullptr));
    EXPECT_EQ(recorder.meters, (std::vector<std::pair<std::string, uint32_t>>{
                                   {CStringA(L"提取信息...").GetString(), 1},
                                   {CStringA(L"提取属性...").GetString(), 1}}));
    EXPECT_TRUE(recorder.Restored());
  }
  // The build before this one filled both maps, so the empty selection must clear them even though
  // it returns false.
  EXPECT_TRUE(manager.categoryRows.empty());
  EXPECT_TRUE(manager.classCounts.empty());

  // The layer table is no entity; an erased line is skipped as well.
  const QyDbObjectId erased = AddLine(5, 5, 6, 6);
  {
    // The inner scope ends this pointer before the build below looks at the line.
    QyDbObjectPointer<QyDbEntity> entity(erased, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->erase(true);
  }
  // Of the four ids only the plain line counts. The table, the erased line and the null id are
  // passed over without making the build fail.
  EXPECT_TRUE(manager.BuildProperties(
      Ids({Database()->layerTableId(), erased, line, QyDbObjectId()}), nullptr));
  EXPECT_EQ(manager.classCounts, (std::map<QyRxClass*, int>{{QyDbLine::desc(), 1}}));
}

// The meters end where one step per entity and one per placed row leave them, also over a
// selection much larger than the bar's positions and when both have the same range.
TEST_F(ManagerTest, MetersEndAtTheirStepCounts) {
  const QyDbObjectId circle = AddCircle(1);
  std::vector<QyDbObjectId> many;
  // Even steps repeat the same circle, 1251 times, and odd steps add 1250 new lines. Repeated ids
  // are not folded together, so the first meter still ends at 2501.
  for (int i = 0; i < 2501; ++i) many.push_back(i % 2 == 0 ? circle : AddLine(0, 0, i, 1));
  // Every line and circle gives its base and curve rows; the level-2 rows belong to two classes.
  struct Case {
    const char* what;
    std::vector<QyDbObjectId> ids;
    // The entity meter's end, then the row meter's. Each line or circle places 8 base and 2 curve
    // rows, so two entities give 20. In the last case null ids still take a step: eight ids
    // against the point's eight rows.
    std::vector<uint32_t> ends;
  } cases[] = {
      {"a line and a circle", {many[0], many[1]}, {2, 20}},
      {"many", many, {2501, 2501 * 10}},
      {"a point's eight rows from eight ids",
       {Add(new QyDbPoint(QyGePoint3d(1, 1, 0))), QyDbObjectId(), QyDbObjectId(), QyDbObjectId(),
        QyDbObjectId(), QyDbObjectId(), QyDbObjectId(), QyDbObjectId()},
       {8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case keeps the ends of earlier builds out of the comparison.
    MeterRecorder recorder(doc->GetInformationFace());
    EXPECT_TRUE(manager.BuildProperties(Ids(c.ids), nullptr));
    EXPECT_EQ(recorder.ends, c.ends);
    EXPECT_TRUE(recorder.Restored());
  }
}

TEST_F(ManagerTest, LayerRowKeepsItsFirstReadOnlyState) {
  const QyDbObjectId line = AddLine(0, 0, 1, 1);
  const bool before = KvDraw::IsEditLayerForPE();
  ASSERT_TRUE(manager.BuildProperties(Ids({line}), nullptr));
  // Kept as a plain value because the row is looked up anew after the next build. The test
  // compares two builds and so does not depend on which state the first one gives.
  const bool readOnly = Row(manager, L"图层")->IsReadOnly();
  KvDraw::SetIsEditLayerForPE(!before);
  ASSERT_TRUE(manager.BuildProperties(Ids({line}), nullptr));
  EXPECT_EQ(Row(manager, L"图层")->IsReadOnly(), readOnly);
  // The setting is static and outlives the test, so its old value is put back.
  KvDraw::SetIsEditLayerForPE(before);
  EXPECT_TRUE(Row(manager, L"名称")->IsReadOnly());
  EXPECT_FALSE(Row(manager, L"线宽")->IsReadOnly());
}

TEST_F(ManagerTest, BaseRowsReadAndWrite) {
  auto* made = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  // This normal is not of unit length (about 2.3), so the check at the end shows that the row
  // gives the components as stored, not normalized.
  made->setNormal(QyGeVector3d(0.5, 0, 2.25));
  const QyDbObjectId tilted = Add(made);
  const QyDbObjectId line = AddLine(0, 0, 1, 1);
  ASSERT_TRUE(manager.BuildProperties(Ids({line}), nullptr));
  EXPECT_EQ(Row(manager, L"法向坐标")->GetString(), CString(L"(0,0,1)"));
  {
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForRead);
    EXPECT_EQ(Row(manager, L"名称")->GetString(), CString(entity->appName()));
  }
  EXPECT_EQ(Row(manager, L"图层")->GetString(), CString(L"0"));
  // Only the start of the text is fixed; a Find result of 0 means the text begins with it.
  EXPECT_EQ(Row(manager, L"其它信息")->GetString().Find(L"(id:"), 0);

  CObjectPropertyData* scale = Row(manager, L"线型比例");
  // Zero, negative and non-finite scales must leave the old value of 1 in place. It is read back
  // after each one, so a failure names the value that got through.
  for (double refused : {0.0, -2.0, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    scale->SetDouble(refused);
    EXPECT_EQ(scale->GetDouble(), 1.0) << refused;
  }
  scale->SetDouble(0.5);
  EXPECT_EQ(scale->GetDouble(), 0.5);

  CObjectPropertyData* weight = Row(manager, L"线宽");
  weight->SetString(L"0.30毫米");
  EXPECT_EQ(weight->GetString(), CString(L"0.30毫米"));
  // Unlike the scale, the line weight does not keep its old value on unreadable text: 0.30 gives
  // way to 缺省, stored in the entity as -3.
  weight->SetString(L"thick");
  EXPECT_EQ(weight->GetString(), CString(L"缺省"));
  {
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForRead);
    EXPECT_EQ(static_cast<int>(entity->lineWeight()), -3);
  }
  QyCmColor red;
  red.setColorIndex(1);
  Row(manager, L"颜色")->SetColor(red);
  EXPECT_EQ(Row(manager, L"颜色")->GetColor().colorIndex(), 1);

  // The rows so far belonged to the other line, so the selection is rebuilt and the row fetched
  // again.
  ASSERT_TRUE(manager.BuildProperties(Ids({tilted}), nullptr));
  EXPECT_EQ(Row(manager, L"法向坐标")->GetString(), CString(L"(0.5,0,2.25)"));
}

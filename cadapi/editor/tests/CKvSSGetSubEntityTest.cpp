#include "cadapi/editor/CKvSSGetSubEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/editor/KvSSGetSubEntity.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"

#ifndef KV_SERVER_FAMILY
#include <set>
#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvSSGet.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/text/QyDbAttribute.h"
#include "platform/ui/WinMessage.h"
#endif

namespace {

// A line in block PART; PART placed at (0, 50) in block OUTER; OUTER placed at (1000, 0) in
// model space, turned by a quarter turn. The line's start (0, 0) lies at (950, 0) in the world.
class SubEntities : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    part = AddBlock(_T("PART"));
    outer = AddBlock(_T("OUTER"));
    line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)), _T(""), 256, part);
    inner = Add(new QyDbBlockReference(QyGePoint3d(0, 50, 0), part), _T(""), 256, outer);
    auto* placed = new QyDbBlockReference(QyGePoint3d(1000, 0, 0), outer);
    placed->setRotation(std::numbers::pi / 2);
    top = Add(placed);
  }
  // What the collector gives, the matrices released.
  std::map<QyDbObjectId, QyGePoint3d> Placed(const CKvSSGetSubEntity& collector) {
    std::map<QyDbObjectId, QyGeMatrix3d*> matrices;
    collector.GetEntitys(matrices);
    std::map<QyDbObjectId, QyGePoint3d> placed;
    for (auto& [id, matrix] : matrices) {
      placed[id] = QyGePoint3d(0, 0, 0).transformBy(*matrix);
      delete matrix;
    }
    return placed;
  }
  QyDbObjectId part, outer, line, inner, top;
};

TEST_F(SubEntities, TheReferencesOfThePathPlaceTheEntity) {
  CKvSSGetSubEntity collector;
  collector.Update({line, top, inner}, true, nullptr);
  const auto placed = Placed(collector);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed.at(line).x, 950, 1e-9);
  EXPECT_NEAR(placed.at(line).y, 0, 1e-9);
  // A second path of the same entity does not replace the first; removing drops it.
  collector.Update({line, inner}, true, nullptr);
  EXPECT_NEAR(Placed(collector).at(line).x, 950, 1e-9);
  collector.Update({line, inner}, false, nullptr);
  EXPECT_EQ(collector.Count(), 0u);
}

TEST_F(SubEntities, PathsThatDoNotCount) {
  CKvSSGetSubEntity collector;
  // An entity outside any reference, and one the filter refuses.
  collector.Update({line}, true, nullptr);
  FilterList circles{{0, _T("CIRCLE")}};
  CKvLogicTree tree;
  ASSERT_TRUE(tree.Build(circles.head));
  collector.Update({line, top, inner}, true, &tree);
  EXPECT_EQ(collector.Count(), 0u);
  // A reference that no longer opens leaves the entity out.
  collector.Update({line, top, inner}, true, nullptr);
  {
    QyDbObjectPointer<QyDbEntity> reference(inner, QyDb::kForWrite);
    reference->erase(true);
  }
  EXPECT_TRUE(Placed(collector).empty());
}

TEST_F(SubEntities, ThePublicCollectorHandsOnItsResult) {
  KvSSGetSubEntity subEntities;
  subEntities.Collector()->Update({line, top, inner}, true, nullptr);
  std::map<QyDbObjectId, QyGeMatrix3d*> matrices;
  subEntities.GetEntitys(matrices);
  ASSERT_EQ(matrices.size(), 1u);
  delete matrices.begin()->second;
}

#ifndef KV_SERVER_FAMILY

// A small drawing on the display: block PART holds a line and a circle; OUTER holds PART at
// (0, 50); model space holds OUTER at (500, 100), turned by a quarter turn and carrying an
// attribute at the origin, and a line of its own. A point (x, y) of PART lies at
// (450 - y, 100 + x) in the world: the line runs from (450, 100) to (450, 200), the circle
// (radius 20) is centred on (350, 150).
class SubEntitiesOnTheDisplay : public SelectionDocumentTest {
 protected:
  void SetUp() override {
    SelectionDocumentTest::SetUp();
    const QyDbObjectId part = AddBlock(_T("PART"));
    const QyDbObjectId outer = AddBlock(_T("OUTER"));
    line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 0, 0)), _T(""), 256, part);
    circle =
        Add(new QyDbCircle(QyGePoint3d(50, 100, 0), QyGeVector3d::kZAxis, 20), _T(""), 256, part);
    Add(new QyDbBlockReference(QyGePoint3d(0, 50, 0), part), _T(""), 256, outer);
    auto* placed = new QyDbBlockReference(QyGePoint3d(500, 100, 0), outer);
    placed->setRotation(std::numbers::pi / 2);
    top = Add(placed);
    {
      QyDbObjectPointer<QyDbBlockReference> reference(top, QyDb::kForWrite);
      auto* attribute = new QyDbAttribute();
      attribute->setTextString(_T("H"));
      attribute->setInvisible(false);
      attribute->setHeight(20.0);
      attribute->setTextStyle(db->textstyle());
      ASSERT_EQ(reference->appendAttribute(attribute), Qycore::eOk);
      tag = attribute->objectId();
      attribute->close();
    }
    plain = AddLine(600, 100, 700, 100);
    Regen();
  }
  // The engine with a collector: the ids of the set made (none: empty) and the sub-entities.
  std::set<QyDbObjectId> Select(const TCHAR* mode, QyGePoint3d first, QyGePoint3d second,
                                const resbuf* filter, KvSSGetSubEntity& subEntities) {
    int32_t name[2] = {0, 0};
    QyGePoint3d p1, p2;
    const int result =
        Kv::qyedSSGetImp(mode, &first.x, &second.x, filter, name, p1, p2, &subEntities, 0, false);
    std::set<QyDbObjectId> ids;
    if (const QyDbObjectIdArray* members = KvSelectionSet::Members(name))
      for (int32_t i = 0; i < members->length(); ++i) ids.insert((*members)[i]);
    if (result == 5100) KvSelectionSet::Free(name);
    return ids;
  }
  std::set<QyDbObjectId> Kept(const KvSSGetSubEntity& subEntities) {
    std::set<QyDbObjectId> ids;
    for (const auto& [id, point] : Placed(*subEntities.Collector())) ids.insert(id);
    return ids;
  }
  std::map<QyDbObjectId, QyGePoint3d> Placed(const CKvSSGetSubEntity& collector) {
    std::map<QyDbObjectId, QyGeMatrix3d*> matrices;
    collector.GetEntitys(matrices);
    std::map<QyDbObjectId, QyGePoint3d> placed;
    for (auto& [id, matrix] : matrices) {
      placed[id] = QyGePoint3d(0, 0, 0).transformBy(*matrix);
      delete matrix;
    }
    return placed;
  }
  // The attribute's text is measured with the kernel's fonts.
  FontManagerScope fonts;
  QyDbObjectId line, circle, top, tag, plain;
};

TEST_F(SubEntitiesOnTheDisplay, WindowAndCrossingCollectTheEntitiesInsideReferences) {
  FilterList circles{{0, _T("CIRCLE")}};
  const struct {
    const char* what;
    const TCHAR* mode;
    QyGePoint3d first, second;
    bool onlyCircles;
    std::set<QyDbObjectId> subEntities;
  } cases[] = {
      {"a window round both", _T("W"), {300, 50, 0}, {480, 250, 0}, false, {line, circle}},
      {"a window cutting the circle", _T("W"), {340, 50, 0}, {480, 250, 0}, false, {line}},
      {"the filter", _T("W"), {300, 50, 0}, {480, 250, 0}, true, {circle}},
      {"a crossing over the line", _T("C"), {440, 120, 0}, {460, 130, 0}, false, {line}},
      {"a crossing inside the circle", _T("C"), {342, 142, 0}, {345, 145, 0}, false, {}},
      {"the attribute", _T("W"), {-100, -100, 0}, {200, 90, 0}, false, {tag}},
      {"a line of model space", _T("W"), {590, 50, 0}, {710, 150, 0}, false, {}},
  };
  for (const auto& c : cases) {
    KvSSGetSubEntity subEntities;
    Select(c.mode, c.first, c.second, c.onlyCircles ? circles.head : nullptr, subEntities);
    EXPECT_EQ(Kept(subEntities), c.subEntities) << c.what;
  }
  // The set itself is as before: the crossing takes the reference, the window the line.
  KvSSGetSubEntity subEntities;
  EXPECT_EQ(Select(_T("C"), {440, 120, 0}, {460, 130, 0}, nullptr, subEntities),
            std::set<QyDbObjectId>{top});
  EXPECT_EQ(Select(_T("W"), {590, 50, 0}, {710, 150, 0}, nullptr, subEntities),
            std::set<QyDbObjectId>{plain});
}

TEST_F(SubEntitiesOnTheDisplay, TheTransformsPlaceWhatWasSelected) {
  KvSSGetSubEntity subEntities;
  Select(_T("W"), {-100, -100, 0}, {1000, 800, 0}, nullptr, subEntities);
  const auto placed = Placed(*subEntities.Collector());
  ASSERT_EQ(placed.size(), 3u);
  // The line's start, the circle's block origin and the attribute (world coordinates already).
  EXPECT_NEAR(placed.at(line).x, 450, 1e-9);
  EXPECT_NEAR(placed.at(line).y, 100, 1e-9);
  EXPECT_NEAR(placed.at(circle).x, 450, 1e-9);
  EXPECT_NEAR(placed.at(tag).x, 0, 1e-9);
  EXPECT_NEAR(placed.at(tag).y, 0, 1e-9);
}

// The turned pick box or rubber rectangle of a twisted view takes what its own sides cross or
// enclose, not what its upright box does.
TEST_F(SubEntitiesOnTheDisplay, ATurnedQuadrangleJudgesByItsOwnSides) {
  CKvLogicTree everything;
  ASSERT_TRUE(everything.Build(nullptr));
  const struct {
    const char* what;
    QyGePoint2d corners[4];
    int mode;
    std::set<QyDbObjectId> subEntities;
  } cases[] = {
      {"a diamond on the line", {{450, 140}, {460, 150}, {450, 160}, {440, 150}}, 1, {line}},
      // Its box reaches the line's end at (450, 200); the diamond does not.
      {"a diamond short of the line", {{450, 190}, {470, 210}, {490, 190}, {470, 170}}, 1, {}},
      {"a diamond round the circle", {{350, 90}, {410, 150}, {350, 210}, {290, 150}}, 2, {circle}},
  };
  for (const auto& c : cases) {
    KvSSGetSubEntity subEntities;
    std::set<QyDbObjectId> building;
    bool changed = false;
    Kv::SSSelectCorners(c.corners, building, &subEntities, false, c.mode, display, everything,
                        changed, false, false, false, false, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(Kept(subEntities), c.subEntities) << c.what;
  }
}

TEST_F(SubEntitiesOnTheDisplay, ShiftTakesThemOutAgain) {
  KvSSGetSubEntity subEntities;
  std::set<QyDbObjectId> building;
  CKvLogicTree everything;
  ASSERT_TRUE(everything.Build(nullptr));
  bool changed = false;
  auto select = [&](double x1, double y1, double x2, double y2, int mode) {
    Kv::SSSelectRect(x1, y1, x2, y2, building, &subEntities, false, mode, display, everything,
                     changed, true, false, false, false, nullptr, nullptr, nullptr, false);
  };
  select(300, 50, 480, 250, 2);
  EXPECT_EQ(Kept(subEntities), (std::set<QyDbObjectId>{line, circle}));
  UiSetKeyState(VK_SHIFT, true);
  select(440, 120, 460, 130, 1);
  UiSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(Kept(subEntities), std::set<QyDbObjectId>{circle});
}

#endif

}  // namespace

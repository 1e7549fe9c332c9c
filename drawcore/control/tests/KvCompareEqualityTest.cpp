// The equality of two entities of two controls' drawings: which code each kind of difference
// gives (with the record names opened each time or kept over a comparison), a property difference
// joined by a geometry difference, the anonymous-like block names, the hatch arcs' angles taken
// modulo a full turn, and the decoding of "\U+" escapes in texts.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvCompareImp.h"
#include "drawcore/analysis/KvCompareNames.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGeCircArc2d.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Makes one entity for a drawing; the layers "0" and "WALL", the text styles "Standard" and
// "ALT" and the blocks "*X1", "A$C7", "P" and "Q" are there in both.
using Maker = std::function<QyDbEntity*(QyDbDatabase*)>;

QyDbEntity* Line(double x1, double y1, double x2, double y2) {
  return new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0));
}

QyDbEntity* Coloured(QyDbEntity* entity, int colour) {
  entity->setColorIndex(static_cast<uint16_t>(colour));
  return entity;
}

QyDbEntity* Layered(QyDbEntity* entity, QyDbDatabase* database, const wchar_t* layer) {
  entity->setLayer(KplDbgUtils::addLayer(layer, QyDbObjectId(), nullptr, database));
  return entity;
}

QyDbEntity* Widths(double lastEndWidth) {
  auto* polyline = new QyDbPolyline();
  polyline->addVertexAt(0, QyGePoint2d(0, 0), 0, 1, 1);
  polyline->addVertexAt(1, QyGePoint2d(10, 0), 0.5, 1, lastEndWidth);
  return polyline;
}

QyDbObjectId Block(QyDbDatabase* database, const wchar_t* name) {
  QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
  QyDbObjectId id;
  if (table->getAt(name, id) == Qycore::eOk) return id;
  auto* record = new QyDbBlockTableRecord();
  record->setName(name);
  table->add(id, record);
  QyDbObjectId line;
  record->appendAcDbEntity(line, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)));
  record->close();
  return id;
}

QyDbEntity* Reference(QyDbDatabase* database, const wchar_t* block, double zScale) {
  auto* reference = new QyDbBlockReference(QyGePoint3d(5, 5, 0), Block(database, block));
  reference->setScaleFactors(QyGeScale3d(2, 2, zScale));
  return reference;
}

QyDbEntity* Text(QyDbDatabase* database, const wchar_t* string, const wchar_t* style) {
  const QyDbObjectId id = KplDbgUtils::addTextStyle(style, L"txt.shx", L"hztxt.shx", 1.0, database);
  return new QyDbText(QyGePoint3d(3, 4, 0), string, id, 2.5, 0);
}

// A hatch of one loop: a circular arc from the start angle through half a turn and the one
// chord from (-5, 0) to (5, 0), the same for every start.
QyDbEntity* ArcHatch(double start) {
  auto* hatch = new QyDbHatch();
  hatch->setPattern(QyDbHatch::kPreDefined, L"SOLID");
  auto* arc = new QyGeCircArc2d(QyGePoint2d(0, 0), 5, start, start + std::numbers::pi,
                                QyGeVector2d(1, 0), false);
  auto* chord = new QyGeLineSeg2d(QyGePoint2d(-5, 0), QyGePoint2d(5, 0));
  QyArray<void*> edges;
  edges.append(arc);
  edges.append(chord);
  QyArray<int> types;
  types.append(KvHatchEdge::kCircArc);
  types.append(KvHatchEdge::kLine);
  hatch->appendLoop(1, edges, types);
  return hatch;
}

class CompareEquality : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    first = KvDraw::GetDatabase(Make());
    second = KvDraw::GetDatabase(Make());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
  }
  static QyDbObjectId Add(QyDbDatabase* database, QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
  // The code of comparing the first drawing's entity with the second's, and whether they
  // differ; with `names`, the record names come from it.
  std::pair<bool, int> Compare(const Maker& a, const Maker& b, KvCompareNames* names = nullptr) {
    const QyDbObjectId aId = Add(first, a(first));
    const QyDbObjectId bId = Add(second, b(second));
    QyDbObjectPointer<QyDbEntity> entity(aId, QyDb::kForRead);
    int code = KvCompareImp::kUndecided;
    QyGePoint3d position;
    const bool differ = KvCompareImp::CompareWith(entity.object(), bId, code, position, names);
    return {differ, code};
  }

  QyDbDatabase* first = nullptr;
  QyDbDatabase* second = nullptr;
};

TEST_F(CompareEquality, EachKindOfDifferenceGivesItsCode) {
  struct Case {
    const char* name;
    Maker a, b;
    int code;
  } cases[] = {
      {"a line and its reversed copy", [](QyDbDatabase*) { return Line(0, 0, 10, 5); },
       [](QyDbDatabase*) { return Line(10, 5, 0, 0); }, KvCompareImp::kSame},
      {"a line and another", [](QyDbDatabase*) { return Line(0, 0, 10, 5); },
       [](QyDbDatabase*) { return Line(0, 0, 10, 6); }, KvCompareImp::kGeometry},
      {"the last end width", [](QyDbDatabase*) { return Widths(1); },
       [](QyDbDatabase*) { return Widths(2); }, KvCompareImp::kGeometry},
      {"the colour alone", [](QyDbDatabase*) { return Coloured(Line(0, 0, 1, 0), 1); },
       [](QyDbDatabase*) { return Coloured(Line(0, 0, 1, 0), 3); }, KvCompareImp::kColor},
      {"the layer alone", [](QyDbDatabase*) { return Line(0, 0, 1, 0); },
       [](QyDbDatabase* d) { return Layered(Line(0, 0, 1, 0), d, L"WALL"); }, KvCompareImp::kLayer},
      {"the layer and the geometry", [](QyDbDatabase*) { return Line(0, 0, 1, 0); },
       [](QyDbDatabase* d) { return Layered(Line(0, 0, 2, 0), d, L"WALL"); },
       KvCompareImp::kGeometry},
      {"two anonymous-like blocks, the z scale apart",
       [](QyDbDatabase* d) { return Reference(d, L"*X1", 1); },
       [](QyDbDatabase* d) { return Reference(d, L"A$C7", 3); }, KvCompareImp::kSame},
      {"two named blocks", [](QyDbDatabase* d) { return Reference(d, L"P", 1); },
       [](QyDbDatabase* d) { return Reference(d, L"Q", 1); }, KvCompareImp::kGeometry},
      {"an escaped character and the character",
       [](QyDbDatabase* d) { return Text(d, L"\\U+4E2D", L"Standard"); },
       [](QyDbDatabase* d) { return Text(d, L"\u4E2D", L"Standard"); }, KvCompareImp::kSame},
      {"the text style alone", [](QyDbDatabase* d) { return Text(d, L"A", L"Standard"); },
       [](QyDbDatabase* d) { return Text(d, L"A", L"ALT"); }, KvCompareImp::kTextStyle},
      {"the string and the style", [](QyDbDatabase* d) { return Text(d, L"A", L"Standard"); },
       [](QyDbDatabase* d) { return Text(d, L"B", L"ALT"); }, KvCompareImp::kTextContent},
      {"arc angles 0.001 and a turn and 0.004", [](QyDbDatabase*) { return ArcHatch(0.001); },
       [](QyDbDatabase*) { return ArcHatch(kTurn + 0.004); }, KvCompareImp::kSame},
      {"arc angles 0 and a turn less 0.005", [](QyDbDatabase*) { return ArcHatch(0); },
       [](QyDbDatabase*) { return ArcHatch(kTurn - 0.005); }, KvCompareImp::kGeometry},
      {"a line and a circle", [](QyDbDatabase*) { return Line(0, 0, 1, 0); },
       [](QyDbDatabase*) { return new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 1); },
       KvCompareImp::kNoCounterpart},
  };
  // Once opening the records for their names, once with the names one comparison keeps for
  // every pair: the layer "0" of both drawings is met first, "WALL" of the second only later.
  KvCompareNames names;
  for (KvCompareNames* kept : {static_cast<KvCompareNames*>(nullptr), &names}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(kept != nullptr ? "names kept" : "names opened");
      const auto [differ, code] = Compare(c.a, c.b, kept);
      EXPECT_EQ(code, c.code);
      EXPECT_EQ(differ, c.code != KvCompareImp::kSame);
    }
  }
}

TEST_F(CompareEquality, AnEntityThatDoesNotOpenHasNoCounterpart) {
  const QyDbObjectId aId = Add(first, Line(0, 0, 1, 0));
  QyDbObjectPointer<QyDbEntity> entity(aId, QyDb::kForRead);
  int code = KvCompareImp::kUndecided;
  QyGePoint3d position;
  EXPECT_TRUE(KvCompareImp::CompareWith(entity.object(), QyDbObjectId(), code, position));
  EXPECT_EQ(code, KvCompareImp::kNoCounterpart);
}

TEST(CompareNames, AnonymousLikeBlockNamesAndEscapedCharacters) {
  struct Name {
    const wchar_t* name;
    bool anonymous;
  } names[] = {{L"", true},   {L"*U3", true}, {L"a$c", true}, {L"$dim", true},
               {L"A", false}, {L"$", false},  {L"AB", false}, {L"*", true}};
  for (const Name& n : names)
    EXPECT_EQ(KvCompareImp::IsAnonymousLike(n.name), n.anonymous) << n.name;
  struct Text {
    const wchar_t* given;
    const wchar_t* decoded;
  } texts[] = {{L"a\\U+4E2Db", L"a\u4E2Db"},
               {L"\\u+0041", L"A"},
               {L"\\U+zz41", L"A"},
               {L"\\P\\U+00", L"\\P\\U+00"},
               {L"\\X", L"\\X"}};
  for (const Text& t : texts)
    EXPECT_EQ(KvCompareImp::DecodeUnicodeEscapes(t.given), CString(t.decoded)) << t.given;
}

}  // namespace

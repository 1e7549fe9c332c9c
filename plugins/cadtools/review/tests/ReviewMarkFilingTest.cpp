// The marks' filing: the entity fields twice, once for the custom-entity filer; every field
// read back with both filers, the strokes, the symbol scale and the cloud steps included;
// data of the first version still read; counts the data cannot hold refused.
#include <functional>
#include <string>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

// Marks are written to a filer, the filer is rewound with seek(0, 0), and the data is read into an
// object whose fields are then compared. The round trip walks the table from Kinds(), where each
// row builds, fills and checks one kind. The other two tests lay out the data item by item, so a
// change to the order of a mark's fields has to be repeated there by hand. The order of this array
// matters too: the round trip subtracts the item count of the second filer from that of the first.
const QyDb::FilerType kFilers[] = {QyDb::kCopyFiler, QyDb::kCustomEntityFiler};

// How many items the entity fields take with a filer of the type.
int EntityItems(QyDb::FilerType type) {
  // Which entity stands here does not matter: the qualified call below bypasses the class's own
  // override, so the base fields alone are counted.
  CKvStatuMark any;
  QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
  any.QyDbEntity::dwgOutFields(&filer);
  return filer.tell();
}

// Sets the fields directly, with values unlike those of a new mark, so that a field skipped in
// filing shows up in ExpectLabel. The two functions must change together. The number 200 would
// come back altered if it were filed in a signed byte, and the tags in the text must return as
// plain characters.
void Label(CKvBaseMark& mark) {
  mark.m_labelPoint = QyGePoint3d(30, 40, 0);
  mark.m_reviewers = {CString(L"张三"), CString(L"李四")};
  mark.m_feedback = CString(L"已按意见修改");
  mark.statusFlag().m_statusKind = 3;
  mark.statusFlag().m_number = 200;
  mark.textBox().m_text = CString(L"<b>x</b> 尺寸缺失");
}

void ExpectLabel(const CKvBaseMark& mark) {
  EXPECT_TRUE(mark.m_labelPoint.isEqualTo(QyGePoint3d(30, 40, 0)));
  EXPECT_EQ(mark.m_reviewers, (std::vector<CString>{CString(L"张三"), CString(L"李四")}));
  EXPECT_EQ(mark.m_feedback, CString(L"已按意见修改"));
  EXPECT_EQ(mark.statusFlag().m_statusKind, 3);
  EXPECT_EQ(mark.statusFlag().m_number, 200);
  EXPECT_EQ(mark.textBox().m_text, CString(L"<b>x</b> 尺寸缺失"));
}

// One row of the round trip. fill and check cast without a test, so they may be given only an
// object from the same row's make.
struct Kind {
  const char* name;
  // The entity-field blocks in its data: its own and those of the flag and the box.
  int entityBlocks;
  // The caller owns the object returned.
  std::function<QyDbEntity*()> make;
  std::function<void(QyDbEntity&)> fill;
  std::function<void(const QyDbEntity&)> check;
};

std::vector<Kind> Kinds() {
  return {
      {"view", 3, [] { return new CKvViewMarkEnt(); },
       [](QyDbEntity& e) {
         auto& m = static_cast<CKvViewMarkEnt&>(e);
         Label(m);
         m.m_firstPoint = QyGePoint3d(1, 2, 0);
         m.m_secondPoint = QyGePoint3d(8, 9, 0);
         // A fraction, so that a step filed as a whole number would not compare equal.
         m.m_cloudStep = 0.75;
       },
       [](const QyDbEntity& e) {
         auto& m = static_cast<const CKvViewMarkEnt&>(e);
         ExpectLabel(m);
         EXPECT_TRUE(m.m_secondPoint.isEqualTo(QyGePoint3d(8, 9, 0)));
         EXPECT_EQ(m.m_cloudStep, 0.75);
       }},
      {"lead", 3, [] { return new CKvLeadMarkEnt(); },
       [](QyDbEntity& e) {
         auto& m = static_cast<CKvLeadMarkEnt&>(e);
         Label(m);
         m.m_firstPoint = QyGePoint3d(-1, 2, 0);
       },
       [](const QyDbEntity& e) {
         auto& m = static_cast<const CKvLeadMarkEnt&>(e);
         ExpectLabel(m);
         EXPECT_TRUE(m.m_firstPoint.isEqualTo(QyGePoint3d(-1, 2, 0)));
       }},
      {"polygon", 3, [] { return new CKvPolygonalMarkEnt(); },
       [](QyDbEntity& e) {
         auto& m = static_cast<CKvPolygonalMarkEnt&>(e);
         Label(m);
         m.m_points = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
         m.m_cloudStep = 0.25;
       },
       [](const QyDbEntity& e) {
         auto& m = static_cast<const CKvPolygonalMarkEnt&>(e);
         ExpectLabel(m);
         // A failed ASSERT leaves only this lambda, which is enough to keep the index below within
         // the vector; the test itself goes on.
         ASSERT_EQ(m.m_points.size(), 3u);
         EXPECT_TRUE(m.m_points[2].isEqualTo(QyGePoint3d(5, 5, 0)));
         EXPECT_EQ(m.m_cloudStep, 0.25);
       }},
      {"curve", 3, [] { return new CKvCurveRangeMarkEnt(); },
       [](QyDbEntity& e) {
         auto& m = static_cast<CKvCurveRangeMarkEnt&>(e);
         m.m_points = {{0, 0, 0}, {5, 1, 0}};
         m.m_cloudStep = 1.5;
       },
       [](const QyDbEntity& e) {
         auto& m = static_cast<const CKvCurveRangeMarkEnt&>(e);
         EXPECT_EQ(m.m_points.size(), 2u);
         EXPECT_EQ(m.m_cloudStep, 1.5);
         // The fill above sets no label, so this checks that an unplaced label is still unplaced
         // after reading.
         EXPECT_FALSE(m.labelPlaced());
       }},
      {"free", 3, [] { return new CKvFreeDraw(); },
       [](QyDbEntity& e) {
         // Strokes of different lengths, two points and one: (4, 4) lands at [1][0] only if each
         // stroke's own point count is kept.
         static_cast<CKvFreeDraw&>(e).m_strokes = {{{0, 0, 0}, {1, 1, 0}}, {{4, 4, 0}}};
       },
       [](const QyDbEntity& e) {
         auto& m = static_cast<const CKvFreeDraw&>(e);
         ASSERT_EQ(m.m_strokes.size(), 2u);
         EXPECT_EQ(m.m_strokes[0].size(), 2u);
         EXPECT_TRUE(m.m_strokes[1][0].isEqualTo(QyGePoint3d(4, 4, 0)));
       }},
      {"symbol", 1, [] { return new CKvSymbolMarkEnt(); },
       [](QyDbEntity& e) {
         auto& m = static_cast<CKvSymbolMarkEnt&>(e);
         m.m_position = QyGePoint3d(3, 4, 0);
         m.m_blockName = CString(L"SmartMarkErrRed");
         m.m_scale = 2.5f;
       },
       [](const QyDbEntity& e) {
         auto& m = static_cast<const CKvSymbolMarkEnt&>(e);
         EXPECT_TRUE(m.m_position.isEqualTo(QyGePoint3d(3, 4, 0)));
         EXPECT_EQ(m.m_blockName, CString(L"SmartMarkErrRed"));
         EXPECT_EQ(m.m_scale, 2.5f);
       }},
  };
}

// Each kind reads back what it wrote, with an ordinary filer and with the custom-entity one;
// the custom-entity filer leaves out exactly one copy of each entity-field block.
TEST_F(ReviewMarks, EveryKindReadsBackWhatItWroteWithBothFilers) {
  // An ordinary filer gets the entity fields twice, the custom-entity filer once. If a block takes
  // n items with either filer, twice - once is 2n - n = n.
  const int twice = 2 * EntityItems(QyDb::kCopyFiler);
  const int once = EntityItems(QyDb::kCustomEntityFiler);
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<QyDbEntity> mark(kind.make());
    kind.fill(*mark);
    int items[2] = {0, 0};
    for (int f = 0; f < 2; ++f) {
      QyDbDwgFiler filer(kFilers[f], QyDb::kCurrentEntityVersion);
      ASSERT_EQ(mark->dwgOutFields(&filer), Qycore::eOk);
      // The count must be taken before the rewind, which moves the position that tell() reports.
      items[f] = filer.tell();
      filer.seek(0, 0);
      // A fresh object, so that a value can match only by having been read.
      std::unique_ptr<QyDbEntity> back(kind.make());
      ASSERT_EQ(back->dwgInFields(&filer), Qycore::eOk);
      EXPECT_TRUE(filer.isEnd()) << "everything written is read";
      kind.check(*back);
    }
    // With n items to a block, the view mark must come out 3n items shorter and the symbol, which
    // has no flag or box, n shorter.
    EXPECT_EQ(items[0] - items[1], kind.entityBlocks * (twice - once));
  }
}

// Data written before the strokes, the scale and the steps were filed still reads: it leaves
// those as the object has them, and replaces the vertices by those read.
TEST_F(ReviewMarks, FirstVersionDataStillReads) {
  for (QyDb::FilerType type : kFilers) {
    SCOPED_TRACE(static_cast<int>(type));
    // Both marks outlive the inner loop because the step and the strokes are checked after it.
    CKvPolygonalMarkEnt polygon;
    CKvFreeDraw free;
    for (CKvMultiPtBaseMark* mark :
         {static_cast<CKvMultiPtBaseMark*>(&polygon), static_cast<CKvMultiPtBaseMark*>(&free)}) {
      QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
      CKvPolygonalMarkEnt old;
      old.m_labelPoint = QyGePoint3d(6, 6, 0);
      // The qualified call stops after the base mark's fields, so the rest can be added by hand in
      // the older layout: the version 1, the vertex count 2 and two points, with nothing after
      // them.
      ASSERT_EQ(old.CKvBaseMark::dwgOutFields(&filer), Qycore::eOk);
      filer.writeInt(1);
      filer.writeInt(2);
      filer.writePoint3d(QyGePoint3d(1, 1, 0));
      filer.writePoint3d(QyGePoint3d(2, 1, 0));
      filer.seek(0, 0);
      // Three old vertices against two read: appending would give five and leaving them would give
      // three, so a size of 2 proves replacement.
      mark->m_points = {{9, 9, 0}, {8, 8, 0}, {7, 7, 0}};
      polygon.m_cloudStep = 7;
      free.m_strokes = {{{5, 5, 0}}};
      ASSERT_EQ(mark->dwgInFields(&filer), Qycore::eOk);
      ASSERT_EQ(mark->m_points.size(), 2u);
      EXPECT_TRUE(mark->m_points[1].isEqualTo(QyGePoint3d(2, 1, 0)));
      EXPECT_TRUE(mark->m_labelPoint.isEqualTo(QyGePoint3d(6, 6, 0)));
    }
    EXPECT_EQ(polygon.m_cloudStep, 7);
    EXPECT_EQ(free.m_strokes.size(), 1u);

    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    CKvSymbolMarkEnt symbol;
    // The entity fields must stand here as often as the symbol's reader expects them with this
    // filer, or the items after them would be misread.
    for (int i = 0; i < (type == QyDb::kCustomEntityFiler ? 1 : 2); ++i)
      symbol.QyDbEntity::dwgOutFields(&filer);
    filer.writeInt(1);
    filer.writePoint3d(QyGePoint3d(5, 6, 0));
    filer.writeString(L"SmartMarkQRed");
    filer.seek(0, 0);
    // Set after the data is written and just before reading, so 3 can only be the object's own
    // value.
    symbol.m_scale = 3.0f;
    ASSERT_EQ(symbol.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(symbol.m_blockName, CString(L"SmartMarkQRed"));
    EXPECT_EQ(symbol.m_scale, 3.0f);
  }
}

// A reviewer, vertex or stroke count below zero or beyond what the data holds is refused,
// and nothing is read past it; the same data with sound counts reads.
TEST_F(ReviewMarks, CountsTheDataCannotHoldAreRefused) {
  enum Count { kNone, kReviewers, kVertices, kStrokes, kPoints };
  // Each row spoils one count and leaves the others at 1. A reader that reserved room for 1 << 30
  // elements before checking would ask for at least a gigabyte.
  const std::pair<Count, int> cases[] = {
      {kNone, 0},         {kReviewers, -1}, {kReviewers, 30000}, {kVertices, -1},
      {kVertices, 30000}, {kStrokes, -1},   {kStrokes, 1 << 30}, {kPoints, 1 << 30}};
  for (const auto& [count, value] : cases) {
    SCOPED_TRACE(std::to_string(count) + " " + std::to_string(value));
    QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    CKvStatuMark entity;
    // The custom-entity filer takes the entity fields once for each block: the mark's own here,
    // then those inside the flag's data and the box's.
    entity.QyDbEntity::dwgOutFields(&filer);
    filer.writeInt(1);
    filer.writePoint3d(QyGePoint3d(0, 0, -1));
    filer.writePoint3d(QyGePoint3d(0, 0, 0));
    filer.writeInt(count == kReviewers ? value : 1);
    filer.writeString(L"未命名");
    filer.writeString(L"");
    entity.dwgOutFields(&filer);
    CKvTextBoxMark box;
    box.dwgOutFields(&filer);
    // Version 2, in which the stroke list follows the vertices.
    filer.writeInt(2);
    filer.writeInt(count == kVertices ? value : 1);
    filer.writePoint3d(QyGePoint3d(1, 1, 0));
    filer.writeInt32(count == kStrokes ? value : 1);
    filer.writeInt32(count == kPoints ? value : 1);
    filer.writePoint3d(QyGePoint3d(2, 2, 0));
    filer.seek(0, 0);
    CKvFreeDraw reader;
    const Qycore::ErrorStatus status = reader.dwgInFields(&filer);
    // The unspoiled row must read, which shows that the other rows fail because of their count and
    // not because of the layout written here.
    if (count == kNone) {
      EXPECT_EQ(status, Qycore::eOk);
      ASSERT_EQ(reader.m_strokes.size(), 1u);
      EXPECT_TRUE(reader.m_strokes[0][0].isEqualTo(QyGePoint3d(2, 2, 0)));
    } else {
      EXPECT_NE(status, Qycore::eOk);
    }
  }
}

}  // namespace

// The line-text: its length label above the labelled segment's middle, turned along it and on
// the left of a vertical line whichever way it runs; single lines or band outlines per segment
// and the pen width; grips, snaps and transforms; explode into a colour-7 line and the label;
// and its filed fields, a filed length scale of 0 counting as 1.
#include <cmath>
#include <memory>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/sampleapp/CMyLineTextsampleapp.h"
#include "plugins/sampleapp/CMyLineTextsampleappQyDbGridPointData.h"
#include "plugins/sampleapp/tests/LineTextFixture.h"

namespace {

using sampleapp::CMyLineTextsampleapp;
using LineText = LineTextDrawing;

std::unique_ptr<CMyLineTextsampleapp> Made(const QyGePoint3d& from, const QyGePoint3d& to) {
  auto made = std::make_unique<CMyLineTextsampleapp>();
  made->startPoint = from;
  made->endPoint = to;
  return made;
}

TEST_F(LineText, TheLabelSitsAboveTheMiddleTurnedAlongTheLine) {
  const double third = 500.0 / 3;
  const struct {
    const char* what;
    QyGePoint3d from, to;
    double scale, width, pen;
    const wchar_t* suffix;
    const wchar_t* label;
    QyGePoint3d at;
    double rotation;
  } cases[] = {
      {"scaled by 1000",
       {0, 0, 0},
       {2500, 0, 0},
       1000,
       0,
       0,
       L"m",
       L"L=2.50 m",
       {1250, third, 0},
       0.0},
      {"drawn leftwards",
       {2500, 0, 0},
       {0, 0, 0},
       1,
       0,
       0,
       L"",
       L"L=2500.00 ",
       {1250, third, 0},
       0.0},
      {"vertical upwards",
       {0, 0, 0},
       {0, 1000, 0},
       1,
       0,
       0,
       L"",
       L"L=1000.00 ",
       {-third, 500, 0},
       M_PI / 2},
      {"vertical downwards",
       {0, 1000, 0},
       {0, 0, 0},
       1,
       0,
       0,
       L"",
       L"L=1000.00 ",
       {-third, 500, 0},
       M_PI / 2},
      {"a 100-wide band",
       {0, 0, 0},
       {2500, 0, 0},
       1,
       100,
       0,
       L"",
       L"L=2500.00 ",
       {1250, 50 + third, 0},
       0.0},
      {"a pen of 10",
       {0, 0, 0},
       {2500, 0, 0},
       1,
       0,
       10,
       L"",
       L"L=2500.00 ",
       {1250, 5 + third, 0},
       0.0},
      {"rising at 45 degrees",
       {0, 0, 0},
       {300, 300, 0},
       1,
       0,
       0,
       L"x",
       L"L=424.26 x",
       {150 - third / std::sqrt(2.0), 150 + third / std::sqrt(2.0), 0},
       M_PI / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto line = Made(c.from, c.to);
    line->lengthScale = c.scale;
    line->lineWidth = c.width;
    line->lineWidth2 = c.pen;
    line->suffix = c.suffix;
    std::unique_ptr<QyDbText> text(line->MakeLengthText());
    EXPECT_EQ(CString(text->textStringConst()), CString(c.label));
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(c.at, QyGeTol(1e-6)));
    EXPECT_NEAR(text->rotation(), c.rotation, 1e-6);
    EXPECT_EQ(text->height(), 500.0);
    EXPECT_EQ(text->colorIndex(), 6);
  }
}

// Only the first intermediate point: the label goes on the segment from it to the end.
TEST_F(LineText, IntermediatePointsCountInTheLengthAndCarryTheLabel) {
  auto line = Made({0, 0, 0}, {300, 400, 0});
  line->midPoint1 = QyGePoint3d(0, 400, 0);
  line->hasMidPoint1 = true;
  EXPECT_DOUBLE_EQ(line->LineTextLength(), 700.0);
  std::unique_ptr<QyDbText> text(line->MakeLengthText());
  EXPECT_TRUE(text->alignmentPoint().isEqualTo(QyGePoint3d(150, 400 + 500.0 / 3, 0), QyGeTol(1e-6)))
      << text->alignmentPoint().x << " " << text->alignmentPoint().y;
  line->midPoint2 = QyGePoint3d(300, 0, 0);
  line->hasMidPoint2 = true;
  EXPECT_DOUBLE_EQ(line->LineTextLength(), 400 + 500 + 400.0);
  // Between the two intermediate points, on the upper side of the segment (0, 400)-(300, 0).
  text.reset(line->MakeLengthText());
  const double third = 500.0 / 3;
  EXPECT_TRUE(text->alignmentPoint().isEqualTo(QyGePoint3d(150 + 0.8 * third, 200 + 0.6 * third, 0),
                                               QyGeTol(1e-6)));
}

TEST_F(LineText, EachSegmentDrawsAsALineOrABandOutlineThenTheLabelInItsColour) {
  auto line = Made({0, 0, 0}, {1000, 0, 0});
  line->midPoint1 = QyGePoint3d(500, 500, 0);
  line->hasMidPoint1 = true;
  line->textColorIndex = 3;
  LineTextRecorder thin = Draw(*line);
  ASSERT_EQ(thin.plines.size(), 2u);
  for (const auto& pline : thin.plines) {
    EXPECT_EQ(pline.vertices.size(), 2u);
    EXPECT_EQ(pline.width, 0.0);
  }
  EXPECT_TRUE(thin.plines[1].vertices[0].isEqualTo(QyGePoint2d(500, 500)));
  ASSERT_EQ(thin.texts.size(), 1u);
  EXPECT_EQ(thin.texts[0].colour, 3);

  line->hasMidPoint1 = false;
  line->lineWidth = 100;
  line->lineWidth2 = 10;
  LineTextRecorder band = Draw(*line);
  ASSERT_EQ(band.plines.size(), 1u);
  const auto& outline = band.plines[0].vertices;
  ASSERT_EQ(outline.size(), 5u);
  const QyGePoint2d corners[] = {{0, 50}, {1000, 50}, {1000, -50}, {0, -50}, {0, 50}};
  for (size_t i = 0; i < outline.size(); ++i)
    EXPECT_TRUE(outline[i].isEqualTo(corners[i], QyGeTol(1e-6))) << i;
  EXPECT_EQ(band.plines[0].width, 10.0);

  line->lineWidth = 0.0005;
  line->lineWidth2 = 1e-5;
  LineTextRecorder narrow = Draw(*line);
  ASSERT_EQ(narrow.plines.size(), 1u);
  EXPECT_EQ(narrow.plines[0].vertices.size(), 2u) << "below 0.001 a band is a line";
  EXPECT_EQ(narrow.plines[0].width, 0.0) << "a pen of 1e-4 or less is no pen";
}

TEST_F(LineText, GripsSnapsAndTransformsMoveItsPoints) {
  auto line = Made({0, 0, 0}, {100, 0, 0});
  line->midPoint1 = QyGePoint3d(50, 50, 0);
  line->hasMidPoint1 = true;
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(line->getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 3);
  EXPECT_TRUE(grips[2].isEqualTo(QyGePoint3d(50, 0, 0)));

  const struct {
    int index;
    QyGePoint3d start, end;
  } moves[] = {{0, {5, 5, 0}, {100, 0, 0}},
               {1, {5, 5, 0}, {105, 5, 0}},
               {2, {10, 10, 0}, {110, 10, 0}},
               {3, {10, 10, 0}, {110, 10, 0}}};
  for (const auto& m : moves) {
    QyArray<int> index;
    index.append(m.index);
    ASSERT_EQ(line->moveGripPointsAt(index, QyGeVector3d(5, 5, 0)), Qycore::eOk);
    EXPECT_TRUE(line->startPoint.isEqualTo(m.start)) << m.index;
    EXPECT_TRUE(line->endPoint.isEqualTo(m.end)) << m.index;
  }
  EXPECT_TRUE(line->midPoint1.isEqualTo(QyGePoint3d(50, 50, 0))) << "grips never move it";
  std::unique_ptr<QyDbGridPointData> data(line->getGripPointData(2));
  const auto* own = dynamic_cast<sampleapp::CMyLineTextsampleappQyDbGridPointData*>(data.get());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->gripIndex, 2);
  EXPECT_FALSE(own->DragWhenXorDraw());

  for (const auto& [mode, count] : {std::pair{QyDb::kOsModeEnd, 2}, std::pair{QyDb::kOsModeMid, 1},
                                    std::pair{QyDb::kOsModeCen, 0}}) {
    QyArray<QyGePoint3d> snaps;
    line->getOsnapPoints(mode, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), count) << mode;
  }

  // Moving the drawing takes the line-text along: turned a quarter about the origin, doubled.
  line->textHeight = 20;
  line->lineWidth = 4;
  const QyGeMatrix3d turn = QyGeMatrix3d::rotation(M_PI / 2, QyGeVector3d(0, 0, 1));
  ASSERT_EQ(line->transformBy(QyGeMatrix3d::scaling(2.0) * turn), Qycore::eOk);
  EXPECT_TRUE(line->startPoint.isEqualTo(QyGePoint3d(-20, 20, 0)));
  EXPECT_TRUE(line->endPoint.isEqualTo(QyGePoint3d(-20, 220, 0)));
  EXPECT_TRUE(line->midPoint1.isEqualTo(QyGePoint3d(-100, 100, 0)));
  EXPECT_DOUBLE_EQ(line->textHeight, 40.0);
  EXPECT_DOUBLE_EQ(line->lineWidth, 8.0);
  QyDbExtents extents;
  ASSERT_EQ(line->getGeomExtents(extents), Qycore::eOk);
  EXPECT_TRUE(extents.maxPoint().isEqualTo(QyGePoint3d(-20, 220, 0)));
}

TEST_F(LineText, ExplodeGivesAColourSevenLineAndTheLabel) {
  auto line = Made({0, 0, 0}, {400, 300, 0});
  line->midPoint1 = QyGePoint3d(0, 300, 0);
  line->hasMidPoint1 = true;
  line->lineWidth = 50;
  const Pieces pieces = Explode(*line);
  ASSERT_EQ(pieces.size(), 2u);
  const auto* piece = QyDbLine::cast(pieces[0].get());
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->startPoint().isEqualTo(QyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(piece->endPoint().isEqualTo(QyGePoint3d(400, 300, 0)));
  EXPECT_EQ(piece->colorIndex(), 7);
  const auto* text = QyDbText::cast(pieces[1].get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(CString(text->textStringConst()), CString(L"L=700.00 "));
}

// Every field through both filers; then data that carries a length scale too small to divide
// by labels the plain length, never "L=inf".
TEST_F(LineText, FiledFieldsComeBackAndAVanishingScaleCountsAsOne) {
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    auto written = Made({1, 2, 0}, {2501, 2, 0});
    written->lineWidth = 3;
    written->lengthScale = 1000;
    written->textHeight = 250;
    written->lineWidth2 = 7;
    written->midPoint2 = QyGePoint3d(9, 9, 0);
    written->hasMidPoint2 = true;
    written->textColorIndex = 2;
    written->suffix = CString(L"米");
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(written->dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    CMyLineTextsampleapp read;
    read.suffix = CString(L"old");
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_TRUE(read.endPoint.isEqualTo(QyGePoint3d(2501, 2, 0)));
    EXPECT_EQ(read.lengthScale, 1000.0);
    EXPECT_EQ(read.lineWidth2, 7.0);
    EXPECT_TRUE(read.hasMidPoint2 && !read.hasMidPoint1);
    EXPECT_TRUE(read.midPoint2.isEqualTo(QyGePoint3d(9, 9, 0)));
    EXPECT_EQ(read.textColorIndex, 2);
    EXPECT_EQ(read.suffix, CString(L"米"));
  }
  const struct {
    double scale;
    const wchar_t* label;
  } scales[] = {{0.0, L"L=2500.00 "}, {1e-12, L"L=2500.00 "}, {-1e-10, L"L=2500.00 "},
                {NAN, L"L=2500.00 "}, {1000, L"L=2.50 "},     {-2, L"L=-1250.00 "}};
  for (const auto& s : scales) {
    QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    filer.writeInt(1);
    filer.writePoint3d(QyGePoint3d(0, 0, 0));
    filer.writePoint3d(QyGePoint3d(2500, 0, 0));
    filer.writeHardPointerId(QyDbHardPointerId());
    for (double value : {0.0, s.scale, 500.0, 0.0}) filer.writeDouble(value);
    filer.writePoint3d(QyGePoint3d());
    filer.writePoint3d(QyGePoint3d());
    filer.writeBool(false);
    filer.writeBool(false);
    filer.writeInt(6);
    filer.writeString(L"");
    filer.seek(0, 0);
    CMyLineTextsampleapp read;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    std::unique_ptr<QyDbText> text(read.MakeLengthText());
    EXPECT_EQ(CString(text->textStringConst()), CString(s.label)) << s.scale;
  }
}

}  // namespace

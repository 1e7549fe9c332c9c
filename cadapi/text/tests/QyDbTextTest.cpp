// The single-line text: deferred alignment at close, box, grips, snap, transformation, filing
// and drawing, measured with a self-made SHX font whose 'H' is 0.4 heights wide.
#include "cadapi/text/QyDbText.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/text/tests/TextTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"

namespace {

// Texts built here are seen by a test after their first close, which is when deferred alignment
// takes effect; tests of unclosed behaviour construct a QyDbText on the stack instead.
class SingleLineText : public TextTest {
 protected:
  // A new text changed by the function while it is open, added and closed.
  QyDbObjectId AddText(const std::function<void(QyDbText*)>& setUp) {
    // The raw pointer is handed to Add, which runs the function, appends the text to the model
    // space and closes it. After that the text is reached again only through the returned id, so
    // the pointer is neither kept nor deleted here.
    auto* text = new QyDbText();
    return Add(text, [&] { setUp(text); });
  }
};

// The widths expected further down rest on this one: ten characters of 0.4 at height 1.0 and width
// factor 1 give 4.0. If it fails, look at the font or the style before the placement tests.
TEST_F(SingleLineText, TheTestFontMeasuresFourTenthsOfAHeightPerCharacter) {
  QyDbText text(QyGePoint3d(0, 0, 0), _T("HHHHHHHHHH"), db->textstyle(), 1.0, 0.0);
  text.setVerticalMode(QyDb::kTextBase);
  QyDbExtents box;
  ASSERT_EQ(text.getGeomExtents(box), Qycore::eOk);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 4.0, 1e-9);
}

// The flag marks a text whose placement has to be worked out again at close. The height raises it
// and the oblique angle does not, while the constructor that takes a position and a string raises
// it from the start.
TEST_F(SingleLineText, DefaultsAndTheRealignFlag) {
  QyDbText text;
  EXPECT_EQ(text.verticalMode(), QyDb::kTextBottom);
  EXPECT_EQ(text.horizontalMode(), QyDb::kTextLeft);
  EXPECT_DOUBLE_EQ(text.height(), 1.0);
  EXPECT_DOUBLE_EQ(text.widthFactor(), 1.0);
  EXPECT_FALSE(text.isRealignPending());
  text.setOblique(0.2);
  EXPECT_FALSE(text.isRealignPending());
  text.setHeight(2.0);
  EXPECT_TRUE(text.isRealignPending());
  QyDbText placed(QyGePoint3d(1, 2, 3), _T("a"), QyDbObjectId(), 2.5, 0.5);
  EXPECT_TRUE(placed.isRealignPending());
  // No alignment point was given, so the constructor's position serves as both points.
  ExpectXY(placed.alignmentPoint(), 1, 2);
  // The caller owns this string and releases it with free, not delete.
  TCHAR* copy = placed.textString();
  EXPECT_EQ(CString(copy), CString(_T("a")));
  free(copy);
}

// Where the close puts a justified text: modes, mirror, and the expected position.
struct AlignCase {
  const char* name;
  int horz, vert;
  bool mirrorX;
  double x, y;
};

// The alignment point is (10, 0) throughout. Right takes off the whole width, 10 - 4 = 6, and
// center half of it, 10 - 2 = 8. Middle also drops half the height, to -0.5, and top the full
// height, to -1. The mirrored right text keeps x at 10, with no width taken off.
TEST_F(SingleLineText, ClosingPlacesJustifiedTextsFromTheirAlignmentPoint) {
  // "HHHHHHHHHH" at height 1 is 4 wide; the font has no depth below the baseline.
  const AlignCase cases[] = {
      {"right on the baseline", 2, 0, false, 6, 0},
      {"right, mirrored in X", 2, 0, true, 10, 0},
      {"center on the baseline", 1, 0, false, 8, 0},
      {"middle", 4, 0, false, 8, -0.5},
      {"top right", 2, 3, false, 6, -1},
      {"middle left", 0, 2, false, 10, -0.5},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QyDbObjectId id = AddText([&](QyDbText* t) {
      t->setTextString(_T("HHHHHHHHHH"));
      t->setHorizontalMode(static_cast<QyDb::TextHorzMode>(c.horz));
      t->setVerticalMode(static_cast<QyDb::TextVertMode>(c.vert));
      t->mirrorInX(c.mirrorX);
      // The order of the setters doesn't matter for the result: they only store values and raise
      // the flag, and the position is computed once, when Add closes the text.
      t->setAlignmentPoint(QyGePoint3d(10, 0, 0));
    });
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    ExpectXY(text->position(), c.x, c.y);
    // The close that placed the text must also lower the flag, or the next close would align it
    // again.
    EXPECT_FALSE(text->isRealignPending());
  }
}

// For a left text on the baseline the position rules and the alignment point is derived. The (7,
// 7, 7) set here is thrown away at close: x becomes 0 and z takes the position's 5.
TEST_F(SingleLineText, LeftBaselineTextsKeepTheirPositionAndZeroHeightBecomesOne) {
  const QyDbObjectId id = AddText([](QyDbText* t) {
    t->setTextString(_T("H"));
    t->setVerticalMode(QyDb::kTextBase);
    t->setPosition(QyGePoint3d(3, 4, 5));
    t->setAlignmentPoint(QyGePoint3d(7, 7, 7));
    // A zero height is accepted by the setter and replaced by 1.0 at close.
    t->setHeight(0.0);
  });
  QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
  ExpectXY(text->position(), 3, 4);
  EXPECT_DOUBLE_EQ(text->alignmentPoint().x, 0);
  EXPECT_DOUBLE_EQ(text->alignmentPoint().z, 5);
  EXPECT_DOUBLE_EQ(text->height(), 1.0);
}

// Fit changes the width factor and aligned changes the height. Fit: 10 wide over a distance of 20
// gives factor 2, with height 2.5 untouched. Aligned: 4 wide at height 1 over a distance of 8
// gives height 2. Both take their rotation from the direction between the points, here straight up
// for fit, so pi / 2.
TEST_F(SingleLineText, FitAndAlignedTextsSpanTheirTwoPoints) {
  const QyDbObjectId fit = AddText([](QyDbText* t) {
    // Height 2.5: the box is 10 wide.
    t->setTextString(_T("HHHHHHHHHH"));
    t->setHeight(2.5);
    t->setVerticalMode(QyDb::kTextBase);
    t->setHorizontalMode(QyDb::kTextFit);
    t->setPosition(QyGePoint3d(0, 0, 0));
    t->setAlignmentPoint(QyGePoint3d(0, 20, 0));
  });
  QyDbObjectPointer<QyDbText> f(fit, QyDb::kForRead);
  EXPECT_NEAR(f->widthFactor(), 2.0, 1e-9);
  EXPECT_NEAR(f->rotation(), std::numbers::pi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(f->height(), 2.5);
  f.close();

  const QyDbObjectId aligned = AddText([](QyDbText* t) {
    t->setTextString(_T("HHHHHHHHHH"));
    t->setVerticalMode(QyDb::kTextBase);
    t->setHorizontalMode(QyDb::kTextAlign);
    t->setPosition(QyGePoint3d(0, 0, 0));
    t->setAlignmentPoint(QyGePoint3d(8, 0, 0));
  });
  QyDbObjectPointer<QyDbText> a(aligned, QyDb::kForRead);
  EXPECT_NEAR(a->height(), 2.0, 1e-9);
  a.close();

  // Two points that coincide leave the text alone.
  const QyDbObjectId still = AddText([](QyDbText* t) {
    t->setTextString(_T("HH"));
    t->setVerticalMode(QyDb::kTextBase);
    t->setHorizontalMode(QyDb::kTextAlign);
    t->setRotation(0.3);
    t->setPosition(QyGePoint3d(1, 1, 0));
    // The distance is zero, so there is neither a direction nor a usable ratio; rotation 0.3 and
    // height 1 must survive the close.
    t->setAlignmentPoint(QyGePoint3d(1, 1, 0));
  });
  QyDbObjectPointer<QyDbText> s(still, QyDb::kForRead);
  EXPECT_DOUBLE_EQ(s->rotation(), 0.3);
  EXPECT_DOUBLE_EQ(s->height(), 1.0);
}

TEST_F(SingleLineText, ReadingADrawingClearsTheFlagWithoutRealigning) {
  QyDbObjectId id;
  {
    // The guard has to span the whole of AddText, because the alignment it suppresses happens in
    // the close at its end. Without it the right-justified "HH", 0.8 wide, would move to x = 9 -
    // 0.8 = 8.2 instead of staying at 1.
    KvSetCallReadOpt reading;
    id = AddText([](QyDbText* t) {
      t->setTextString(_T("HH"));
      t->setHorizontalMode(QyDb::kTextRight);
      t->setPosition(QyGePoint3d(1, 1, 0));
      t->setAlignmentPoint(QyGePoint3d(9, 9, 0));
    });
  }
  QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
  ExpectXY(text->position(), 1, 1);
  EXPECT_FALSE(text->isRealignPending());
}

// A text read from a file keeps the height, width factor and rotation the file gives it; an
// aligned or fit one on its baseline is still drawn spanning its two points: five 'H' of
// height 1 and width factor 0.5 measure 1, from (0, 0) to (6, 8) is 10. The text itself is left
// as it is.
TEST_F(SingleLineText, AlignedAndFitTextsAreDrawnSpanningTheirTwoPoints) {
  const double along = std::atan2(8.0, 6.0);
  // The ratio is 10 / 1 = 10. Aligned puts it on the height, 1 * 10, and keeps factor 0.5; fit
  // puts it on the width factor, 0.5 * 10 = 5, and keeps the height. The backward fit text is
  // turned by a further pi. The last three rows have no span to fill and pass their stored values
  // through, rotation 0.3 included.
  const struct {
    const char* name;
    int horz, vert;
    bool mirrorX;
    QyGePoint3d second;
    double height, widthFactor, rotation;
  } rows[] = {
      {"aligned: height and width ten times", 3, 0, false, {6, 8, 0}, 10, 0.5, along},
      {"fit: width ten times", 5, 0, false, {6, 8, 0}, 1, 5, along},
      {"fit backwards: turned round", 5, 0, true, {6, 8, 0}, 1, 5, along + std::numbers::pi},
      {"aligned on a coinciding point: as it is", 3, 0, false, {0, 0, 0}, 1, 0.5, 0.3},
      {"aligned with a vertical mode: as it is", 3, 1, false, {6, 8, 0}, 1, 0.5, 0.3},
      {"right: as it is", 2, 0, false, {6, 8, 0}, 1, 0.5, 0.3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbObjectId id;
    {
      // Read mode keeps the close from writing the spanning values into the text itself, so that
      // any stretching seen below comes from the drawing.
      KvSetCallReadOpt reading;
      id = AddText([&](QyDbText* t) {
        t->setTextString(_T("HHHHH"));
        t->setWidthFactor(0.5);
        t->setRotation(0.3);
        t->setPosition(QyGePoint3d(0, 0, 0));
        t->setAlignmentPoint(row.second);
        t->setHorizontalMode(static_cast<QyDb::TextHorzMode>(row.horz));
        t->setVerticalMode(static_cast<QyDb::TextVertMode>(row.vert));
        t->mirrorInX(row.mirrorX);
      });
    }
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    const auto drawn = Draw(text.object());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].height, row.height, 1e-9);
    EXPECT_NEAR(drawn[0].widthFactor, row.widthFactor, 1e-9);
    EXPECT_NEAR(drawn[0].rotation, row.rotation, 1e-9);
    // Drawing must work on values of its own: after it the stored height, factor and rotation are
    // still those set above.
    EXPECT_DOUBLE_EQ(text->height(), 1.0);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.5);
    EXPECT_DOUBLE_EQ(text->rotation(), 0.3);
  }
}

// The box of a read aligned or fit text is where it is drawn: from (0, 0) to (10, 0), ten
// times as high for aligned, as high as it holds for fit.
TEST_F(SingleLineText, TheBoxOfAnAlignedOrFitTextSpansItsTwoPoints) {
  // Five characters at height 1 and factor 0.5 measure 5 * 0.4 * 0.5 = 1, and the points are 10
  // apart. Aligned therefore grows to height 10, while fit stretches only sideways and keeps its
  // top at 1.
  const struct {
    const char* name;
    int horz;
    double top;
  } rows[] = {{"aligned", QyDb::kTextAlign, 10}, {"fit", QyDb::kTextFit, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbObjectId id;
    {
      KvSetCallReadOpt reading;
      id = AddText([&](QyDbText* t) {
        t->setTextString(_T("HHHHH"));
        t->setWidthFactor(0.5);
        t->setPosition(QyGePoint3d(0, 0, 0));
        t->setAlignmentPoint(QyGePoint3d(10, 0, 0));
        t->setHorizontalMode(static_cast<QyDb::TextHorzMode>(row.horz));
        t->setVerticalMode(QyDb::kTextBase);
      });
    }
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    QyDbExtents box;
    ASSERT_EQ(text->getGeomExtents(box), Qycore::eOk);
    ExpectXY(box.minPoint(), 0, 0);
    ExpectXY(box.maxPoint(), 10, row.top);
  }
}

TEST_F(SingleLineText, TheBoxFailsForNothingToMeasure) {
  // Two things leave nothing to measure: a string that is empty or holds only spaces, and a height
  // too close to zero. The height limit lies between 1e-9, which fails, and 1e-7, which still
  // measures. A leading space does no harm as long as a visible character follows.
  const struct {
    const TCHAR* text;
    double height;
    Qycore::ErrorStatus status;
  } cases[] = {
      {_T("H"), 1e-9, Qycore::eNotApplicable},
      {_T("H"), 1e-7, Qycore::eOk},
      {_T(" "), 1, Qycore::eNotApplicable},
      {_T("   "), 1, Qycore::eNotApplicable},
      {_T(" H"), 1, Qycore::eOk},
      {_T(""), 1, Qycore::eNotApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    QyDbText text(QyGePoint3d(0, 0, 0), c.text, db->textstyle(), c.height, 0.0);
    QyDbExtents box;
    EXPECT_EQ(text.getGeomExtents(box), c.status);
  }
}

// Two characters give 0.8 and four give 1.6, so a cached box that outlived the change of string
// would show up as 0.8 in the second measurement.
TEST_F(SingleLineText, ExtentsAreCachedUntilTheTextChanges) {
  const QyDbObjectId id = AddText([](QyDbText* t) {
    t->setTextString(_T("HH"));
    t->setVerticalMode(QyDb::kTextBase);
  });
  {
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    QyDbExtents box;
    ASSERT_EQ(text->getGeomExtents(box), Qycore::eOk);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 0.8, 1e-9);
  }
  {
    // The inner scope closes the writer before the text is opened for read, so the change has gone
    // through a full close by the time the box is asked for.
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForWrite);
    text->setTextString(_T("HHHH"));
  }
  QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
  QyDbExtents box;
  ASSERT_EQ(text->getGeomExtents(box), Qycore::eOk);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 1.6, 1e-9);
  {
    // Under fast reading the box is reported with no width, even though the same open text has
    // just been measured at 1.6. The extents taken in this mode are therefore no measure of the
    // text.
    KvSetFastReading fast;
    QyDbExtents quick;
    ASSERT_EQ(text->getGeomExtents(quick), Qycore::eOk);
    EXPECT_DOUBLE_EQ(quick.maxPoint().x, quick.minPoint().x);
  }
}

TEST_F(SingleLineText, GripsAndSnapFollowTheModes) {
  QyDbText fit(QyGePoint3d(1, 0, 0), _T("H"), QyDbObjectId(), 1.0, 0.0);
  fit.setVerticalMode(QyDb::kTextBase);
  fit.setHorizontalMode(QyDb::kTextFit);
  fit.setAlignmentPoint(QyGePoint3d(5, 0, 0));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  // A fit text offers both of its points, the alignment point first and the position second. Grip
  // indices refer to this order.
  fit.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  ExpectXY(grips[0], 5, 0);
  ExpectXY(grips[1], 1, 0);
  QyArray<int> one;
  // Index 1 is the position, so only (1, 0) moves, by (0, 1) to (1, 1); the alignment point at (5,
  // 0) stays.
  one.append(1);
  fit.moveGripPointsAt(one, QyGeVector3d(0, 1, 0));
  ExpectXY(fit.position(), 1, 1);
  ExpectXY(fit.alignmentPoint(), 5, 0);

  QyArray<QyGePoint3d> snaps;
  fit.getOsnapPoints(QyDb::kOsModeEnd, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps, ids);
  EXPECT_EQ(snaps.length(), 0);
  // The array is reused from the end-point query, which added nothing, so a length of 1 is the
  // insertion snap alone. It reports the position after the grip move.
  fit.getOsnapPoints(QyDb::kOsModeIns, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps, ids);
  ASSERT_EQ(snaps.length(), 1);
  ExpectXY(snaps[0], 1, 1);
}

TEST_F(SingleLineText, TransformationScalesTheHeightAndTurnsTheRotation) {
  // Fields set directly, so that the realign flag stays down.
  QyDbText text;
  text.textImp()->m_position.set(1, 0, 0);
  text.textImp()->m_height = 1.5;
  text.textImp()->m_rotation = 0.25;
  // Scaling by 2 about (7, 7) maps x to 7 + (1 - 7) * 2 = -5 and y to 7 + (0 - 7) * 2 = -7; the
  // height doubles from 1.5 to 3.
  text.transformBy(QyGeMatrix3d::scaling(2.0, QyGePoint3d(7, 7, 0)));
  EXPECT_DOUBLE_EQ(text.height(), 3.0);
  ExpectXY(text.position(), -5, -7);
  // A turn about Z is added to the rotation already held, 0.25, rather than replacing it.
  text.transformBy(
      QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0)));
  EXPECT_NEAR(text.rotation(), 0.25 + std::numbers::pi / 2, 1e-12);
  // A transformation moves the stored values directly and must not ask for a realignment.
  EXPECT_FALSE(text.isRealignPending());
}

// Nearly every field gets a value of its own that differs from the default, so two fields written
// and read in different orders, or one left out, show up as a mismatch.
TEST_F(SingleLineText, FilingKeepsEveryFieldAndReadsOnlyOneAsAMirrorFlag) {
  QyDbText text(QyGePoint3d(1, 2, 3), _T("HxH"), QyDbObjectId(), 2.0, 0.5);
  text.setAlignmentPoint(QyGePoint3d(4, 5, 6));
  text.setOblique(0.1);
  text.setWidthFactor(0.75);
  text.setHorizontalMode(QyDb::kTextFit);
  text.setVerticalMode(QyDb::kTextTop);
  text.mirrorInX(true);
  // The filer keeps what was written, so the same object serves as target and source.
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(text.dwgOutFields(&filer), Qycore::eOk);
  // Writing leaves the filer at its end; reading has to start again from the beginning.
  filer.Rewind();
  QyDbText back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  ExpectXY(back.position(), 1, 2);
  EXPECT_DOUBLE_EQ(back.alignmentPoint().z, 6);
  EXPECT_DOUBLE_EQ(back.oblique(), 0.1);
  EXPECT_DOUBLE_EQ(back.rotation(), 0.5);
  EXPECT_DOUBLE_EQ(back.height(), 2.0);
  EXPECT_DOUBLE_EQ(back.widthFactor(), 0.75);
  EXPECT_EQ(CString(back.textStringConst()), CString(_T("HxH")));
  EXPECT_EQ(back.horizontalMode(), QyDb::kTextFit);
  EXPECT_EQ(back.verticalMode(), QyDb::kTextTop);
  EXPECT_TRUE(back.isMirroredInX());
  // Only the X mirror was set, so a true value here would mean that the two mirror flags are mixed
  // up in the filing.
  EXPECT_FALSE(back.isMirroredInY());
  // The server family files the realign flag (raised by the setters above) and reads it back;
  // the desktop family files none.
#ifdef KV_SERVER_FAMILY
  EXPECT_TRUE(back.isRealignPending());
#else
  EXPECT_FALSE(back.isRealignPending());
#endif
}

#ifdef KV_SERVER_FAMILY
// The server family places a text by its justification alone, in the plane: the point and the
// two modes handed to the kernel, mode by mode, from the insertion point (1, 1) and the
// alignment point (5, 3), both raised to Z 4. Aligned and fit texts run along their two points
// whatever rotation they hold.
TEST_F(SingleLineText, TheServerDrawsEachJustificationFromItsPoints) {
  // The direction from (1, 1) to (5, 3) is atan2(2, 4), about 0.46. Aligned is drawn
  // right-justified at the second point and fit centred on the midpoint, ((1 + 5) / 2, (1 + 3) /
  // 2) = (3, 2). Middle becomes centre with vertical mode 2, and a baseline text is handed over
  // with vertical mode 1. Only left on the baseline uses the insertion point.
  const double along = std::atan2(2.0, 4.0);
  const struct {
    const char* name;
    int horz, vert;
    double x, y;
    int drawnHorz, drawnVert;
    double rotation;
  } rows[] = {
      {"left on the baseline", 0, 0, 1, 1, 0, 1, 0.25},
      {"centre on the baseline", 1, 0, 5, 3, 1, 1, 0.25},
      {"right on the baseline", 2, 0, 5, 3, 2, 1, 0.25},
      {"aligned", 3, 0, 5, 3, 2, 1, along},
      {"middle", 4, 0, 5, 3, 1, 2, 0.25},
      {"fit", 5, 0, 3, 2, 1, 1, along},
      {"left at the top", 0, 3, 5, 3, 0, 3, 0.25},
      {"centre at the bottom", 1, 1, 5, 3, 1, 1, 0.25},
      {"right in the middle", 2, 2, 5, 3, 2, 2, 0.25},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbText text(QyGePoint3d(1, 1, 4), _T("H"), db->textstyle(), 1.0, 0.25);
    QyDbTextImp& t = *text.textImp();
    // The fields are written directly and the text is never closed, so the drawing sees exactly
    // these points and modes.
    t.m_alignment = QyGePoint3d(5, 3, 4);
    t.m_horz = row.horz;
    t.m_vert = row.vert;
    const auto drawn = Draw(&text);
    ASSERT_EQ(drawn.size(), 1u);
    ExpectXY(drawn[0].point, row.x, row.y);
    // Both points lie at Z 4, yet the point handed over is flattened to 0.
    EXPECT_EQ(drawn[0].point.z, 0);
    EXPECT_EQ(drawn[0].horz, row.drawnHorz);
    EXPECT_EQ(drawn[0].vert, row.drawnVert);
    EXPECT_NEAR(drawn[0].rotation, row.rotation, 1e-12);
    EXPECT_FALSE(drawn[0].lined);
  }
}

// A normal pointing down turns backward round; the style's flags add to the text's own.
TEST_F(SingleLineText, TheServerDrawsATextFacingDownTheOtherWayRound) {
  // Backward results from one cause alone: a normal pointing down, the text's own mirror, or the
  // style's flag. A downward normal together with either of the others cancels out to forward.
  // Upside down follows the style's flag in these rows.
  const struct {
    double normalZ;
    bool mirrorX, styleBackward, styleUpsideDown;
    bool backward, upsideDown;
  } rows[] = {
      {1, false, false, false, false, false}, {-1, false, false, false, true, false},
      {-1, true, false, false, false, false}, {1, true, false, false, true, false},
      {1, false, true, true, true, true},     {-1, false, true, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.normalZ << row.mirrorX << row.styleBackward);
    {
      QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
      ASSERT_EQ(style.openStatus(), Qycore::eOk);
      // Bit 2 is backward and bit 4 upside down. The style is shared by all rows, so the bits are
      // written each time, zero included, to keep one row from leaking into the next.
      style->setFlagBits((row.styleBackward ? 2 : 0) | (row.styleUpsideDown ? 4 : 0));
    }
    QyDbText text(QyGePoint3d(0, 0, 0), _T("H"), db->textstyle(), 1.0, 0.0);
    text.setNormal(QyGeVector3d(0, 0, row.normalZ));
    text.textImp()->m_mirrorX = row.mirrorX;
    const auto drawn = Draw(&text);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].backward, row.backward);
    EXPECT_EQ(drawn[0].upsideDown, row.upsideDown);
  }
}

TEST_F(SingleLineText, TheServerDrawsNothingWithoutAStyle) {
  QyDbText text(QyGePoint3d(0, 0, 0), _T("H"), QyDbObjectId(), 1.0, 0.0);
  TextRecorder geometry;
  // The recorder is set up by hand because the Draw helper drops the result of worldDraw, which is
  // checked here too.
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  EXPECT_FALSE(text.worldDraw(&draw));
  EXPECT_TRUE(geometry.drawn.empty());
}
#else
TEST_F(SingleLineText, DrawingPassesThePointAndModesTheKernelExpects) {
  // Bottom centre: an alignment point 1.5 heights above the baseline is drawn on it, one 2.5
  // heights above where it is.
  for (const double above : {1.5, 2.5}) {
    SCOPED_TRACE(above);
    QyDbText text(QyGePoint3d(0, 0, 0), _T("H"), db->textstyle(), 1.0, 0.0);
    text.setHorizontalMode(QyDb::kTextCenter);
    text.setAlignmentPoint(QyGePoint3d(3, above, 0));
    const auto drawn = Draw(&text);
    ASSERT_EQ(drawn.size(), 1u);
    // With the height at 1, the lower point is pulled down from 1.5 to 0 and the higher one is
    // passed on unchanged at 2.5.
    ExpectXY(drawn[0].point, 3, above == 1.5 ? 0 : 2.5);
    EXPECT_EQ(drawn[0].horz, 1);
    EXPECT_EQ(drawn[0].vert, 1);
  }
  QyDbText fit(QyGePoint3d(1, 1, 0), _T("H"), db->textstyle(), 1.0, 0.0);
  fit.setVerticalMode(QyDb::kTextBase);
  fit.setHorizontalMode(QyDb::kTextFit);
  fit.setAlignmentPoint(QyGePoint3d(4, 5, 0));
  const auto drawn = Draw(&fit);
  ASSERT_EQ(drawn.size(), 1u);
  ExpectXY(drawn[0].point, 1, 1);
  EXPECT_EQ(drawn[0].horz, 5);
  // The extra value handed over for a fit text is the distance between its points: from (1, 1) to
  // (4, 5) it is sqrt(9 + 16) = 5.
  EXPECT_DOUBLE_EQ(drawn[0].fit, 5.0);
}
#endif

// Unlike a null style id, this id is one the table really gave out, but its record has been
// erased, so the failure comes from opening it.
TEST_F(SingleLineText, AStyleThatCannotBeOpenedDrawsNothing) {
  QyDbObjectId styleId;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(_T("gone"));
    ASSERT_EQ(table->add(styleId, record), Qycore::eOk);
    // Erasing comes after the add, since the add is what fills styleId. Record and table are both
    // closed before the text is drawn.
    record->erase();
    record->close();
    table->close();
  }
  QyDbText text(QyGePoint3d(0, 0, 0), _T("H"), styleId, 1.0, 0.0);
  TextRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  EXPECT_FALSE(text.worldDraw(&draw));
  EXPECT_TRUE(geometry.drawn.empty());
}

#ifndef KV_SERVER_FAMILY
// A host that turns a text into one copy of itself, or fails.
class CurvesHost : public IKvArx {
 public:
  explicit CurvesHost(bool answer) : m_answer(answer) {}
  // On success the caller owns the appended text; on failure the array is left as it was.
  bool TextToCurves(const QyDbEntity*, QyArray<void*>& curves) override {
    if (m_answer) curves.append(new QyDbText());
    return m_answer;
  }

 private:
  bool m_answer;
};

// The result tells the cases apart: 1 without a host, 3 when the host fails, 0 when it delivers.
TEST_F(SingleLineText, ExplodeNeedsTheHost) {
  QyDbText text(QyGePoint3d(0, 0, 0), _T("H"), QyDbObjectId(), 1.0, 0.0);
  QyArray<void*> curves;
  // The callback is shared by the whole process, so the earlier one is kept for restoring.
  IKvArx* saved = ArxData::Get().arxCallback;
  ArxData::Get().arxCallback = nullptr;
  EXPECT_EQ(text.explode(curves), 1);
  CurvesHost failing(false), working(true);
  ArxData::Get().arxCallback = &failing;
  EXPECT_EQ(text.explode(curves), 3);
  ArxData::Get().arxCallback = &working;
  EXPECT_EQ(text.explode(curves), 0);
  // This has to come before the ASSERT below: a failed ASSERT leaves the test at once, and the
  // callback would go on pointing at a destroyed local host.
  ArxData::Get().arxCallback = saved;
  // All three calls were given the same array, so one entry also shows that the first two added
  // nothing.
  ASSERT_EQ(curves.length(), 1);
  // The cast back to the real type is needed for the destructor to run; deleting through void*
  // would be undefined.
  delete static_cast<QyDbText*>(curves[0]);
}
#endif

}  // namespace

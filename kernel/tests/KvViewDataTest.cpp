/*
 * Checks the maps between document, logic and view space that a view data keeps, and the zoom,
 * pan, scale, resize and twist operations that change them through its cameras. Document points
 * are mapped into a logic square of side 2^30, and the view shows a window of that square. The
 * cases compare known points and lengths, then check that each map and its inverse still belong
 * together. Refused operations are checked against a snapshot taken beforehand, which must match
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kernel/view/KvViewCamera2d.h"
#include "kernel/view/KvViewCamera3d.h"
#include "kernel/view/KvViewData.h"

namespace {

// Side of the logic square, 2^30. Valid logic coordinates run from 0 to this value on both axes.
constexpr double kL = 1073741824.0;
// The middle of the square, where the document origin lies in a new view data and where a
// re-centring puts the middle of the window.
constexpr double kHalfL = 536870912.0;

// Compares per coordinate. A tolerance of 0.0 demands equal values, which the cases use where a
// point must come back untouched or from the very same calculation.
void ExpectNear(const QyGePoint3d& actual, const QyGePoint3d& expected, double tol,
                const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// Compares without tolerance, for maps that must be unchanged or copied. A NaN entry fails even
// against itself.
void ExpectMatrixEq(const QyGeMatrix3d& a, const QyGeMatrix3d& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(a.entry[r][c], b.entry[r][c]) << r << "," << c;
}

// Each pair of maps is mutually inverse: a round trip through both gives the point back.
void ExpectPairsInverse(const KvViewData& data) {
  // The tolerance grows with the coordinates, since the rounding does: for (-40000, 90000) it is
  // 1e-6 * 130001, about 0.13, and for the origin 1e-6.
  const QyGePoint3d docPoints[] = {{0, 0, 0}, {1234.5, -678.25, 0}, {-40000, 90000, 0}};
  for (const QyGePoint3d& p : docPoints) {
    const QyGePoint3d back = data.GetMatLToD() * (data.GetMatDToL() * p);
    ExpectNear(back, p, 1e-6 * (1.0 + std::fabs(p.x) + std::fabs(p.y)), "D to L to D");
  }
  // Chosen for a 500 x 500 view, but usable with other sizes too, because the maps also hold for
  // points outside the view.
  const QyGePoint3d viewPoints[] = {{0, 0, 0}, {250, 250, 0}, {499, 1, 0}};
  for (const QyGePoint3d& p : viewPoints) {
    const QyGePoint3d back = data.GetMatLToW() * (data.GetMatWToL() * p);
    ExpectNear(back, p, 1e-6, "W to L to W");
  }
}

// A division by a zero size or scale would leave an infinity or a NaN in one of the four matrices,
// and further operations would carry it along.
void ExpectAllFinite(const KvViewData& data) {
  for (const QyGeMatrix3d& m :
       {data.GetMatDToL(), data.GetMatLToD(), data.GetMatLToW(), data.GetMatWToL()})
    for (const auto& row : m.entry)
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
}

// Keeps the state of a view data by value, so that it can be compared after an operation that
// should change nothing. The twist angle is not among the values; cases that need it check
// GetViewAng themselves.
struct Snapshot {
  explicit Snapshot(const KvViewData& data)
      : dToL(data.GetMatDToL()),
        lToD(data.GetMatLToD()),
        lToW(data.GetMatLToW()),
        wToL(data.GetMatWToL()),
        pointSize(data.getPointSize()),
        sx(data.GetVxlong()),
        sy(data.GetVylong()) {}
  void ExpectSame(const KvViewData& data) const {
    ExpectMatrixEq(data.GetMatDToL(), dToL);
    ExpectMatrixEq(data.GetMatLToD(), lToD);
    ExpectMatrixEq(data.GetMatLToW(), lToW);
    ExpectMatrixEq(data.GetMatWToL(), wToL);
    EXPECT_EQ(data.getPointSize(), pointSize);
    EXPECT_EQ(data.GetVxlong(), sx);
    EXPECT_EQ(data.GetVylong(), sy);
  }
  QyGeMatrix3d dToL, lToD, lToW, wToL;
  double pointSize, sx, sy;
};

// A 2D view of 500 x 500 view units without given cameras, so the view data has to provide its
// own.
class ViewData500 : public ::testing::Test {
 protected:
  KvViewData data{nullptr, false, 500.0, 500.0, nullptr, nullptr};
};

}  // namespace

TEST_F(ViewData500, StartsWithTwentyDocumentUnitsPerViewUnit) {
  EXPECT_FALSE(data.Is3dMode());
  EXPECT_EQ(data.GetVxlong(), 500.0);
  EXPECT_EQ(data.GetVylong(), 500.0);
  // The logic square spans 250000 document units, so one document unit is 2^30 / 250000 =
  // 4294.967296 logic units, and the document origin sits in the middle of the square.
  ExpectNear(data.DToL(QyGePoint3d(0, 0, 0)), QyGePoint3d(kHalfL, kHalfL, 0), 1e-6);
  // Mapped as two points near 2^29, the length carries their rounding.
  EXPECT_NEAR(data.DlongToLlong(1.0), 4294.967296, 1e-6);
  EXPECT_NEAR(data.getPointSize(), 20.0, 1e-9);
  EXPECT_FALSE(data.TestOutsideTheScope());
  EXPECT_EQ(data.GetArcDisplayDensityParam(), 1.0);
  EXPECT_EQ(data.GetViewAng(), 0.0);

  QyGePoint3d low, high;
  // 500 view units at 20 document units each show 10000 document units, 5000 to either side of the
  // origin.
  data.GetViewDocBound(low, high);
  ExpectNear(low, QyGePoint3d(-5000, -5000, 0), 1e-6);
  ExpectNear(high, QyGePoint3d(5000, 5000, 0), 1e-6);
  // y grows upwards in every space: the view's lower-left corner is the document's.
  ExpectNear(data.DToV(QyGePoint3d(-5000, -5000, 0)), QyGePoint3d(0, 0, 0), 1e-6);
  ExpectPairsInverse(data);
}

// Conversions that start from a document length keep its sign; those that start from a logic or
// view length return the absolute value. Callers passing signed offsets depend on the difference.
TEST_F(ViewData500, LengthsKeepTheirSignOnlyFromDocumentSpace) {
  EXPECT_EQ(data.DlongToLlong(-2.0), -data.DlongToLlong(2.0));
  EXPECT_EQ(data.DlongToVlong(-2.0), -data.DlongToVlong(2.0));
  EXPECT_NEAR(data.DlongToVlong(20.0), 1.0, 1e-12);
  EXPECT_EQ(data.VlongToDlong(-2.0), data.VlongToDlong(2.0));
  EXPECT_NEAR(data.VlongToDlong(2.0), 40.0, 1e-9);
  EXPECT_GE(data.LlongToVlong(-5.0), 0.0);
  EXPECT_GE(data.VlongToLlong(-5.0), 0.0);
  // Minus 4294.967296 logic units are one document unit with the sign dropped.
  EXPECT_NEAR(data.LlongToDlong(-4294.967296), 1.0, 1e-12);
}

TEST_F(ViewData500, ViewConversionsRoundTripAndStandStillIn3dMode) {
  const QyGePoint3d p(123.25, -4567.5, 0);
  ExpectNear(data.VToD(data.DToV(p)), p, 1e-6);
  const QyGePoint2d q = data.VToD(data.DToV(QyGePoint2d(1, 2)));
  EXPECT_NEAR(q.x, 1, 1e-6);
  EXPECT_NEAR(q.y, 2, 1e-6);
  const QyGePoint2d l = data.DToL(10.0, 20.0);
  const QyGePoint2d d = data.LToD(l);
  EXPECT_NEAR(d.x, 10.0, 1e-9);
  EXPECT_NEAR(d.y, 20.0, 1e-9);

  KvViewData in3d(nullptr, true, 500.0, 500.0, nullptr, nullptr);
  EXPECT_TRUE(in3d.Is3dMode());
  // In 3D mode the size comes from the 3D camera, which keeps its own 100 instead of the 500
  // passed in.
  EXPECT_EQ(in3d.GetVxlong(), 100.0);
  // Conversions to and from view space hand the point back as it is in 3D mode, hence the zero
  // tolerance.
  ExpectNear(in3d.DToV(p), p, 0.0);
  ExpectNear(in3d.VToD(p), p, 0.0);
  ExpectNear(in3d.VToL(p), p, 0.0);
  // Document and logic space still differ in 3D mode.
  ExpectNear(in3d.DToL(QyGePoint3d(0, 0, 0)), QyGePoint3d(kHalfL, kHalfL, 0), 1e-6);
}

TEST_F(ViewData500, DoublingTheLogicToViewMapHalvesThePointSize) {
  const double before = data.getPointSize();
  data.SetLToW(QyGeMatrix3d::scaling(2.0) * data.GetMatLToW());
  // Each logic unit now covers twice as many view units, so a view unit shows 10 document units
  // instead of 20. Setting one map must also renew its inverse, which the next check covers.
  EXPECT_NEAR(data.getPointSize(), before / 2.0, 1e-9);
  ExpectPairsInverse(data);
  // The document map alone does not recompute the point size.
  data.SetDToL(QyGeMatrix3d::scaling(2.0) * data.GetMatDToL());
  EXPECT_NEAR(data.getPointSize(), before / 2.0, 1e-9);
}

TEST_F(ViewData500, RecalculationCentresTheViewWindowInTheLogicSquare) {
  // Starts as true so that the false expected below can only come from the call itself.
  bool recomputed = true;
  ASSERT_TRUE(data.ZoomW(QyGePoint3d(1000, 2000, 0), QyGePoint3d(1400, 2200, 0), recomputed));
  EXPECT_FALSE(recomputed);
  QyGePoint3d low, high;
  data.GetViewDocBound(low, high);

  // Moves the logic square, not the picture: the document window stays while its longer side comes
  // to fill 1/16 of the square. A negative argument selects that 16.
  ASSERT_TRUE(data.ReCalcData(-1));
  QyGePoint3d low2, high2;
  data.GetViewDocBound(low2, high2);
  ExpectNear(low2, low, 1e-6);
  ExpectNear(high2, high, 1e-6);
  const QyGePoint3d lowL = data.DToL(low2);
  const QyGePoint3d highL = data.DToL(high2);
  EXPECT_NEAR((lowL.x + highL.x) / 2, kHalfL, 1e-3);
  EXPECT_NEAR((lowL.y + highL.y) / 2, kHalfL, 1e-3);
  EXPECT_NEAR(std::max(highL.x - lowL.x, highL.y - lowL.y), kL / 16, 1e-3);
  ExpectPairsInverse(data);

  // A positive argument is used as the divisor itself, so the same window now takes a quarter of
  // the square's side.
  ASSERT_TRUE(data.ReCalcData(4));
  const QyGePoint3d lowL4 = data.DToL(low2);
  const QyGePoint3d highL4 = data.DToL(high2);
  EXPECT_NEAR(highL4.x - lowL4.x, kL / 4, 1e-3);
}

TEST_F(ViewData500, SettingTheViewSizeKeepsCentreAndScale) {
  // The scale stays at 20 document units per view unit, so twice the width shows twice as much:
  // 20000 by 10000 units around the same centre.
  ASSERT_TRUE(data.setViewSize(1000.0, 500.0));
  EXPECT_EQ(data.GetVxlong(), 1000.0);
  EXPECT_EQ(data.GetVylong(), 500.0);
  EXPECT_NEAR(data.getPointSize(), 20.0, 1e-9);
  QyGePoint3d low, high;
  data.GetViewDocBound(low, high);
  ExpectNear(low, QyGePoint3d(-10000, -5000, 0), 1e-6);
  ExpectNear(high, QyGePoint3d(10000, 5000, 0), 1e-6);
  ExpectPairsInverse(data);
}

// The logic square spans 250000 document units and the view shows 20 per view unit, so a
// window of 15000 view units leaves it: the square is re-centred only when the size is forced,
// and the caller hears of it, since the space data built for the old square no longer fits.
TEST_F(ViewData500, AViewSizeThatLeavesTheLogicSquareIsForcedOnlyOnRequest) {
  // One row per request. The result is what setViewSize returns, and recomputed is the flag it
  // must hand back.
  struct Case {
    const char* name;
    double twist;
    double side;
    bool force;
    bool result;
    bool recomputed;
  };
  // At 20 document units per view unit a side of 1000 shows 20000 units and fits, while 15000
  // shows 300000 and exceeds the 250000 of the square.
  const Case cases[] = {
      {"inside, not forced", 0.0, 1000.0, false, true, false},
      {"inside, forced", 0.0, 1000.0, true, true, false},
      {"outside, not forced", 0.0, 15000.0, false, false, false},
      {"outside, forced", 0.0, 15000.0, true, true, true},
      {"twisted outside, not forced", 0.5, 15000.0, false, false, false},
      {"twisted outside, forced", 0.5, 15000.0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvViewData view(nullptr, false, 500.0, 500.0, nullptr, nullptr);
    ASSERT_TRUE(view.SetViewAng(c.twist));
    const Snapshot before(view);
    const QyGePoint3d centre = view.VToD(QyGePoint3d(250, 250, 0));
    // Preset to the opposite of the expected value, so a call that fails to write the flag is
    // noticed.
    bool recomputed = !c.recomputed;
    EXPECT_EQ(view.setViewSize(c.side, c.side, c.force, recomputed), c.result);
    EXPECT_EQ(recomputed, c.recomputed);
    // A refused size must leave the maps, scale and size as they were; the checks after this
    // branch apply only to a size that was taken over.
    if (!c.result) {
      before.ExpectSame(view);
      continue;
    }
    EXPECT_EQ(view.GetVxlong(), c.side);
    EXPECT_NEAR(view.getPointSize(), 20.0, 1e-6);
    // The middle of the resized view must show the document point that was in the middle before,
    // even if the square was re-centred in between.
    ExpectNear(view.VToD(QyGePoint3d(c.side / 2, c.side / 2, 0)), centre, 1e-6);
    EXPECT_FALSE(view.TestOutsideTheScope());
    ExpectPairsInverse(view);
  }
}

TEST_F(ViewData500, DegenerateSizesAndMarginsAreRefused) {
  const Snapshot before(data);
  // A zero, negative or NaN side gives no usable scale, so it is refused before anything is
  // stored.
  EXPECT_FALSE(data.setViewSize(0.0, 500.0));
  EXPECT_FALSE(data.setViewSize(500.0, 0.0));
  EXPECT_FALSE(data.setViewSize(-1.0, 500.0));
  EXPECT_FALSE(data.setViewSize(NAN, 500.0));
  EXPECT_FALSE(data.ReCalcData(0.0));
  bool recomputed = true;
  // A window without extent has no scale either. The flag must come back false, because the square
  // was not moved.
  EXPECT_FALSE(data.ZoomW(QyGePoint3d(5, 5, 0), QyGePoint3d(5, 5, 0), recomputed));
  EXPECT_FALSE(recomputed);
  // A point window outside the logic square cannot re-centre it either.
  EXPECT_FALSE(data.ZoomW(QyGePoint3d(1e9, 1e9, 0), QyGePoint3d(1e9, 1e9, 0), recomputed));
  EXPECT_FALSE(recomputed);
  // A reversed window would mirror the view.
  EXPECT_FALSE(data.ZoomW(QyGePoint3d(10, 10, 0), QyGePoint3d(-10, -10, 0), recomputed));
  // Taken once before all the refused calls, so a change left by one of them would show here.
  before.ExpectSame(data);
  ExpectAllFinite(data);
}

TEST(ViewDataSizes, ZeroSizedViewsStayFinite) {
  KvViewData data(nullptr, false, 0.0, 0.0, nullptr, nullptr);
  ExpectAllFinite(data);
  // With no view size there is no scale to work from, so both operations return false and leave
  // the maps finite. A later valid size brings the view data into working order.
  EXPECT_FALSE(data.ReCalcData(-1));
  EXPECT_FALSE(data.CorrectMax());
  ExpectAllFinite(data);
  ASSERT_TRUE(data.setViewSize(200.0, 100.0));
  ExpectAllFinite(data);
  ExpectPairsInverse(data);
}

TEST_F(ViewData500, CopyHandsTheMapsOver) {
  bool recomputed = false;
  ASSERT_TRUE(data.ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), recomputed));
  KvViewData other(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  // Set on the target before the copy: the arc density belongs to each view data and must survive,
  // while maps and point size are taken over.
  other.SetArcDisplayDensityParam(3.0);
  data.copyTo(&other);
  ExpectMatrixEq(other.GetMatLToW(), data.GetMatLToW());
  ExpectMatrixEq(other.GetMatLToD(), data.GetMatLToD());
  ExpectMatrixEq(other.GetMatDToL(), data.GetMatDToL());
  EXPECT_NEAR(other.getPointSize(), data.getPointSize(), 1e-12);
  EXPECT_EQ(other.GetArcDisplayDensityParam(), 3.0);
  ExpectPairsInverse(other);
}

TEST_F(ViewData500, CorrectMaxPullsTheViewBackIntoTheLogicSquare) {
  // Zoomed out so far that the view shows more than the whole logic square.
  data.SetLToW(QyGeMatrix3d::scaling(1e-3, QyGePoint3d(250, 250, 0)) * data.GetMatLToW());
  // The view now shows 1000 times its 10000 document units, far more than the square's 250000.
  EXPECT_TRUE(data.TestOutsideTheScope());
  ASSERT_TRUE(data.CorrectMax());
  EXPECT_FALSE(data.TestOutsideTheScope());
  const QyGePoint3d a = data.GetMatWToL() * QyGePoint3d(0, 0, 0);
  const QyGePoint3d b = data.GetMatWToL() * QyGePoint3d(500, 500, 0);
  // Corrected to the largest view allowed: its longer side is exactly the side of the square, to
  // within one logic unit.
  EXPECT_NEAR(std::max(b.x - a.x, b.y - a.y), kL, 1.0);
  ExpectPairsInverse(data);

  // Panned off the square's left edge: shifted back so that it starts at 0.
  KvViewData panned(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  bool recomputed = false;
  ASSERT_TRUE(
      panned.ZoomW(QyGePoint3d(-100000, -1000, 0), QyGePoint3d(100000, 1000, 0), recomputed));
  // The zoom shows 200000 units over 500, or 400 per view unit. Moving the picture 300 view units
  // right takes the left edge from -100000 to -220000, beyond the square's edge at -125000.
  panned.SetLToW(QyGeMatrix3d::translation(QyGeVector3d(300, 0, 0)) * panned.GetMatLToW());
  EXPECT_TRUE(panned.TestOutsideTheScope());
  ASSERT_TRUE(panned.CorrectMax());
  EXPECT_NEAR((panned.GetMatWToL() * QyGePoint3d(0, 0, 0)).x, 0.0, 1e-3);
  EXPECT_FALSE(panned.TestOutsideTheScope());

  // Zoomed in beyond one logic unit per view unit: scaled back to one.
  KvViewData close(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  // A view unit covered about 85899 logic units before; a millionth of that is about 0.086 and
  // below the limit of one.
  close.SetLToW(QyGeMatrix3d::scaling(1e6, QyGePoint3d(250, 250, 0)) * close.GetMatLToW());
  EXPECT_TRUE(close.TestOutsideTheScope());
  ASSERT_TRUE(close.CorrectMax());
  EXPECT_NEAR(close.VlongToLlong(1.0), 1.0, 1e-9);
  ExpectPairsInverse(close);
}

TEST(Camera2d, ZoomsAWindowIntoTheView) {
  KvViewData data(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  // No cameras were passed in, so this one belongs to the view data and lives only as long as it
  // does.
  KvViewCamera2d* camera = data.Get2dCamera();
  bool recomputed = true;
  // The window is the one the view already shows, so the scale must come out unchanged at 20.
  ASSERT_TRUE(
      camera->ZoomW(QyGePoint3d(-5000, -5000, 0), QyGePoint3d(5000, 5000, 0), &data, recomputed));
  EXPECT_FALSE(recomputed);
  EXPECT_NEAR(data.getPointSize(), 20.0, 1e-9);

  // Twice as wide as high in a square view: the width fills it, twice the height shows.
  ASSERT_TRUE(camera->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(200, 100, 0), &data, recomputed));
  // 200 units across 500 view units make 0.4 per view unit, so the height shows 200 as well, 50
  // more than the window on either side.
  QyGePoint3d low, high;
  camera->GetViewDocBound(low, high, &data);
  ExpectNear(low, QyGePoint3d(0, -50, 0), 1e-6);
  ExpectNear(high, QyGePoint3d(200, 150, 0), 1e-6);

  // A window whose logic image leaves the square re-centres the square on it.
  ASSERT_TRUE(camera->ZoomW(QyGePoint3d(1e7, 1e7, 0), QyGePoint3d(1e7 + 4000, 1e7 + 2000, 0), &data,
                            recomputed));
  EXPECT_TRUE(recomputed);
  ExpectNear(data.DToL(QyGePoint3d(1e7 + 2000, 1e7 + 1000, 0)), QyGePoint3d(kHalfL, kHalfL, 0),
             1e-3);
  // After the re-centring the longer side, 4000 units, takes 1/16 of the square. Over 500 view
  // units that gives the point size of 8.
  EXPECT_NEAR(data.DlongToLlong(4000.0), kL / 16, 1e-3);
  EXPECT_NEAR(data.getPointSize(), 8.0, 1e-9);
  ExpectPairsInverse(data);
}

TEST(Camera2d, ViewBoundMapsTheZsItWasGiven) {
  KvViewData data(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  // The arguments are read as well as written: the caller's z goes into the calculation, so the
  // two corners are given different ones.
  QyGePoint3d low(0, 0, 3), high(0, 0, -7);
  data.GetViewDocBound(low, high);
  EXPECT_NEAR(low.x, -5000, 1e-6);
  EXPECT_NEAR(high.y, 5000, 1e-6);
  // The corners are the view points (0, 0, z) and (SX, SY, z) in document space.
  ExpectNear(low, data.VToD(QyGePoint3d(0, 0, 3)), 0.0);
  ExpectNear(high, data.VToD(QyGePoint3d(500, 500, -7)), 0.0);
}

TEST(Camera2d, PanMovesTheImageInSinglePrecisionSteps) {
  KvViewData data(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  KvViewCamera2d* camera = data.Get2dCamera();
  const QyGePoint3d logic[] = {{kHalfL, kHalfL, 0}, {kHalfL + 12345, kHalfL - 999, 0}};
  QyGePoint3d before[2];
  for (int i = 0; i < 2; ++i) before[i] = data.GetMatLToW() * logic[i];
  // 10 is exact in single precision, so this pan shows the plain shift; the pan by 0.1 below
  // brings out the rounding.
  ASSERT_TRUE(camera->Pan(10.0, 0.0, &data));
  for (int i = 0; i < 2; ++i)
    ExpectNear(data.GetMatLToW() * logic[i], QyGePoint3d(before[i].x + 10, before[i].y, 0), 1e-6);

  const QyGePoint3d start = data.GetMatLToW() * logic[0];
  ASSERT_TRUE(camera->Pan(0.1, -0.1, &data));
  const QyGePoint3d moved = data.GetMatLToW() * logic[0];
  // The float nearest to 0.1 is about 1.5e-9 away from the double, more than the tolerance of
  // 1e-9, so a shift in double precision would fail here.
  EXPECT_NEAR(moved.x - start.x, double(0.1f), 1e-9);
  EXPECT_NEAR(moved.y - start.y, double(-0.1f), 1e-9);
  EXPECT_NE(moved.x - start.x, 0.1);
  EXPECT_FALSE(camera->Pan(INFINITY, 0.0, &data));
  ExpectPairsInverse(data);
}

TEST(Camera2d, ScalingStopsAtOneLogicUnitPerViewUnit) {
  KvViewData data(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  KvViewCamera2d* camera = data.Get2dCamera();
  const QyGePoint3d centre(250, 250, 0);
  const QyGePoint3d docCentre = data.VToD(centre);
  // The factor enlarges the picture: at 2 a view unit shows 10 document units instead of 20.
  ASSERT_TRUE(camera->Scale(250.0f, 250.0f, 2.0f, &data));
  EXPECT_NEAR(data.getPointSize(), 10.0, 1e-9);
  // The point under the centre stays under it.
  ExpectNear(data.VToD(centre), docCentre, 1e-6);

  // About 42950 logic units per view unit are left, so the 16th doubling would pass below one and
  // is cut to the limit. The remaining calls still return true but no longer enlarge.
  double previous = data.VlongToLlong(1.0);
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(camera->Scale(250.0f, 250.0f, 2.0f, &data));
    const double now = data.VlongToLlong(1.0);
    EXPECT_LE(now, previous);
    previous = now;
  }
  EXPECT_NEAR(previous, 1.0, 1e-6);
  const QyGeMatrix3d settled = data.GetMatLToW();
  ASSERT_TRUE(camera->Scale(250.0f, 250.0f, 2.0f, &data));
  // A point 100 logic units off the centre is used, as the centre itself would stay put even if
  // the scale changed.
  ExpectNear(data.GetMatLToW() * QyGePoint3d(kHalfL + 100, kHalfL, 0),
             settled * QyGePoint3d(kHalfL + 100, kHalfL, 0), 1e-6);

  // Zooming out works at any scale; refused factors change nothing.
  ASSERT_TRUE(camera->Scale(0.0f, 0.0f, 0.5f, &data));
  EXPECT_NEAR(data.VlongToLlong(1.0), 2.0, 1e-6);
  const Snapshot before(data);
  // A factor of zero or NaN would leave a map without an inverse, and a negative one is turned
  // down as well.
  EXPECT_FALSE(camera->Scale(250.0f, 250.0f, 0.0f, &data));
  EXPECT_FALSE(camera->Scale(250.0f, 250.0f, -2.0f, &data));
  EXPECT_FALSE(camera->Scale(250.0f, 250.0f, NAN, &data));
  before.ExpectSame(data);
  ExpectPairsInverse(data);
}

TEST(Camera3d, ChangesNothing) {
  KvViewData data(nullptr, false, 500.0, 500.0, nullptr, nullptr);
  // The 3D camera turns down zoom, pan and scale and leaves the corners it is given alone, so it
  // can be called in place of the 2D one without disturbing the maps. Only Init changes its size.
  KvViewCamera3d* camera = data.Get3dCamera();
  EXPECT_EQ(camera->GetViewSX(), 100.0);
  const Snapshot before(data);
  bool recomputed = true;
  EXPECT_FALSE(camera->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 10, 0), &data, recomputed));
  EXPECT_FALSE(camera->Pan(5, 5, &data));
  EXPECT_FALSE(camera->Scale(1, 1, 2, &data));
  QyGePoint3d low(1, 2, 3), high(4, 5, 6);
  camera->GetViewDocBound(low, high, &data);
  ExpectNear(low, QyGePoint3d(1, 2, 3), 0.0);
  ExpectNear(high, QyGePoint3d(4, 5, 6), 0.0);
  before.ExpectSame(data);
  camera->Init(640, 480);
  EXPECT_EQ(camera->GetViewSX(), 640.0);
  EXPECT_EQ(camera->GetViewSY(), 480.0);
}

TEST(Camera2d, CreatedCamerasHaveAHundredByHundredView) {
  // The caller owns what create returns and has to delete it, here through the unique_ptr.
  std::unique_ptr<KvViewCamera2d> camera(KvViewCamera2d::create());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetViewSX(), 100.0);
  EXPECT_EQ(camera->GetViewSY(), 100.0);
}

TEST(ViewDataCameras, GivenCamerasAreUsedNotOwned) {
  // Declared outside the inner block so that they outlive the view data, which keeps pointers to
  // them.
  KvViewCamera2d camera2d;
  KvViewCamera3d camera3d;
  {
    KvViewData data(nullptr, false, 320.0, 240.0, &camera2d, &camera3d);
    EXPECT_EQ(data.Get2dCamera(), &camera2d);
    EXPECT_EQ(data.Get3dCamera(), &camera3d);
    EXPECT_EQ(data.GetCamera(), &camera2d);
    // Only the camera of the current mode takes the size passed in; the 3D camera keeps its
    // default of 100.
    EXPECT_EQ(camera2d.GetViewSX(), 320.0);
    EXPECT_EQ(camera3d.GetViewSX(), 100.0);
  }
  // Still alive after the view data has gone (ASan would report a double free otherwise).
  EXPECT_EQ(camera2d.GetViewSY(), 240.0);
}

namespace {

// The document point `offset` away from `centre` along the directions of a view twisted by
// `twist`.
QyGePoint3d Along(const QyGePoint3d& centre, double twist, double x, double y) {
  // Turns the offset counter-clockwise before adding it: with a quarter turn, (10, 0) ends up 10
  // above the centre.
  const double c = std::cos(twist), s = std::sin(twist);
  return QyGePoint3d(centre.x + x * c - y * s, centre.y + x * s + y * c, 0.0);
}

// A 200 x 100 view zoomed to the 40 x 20 window around (500, 300) turned by the twist.
struct TwistedView {
  // Zooms on construction. The outcome is kept in a member because a fatal assertion cannot be
  // used in a constructor; the tests assert it before they go on.
  explicit TwistedView(double twist) : twist(twist) {
    p1 = Along(centre, twist, -20, -10);
    p2 = Along(centre, twist, 20, 10);
    bool recomputed = true;
    zoomed = data.ZoomW(p1, p2, twist, recomputed);
  }
  // Every corner of the view shows its corner of the turned window.
  void ExpectCornersOnTheWindow(double tol = 1e-6) const {
    // View corners paired with window offsets. The 40 x 20 window has the view's proportions, so
    // it fills the view exactly at 5 view units per document unit.
    const struct {
      double vx, vy, x, y;
    } corners[] = {{0, 0, -20, -10}, {200, 0, 20, -10}, {200, 100, 20, 10}, {0, 100, -20, 10}};
    for (const auto& c : corners) {
      // The corner is mapped once by the conversion method and once by the combined matrix, since
      // both have to include the twist.
      ExpectNear(data.VToD(QyGePoint3d(c.vx, c.vy, 0)), Along(centre, twist, c.x, c.y), tol,
                 "view corner");
      ExpectNear(data.GetMatWToD() * QyGePoint3d(c.vx, c.vy, 0), Along(centre, twist, c.x, c.y),
                 tol, "view-to-document matrix");
    }
  }
  // The expectations are built from these two members, so a test that turns or moves the view sets
  // them to describe the window it expects next.
  double twist;
  QyGePoint3d centre{500, 300, 0};
  QyGePoint3d p1, p2;
  KvViewData data{nullptr, false, 200.0, 100.0, nullptr, nullptr};
  bool zoomed = false;
};

}  // namespace

TEST(ViewDataTwist, ATurnedWindowFillsTheViewUprightWhateverTheTurn) {
  // Includes a quarter and a half turn. At a half turn p1 is (520, 310) and p2 (480, 290), which
  // looks reversed along the document axes; the window is valid because its sides are measured
  // along the twist.
  for (const double twist : {0.5, -1.2, std::acos(0.0), std::acos(-1.0), 3.0, -2.5}) {
    SCOPED_TRACE(twist);
    TwistedView view(twist);
    ASSERT_TRUE(view.zoomed);
    EXPECT_EQ(view.data.GetViewAng(), twist);
    view.ExpectCornersOnTheWindow();
    // The twist direction runs along the view's x axis; lengths keep their scale.
    const QyGePoint3d a = view.data.DToV(view.centre);
    const QyGePoint3d b = view.data.DToV(Along(view.centre, twist, 10, 0));
    // 10 document units along the twist are 50 view units to the right, with no part going up or
    // down.
    EXPECT_NEAR(b.x - a.x, 50, 1e-6);
    EXPECT_NEAR(b.y - a.y, 0, 1e-6);
    EXPECT_NEAR(view.data.VlongToDlong(200), 40, 1e-9);
    EXPECT_NEAR(view.data.getPointSize(), 0.2, 1e-9);
    EXPECT_FALSE(view.data.TestOutsideTheScope());
    ExpectPairsInverse(view.data);
  }
}

TEST(ViewDataTwist, ANoughtTwistIsThePlainZoomAndClearsAnEarlierTwist) {
  KvViewData plain(nullptr, false, 200.0, 100.0, nullptr, nullptr);
  bool recomputed = false;
  ASSERT_TRUE(plain.ZoomW(QyGePoint3d(480, 290, 0), QyGePoint3d(520, 310, 0), recomputed));
  TwistedView turned(0.7);
  ASSERT_TRUE(turned.zoomed);
  ASSERT_TRUE(
      turned.data.ZoomW(QyGePoint3d(480, 290, 0), QyGePoint3d(520, 310, 0), 0.0, recomputed));
  EXPECT_EQ(turned.data.GetViewAng(), 0.0);
  // Compared without tolerance: neither the earlier twist nor the earlier window may leave a trace
  // in the maps.
  Snapshot(plain).ExpectSame(turned.data);
}

TEST(ViewDataTwist, TurningKeepsCentreAndScaleAndLaterOperationsKeepTheTwist) {
  TwistedView view(0.0);
  ASSERT_TRUE(view.zoomed);
  ASSERT_TRUE(view.data.SetViewAng(0.9));
  EXPECT_EQ(view.data.GetViewAng(), 0.9);
  // Tells the helper to expect the same window turned about its unchanged centre.
  view.twist = 0.9;
  view.ExpectCornersOnTheWindow();
  // A plain zoom takes the corners of a window turned by the view's twist.
  bool recomputed = false;
  view.centre = QyGePoint3d(-700, 40, 0);
  ASSERT_TRUE(view.data.ZoomW(Along(view.centre, 0.9, -20, -10), Along(view.centre, 0.9, 20, 10),
                              recomputed));
  view.ExpectCornersOnTheWindow();
  // A new view size keeps the centre, the scale and the twist.
  ASSERT_TRUE(view.data.setViewSize(400, 100));
  EXPECT_EQ(view.data.GetViewAng(), 0.9);
  ExpectNear(view.data.VToD(QyGePoint3d(200, 50, 0)), view.centre, 1e-6);
  // At 0.2 document units per view unit, 400 x 100 shows 80 x 20, so the upper corner lies 40 and
  // 10 from the centre along the turned axes.
  ExpectNear(view.data.VToD(QyGePoint3d(400, 100, 0)), Along(view.centre, 0.9, 40, 10), 1e-6);
  ASSERT_TRUE(view.data.setViewSize(200, 100));
  // Re-centring the logic square shows the same turned window.
  ASSERT_TRUE(view.data.ReCalcData(4.0));
  view.ExpectCornersOnTheWindow(1e-5);
  // A pan moves the turned picture in view units.
  ASSERT_TRUE(view.data.Get2dCamera()->Pan(50, 0, &view.data));
  // The centre was shown at view x 100 and has moved with the picture to 150, along the view's own
  // axis and not the document's.
  ExpectNear(view.data.VToD(QyGePoint3d(150, 50, 0)), view.centre, 1e-5);
  // The copy carries the twist.
  KvViewData copy(nullptr, false, 200.0, 100.0, nullptr, nullptr);
  view.data.copyTo(&copy);
  EXPECT_EQ(copy.GetViewAng(), 0.9);
  ExpectNear(copy.VToD(QyGePoint3d(0, 0, 0)), view.data.VToD(QyGePoint3d(0, 0, 0)), 1e-9);
}

TEST(ViewDataTwist, RefusedTwistsAndWindowsChangeNothing) {
  TwistedView view(0.4);
  ASSERT_TRUE(view.zoomed);
  const Snapshot before(view.data);
  bool recomputed = true;
  // Each row is tried on a view twisted by 0.4. In the last one the corners are right, but
  // measured half a turn on both sides come out negative, as for a reversed window.
  const struct {
    QyGePoint3d p1, p2;
    double twist;
  } cases[] = {
      {view.p1, view.p2, std::nan("")},
      {view.p1, view.p2, INFINITY},
      {view.p2, view.p1, 0.4},                    // reversed
      {view.p1, view.p1, 1.0},                    // no size
      {view.p1, view.p2, 0.4 + std::acos(-1.0)},  // the same corners read half a turn on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.twist);
    EXPECT_FALSE(view.data.ZoomW(c.p1, c.p2, c.twist, recomputed));
    EXPECT_FALSE(recomputed);
    // The snapshot does not hold the twist, so it is checked on its own.
    EXPECT_EQ(view.data.GetViewAng(), 0.4);
    before.ExpectSame(view.data);
  }
  EXPECT_FALSE(view.data.SetViewAng(std::nan("")));
  EXPECT_EQ(view.data.GetViewAng(), 0.4);
  before.ExpectSame(view.data);
}

// A window turned by 45 degrees near the logic square's right edge (document x 125000): one
// diagonal of it stays inside while the other reaches out.
TEST(ViewDataTwist, TheWholeTurnedViewMustStayInTheLogicSquare) {
  const double twist = std::atan(1.0);
  KvViewData data(nullptr, false, 200.0, 100.0, nullptr, nullptr);
  const QyGePoint3d centre(123500, 0, 0);
  bool recomputed = true;
  // The view shows 10 document units per view unit. Turned by 45 degrees, its rightmost corner
  // lies (1000 + 500) * 0.7071, about 1061, right of the centre, at 124561 and still inside.
  ASSERT_TRUE(data.ZoomW(Along(centre, twist, -1000, -500), Along(centre, twist, 1000, 500), twist,
                         recomputed));
  EXPECT_FALSE(recomputed);
  EXPECT_FALSE(data.TestOutsideTheScope());
  // Shows 800 document units further right: the far corner leaves the square, the view's
  // (0, 0) to (200, 100) diagonal does not.
  ASSERT_TRUE(data.Get2dCamera()->Pan(-80, 0, &data));
  // The pan runs along the twist, so x grows by 800 * 0.7071, about 566: the corner (200, 100)
  // reaches 124419 and the corner (200, 0) 125126. Testing one diagonal alone would miss it.
  EXPECT_LT(data.VToD(QyGePoint3d(200, 100, 0)).x, 125000);
  EXPECT_GT(data.VToD(QyGePoint3d(200, 0, 0)).x, 125000);
  EXPECT_TRUE(data.TestOutsideTheScope());
  ASSERT_TRUE(data.CorrectMax());
  EXPECT_FALSE(data.TestOutsideTheScope());
  EXPECT_EQ(data.GetViewAng(), twist);
  // All four corners are mapped, because after a turn any of them may be the outermost. The small
  // allowance covers rounding at logic coordinates near 2^30.
  for (const QyGePoint3d& corner : {QyGePoint3d(0, 0, 0), QyGePoint3d(200, 0, 0),
                                    QyGePoint3d(200, 100, 0), QyGePoint3d(0, 100, 0)}) {
    const QyGePoint3d l = data.VToL(corner);
    EXPECT_GE(l.x, -1e-3);
    EXPECT_LE(l.x, kL + 1e-3);
  }
  // A turned window that leaves the square re-centres it.
  const QyGePoint3d far(124900, 0, 0);
  ASSERT_TRUE(
      data.ZoomW(Along(far, twist, -1000, -500), Along(far, twist, 1000, 500), twist, recomputed));
  EXPECT_TRUE(recomputed);
  EXPECT_FALSE(data.TestOutsideTheScope());
  ExpectNear(data.VToD(QyGePoint3d(100, 50, 0)), far, 1e-6);
}

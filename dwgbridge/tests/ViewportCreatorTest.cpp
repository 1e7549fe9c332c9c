// The viewport creator both ways: a kit viewport read and written again comes back with every
// filed field, hidden lines inverted on the way in and back on the way out; increments with a
// zero component and a zero view direction are written as the kit takes them; a PDF export
// writes every viewport on with hidden lines shown and no extended data; a frame without
// extents reads as not valid.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "dwgbridge/sdk/OdDbViewport.h"
#include "dwgbridge/tests/CreatorTestSupport.h"

namespace {

using bridgetest::CreatorTest;

constexpr double kTol = 1e-9;

class ViewportCreator : public CreatorTest {
 protected:
  static OdDbViewportPtr Sample() {
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(100, 80, 0));
    vp->setWidth(120);
    vp->setHeight(90);
    vp->setViewTarget(OdGePoint3d(1, 2, 3));
    vp->setViewDirection(OdGeVector3d(0, -1, 1));
    vp->setViewHeight(45);
    vp->setViewCenter(OdGePoint2d(10, 20));
    vp->setTwistAngle(0.5);
    vp->setSnapBasePoint(OdGePoint2d(1, 1));
    vp->setSnapIncrement(OdGePoint2d(2, 3));
    vp->setGridIncrement(OdGePoint2d(4, 5));
    vp->setLensLength(35);
    vp->setFrontClipDistance(7);
    vp->setBackClipDistance(-7);
    vp->setSnapAngle(0.25);
    vp->setCircleSides(500);
    vp->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
    vp->setPlotStyleSheet(OdString("monochrome.ctb"));
    vp->setRenderMode(2);
    vp->setBrightness(10);
    vp->setContrast(20);
    vp->setPerspectiveOn();
    vp->setBackClipOn();
    vp->setFrontClipAtEyeOff();
    vp->setUcsIconAtOrigin();
    vp->setFastZoomOn();
    vp->setGridOn();
    vp->setSnapIsometric();
    vp->setHiddenLinesRemoved();
    vp->setLocked();
    vp->setNonRectClipOn();
    return vp;
  }
};

TEST_F(ViewportCreator, AViewportCrossesBothWaysWithItsWholeViewState) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    OdDbViewportPtr od = Sample();
    if (!on) od->setOff();
    std::unique_ptr<QyDbEntity> read = Read(od.get());
    auto* qy = QyDbViewport::cast(read.get());
    ASSERT_NE(qy, nullptr);
    // The CAD API keeps hidden lines the other way round.
    EXPECT_FALSE(qy->hiddenLinesRemoved());
    EXPECT_TRUE(qy->isPerspectiveOn());
    EXPECT_FALSE(qy->isFrontClipAtEyeOn());
    EXPECT_TRUE(qy->isNonRectClipOn());
    EXPECT_EQ(qy->isOn(), on);
    EXPECT_NEAR(qy->customScale(), 2.0, kTol);
    EXPECT_TRUE(qy->isValid());
    OdSmartPtr<OdDbEntity> written = Write(qy);
    ASSERT_FALSE(written.isNull());
    auto* back = OdDbViewport::cast(written.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->hiddenLinesRemoved());
    bridgetest::ExpectSameFiledFields(*od, *back, kTol);
  }
}

TEST_F(ViewportCreator, IncrementsDirectionsAndFramesTheKitCannotTakeAreLeftToIt) {
  QyDbViewport qy;
  qy.setWidth(10);
  qy.setHeight(10);
  qy.setSnapIncrement(QyGeVector2d(0, 3));
  qy.setGridIncrement(QyGeVector2d(4, 0));
  qy.setViewDirection(QyGeVector3d::kIdentity);
  OdSmartPtr<OdDbEntity> written = Write(&qy);
  auto* od = OdDbViewport::cast(written.get());
  ASSERT_NE(od, nullptr);
  EXPECT_DOUBLE_EQ(od->snapIncrement().y, 0.5) << "the kit's default";
  EXPECT_DOUBLE_EQ(od->gridIncrement().x, 0.5) << "the kit's default";
  EXPECT_DOUBLE_EQ(od->viewDirection().z, 1.0);
  EXPECT_DOUBLE_EQ(od->viewDirection().x, 0.0);

  OdDbViewportPtr flat = Sample();
  flat->setHeight(0);
  std::unique_ptr<QyDbEntity> read = Read(flat.get());
  auto* invalid = QyDbViewport::cast(read.get());
  ASSERT_NE(invalid, nullptr);
  EXPECT_FALSE(invalid->isValid());
}

TEST_F(ViewportCreator, APdfExportWritesEveryViewportOnWithHiddenLinesShownAndNoExtendedData) {
  OdDbViewportPtr od = Sample();
  od->setOff();
  od->setHiddenLinesShown();
  OdResBufPtr data = OdResBuf::newRb(1001, OdString("KVTEST"));
  data->setNext(OdResBuf::newRb(1000, OdString("kept")));
  od->setXData(data.get());
  // Read without the extended-data option: a viewport's extended data is read all the same.
  std::unique_ptr<QyDbEntity> read = Read(od.get(), 0x4000);
  auto* qy = QyDbViewport::cast(read.get());
  ASSERT_NE(qy, nullptr);
  ASSERT_TRUE(qy->hiddenLinesRemoved());
  ASSERT_FALSE(qy->isOn());
  resbuf* carried = qy->xData(_T("KVTEST"));
  ASSERT_NE(carried, nullptr);
  Kv::qyutRelRb(carried);
  for (int pdf : {0, 1}) {
    SCOPED_TRACE(pdf ? "PDF export" : "drawing");
    OdSmartPtr<OdDbEntity> written = Write(qy, pdf);
    auto* back = OdDbViewport::cast(written.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->isOn(), pdf != 0);
    EXPECT_EQ(back->hiddenLinesRemoved(), false);
    EXPECT_EQ(back->xData("KVTEST").isNull(), pdf != 0);
  }
}

}  // namespace

// The kit's paper-space viewports: the frame, the view and every switch of the status word
// filed at both versions; the extents of the frame; and ezdxf reads the viewport we write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbViewport.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr double kTol = 1e-9;

class SdkViewport : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();

  // Builds a viewport that belongs to no database yet. Width and height differ, as do the x and y
  // of the points and increments, so swapped values show up when read back.
  OdDbViewportPtr sample() {
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(100, 80, 0));
    vp->setWidth(120);
    vp->setHeight(90);
    vp->setViewTarget(OdGePoint3d(1, 2, 3));
    vp->setViewDirection(OdGeVector3d(0, -1, 1));
    // Not of unit length on purpose: the first test expects y = -1 back, so the direction must be
    // filed without being normalised.
    vp->setViewHeight(45);
    vp->setViewCenter(OdGePoint2d(10, 20));
    vp->setTwistAngle(0.5);
    vp->setSnapIncrement(OdGePoint2d(2, 3));
    vp->setGridIncrement(OdGePoint2d(4, 5));
    vp->setLensLength(35);
    vp->setFrontClipDistance(7);
    vp->setBackClipDistance(-7);
    vp->setSnapAngle(0.25);
    vp->setCircleSides(500);
    // The axes are the usual ones turned by 90 degrees about z; they stay perpendicular but differ
    // from the defaults, so a dropped UCS is noticed.
    vp->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
    vp->setPlotStyleSheet(OdString("monochrome.ctb"));
    vp->setRenderMode(2);
    vp->setBrightness(10);
    vp->setContrast(20);
    vp->setPerspectiveOn();
    vp->setFrontClipAtEyeOff();
    vp->setUcsIconAtOrigin();
    vp->setSnapIsometric();
    vp->setHiddenLinesRemoved();
    vp->setLocked();
    return vp;
  }
};

TEST_F(SdkViewport, TheFrameTheViewAndEverySwitchAreFiledAtBothVersions) {
  OdDbViewportPtr vp = sample();
  // Only this test switches the viewport off; the other one files the sample as it is.
  vp->setOff();
  OdDbBlockTableRecordPtr(db->getPaperSpaceId().safeOpenObject(true))->appendOdDbEntity(vp.get());
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE(version);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDxf, version);
    OdDbDatabasePtr back = services.createDatabase(false);
    // The stream holds unsigned bytes while readDxf takes characters, hence the cast.
    back->readDxf(reinterpret_cast<const char*>(stream->data().data()), stream->data().size());
    OdDbBlockTableRecordPtr paper(back->getPaperSpaceId().safeOpenObject());
    OdDbViewportPtr got;
    // The loop does not stop at a match, so when the paper space holds several viewports the last
    // one is checked.
    for (const OdDbObjectId& id : paper->entityIds())
      if (auto* v = OdDbViewport::cast(id.safeOpenObject().get())) got = v;
    ASSERT_FALSE(got.isNull());
    EXPECT_NEAR(got->centerPoint().x, 100, kTol);
    EXPECT_NEAR(got->width(), 120, kTol);
    EXPECT_NEAR(got->height(), 90, kTol);
    EXPECT_NEAR(got->viewTarget().z, 3, kTol);
    EXPECT_NEAR(got->viewDirection().y, -1, kTol);
    EXPECT_NEAR(got->viewHeight(), 45, kTol);
    // Derived rather than set: the frame height 90 over the view height 45 gives 2.
    EXPECT_NEAR(got->customScale(), 2.0, kTol);
    EXPECT_NEAR(got->viewCenter().y, 20, kTol);
    EXPECT_NEAR(got->twistAngle(), 0.5, kTol);
    EXPECT_NEAR(got->snapIncrement().y, 3, kTol);
    EXPECT_NEAR(got->gridIncrement().x, 4, kTol);
    EXPECT_NEAR(got->lensLength(), 35, kTol);
    EXPECT_NEAR(got->backClipDistance(), -7, kTol);
    EXPECT_NEAR(got->snapAngle(), 0.25, kTol);
    EXPECT_EQ(got->circleSides(), 500);
    OdGePoint3d origin;
    OdGeVector3d x, y;
    got->getUcs(origin, x, y);
    EXPECT_NEAR(x.y, 1, kTol);
    EXPECT_NEAR(y.x, -1, kTol);
    EXPECT_EQ(got->plotStyleSheet().utf8(), "monochrome.ctb");
    EXPECT_EQ(got->renderMode(), 2);
    EXPECT_NEAR(got->contrast(), 20, kTol);
    EXPECT_TRUE(got->isPerspectiveOn());
    EXPECT_FALSE(got->isFrontClipAtEyeOn());
    EXPECT_TRUE(got->isUcsIconAtOrigin());
    // sample() never touches the icon's visibility or the grid, so this line and the grid check
    // below test their defaults.
    EXPECT_TRUE(got->isUcsIconVisible());
    EXPECT_TRUE(got->isSnapIsometric());
    EXPECT_TRUE(got->hiddenLinesRemoved());
    EXPECT_TRUE(got->isLocked());
    EXPECT_FALSE(got->isGridOn());
    EXPECT_FALSE(got->isOn());
  }
  OdGeExtents3d extents;
  // Asked of the original viewport, not of a copy read back. The frame is centred on (100, 80), so
  // its left edge is 100 - 120 / 2 = 40 and its top 80 + 90 / 2 = 125.
  ASSERT_EQ(vp->getGeomExtents(extents), eOk);
  EXPECT_NEAR(extents.minPoint().x, 40, kTol);
  EXPECT_NEAR(extents.maxPoint().y, 125, kTol);
  // A frame without width has no extents; the call must report that by its status.
  vp->setWidth(0);
  EXPECT_NE(vp->getGeomExtents(extents), eOk);
}

TEST_F(SdkViewport, EzdxfReadsTheViewportWeWriteAndAuditsItClean) {
  // Any non-zero status, be it a missing interpreter or a missing module, skips the test.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  OdDbViewportPtr vp = sample();
  OdDbBlockTableRecordPtr(db->getPaperSpaceId().safeOpenObject(true))->appendOdDbEntity(vp.get());
  kvtest::TempFolder folder("odsdk-viewport");
  const std::string path = folder.File("viewport.dxf");
  db->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  // Walks every layout except the model and prints one line for each viewport, so the comparison
  // below also requires that there is exactly one. Errors share the pipe and would appear in the
  // output.
  const std::string command =
      "/usr/bin/python3 -c \"import ezdxf\n"
      "doc = ezdxf.readfile('" +
      path +
      "')\n"
      "a = doc.audit()\n"
      "assert not a.has_errors, [e.message for e in a.errors]\n"
      "for v in (e for l in doc.layouts if l.name != 'Model' for e in l.query('VIEWPORT')):\n"
      "    d = v.dxf\n"
      "    print(tuple(d.center), d.width, d.height, d.view_height, tuple(d.view_center_point),\n"
      "          d.flags, d.render_mode, d.plot_style_name)\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  // The status word is printed as a decimal number. The bits are distinct, so they add up to
  // 0xCC71, which is 52337; a switch lost or added in writing changes it.
  EXPECT_EQ(output, "(100.0, 80.0, 0.0) 120.0 90.0 45.0 (10.0, 20.0, 0.0) " +
                        std::to_string(0x8000 | 0x20 | 0x1 | 0x10 | 0x40 | 0x400 | 0x800 | 0x4000) +
                        " 2 monochrome.ctb\n");
}

}  // namespace

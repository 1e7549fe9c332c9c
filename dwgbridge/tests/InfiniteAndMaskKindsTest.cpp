// Construction lines, rays and wipeouts of a drawing ezdxf wrote, read through the whole
// conversion: the desktop family keeps them with their data and draws them (the lines reach
// across the view, the wipeout masks its outline); the server family has none of these kinds,
// so it leaves them out, each counted among the entities the conversion names as left out,
// and keeps the rest of the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#endif

namespace {

// A line, a construction line through (10, 10) along (1, 1), a ray from (50, 0) along +Y and a
// wipeout over the rectangle (20, 20) to (60, 40).
constexpr const char* kScript = R"(
import sys, ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_line((0, 0), (100, 50))
msp.add_xline((10, 10), (1, 1))
msp.add_ray((50, 0), (0, 1))
wipeout = msp.new_entity("WIPEOUT", {})
wipeout.set_masking_area([(20, 20), (60, 40)])
doc.saveas(sys.argv[1])
)";

class InfiniteAndMaskKinds : public bridgetest::BridgeTest {};

#ifndef KV_SERVER_FAMILY
using Box = bridgetest::DrawnBox;
#endif

TEST_F(InfiniteAndMaskKinds, AreKeptAndDrawnWhereTheFamilyHasThemAndNamedAsLeftOutWhereNot) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("infinite-kinds");
  const std::string path = folder / "kinds.dxf";
  bridgetest::RunPythonFile(folder.Write("make.py", kScript), {path});
  WinDebugCapture debug;
  ASSERT_TRUE(ReadFileIntoQyDb(path));
  const std::vector<QyDbObjectId> ids = bridgetest::ModelSpaceEntities(qyDb.get());
#ifdef KV_SERVER_FAMILY
  ASSERT_EQ(ids.size(), 1u);
  QyDbObjectPointer<QyDbLine> line(ids[0], QyDb::kForRead);
  EXPECT_EQ(line.openStatus(), Qycore::eOk);
  // One line of the conversion's messages names each kind left out, once.
  const std::vector<std::string> lines = debug.Lines();
  const auto report = std::find_if(lines.begin(), lines.end(), [](const std::string& text) {
    return text.find("OdDbXline") != std::string::npos;
  });
  ASSERT_NE(report, lines.end()) << debug.Text();
  for (const char* kind : {"OdDbXline 1", "OdDbRay 1", "OdDbWipeout 1"})
    EXPECT_NE(report->find(kind), std::string::npos) << kind << " in " << *report;
#else
  ASSERT_EQ(ids.size(), 4u);
  int kinds = 0;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    const Box box = bridgetest::BoxDrawnBy(entity.object(), qyDb.get(), true);
    EXPECT_TRUE(box.answered);
    if (const QyDbXline* xline = QyDbXline::cast(entity.object())) {
      ++kinds;
      EXPECT_TRUE(xline->basePoint().isEqualTo(QyGePoint3d(10, 10, 0)));
      EXPECT_NEAR(xline->unitDir().x, xline->unitDir().y, 1e-12);
      EXPECT_GE(box.units, 1);
      EXPECT_LT(box.left, -1e5);
      EXPECT_GT(box.right, 1e5);
    } else if (QyDbRay::cast(entity.object()) != nullptr) {
      ++kinds;
      EXPECT_GE(box.units, 1);
      EXPECT_NEAR(box.left, 50, 0.01);
      EXPECT_NEAR(box.bottom, 0, 0.01);
      EXPECT_GT(box.top, 1e5);
    } else if (QyDbWipeout::cast(entity.object()) != nullptr) {
      ++kinds;
      EXPECT_GE(box.units, 1);
      EXPECT_NEAR(box.left, 20, 0.01);
      EXPECT_NEAR(box.right, 60, 0.01);
      EXPECT_NEAR(box.bottom, 20, 0.01);
      EXPECT_NEAR(box.top, 40, 0.01);
    }
  }
  EXPECT_EQ(kinds, 3);
  EXPECT_EQ(debug.Text().find("OdDbWipeout"), std::string::npos) << debug.Text();
#endif
}

}  // namespace

// The map data bound to a control: made, drawn and released through the module plugged in at
// the time, and nothing at all without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawcore/core/IKvMap.h"
#include "drawcore/output/KvGis.h"

namespace {

// Stands in for the map module: it logs create, draw and release calls in order, and checks a
// draw's arguments against the values GisMap::Draw passes. The second point and second pixel are
// not checked.
class RecordingMap : public IKvMap {
 public:
  void* CreateMapData(COcxDlg*, int) override {
    calls.push_back("create");
    // The address serves only as an identity to compare later; null plays a module that has no
    // data to give.
    return giveData ? &data : nullptr;
  }
  void ReleaseMapData(COcxDlg*, void* released) override {
    calls.push_back(released == &data ? "release data" : "release null");
  }
  int DrawMap(COcxDlg*, void* drawn, CDC*, uint32_t flags, const QyGePoint3d& first,
              const QyGePoint3d&, const CPoint& firstPixel, const CPoint&) override {
    calls.push_back("draw");
    EXPECT_EQ(drawn, &data);
    EXPECT_EQ(flags, 0x1234u);
    EXPECT_EQ(first, QyGePoint3d(1, 2, 0));
    EXPECT_EQ(firstPixel, CPoint(3, 4));
    return 7;
  }
  int SnapToLevel(double, double*, int*, double*, int) override { return 0; }

  bool giveData = true;
  int data = 0;
  std::vector<std::string> calls;
};

class GisMap : public ::testing::Test {
 protected:
  // The plugged-in module is process-wide state, so it is unplugged before the fixture's map is
  // destroyed.
  void TearDown() override { IKvMap::Uinit(); }
  int Draw(KvGis& gis) {
    return gis.Draw(nullptr, 0x1234, QyGePoint3d(1, 2, 0), QyGePoint3d(5, 6, 0), CPoint(3, 4),
                    CPoint(7, 8));
  }
  RecordingMap map;
};

TEST_F(GisMap, DataIsMadeDrawnAndReleasedThroughTheModule) {
  IKvMap::Init(&map);
  {
    // The inner block ends this object's life before the log is read, so the release is already in
    // it.
    KvGis gis(nullptr);
    EXPECT_EQ(gis.GetData(), &map.data);
    EXPECT_EQ(Draw(gis), 7);
  }
  EXPECT_EQ(map.calls, (std::vector<std::string>{"create", "draw", "release data"}));
}

TEST_F(GisMap, NoDataMeansNoDrawing) {
  map.giveData = false;
  IKvMap::Init(&map);
  {
    KvGis gis(nullptr);
    EXPECT_EQ(Draw(gis), 0);
  }
  // Null data still goes back to the module once, but no draw call reaches it.
  EXPECT_EQ(map.calls, (std::vector<std::string>{"create", "release null"}));
}

TEST_F(GisMap, AModuleArrivingLaterOrGoneFirstIsNotCalled) {
  {
    // Data is asked for only at construction: plugging the module in afterwards leaves GetData
    // null, and unplugging it before the destructor leaves nobody to call for the release.
    KvGis early(nullptr);
    IKvMap::Init(&map);
    EXPECT_EQ(early.GetData(), nullptr);
    EXPECT_EQ(Draw(early), 0);
    IKvMap::Uinit();
  }
  EXPECT_TRUE(map.calls.empty());
}

}  // namespace

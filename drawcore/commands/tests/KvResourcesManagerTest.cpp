// The views' cursors by kind, the two pattern brushes and the pick button's bitmap, loaded from a
// module's resources; the start-up's resources manager loaded from the control library's own,
// once for the process.
#include "drawcore/commands/KvResourcesManager.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "drawcore/commands/KvDrawResourceTable.h"
#include "drawcore/commands/KvDrawResourcesStart.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/testing/FreshProcess.h"
#include "platform/ui/CursorFile.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Module.h"

namespace {

// The numbers of every cursor the manager loads.
const std::vector<UINT> kCursorIds = {
    4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012, 4013, 4043, 4111, 4121,
    4132, 4134, 4135, 4136, 4137, 4138, 4139, 4140, 4141, 4142, 4143, 4144, 4145, 4146, 4152};

using Shape = std::tuple<int, int, int, int>;

// A made-up module whose cursors each have a shape of their own, so that a handle tells which
// resource it was loaded from.
class ResourcesManager : public ::testing::Test {
 protected:
  void SetUp() override {
    for (UINT id : kCursorIds) {
      const Shape shape{16 + static_cast<int>(id % 100), 48, static_cast<int>(id % 16),
                        static_cast<int>(id % 47)};
      ASSERT_TRUE(UiAddCursorResource(module, id, std::get<0>(shape), std::get<1>(shape),
                                      std::get<2>(shape), std::get<3>(shape)));
      ASSERT_EQ(ids.count(shape), 0u);
      ids[shape] = id;
    }
    UiImage button;
    button.width = 3;
    button.height = 1;
    button.pixels = {0xFF808080u, 0xFFC0C0C0u, 0xFF102030u};
    ASSERT_TRUE(UiAddBitmapResource(module, 4129, button));
  }
  void TearDown() override {
    UiRemoveCursorResources(module);
    UiRemoveModuleResources(module);
  }
  // The resource a cursor was loaded from; 0 for none.
  UINT IdOf(HCURSOR cursor) const {
    int w = 0, h = 0, x = 0, y = 0;
    if (!UiFileCursorInfo(cursor, &w, &h, &x, &y)) return 0;
    auto it = ids.find(Shape{w, h, x, y});
    return it != ids.end() ? it->second : 0;
  }

  int anchor = 0;
  HINSTANCE module = static_cast<HINSTANCE>(&anchor);
  std::map<Shape, UINT> ids;
};

TEST_F(ResourcesManager, EachKindGivesTheCursorOfItsResource) {
  KvResourcesManager manager(module);
  for (int kind = -1; kind <= 31; ++kind) EXPECT_EQ(manager.GetResource(kind), nullptr) << kind;
  manager.Load();
  const std::map<int, UINT> table = {{1, 4013},  {2, 4011},  {3, 4012},  {4, 4003},  {5, 4001},
                                     {6, 4132},  {7, 4002},  {8, 4004},  {9, 4005},  {10, 4006},
                                     {11, 4007}, {12, 4008}, {13, 4009}, {14, 4010}, {15, 4043},
                                     {16, 4134}, {17, 4135}, {18, 4142}, {19, 4139}, {20, 4138},
                                     {21, 4137}, {22, 4136}, {23, 4140}, {24, 4141}, {26, 4143},
                                     {27, 4144}, {28, 4145}, {29, 4146}, {30, 4152}};
  for (const auto& [kind, id] : table) EXPECT_EQ(IdOf(manager.GetResource(kind)), id) << kind;
  EXPECT_EQ(UiStandardCursorId(manager.GetResource(kSystemArrowCursor)), IDC_ARROW);
  for (int kind : {0, 31, -1, 1000}) EXPECT_EQ(manager.GetResource(kind), nullptr) << kind;
  EXPECT_EQ(IdOf(manager.CommandLineSplitterCursor()), 4111u);
  EXPECT_EQ(IdOf(manager.PropertySplitterCursor()), 4121u);
}

TEST_F(ResourcesManager, TheBrushesAndTheBitmapAreMadeWithTheCursors) {
  KvResourcesManager manager(module);
  manager.Load();
  ASSERT_NE(manager.CheckerBrush(), nullptr);
  ASSERT_NE(manager.SolidPatternBrush(), nullptr);
  struct Case {
    const char* name;
    const CBrush* brush;
    uint32_t topLeft, topRight, bottomLeft;  // pixels (0, 0), (4, 0) and (0, 4)
  };
  constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
  for (const Case& c : {Case{"checker", manager.CheckerBrush(), kBlack, kWhite, kWhite},
                        Case{"solid", manager.SolidPatternBrush(), kWhite, kWhite, kWhite}}) {
    SCOPED_TRACE(c.name);
    const UiImage& pattern = c.brush->Pattern();
    ASSERT_EQ(pattern.width, 8);
    ASSERT_EQ(pattern.height, 8);
    EXPECT_EQ(pattern.At(0, 0), c.topLeft);
    EXPECT_EQ(pattern.At(4, 0), c.topRight);
    EXPECT_EQ(pattern.At(0, 4), c.bottomLeft);
    EXPECT_EQ(pattern.At(7, 7), pattern.At(3, 3));
  }
  // The pick button's greys are the screen's three-dimensional colours.
  ASSERT_NE(manager.PickButtonBitmap(), nullptr);
  const UiImage button = manager.PickButtonBitmap()->ToImage();
  ASSERT_EQ(button.width, 3);
  auto argb = [](COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  };
  EXPECT_EQ(button.At(0, 0), argb(UI_COLOR_3DSHADOW));
  EXPECT_EQ(button.At(1, 0), argb(UI_COLOR_3DFACE));
  EXPECT_EQ(button.At(2, 0), 0xFF102030u);
}

TEST_F(ResourcesManager, FreeingAndLoadingAgainReleaseWhatWasHeld) {
  KvResourcesManager manager(module);
  manager.Load();
  const HCURSOR first = manager.GetResource(1);
  const HCURSOR splitter = manager.CommandLineSplitterCursor();
  ASSERT_NE(first, nullptr);
  // A second load destroys the first set.
  manager.Load();
  EXPECT_FALSE(UiFileCursorInfo(first, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(UiFileCursorInfo(splitter, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(IdOf(manager.GetResource(1)), 4013u);
  const HCURSOR second = manager.GetResource(1);
  manager.FreeAll();
  EXPECT_FALSE(UiFileCursorInfo(second, nullptr, nullptr, nullptr, nullptr));
  for (int kind = 1; kind <= 30; ++kind) EXPECT_EQ(manager.GetResource(kind), nullptr) << kind;
  EXPECT_EQ(manager.CommandLineSplitterCursor(), nullptr);
  EXPECT_EQ(manager.PropertySplitterCursor(), nullptr);
  EXPECT_EQ(manager.PickButtonBitmap(), nullptr);
  EXPECT_EQ(manager.CheckerBrush(), nullptr);
  EXPECT_EQ(manager.SolidPatternBrush(), nullptr);
  // The system arrow is never destroyed.
  EXPECT_EQ(UiStandardCursorId(LoadCursor(nullptr, IDC_ARROW)), IDC_ARROW);
}

TEST_F(ResourcesManager, AResourceThatIsMissingLeavesOnlyItsKindNull) {
  UiRemoveCursorResources(module);
  for (UINT id : kCursorIds) {
    if (id == 4003) continue;
    ASSERT_TRUE(UiAddCursorResource(module, id, 32, 32, 1, 1));
  }
  KvResourcesManager manager(module);
  manager.Load();
  EXPECT_EQ(manager.GetResource(4), nullptr);
  for (int kind = 1; kind <= 30; ++kind) {
    if (kind == 4) continue;
    EXPECT_NE(manager.GetResource(kind), nullptr) << kind;
  }
}

// The manager is made once a process, from the library's table as it stands then: the cases
// above change that table, so this one runs in a process of its own.
TEST(DrawingSystemResources, TheStartUpsManagerIsLoadedFromTheLibrarysOwnResourcesOnce) {
  KV_IN_FRESH_PROCESS();
  KvResourcesManager* manager = KvDrawResourcesStart::Get().MakeResourcesManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Module(), CKvDrawLocalResource::ControlResources());
  for (int kind = 1; kind <= 30; ++kind) EXPECT_NE(manager->GetResource(kind), nullptr) << kind;
  EXPECT_NE(manager->CommandLineSplitterCursor(), nullptr);
  EXPECT_NE(manager->PropertySplitterCursor(), nullptr);
  EXPECT_NE(manager->PickButtonBitmap(), nullptr);
  EXPECT_NE(manager->CheckerBrush(), nullptr);
  // Every start of the process gets the same one.
  EXPECT_EQ(KvDrawResourcesStart::Get().MakeResourcesManager(), manager);
}

}  // namespace

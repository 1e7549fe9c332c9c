// Where a control window's panes go for the free client rectangle and the panes' state.
#include "drawcore/control/COcxDlgLayout.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A side pane takes its width while that is less than the free width, else half of it; the
// splitter lies on the strip's inner edge.
TEST(COcxDlgLayout, ASidePaneTakesItsWidthOrHalfTheFreeWidth) {
  const struct Case {
    const char* name;
    int width;
    bool right;
    RECT pane, splitter, view;
  } cases[] = {
      {"500 in 600 on the right",
       500,
       true,
       {104, 0, 600, 400},
       {100, 0, 104, 400},
       {0, 0, 100, 400}},
      {"700 in 600 on the right",
       700,
       true,
       {304, 0, 600, 400},
       {300, 0, 304, 400},
       {0, 0, 300, 400}},
      {"600 in 600 is half", 600, true, {304, 0, 600, 400}, {300, 0, 304, 400}, {0, 0, 300, 400}},
      {"160 on the left", 160, false, {0, 0, 156, 400}, {156, 0, 160, 400}, {160, 0, 600, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COcxDlgLayoutInput input;
    input.client = RECT{0, 0, 600, 400};
    input.property = {true, c.width, c.right};
    const COcxDlgLayoutResult out = COcxDlgLayout::Compute(input);
    EXPECT_TRUE(out.propertyPane.placed);
    EXPECT_TRUE(Same(out.propertyPane.rect, c.pane)) << Text(out.propertyPane.rect);
    EXPECT_TRUE(Same(out.propertySplitter.rect, c.splitter)) << Text(out.propertySplitter.rect);
    EXPECT_TRUE(Same(out.view, c.view)) << Text(out.view);
    EXPECT_FALSE(out.dockPane.placed);
  }
}

// Everything at once: the property pane on the right, then the dock bar beside it, the command
// window, the custom status bar and the tabs at the bottom, the rulers at the top and the left,
// the scroll bar at the right, the view in the rest.
TEST(COcxDlgLayout, ThePanesTakeTheirStripsInTurn) {
  COcxDlgLayoutInput input;
  input.client = RECT{0, 0, 800, 600};
  input.property = {true, 160, true};
  input.dockBar = {true, 150, true};
  input.commandShown = true;
  input.commandHeight = 60;
  input.customStatusShown = true;
  input.tabsShown = true;
  input.tabHeight = 20;
  input.rulersShown = true;
  input.scrollShown = true;
  const COcxDlgLayoutResult out = COcxDlgLayout::Compute(input);
  EXPECT_TRUE(Same(out.propertyPane.rect, RECT{644, 0, 800, 600}));
  EXPECT_TRUE(Same(out.dockPane.rect, RECT{494, 0, 640, 600}));
  EXPECT_TRUE(Same(out.dockSplitter.rect, RECT{490, 0, 494, 600}));
  EXPECT_TRUE(Same(out.command.rect, RECT{0, 540, 490, 600}));
  EXPECT_TRUE(Same(out.customStatus.rect, RECT{0, 520, 490, 540}));
  EXPECT_TRUE(Same(out.tabs.rect, RECT{0, 499, 490, 520}));
  EXPECT_TRUE(Same(out.verticalRuler.rect, RECT{0, 25, 25, 499}));
  EXPECT_TRUE(Same(out.horizontalRuler.rect, RECT{25, 0, 490, 25}));
  EXPECT_TRUE(Same(out.scroll.rect, RECT{472, 25, 490, 499}));
  EXPECT_TRUE(Same(out.view, RECT{25, 25, 472, 499})) << Text(out.view);
}

// The bottom strips and the rulers' modes, each alone in a 300 x 200 rectangle.
TEST(COcxDlgLayout, BottomStripsAndRulerModes) {
  const struct Case {
    const char* name;
    void (*set)(COcxDlgLayoutInput&);
    RECT view;
  } cases[] = {
      {"command window",
       [](COcxDlgLayoutInput& i) { i.commandShown = true, i.commandHeight = 60; },
       {0, 0, 300, 140}},
      {"command window higher than the view: half",
       [](COcxDlgLayoutInput& i) { i.commandShown = true, i.commandHeight = 250; },
       {0, 0, 300, 100}},
      {"desk command window: a thin strip",
       [](COcxDlgLayoutInput& i) {
         i.commandShown = true, i.commandHeight = 60, i.deskCommandWindow = true;
       },
       {0, 0, 300, 198}},
      {"tabs",
       [](COcxDlgLayoutInput& i) { i.tabsShown = true, i.tabHeight = 20; },
       {0, 0, 300, 179}},
      {"rulers, mode 0", [](COcxDlgLayoutInput& i) { i.rulersShown = true; }, {25, 25, 300, 200}},
      {"rulers, mode 1",
       [](COcxDlgLayoutInput& i) { i.rulersShown = true, i.rulerMode = 1; },
       {0, 25, 300, 200}},
      {"rulers, mode 2",
       [](COcxDlgLayoutInput& i) { i.rulersShown = true, i.rulerMode = 2; },
       {25, 0, 300, 200}},
      {"rulers, mode 3",
       [](COcxDlgLayoutInput& i) { i.rulersShown = true, i.rulerMode = 3; },
       {0, 0, 300, 200}},
      {"scroll bar", [](COcxDlgLayoutInput& i) { i.scrollShown = true; }, {0, 0, 282, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COcxDlgLayoutInput input;
    input.client = RECT{0, 0, 300, 200};
    c.set(input);
    const COcxDlgLayoutResult out = COcxDlgLayout::Compute(input);
    EXPECT_TRUE(Same(out.view, c.view)) << Text(out.view);
  }
}

// The horizontal ruler starts at the left edge in mode 1; the view keeps 2 pixels a side in a
// rectangle too small for the rulers and the scroll bar.
TEST(COcxDlgLayout, RulersKeepTheViewAtLeastTwoPixels) {
  COcxDlgLayoutInput input;
  input.client = RECT{0, 0, 30, 20};
  input.rulersShown = true;
  COcxDlgLayoutResult out = COcxDlgLayout::Compute(input);
  EXPECT_TRUE(Same(out.view, RECT{25, 25, 30, 27})) << Text(out.view);
  input.rulerMode = 1;
  input.client = RECT{0, 0, 300, 200};
  out = COcxDlgLayout::Compute(input);
  EXPECT_TRUE(Same(out.horizontalRuler.rect, RECT{0, 0, 300, 25}));
  EXPECT_TRUE(Same(out.verticalRuler.rect, RECT{0, 25, 25, 200}));
}

}  // namespace

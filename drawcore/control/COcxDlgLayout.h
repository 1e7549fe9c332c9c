#pragma once
// Where the panes of a control window go: the property pane and the dock bar pane at their
// sides, the command window and the custom status bar at the bottom, the layout tabs below the
// view, the rulers at the top and the left, the vertical scroll bar at the right, and the view
// in what is left. A pure computation over the free client rectangle and the panes' state, so
// that the window only moves its children to the answer.
#include "platform/ui/GdiTypes.h"

struct COcxDlgLayoutInput {
  // A pane beside the view: its width, and the right side (else the left).
  struct SidePane {
    bool shown = false;
    int width = 0;
    bool right = true;
  };
  // The free client rectangle left by the control bars.
  RECT client{0, 0, 0, 0};
  SidePane property;
  SidePane dockBar;
  bool commandShown = false;
  int commandHeight = 0;
  // The command window stands apart from the control: only a thin strip is kept for it.
  bool deskCommandWindow = false;
  bool customStatusShown = false;
  // The strip's height: its default until the strip is made, then its window's.
  int customStatusHeight = 20;
  bool tabsShown = false;
  int tabHeight = 0;
  bool rulersShown = false;
  int rulerSize = 25;
  // 0: both rulers take room; 1: only the horizontal one; 2: only the vertical one; other
  // values: neither.
  int rulerMode = 0;
  bool scrollShown = false;
};

struct COcxDlgLayoutResult {
  // A pane that is not placed keeps an empty rectangle and placed false.
  struct Place {
    bool placed = false;
    RECT rect{0, 0, 0, 0};
  };
  Place propertyPane, propertySplitter;
  Place dockPane, dockSplitter;
  Place command;
  Place customStatus;
  Place tabs;
  Place verticalRuler, horizontalRuler;
  Place scroll;
  RECT view{0, 0, 0, 0};
};

class COcxDlgLayout {
 public:
  // The splitter beside a side pane, the custom status bar's height and the scroll bar's width.
  static constexpr int kSplitterWidth = 4;
  static constexpr int kCustomStatusHeight = 20;
  static constexpr int kScrollWidth = 18;
  // The thin strip the command window keeps when it stands apart from the control.
  static constexpr int kDeskCommandStrip = 2;
  // The view never shrinks below this many pixels a side through the rulers and the scroll bar.
  static constexpr int kMinViewSide = 2;

  static COcxDlgLayoutResult Compute(const COcxDlgLayoutInput& input);
};

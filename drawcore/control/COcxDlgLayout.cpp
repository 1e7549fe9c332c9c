#include "drawcore/control/COcxDlgLayout.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A side pane takes its width, or half the free width when it would take it all; its splitter
// lies on the strip's inner edge.
void PlaceSidePane(const COcxDlgLayoutInput::SidePane& pane, RECT& free,
                   COcxDlgLayoutResult::Place& panePlace,
                   COcxDlgLayoutResult::Place& splitterPlace) {
  if (!pane.shown) return;
  const int strip = pane.width < Width(free) ? pane.width : Width(free) / 2;
  const int splitter = COcxDlgLayout::kSplitterWidth;
  panePlace.placed = splitterPlace.placed = true;
  if (pane.right) {
    const int inner = free.right - strip;
    splitterPlace.rect = RECT{inner, free.top, inner + splitter, free.bottom};
    panePlace.rect = RECT{inner + splitter, free.top, free.right, free.bottom};
    free.right = inner;
  } else {
    const int inner = free.left + strip;
    splitterPlace.rect = RECT{inner - splitter, free.top, inner, free.bottom};
    panePlace.rect = RECT{free.left, free.top, inner - splitter, free.bottom};
    free.left = inner;
  }
}

// A strip of the height at the bottom, or all of the free rectangle when it is lower.
void TakeBottom(int height, RECT& free, COcxDlgLayoutResult::Place& place) {
  const int strip = height < Height(free) ? height : Height(free);
  place.placed = true;
  place.rect = RECT{free.left, free.bottom - strip, free.right, free.bottom};
  free.bottom -= strip;
}

void PlaceRulers(const COcxDlgLayoutInput& input, RECT& free, COcxDlgLayoutResult& out) {
  if (!input.rulersShown) return;
  const int s = input.rulerSize;
  out.verticalRuler = {true, RECT{free.left, free.top + s, free.left + s, free.bottom}};
  const int horizontalLeft = input.rulerMode == 1 ? free.left : free.left + s;
  out.horizontalRuler = {true, RECT{horizontalLeft, free.top, free.right, free.top + s}};
  if (input.rulerMode == 0 || input.rulerMode == 2) free.left += s;
  if (input.rulerMode == 0 || input.rulerMode == 1) free.top += s;
  if (Width(free) < COcxDlgLayout::kMinViewSide)
    free.right = free.left + COcxDlgLayout::kMinViewSide;
  if (Height(free) < COcxDlgLayout::kMinViewSide)
    free.bottom = free.top + COcxDlgLayout::kMinViewSide;
}

}  // namespace

COcxDlgLayoutResult COcxDlgLayout::Compute(const COcxDlgLayoutInput& input) {
  COcxDlgLayoutResult out;
  RECT free = input.client;
  PlaceSidePane(input.property, free, out.propertyPane, out.propertySplitter);
  PlaceSidePane(input.dockBar, free, out.dockPane, out.dockSplitter);
  if (input.commandShown) {
    if (input.deskCommandWindow) {
      TakeBottom(kDeskCommandStrip, free, out.command);
    } else {
      const int height =
          input.commandHeight < Height(free) ? input.commandHeight : Height(free) / 2;
      TakeBottom(height, free, out.command);
    }
  }
  if (input.customStatusShown) TakeBottom(input.customStatusHeight, free, out.customStatus);
  if (input.tabsShown) TakeBottom(input.tabHeight + 1, free, out.tabs);
  PlaceRulers(input, free, out);
  if (input.scrollShown) {
    out.scroll = {true, RECT{free.right - kScrollWidth, free.top, free.right, free.bottom}};
    free.right -= kScrollWidth;
    if (Width(free) < kMinViewSide) free.right = free.left + kMinViewSide;
  }
  out.view = free;
  return out;
}

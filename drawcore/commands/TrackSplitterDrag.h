#pragma once
// Tracks a splitter bar's drag with the mouse captured: the bar is drawn inverted over the
// desktop (half-tone or plain) and follows the mouse along the drag direction inside the limits
// (screen coordinates) until the left button comes up (true, with `bar` at its new place) or Esc
// is pressed or the thread quits (false). Other messages are dispatched as they come.
#include "platform/ui/CWnd.h"

bool TrackSplitterDrag(CWnd* splitter, const RECT& limits, RECT& bar, POINT point, bool vertical,
                       bool invert, const RECT* previous);

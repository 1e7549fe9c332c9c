#pragma once
// Places the laid-out lines of a multi-line text: as one block aligned by the attachment point
// or, in columns, flowed down one column after the other (a column break or a full column
// moves on to the next), the columns together aligned by the attachment point; and offers
// the rectangles of the background mask behind them to the receiver.
#include "cadapi/text/MTextLine.h"
#include "cadapi/text/QyDbMTextColumns.h"

// `location` is the text's location in its frame; `textWidth` its wrapping width (the mask's
// width when it has no columns).
void PlaceMTextLines(MTextLayoutState& st, MTextFragmentOutput& sink, const QyGePoint3d& location,
                     const QyDbMTextColumns& columns, const QyDbMTextBackground& background,
                     double textWidth);

#pragma once
// What a multi-line text keeps beside its contents for its layout and drawing: the columns it
// flows in and the mask drawn behind it.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbTypes.h"

class QyDbDwgFiler;

// The columns: type 0 none (one column of the text's width), 1 static (a fixed count of
// columns, each of the defined height), 2 dynamic (columns of the defined height, as many as
// the contents need, or, without automatic height, of the heights listed). Every column is
// `width` wide and `gutter` lies between two of them.
struct QyDbMTextColumns {
  enum Type : int32_t { kNone = 0, kStatic = 1, kDynamic = 2 };
  int32_t type = kNone;
  int32_t count = 0;
  double width = 0.0;
  double gutter = 0.0;
  double definedHeight = 0.0;
  bool autoHeight = false;
  bool reversed = false;
  std::vector<double> heights;
};

// The mask behind the text: a fill in `color` (flag 1) or in the drawing's background (flags 1
// and 2), optionally a frame (16), reaching `scale` - 1 text heights beyond the text's box.
struct QyDbMTextBackground {
  enum Flag : int32_t { kFill = 1, kDrawingBackground = 2, kFrame = 16 };
  int32_t flags = 0;
  QyCmColor color;
  double scale = 1.5;
};

namespace Kv {
// Filing the columns and the mask after what a text filed before them. They go only when
// either is not a plain text's, behind a text item that names them, so that a plain text's data
// end as before and data filed without them read as a plain text's.
void WriteMTextColumns(QyDbDwgFiler* filer, const QyDbMTextColumns& columns,
                       const QyDbMTextBackground& background);
// Reads them back where the data hold them, else makes both a plain text's; the first failed
// read's status (eInvalidInput for a count of heights beyond the data).
Qycore::ErrorStatus ReadMTextColumns(QyDbDwgFiler* filer, QyDbMTextColumns& columns,
                                     QyDbMTextBackground& background);
}  // namespace Kv

#pragma once
// What a print job is made of: the printer's device context and paper, the margins, the print
// window on the drawing (its lower-left corner before the turn, the turn and the scale) and the
// number of copies. The callers fill it; the job only reads it.
#include <cstdint>

#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GlobalMemory.h"

class CKvImageBackGround;

// Margins of the paper in hundredths of a millimetre.
struct stuPrintMargins {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

struct stuPrintJob {
  // The printer's device context: the caller's, who deletes it after the job.
  HDC dc = nullptr;
  // The device's horizontal and vertical size in millimetres.
  double paperWidth = 0.0;
  double paperHeight = 0.0;
  stuPrintMargins margins;
  // Drawing units: the print window's lower-left corner before the turn.
  QyGePoint2d origin;
  // Radians about the origin.
  double angle = 0.0;
  // Drawing units per millimetre of paper.
  double scale = 1.0;
  int32_t copies = 1;
  // The printer's settings and names blocks; only the names are read, for the status dialog.
  HGLOBAL devMode = nullptr;
  HGLOBAL devNames = nullptr;
  // The picture the control shows behind its drawing, painted onto every page when it holds
  // one; may be none.
  const CKvImageBackGround* imageBackground = nullptr;

  // The paper less the margins, in millimetres.
  double PrintableWidth() const { return paperWidth - margins.left / 100 - margins.right / 100; }
  double PrintableHeight() const { return paperHeight - margins.top / 100 - margins.bottom / 100; }
};

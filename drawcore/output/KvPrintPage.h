#pragma once
// Where a print job's page goes on the paper: the far corner of the print window, the clip the
// margins leave, the map from drawing units to printer pixels, and the job's name.
#include "drawcore/output/stuPrintJob.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "platform/win/CString.h"

namespace KvPrintPage {

// The window's corner opposite the origin: the printable size at the job's scale, turned about
// the origin by the job's angle.
QyGePoint2d FarCorner(const stuPrintJob& job);
// The margins' clip in printer pixels at `pixelsPerMm` (each side truncated): from the left and
// top margins to the paper's size less the right and bottom margins.
RECT ClipRect(const stuPrintJob& job, double pixelsPerMm);
// Drawing units to printer pixels measured from the paper's left and bottom edges, y upwards:
// the origin to the corner the left and bottom margins leave, turned back by the angle, at
// pixelsPerMm / scale pixels a unit.
QyGeMatrix2d DrawingToPaper(const stuPrintJob& job, double pixelsPerMm);
// "<build>-打印,文档名：<file>" for a document with a file name, else "<build>-打印"; a given
// name (not empty) replaces either.
CString JobName(const CString& buildName, const CString& fileName, const wchar_t* given);

}  // namespace KvPrintPage

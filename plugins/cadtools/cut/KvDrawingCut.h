#pragma once
// Writing one rectangular area of the current control's drawing to a file, chosen by the
// path's extension: "bmp" and "jpg" a picture of the area alone, drawn off-screen in the area's
// proportions; anything else goes to the sample application's copy cut ("sampleapp_CutDwg":
// "pdf" a PDF, "dxf" a DXF, any other a DWG, which is unavailable and fails with its reason in
// the last error). The open drawing is left as it was found, colours included.
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

namespace cadtools {

// The longer side of an area's picture, in pixels.
inline constexpr int kAreaPictureSide = 1000;

// The corners are the minimum and the maximum corner in world coordinates. True when the file
// was written.
bool CutDrawingToFile(const QyGePoint3d& min, const QyGePoint3d& max, const CString& path,
                      bool blackWhite);

}  // namespace cadtools

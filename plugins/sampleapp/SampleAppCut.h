#pragma once
// Cutting a window of the current space to a file of its own: a PDF when the path ends ".pdf"
// (any case), a DXF for ".dxf", and a DWG (which is unavailable here and fails) for anything
// else. The open drawing is never touched: the drawing is saved to memory, read into a scratch
// database, and the cut is made there and written.
#include "cadapi/editor/QyEdCommandStack.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

namespace sampleapp {

struct CutPage {
  double width = 2970.0;
  double height = 2100.0;
  bool blackWhite = false;
  CString title;
};

// The window's content of the working database's current space, written to the path. The
// corners are minimum and maximum as given. True when the write reported success; the reason
// of a failure is in the last error.
bool CutWindowToFile(const QyGePoint3d& min, const QyGePoint3d& max, const CString& path,
                     const CutPage& page);

// "sampleapp_CutDwg": two corners (four reals, any order), the path, then optionally the page
// width and height, 1 for black and white, and the title.
bool CutDwg(const KvResbuf* in, KvResbuf* out);
// "WdrpFun_CutDWG": the lower-left and upper-right corners as points and the path.
bool WdrpCutDwg(const KvResbuf* in, KvResbuf* out);

}  // namespace sampleapp

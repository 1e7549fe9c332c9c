#include "kvview/KvViewRead.h"

#include "base/core/KvError.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/KvDraw.h"

bool KvViewReadDrawing(COcxDlg* control, const CString& path, CString& error) {
  // The control's own read: the reader by the file's extension and content, the drawing's
  // layout and its saved view (or the extents) shown.
  const int status =
      KvDraw::ReadDwg(control, path, /*readOnly=*/true, 0, nullptr, nullptr, 0, nullptr, false, 0);
  if (status == Kv::kReadDrawFailed) {
    error = Kv::ErrObj().Get();
    if (error.IsEmpty()) error = _T("the drawing could not be read");
    return false;
  }
  return true;
}

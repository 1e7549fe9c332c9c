// The static face's picture of a drawing file it does not show: read into a hidden control of
// its own and written as the layout pictures are.
#include "cadapi/database/KvFileModules.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/CKvDrawToDC.h"

int KvDraw::DwgToJpg(const CString& source, const CString& target, int width, int height,
                     unsigned long* background) {
  COcxDlg* previous = GetCurOcxHandle();
  int written = 0;
  {
    CKvDrawToDC drawing;
    if (drawing.OpenDwgFile(source, nullptr, Qycore::kReadAll))
      written = WriteJpg(drawing.GetOcxHandle(), target, width, height, background);
  }
  // Reading made the hidden control's document the active one.
  SetCurOcxHandle(previous);
  return written;
}

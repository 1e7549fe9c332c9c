#include "kvview/KvViewRead.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "kernel/display/KvDispalyTable.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"

// The viewer's own road from a file to its control, over the database's read and the display
// steps the control needs to show what was read.
bool KvViewReadDrawing(COcxDlg* control, const CString& path, CString& error) {
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  if (database == nullptr) {
    error = _T("the control has no drawing");
    return false;
  }
  // The database's own read: it empties the drawing, fills it through the drawing-file module
  // and names the document after the file.
  const Qycore::ErrorStatus status = database->readDwgFile(CStringW(path).GetString());
  if (status != Qycore::eOk) {
    error.Format(_T("the drawing could not be read (status %d)"), static_cast<int>(status));
    return false;
  }
  // The read made the database's layouts anew: the current one's viewport set makes the display
  // the view shows, as when the view was made.
  COcxDoc* document = control->GetDocument();
  if (KvLayoutViewportComponent* set = document->GetViewprotComponent()) {
    set->CreateDisplayHandle();
    if (set->DisplayHandle() != nullptr)
      document->DispalyTable()->SetCurDisplayData(set->DisplayHandle());
  }
  // The display data is built from the drawing read, then framed around it.
  Kv::Regen(document->QyApDoc(), QyDbObjectId());
  Kv::ZoomE(document->QyApDoc());
  KvDraw::UpdateDisplay(control);
  return true;
}

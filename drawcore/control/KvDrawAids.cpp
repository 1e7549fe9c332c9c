// The static face's view aids: the rulers, the scroll bars and the embedded aerial view.
#include "drawcore/commands/CRulerWnd.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/commands/KvScrollManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"

void KvDraw::ShowRulerWindow(COcxDlg* control, bool show, int kind) {
  KvDrawData& data = KvDrawData::Get();
  if (control == nullptr) {
    // The default of controls made later, and the mode of every control.
    data.showRulerWindow = show;
    data.rulerKind = kind;
    return;
  }
  KvRulerManager* rulers = control->RulerManager();
  if (rulers == nullptr || rulers->IsShown() == show) return;
  const bool horizontal = rulers->HorizontalRuler()->GetSafeHwnd() != nullptr;
  const bool vertical = rulers->VerticalRuler()->GetSafeHwnd() != nullptr;
  const int mode = KvRulerManager::Mode();
  const bool present =
      (mode == 0 && horizontal && vertical) || (mode == 1 && horizontal) || (mode == 2 && vertical);
  if (!present) return;
  control->ShowRulers(show);
}

void KvDraw::ShowScrollWindow(COcxDlg* control, int show) {
  if (control == nullptr) {
    KvDrawData::Get().showScrollWindow = show != 0;
    return;
  }
  KvScrollManager* scroll = control->ScrollManager();
  if (scroll == nullptr || control->ScrollDialog() == nullptr ||
      control->ScrollDialog()->GetSafeHwnd() == nullptr || scroll->IsShown() == (show != 0))
    return;
  control->ShowScrollBars(show != 0);
}

void KvDraw::CreateDsView(COcxDlg* control, const RECT& rect, CWnd* parent) {
  if (control != nullptr && control->DsViewer() != nullptr)
    control->DsViewer()->Create(rect, parent);
}

void KvDraw::HideDsView(COcxDlg* control, bool hide) {
  if (control != nullptr && control->DsViewer() != nullptr) control->DsViewer()->Show(!hide);
}

void KvDraw::UpdateDisplayDsView(COcxDlg* control) {
  if (control != nullptr && control->DsViewer() != nullptr)
    control->DsViewer()->OnViewUpdated(true);
}

void KvDraw::MoveDsView(COcxDlg* control, const RECT& rect) {
  if (control != nullptr && control->DsViewer() != nullptr) control->DsViewer()->Move(rect);
}

// The static face of a control's dock bar, property window and desk command window.
#include <algorithm>
#include <map>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvDeskCmdDialog.h"
#include "drawcore/ui/CKvDockbarChildManager.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/CPropManager.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"

namespace {

// The given control, else the control of the kernel's active document; null when neither.
COcxDlg* OrActive(COcxDlg* control) {
  if (control != nullptr) return control;
  // The active document may be of another type; the cast then gives null, and so does this
  // function.
  auto* document = dynamic_cast<COcxDoc*>(Kv::ActiveArxDoc());
  return document != nullptr ? document->GetOcxDlg() : nullptr;
}

// Compares addresses only and never follows the pointer, so it can be asked about a control that
// has already been released.
bool IsLive(COcxDlg* control) {
  std::vector<COcxDlg*> live;
  KvDraw::getAllKvDraw(live);
  return std::find(live.begin(), live.end(), control) != live.end();
}

// Each linked control's parent. A released control, or a released parent, is only found out
// when asked: the link then goes.
std::map<COcxDlg*, COcxDlg*>& Parents() {
  // Neither the keys nor the values are owned, and an entry may outlive its controls; read links
  // through getParentKvDraw, which checks both ends.
  static std::map<COcxDlg*, COcxDlg*> parents;
  return parents;
}

CKvDockbarManager* DockbarOf(COcxDlg* control) {
  return control != nullptr ? control->DockbarManager() : nullptr;
}

void Relayout(COcxDlg* control) {
  control->LayoutChildWindows();
  control->RedrawAll();
}

}  // namespace

// A null class asks for the current panel, any other for the panel of that class. The result is
// null when there is no control or no dock bar.
KvDockbarBaseDialog* KvDraw::GetDockbarDialog(CRuntimeClass* panelClass, COcxDlg* control) {
  CKvDockbarManager* dockbar = DockbarOf(OrActive(control));
  if (dockbar == nullptr) return nullptr;
  CKvDockbarChildManager* children = dockbar->ChildManager();
  return panelClass == nullptr ? children->Current() : children->Find(panelClass);
}

int KvDraw::IsShowDockbarDialog(CRuntimeClass* panelClass, COcxDlg* control) {
  CKvDockbarManager* dockbar = DockbarOf(OrActive(control));
  if (dockbar == nullptr || !dockbar->IsShown()) return 0;
  // With no class given, a shown dock bar is enough. Otherwise the current panel must be of
  // exactly that class; a derived class does not count.
  if (panelClass == nullptr) return 1;
  KvDockbarBaseDialog* current = dockbar->ChildManager()->Current();
  return current != nullptr && current->GetRuntimeClass() == panelClass ? 1 : 0;
}

void KvDraw::HideDockbarDialog(COcxDlg* control) {
  if (CKvDockbarManager* dockbar = DockbarOf(OrActive(control))) dockbar->SetShow(false);
}

// Works as a toggle: asking for the panel that is already current and shown hides the dock bar,
// and any other request goes to the child manager.
void KvDraw::SwitchDockbarDialog(CRuntimeClass* panelClass, COcxDlg* control) {
  control = OrActive(control);
  // A linked control uses its parent's dock bar. A null control finds no link, because
  // InitParentKvDraw never stores a null key.
  if (COcxDlg* parent = getParentKvDraw(control)) control = parent;
  CKvDockbarManager* dockbar = DockbarOf(control);
  if (dockbar == nullptr || !dockbar->IsEnabled()) return;
  KvDockbarBaseDialog* current = dockbar->ChildManager()->Current();
  if (panelClass != nullptr && current != nullptr && current->GetRuntimeClass() == panelClass &&
      dockbar->IsShown()) {
    dockbar->SetShow(false);
    return;
  }
  dockbar->ChildManager()->SwitchDockbarDialog(panelClass);
}

void KvDraw::DisableDockbarDialog(COcxDlg* control, bool disable) {
  if (CKvDockbarManager* dockbar = DockbarOf(OrActive(control))) dockbar->SetEnabled(!disable);
}

void KvDraw::InitParentKvDraw(COcxDlg* control, COcxDlg* parent) {
  if (control == nullptr) return;
  // A null parent, or the control itself as parent, removes the link, so no control is ever stored
  // as its own parent.
  if (parent == nullptr || parent == control)
    Parents().erase(control);
  else
    Parents()[control] = parent;
}

// Follows one link only: with A linked to B and B to C, asking for A gives B.
COcxDlg* KvDraw::getParentKvDraw(COcxDlg* control) {
  const auto found = Parents().find(control);
  if (found == Parents().end()) return nullptr;
  // Both ends are checked, since either may have been released after the link was made. The entry
  // is erased and must not be read afterwards.
  if (!IsLive(found->first) || !IsLive(found->second)) {
    Parents().erase(found);
    return nullptr;
  }
  return found->second;
}

void KvDraw::EnablePropertyEditWindow(bool on) { KvDrawData::Get().propertyEditWindow = on; }

// The switch alone is not enough: at least one reactor must be registered, so this stays false
// until RegistPropertyEditReactor has added one.
bool KvDraw::IsEnablePropertyEditWindow() {
  KvDrawData& data = KvDrawData::Get();
  return data.propertyEditWindow && data.propertyEditReactors != nullptr &&
         data.propertyEditReactors->Begin() != data.propertyEditReactors->End();
}

void KvDraw::RegistPropertyEditReactor(IKvObjectProperty* reactor) {
  KvDrawData& data = KvDrawData::Get();
  if (reactor != nullptr && data.propertyEditReactors != nullptr)
    data.propertyEditReactors->RegisterReactor(reactor);
}

// Does nothing when the window is already in the wanted state, which avoids asking the reactors
// and laying out again.
void KvDraw::ShowPropertyEditWindow(COcxDlg* control, int show) {
  if (control == nullptr || !IsEnablePropertyEditWindow()) return;
  CPropManager* property = control->PropManager();
  if (property == nullptr || property->IsShown() == (show != 0)) return;
  // Set before the reactors are asked, so a reactor calling IsShowPropertyEditWindow sees the new
  // state.
  property->SetShown(show != 0);
  // The reactor list is not null here, because IsEnablePropertyEditWindow has checked it above.
  KvDrawData::Get().propertyEditReactors->OfferUntil([control](IKvObjectProperty* reactor) {
    return reactor->UpdatePropertyEditWindow(control) != 0;
  });
  const int command = show != 0 ? SW_SHOW : SW_HIDE;
  // The pane and the splitter may be missing or have no window yet, so each is tested on its own
  // before it is shown or hidden.
  if (CWnd* pane = control->PropertyPane(); pane != nullptr && pane->GetSafeHwnd() != nullptr)
    pane->ShowWindow(command);
  if (CWnd* bar = control->PropertySplitter(); bar != nullptr && bar->GetSafeHwnd() != nullptr)
    bar->ShowWindow(command);
  // Comes last, so that the layout works with the new visibility of both windows.
  Relayout(control);
}

// Keeps the property window and the dock bar on opposite sides; a non-zero side puts the property
// window on the right.
void KvDraw::SetPropertyWindowsPos(COcxDlg* control, int side) {
  if (control == nullptr) return;
  CPropManager* property = control->PropManager();
  CKvDockbarManager* dockbar = control->DockbarManager();
  const bool right = side != 0;
  if (property != nullptr && property->IsRight() != right) {
    property->SetRight(right);
    CWnd* pane = control->PropertyPane();
    // The side is remembered even while the pane is hidden; only a visible one with a window needs
    // a new layout.
    if (property->IsShown() && pane != nullptr && pane->GetSafeHwnd() != nullptr) Relayout(control);
  }
  // The dock bar moves only if it stands on the side just chosen: with side 1, a dock bar on the
  // right goes to the left and one on the left stays.
  if (dockbar != nullptr && dockbar->IsRight() == right) {
    dockbar->SetRight(!right);
    CWnd* frame = control->DockBarPane();
    if (dockbar->IsShown() && frame != nullptr && frame->GetSafeHwnd() != nullptr)
      Relayout(control);
  }
}

int KvDraw::IsShowPropertyEditWindow(COcxDlg* control) {
  if (control == nullptr || !IsEnablePropertyEditWindow()) return 0;
  return control->PropManager() != nullptr && control->PropManager()->IsShown() ? 1 : 0;
}

void KvDraw::EnableDeskCommandWindow(bool on) { KvDrawData::Get().deskCommandWindow = on; }

void KvDraw::ShowDeskCommandWindow(COcxDlg* control, int show) {
  if (control != nullptr) control->ShowDeskCommandWindow(show != 0);
}

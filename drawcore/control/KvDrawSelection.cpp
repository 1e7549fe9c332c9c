// The control's selection members: the switches of its click selection and the host's own
// changes of the current selection, each telling the editor's reactors once.
#include <algorithm>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObject.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"

namespace {
// The title of the browser's bar, hidden again when the browser mode ends.
constexpr const wchar_t* kBrowserTitle = L"浏览";

IntelliSelect* SelectOf(COcxDlg* control) {
  return control != nullptr ? IntelliSelect::OfDocument(control->GetDocument()) : nullptr;
}

// Sets a switch of the control's selection, or the process default without a control.
int Switch(COcxDlg* control, bool IntelliSelect::Switches::*field, bool KvDrawData::*fallback,
           int on) {
  if (control == nullptr) {
    const bool previous = KvDrawData::Get().*fallback;
    KvDrawData::Get().*fallback = on != 0;
    return previous ? 1 : 0;
  }
  IntelliSelect* select = SelectOf(control);
  if (select == nullptr) return 0;
  const bool previous = select->Options().*field;
  select->Options().*field = on != 0;
  return previous ? 1 : 0;
}

std::vector<QyDbObjectId> ToVector(const QyArray<QyDbObjectId>& ids) {
  std::vector<QyDbObjectId> out;
  for (int32_t i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
  return out;
}

COcxDlg* OrActive(COcxDlg* control) {
  return control != nullptr ? control : KvDraw::GetCurOcxHandle();
}
}  // namespace

int KvDraw::EnableExGripPoint(COcxDlg* control, int on) {
  return Switch(control, &IntelliSelect::Switches::exGripsShown, &KvDrawData::enableExGripPoint,
                on);
}

int KvDraw::EnableGripPoint(COcxDlg* control, int on) {
  return Switch(control, &IntelliSelect::Switches::gripsShown, &KvDrawData::enableGripPoint, on);
}

int KvDraw::EnableSingleSelection(COcxDlg* control, int on) {
  return Switch(control, &IntelliSelect::Switches::singleSelection,
                &KvDrawData::enableSingleSelection, on);
}

void KvDraw::EnableIntelliSelect(COcxDlg* control, int on) {
  if (control == nullptr) {
    KvDrawData::Get().useIntelliSelect = on != 0;
  } else if (IntelliSelect* select = SelectOf(control)) {
    select->SetEnabled(on != 0);
  }
}

bool KvDraw::SetCorelDRAWMode(COcxDlg* control, bool on) {
  if (control == nullptr) {
    const bool previous = KvDrawData::Get().corelDrawMode;
    KvDrawData::Get().corelDrawMode = on;
    return previous;
  }
  IntelliSelect* select = SelectOf(control);
  if (select == nullptr) return false;
  const bool previous = select->Options().alternativeMode;
  select->Options().alternativeMode = on;
  return previous;
}

void KvDraw::SetBrowner(COcxDlg* control, bool on) {
  if (control == nullptr) return;
  control->GetDocument()->SetBrowner(on ? 1 : 0);
  CToolBarManager* bars = control->ToolBarManager();
  if (on) {
    // The browser's own bar, from the resource folder, replaces the others.
    bars->ShowAllToolBars(false);
    bars->LoadToolBar(KvBarPaths::ResourceFolder() + L"\\" + CToolBarManager::kBrowserFile, true);
  } else {
    bars->ShowAllToolBars(true);
    bars->ShowToolBar(kBrowserTitle, false);
  }
  control->RecalcBarsLayout();
}

void KvDraw::SetSelectLockLayer(bool on) { KvDrawData::Get().selectLockLayer = on; }

bool KvDraw::AutoClearSelectStatus(bool on) {
  const bool previous = KvDrawData::Get().autoClearSelectStatus;
  KvDrawData::Get().autoClearSelectStatus = on;
  return previous;
}

int KvDraw::ClearCurrentSelect(COcxDlg* control, int repaint) {
  control = OrActive(control);
  IntelliSelect* select = SelectOf(control);
  if (select == nullptr) return 0;
  select->ClearGrips();
  select->ClearSelection(true, false);
  if (repaint != 0) control->GetDocument()->RedrawView();
  return 1;
}

int KvDraw::RemoveCurrentSelect(COcxDlg* control, const QyArray<QyDbObjectId>& ids, int repaint) {
  control = OrActive(control);
  IntelliSelect* select = SelectOf(control);
  if (select == nullptr || ids.isEmpty() || control->GetDocument()->IsRunningCommand()) return 0;
  select->RemoveFromSelection(ToVector(ids), repaint != 0);
  return 1;
}

int KvDraw::AddCurrentSelect(COcxDlg* control, const QyArray<QyDbObjectId>& ids, int grips,
                             int repaint) {
  control = OrActive(control);
  IntelliSelect* select = SelectOf(control);
  if (select == nullptr || ids.isEmpty()) return 0;
  select->AddEntities(ToVector(ids), grips != 0, control->GetDocument()->IsRunningCommand());
  if (repaint != 0) control->GetDocument()->RedrawView();
  return 1;
}

bool KvDraw::FastCrossingSelect(COcxDlg* control, const QyGePoint2d& first,
                                const QyGePoint2d& second, QyArray<QyDbObjectId>& ids,
                                QyRxClass* type) {
  if (control == nullptr) return false;
  SpaceDataForGet* found = KvDisplay::GetFastSelectData(
      std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
      std::max(first.y, second.y), control->GetDocument()->DisplayHandle(), SpaceData::kGetCross,
      true);
  if (found != nullptr) {
    for (SpaceData::stuGraphUnit* unit = found->Data(); unit != nullptr; unit = unit->resultNext) {
      QyDbObjectId id;
      id.setFromOldId(unit->id);
      if (type != nullptr) {
        KvIdListDirectReadObject read(id);
        // Derived classes do not count: only the object's own class.
        if (read.GetObjectW() == nullptr || read.GetObjectW()->isA() != type) continue;
      }
      ids.append(id);
    }
    delete found;
  }
  return !ids.isEmpty();
}

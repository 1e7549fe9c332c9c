#include "drawcore/commands/CLayoutControl.h"

#include <cmath>
#include <map>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CMyKvFlatTabCtrl.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

std::map<KvDocBase*, CLayoutControl*>& Controls() {
  static std::map<KvDocBase*, CLayoutControl*> controls;
  return controls;
}

CString Text(const char* key, const wchar_t* defaultText) {
  return CString(KvDrawLanguage::Instance()->GetString(key, defaultText, nullptr).GetString());
}

bool StartsWithNoCase(const CString& text, const CString& start) {
  return text.GetLength() >= start.GetLength() &&
         text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

CString LayoutName(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForRead);
  if (layout.openStatus() != Qycore::eOk) return CString();
  return CString(layout->getLayoutConstName());
}

// The database is being read or rebuilt: its variables change without the user changing them.
bool DatabaseIsBeingRead() {
  const ArxData& data = ArxData::Get();
  return data.callReadOpt || data.fastReading;
}

}  // namespace

CLayoutControl::CLayoutControl(KvDocArx* document) : document(document) {
  Controls()[document] = this;
  if (document != nullptr && document->DataBase() != nullptr)
    document->DataBase()->addReactor(this);
}

CLayoutControl::~CLayoutControl() {
  if (document != nullptr && document->DataBase() != nullptr)
    document->DataBase()->removeReactor(this);
  auto found = Controls().find(document);
  if (found != Controls().end() && found->second == this) Controls().erase(found);
}

CLayoutControl* CLayoutControl::Of(KvDocBase* document) {
  auto found = Controls().find(document);
  return found != Controls().end() ? found->second : nullptr;
}

CString CLayoutControl::LayoutTabCaption(const CString& name) {
  if (name.CompareNoCase(_T("Model")) == 0) return Text("ID_ARX_MODEL", L"模型");
  if (name.GetLength() > 5 && StartsWithNoCase(name, _T("Layout")))
    return Text("ID_ARX_Layout", L"布局") + name.Mid(6);
  return name;
}

void CLayoutControl::UpdateLayoutTabs() {
  if (tabCtrl == nullptr) return;
  tabCtrl->DeleteAllTabs();
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return;
  const CString current = LayoutName(database->currentLayoutId());
  CString modelName;
  bool haveModel = false;
  std::vector<CString> names;
  {
    QyDbObjectPointer<QyDbDictionary> layouts(database->layoutDictionaryId(), QyDb::kForRead);
    if (layouts.openStatus() != Qycore::eOk) return;
    QyDbDictionaryIterator* walk = layouts->newIterator();
    for (; walk != nullptr && !walk->done(); walk->next()) {
      QyDbObjectPointer<QyDbLayout> layout(walk->objectId(), QyDb::kForRead);
      if (layout.openStatus() != Qycore::eOk) continue;
      const CString name(layout->getLayoutConstName());
      if (layout->layoutImp()->IsModelSpace() && !haveModel) {
        modelName = name;
        haveModel = true;
      } else {
        names.push_back(name);
      }
    }
    delete walk;
  }
  int index = 0;
  if (haveModel) {
    tabCtrl->InsertLayoutTab(0, LayoutTabCaption(modelName), modelName);
    index = 1;
  }
  // A translated Layout1 would show the caption of a layout already named 布局1.
  bool translated = false, english = false;
  for (const CString& name : names) {
    translated = translated || name.Left(2) == CString(L"布局");
    english = english || StartsWithNoCase(name, _T("Layout"));
  }
  const bool translate = !(translated && english);
  int selected = 0;
  for (const CString& name : names) {
    tabCtrl->InsertLayoutTab(index, translate ? LayoutTabCaption(name) : name, name);
    if (name == current) selected = index;
    ++index;
  }
  SelectTabOf(tabCtrl->LayoutNameAt(selected));
}

void CLayoutControl::SelectTabOf(const CString& layoutName) {
  if (tabCtrl == nullptr) return;
  for (int i = 0; i < tabCtrl->GetItemCount(); ++i) {
    if (tabCtrl->LayoutNameAt(i) != layoutName) continue;
    selectGuard = 1;
    tabCtrl->SetCurSel(i);
    selectGuard = 0;
    return;
  }
}

bool CLayoutControl::OnTabSelectionChanged() {
  if (selectGuard != 0 || !pendingLayoutName.IsEmpty() || tabCtrl == nullptr) return false;
  pendingLayoutName = tabCtrl->LayoutNameAt(tabCtrl->GetCurSel());
  return !pendingLayoutName.IsEmpty();
}

CString CLayoutControl::TakePendingLayoutName() {
  CString name = pendingLayoutName;
  pendingLayoutName.Empty();
  return name;
}

void CLayoutControl::RefitView() {
  KvViewData* view = KvDisplay::ViewData(document->DisplayHandle());
  KvViewArx* window = document->GetViewArx();
  if (view == nullptr || window == nullptr || window->GetSafeHwnd() == nullptr) return;
  RECT client{};
  window->GetClientRect(&client);
  const double width = client.right - client.left;
  const double height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  const double oldWidth = view->GetVxlong();
  const double oldHeight = view->GetVylong();
  if (std::fabs(oldWidth - width) > 0.5 || std::fabs(oldHeight - height) > 0.5) {
    // The world scale and the centre stay: the new client, centred in the old view.
    const QyGePoint3d corner((oldWidth - width) / 2, (oldHeight - height) / 2, 0);
    const QyGePoint3d p1 = view->VToD(corner);
    const QyGePoint3d p2 = view->VToD(QyGePoint3d(corner.x + width, corner.y + height, 0));
    bool recomputed = false;
    view->setViewSize(width, height, true, recomputed);
    view->ZoomW(p1, p2, recomputed);
  }
  const QyGePoint3d centre = view->VToD(QyGePoint3d(width / 2, height / 2, 0));
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(document->GetAcitveViewportId(),
                                                        QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return;
  record->setCenterPoint(QyGePoint2d(centre.x, centre.y));
  record->setWidth(width * view->getPointSize());
  record->setHeight(height * view->getPointSize());
}

void CLayoutControl::headerSysVarChanged(const QyDbDatabase* database, LPCTSTR name, bool) {
  if (name == nullptr || document == nullptr || database == nullptr ||
      CString(name) != KvDabebaseSystemVariable::kCLAYOUTNAME || DatabaseIsBeingRead())
    return;
  QyDbDatabase* working = document->DataBase();
  if (working != database) return;
  QyDbLayoutManager* manager = document->HostApplicationServices()->layoutManager();
  const QyDbObjectId layoutId =
      manager != nullptr ? manager->currentLayoutId() : working->currentLayoutId();
  KvLayoutViewportComponent* component = QyDbLayoutImp::GetViewprotComponent(layoutId);
  if (component != nullptr) {
    if (component->DisplayHandle() == nullptr) component->CreateDisplayHandle();
    if (component->DisplayHandle() != nullptr) {
      document->DispalyTable()->SetCurDisplayData(component->DisplayHandle());
      RefitView();
      Kv::qyutPrintf(_T("%s"), Text("ID_ARX_Regen", L"\n 正在重新生成图形... ").GetString());
      Kv::Regen(document->QyApDoc(), QyDbObjectId());
      Kv::qyedUpdateDisplay();
      Kv::qyutPrintf(_T("%s"), Text("ID_ARX_Regen2", L"\n 重新生成图形完成 ").GetString());
    }
  }
  const CString current = LayoutName(layoutId);
  if (current.IsEmpty() || tabCtrl == nullptr) return;
  const CString shown = tabCtrl->LayoutNameAt(tabCtrl->GetCurSel());
  if (shown.IsEmpty()) return;
  working->imp()->SysVar().SetSysVar(KvDabebaseSystemVariable::kCTAB, current.GetString());
  if (shown != current) SelectTabOf(current);
}

#pragma once
// The layout tabs of one control document: a tab for model space and one per paper layout,
// rebuilt from the layout dictionary, with the standard names in the current language, and kept
// selected on the current layout as commands or code change it. A tab the user picks waits in
// pendingLayoutName for the switch command ("KvLayoutTablSelChange").
#include "cadapi/database/QyDbDatabase.h"
#include "platform/win/CString.h"

class CMyKvFlatTabCtrl;
class KvDocArx;
class KvDocBase;

class CLayoutControl : public QyDbDatabaseReactor {
 public:
  // Hears the document's working database from now on.
  explicit CLayoutControl(KvDocArx* document);
  // Stops hearing the database.
  ~CLayoutControl() override;
  CLayoutControl(const CLayoutControl&) = delete;
  CLayoutControl& operator=(const CLayoutControl&) = delete;

  // The layout control of the document; null for none.
  static CLayoutControl* Of(KvDocBase* document);

  // The caption of a layout name: Model (any case) gives "ID_ARX_MODEL", a name of more than
  // five characters beginning with Layout (any case) gives "ID_ARX_Layout" followed by the
  // rest; any other name is its own caption.
  static CString LayoutTabCaption(const CString& name);

  // Rebuilds every tab from the layout dictionary and selects the current layout's; nothing
  // without a strip.
  void UpdateLayoutTabs();
  // Follows a change of the current layout (CLAYOUTNAME) outside a read of the database.
  void headerSysVarChanged(const QyDbDatabase* database, LPCTSTR name, bool success) override;
  // The strip picked a tab: unless the program selected it or a switch is still pending, its
  // layout name waits for the switch command. True when the command is to be sent.
  bool OnTabSelectionChanged();

  // The strip, owned by the control window; null until it is made and after it goes.
  void SetTabCtrl(CMyKvFlatTabCtrl* tabs) { tabCtrl = tabs; }
  CMyKvFlatTabCtrl* TabCtrl() const { return tabCtrl; }
  void SetTabBarVisible(bool visible) { tabBarVisible = visible ? 1 : 0; }
  bool IsTabBarVisible() const { return tabBarVisible != 0; }
  // The switch command's name: handed over once, empty afterwards.
  CString TakePendingLayoutName();
  const CString& PendingLayoutName() const { return pendingLayoutName; }

 private:
  // Selects the tab of the layout name by program.
  void SelectTabOf(const CString& layoutName);
  void RefitView();

  CMyKvFlatTabCtrl* tabCtrl = nullptr;
  KvDocArx* document;
  CString pendingLayoutName;
  int32_t tabBarVisible = 0;
  int32_t selectGuard = 0;
};

#pragma once
// What a dragging jig adds to the host's right-button menus: OK, Cancel and its keywords at
// the top of the host's menu, and the Shift + right-button menu of object snap modes whose
// choice overrides the object snap for the rest of the drag. The host builds, shows and tracks
// the menus and reports the chosen ids. Desktop family only.
#include <map>

#include "platform/ui/CMenu.h"
#include "platform/win/CString.h"

class QyEdImpJig;

class IKvPopMenuBarCustom {
 public:
  virtual ~IKvPopMenuBarCustom() = default;
  virtual void AddMenuItems(CMenu* menu, UINT baseId, UINT lastId, bool withOk, bool withCancel,
                            bool withKeywords) = 0;
  virtual void OnMenuCommand(UINT id) = 0;
  virtual void OnUpdateMenuCommand(void* commandUi, void* data, UINT id) = 0;
};

class IKvRightKeyOsmodeSetPopMenu {
 public:
  virtual ~IKvRightKeyOsmodeSetPopMenu() = default;
  virtual void OnMenuCommand(UINT id) = 0;
  virtual void OnUpdateMenuCommand(void* commandUi, void* data, UINT id) = 0;
};

class QyEdJigPopMenuBarCustom : public IKvPopMenuBarCustom {
 public:
  explicit QyEdJigPopMenuBarCustom(QyEdImpJig* jig) : m_jig(jig) {}
  void AddMenuItems(CMenu* menu, UINT baseId, UINT lastId, bool withOk, bool withCancel,
                    bool withKeywords) override;
  void OnMenuCommand(UINT id) override;
  void OnUpdateMenuCommand(void*, void*, UINT) override {}

 private:
  UINT m_baseId = 0;
  QyEdImpJig* m_jig;
  std::map<UINT, CString> m_items;
};

class QyEdJigRightKeyOsmodeSetPopMenu : public IKvRightKeyOsmodeSetPopMenu {
 public:
  // The object snap items use the ids 18025 + item number.
  static constexpr UINT kFirstId = 18025;
  explicit QyEdJigRightKeyOsmodeSetPopMenu(QyEdImpJig* jig);
  void OnMenuCommand(UINT id) override;
  void OnUpdateMenuCommand(void*, void*, UINT) override {}
  // The eight items, in order, for the host to show.
  void FillMenu(CMenu* menu) const;

 private:
  std::map<UINT, CStringW> m_texts;
  std::map<UINT, int> m_masks;
  QyEdImpJig* m_jig;
};

#pragma once
// The panels of one dock bar: the one shown now and every panel made so far, by the run-time
// class it was made from. Panels live as long as the dock bar; a switch only hides and shows
// them.
#include <map>

struct CRuntimeClass;
class CKvDockbarManager;
class KvDockbarBaseDialog;

class CKvDockbarChildManager {
 public:
  using PanelMap = std::map<CRuntimeClass*, KvDockbarBaseDialog*>;

  explicit CKvDockbarChildManager(CKvDockbarManager* manager) : m_manager(manager) {}
  // Deletes the panels.
  ~CKvDockbarChildManager();
  CKvDockbarChildManager(const CKvDockbarChildManager&) = delete;
  CKvDockbarChildManager& operator=(const CKvDockbarChildManager&) = delete;

  // Shows the panel of the class in the frame and the dock bar with it, making the panel on
  // the first switch to its class; a class whose objects are no panels is ignored. A null
  // class shows the current panel again, when there is one.
  void SwitchDockbarDialog(CRuntimeClass* panelClass);
  KvDockbarBaseDialog* Current() const { return m_current; }
  // The panel made for exactly that class; null when none.
  KvDockbarBaseDialog* Find(CRuntimeClass* panelClass) const;
  const PanelMap& Panels() const { return m_panels; }

 private:
  void ShowCurrent();
  KvDockbarBaseDialog* Make(CRuntimeClass* panelClass);

  KvDockbarBaseDialog* m_current = nullptr;
  CKvDockbarManager* m_manager;
  PanelMap m_panels;
};

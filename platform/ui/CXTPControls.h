#pragma once
// The controls of a command bar, in order, owned by it.
#include <memory>
#include <vector>

#include "platform/ui/CXTPControl.h"

class CXTPControls {
 public:
  explicit CXTPControls(CXTPCommandBar* parent) : m_parent(parent) {}
  CXTPControls(const CXTPControls&) = delete;
  CXTPControls& operator=(const CXTPControls&) = delete;

  // A new control of the kind (a button for a kind the kit does not make), with the id and
  // caption, before the index (-1 or past the end: appended).
  CXTPControl* Add(XTPControlType type, int id, LPCTSTR caption = nullptr, int before = -1);
  // Takes the control over and adds it with the id; null for a null control.
  CXTPControl* Add(CXTPControl* control, int id, LPCTSTR caption = nullptr, int before = -1);
  int GetCount() const { return static_cast<int>(m_controls.size()); }
  // Null out of range.
  CXTPControl* GetAt(int index) const;
  int IndexOf(const CXTPControl* control) const;
  // The first control with the id; with recursive also inside pop-ups; null when none.
  CXTPControl* FindControl(int id, bool recursive = false) const;
  // Deletes the control; FALSE when it is not one of these.
  BOOL Remove(CXTPControl* control);
  void RemoveAll() { m_controls.clear(); }

 private:
  CXTPCommandBar* m_parent;
  std::vector<std::unique_ptr<CXTPControl>> m_controls;
};

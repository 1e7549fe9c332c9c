#include "drawcore/control/COcxDlgObjectAlloc.h"

#include <algorithm>

#include "drawcore/control/COcxDlg.h"

COcxDlgObjectAlloc& COcxDlgObjectAlloc::Get() {
  static COcxDlgObjectAlloc list;
  return list;
}

COcxDlgObjectAlloc::~COcxDlgObjectAlloc() {
  // The process is ending with controls live (the host never shut the system down): the
  // window map, the documents' lists and the kernel they would talk to as they go may be gone
  // already, so the controls are left as they are, still reachable, for the process's end.
  static std::list<COcxDlg*>* const leftAtExit = new std::list<COcxDlg*>;
  leftAtExit->splice(leftAtExit->end(), m_controls);
}

void COcxDlgObjectAlloc::Append(COcxDlg* control) {
  if (control != nullptr) m_controls.push_back(control);
}

bool COcxDlgObjectAlloc::Remove(COcxDlg* control) {
  const auto it = std::find(m_controls.begin(), m_controls.end(), control);
  if (it == m_controls.end()) return false;
  m_controls.erase(it);
  delete control;
  return true;
}

bool COcxDlgObjectAlloc::Contains(const COcxDlg* control) const {
  return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

void COcxDlgObjectAlloc::DeleteAll() {
  // Taken out first: deleting a control must not find itself still listed.
  std::list<COcxDlg*> controls;
  controls.swap(m_controls);
  for (COcxDlg* control : controls) {
    if (control->GetSafeHwnd() != nullptr) control->DestroyWindow();
    delete control;
  }
}

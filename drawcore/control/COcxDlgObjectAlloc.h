#pragma once
// The live control windows of the process, in the order they were made: exactly those made by
// KvDraw::DoInner2 and not yet released. Used on the host's user-interface thread only.
#include <cstddef>
#include <list>

class COcxDlg;

class COcxDlgObjectAlloc {
 public:
  static COcxDlgObjectAlloc& Get();
  COcxDlgObjectAlloc() = default;
  COcxDlgObjectAlloc(const COcxDlgObjectAlloc&) = delete;
  COcxDlgObjectAlloc& operator=(const COcxDlgObjectAlloc&) = delete;
  // Leaves every control still listed as it is (the end of a process that never shut the
  // system down).
  ~COcxDlgObjectAlloc();

  void Append(COcxDlg* control);
  // Deletes the control and unlinks it; false, touching nothing, when it is not listed.
  bool Remove(COcxDlg* control);
  bool Contains(const COcxDlg* control) const;
  // Forgets every control without deleting it.
  void Clear() { m_controls.clear(); }
  // Destroys the window of every control, deletes it and empties the list.
  void DeleteAll();
  const std::list<COcxDlg*>& Controls() const { return m_controls; }
  size_t Count() const { return m_controls.size(); }

 private:
  std::list<COcxDlg*> m_controls;
};

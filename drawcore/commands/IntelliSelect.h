#pragma once
// The click selection of a document while no command runs; it keeps the switch that enables
// it. It takes no message yet, and until the selection comes it holds no selection set and shows
// no grips: what the view tools ask of it answers for an empty selection.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliSelect : public IIntelliCmd {
 public:
  IntelliSelect(KvDocBase* document, bool enabled) : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }

  // Whether the selection set is not empty, or grips or extended grips are shown.
  virtual bool HasSelectionOrGrips() const { return false; }
  virtual void ClearGrips() {}
  // Empties the selection set, telling the host when `fireEvent`; with `keep` the entities stay
  // highlighted.
  virtual void ClearSelection(bool fireEvent, bool keep) {
    static_cast<void>(fireEvent);
    static_cast<void>(keep);
  }

 private:
  bool m_enabled;
};

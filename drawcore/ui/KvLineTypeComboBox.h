#pragma once
// The linetypes of a database in an owner-drawn list, each with a sample line, for the dialogs
// of the host and the plug-ins: it lists and tells the owner what is chosen, nothing more.
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/ui/KvOwnerDrawComboBase.h"

class QyDbDatabase;

class KvLineTypeComboBox : public KvOwnerDrawComboBase {
 public:
  void FillLineType(QyDbDatabase* database);
  // The linetype's name, or "Continuous" when its record does not open.
  void SelectLineType(const QyDbObjectId& id);
  // The id of the selected linetype; null with nothing selected or when it is not found.
  QyDbObjectId GetCurLineType() const;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  QyDbDatabase* m_database = nullptr;
};

#pragma once
// The linetype box of the control's property tool bar: it follows its document's current
// linetype (CELTYPE) and, when a linetype is picked, gives it to the selected entities or makes
// it current. It shows nothing (blank) while the selected entities differ in linetype.
#include "drawcore/ui/KvOwnerDrawComboBase.h"

class KvDocArx;
class QyDbLinetypeTableRecord;

class CLineTypeComboBox : public KvOwnerDrawComboBase {
 public:
  explicit CLineTypeComboBox(KvDocArx* document) : m_document(document) {}

  // The document's linetypes; a record already open is read as it is.
  void FillLineType(QyDbLinetypeTableRecord* record = nullptr);
  // Selects the name; an empty name with useCurrent takes the record's or CELTYPE's name, an
  // empty name without makes the box blank.
  void SelectByName(const CString& name, bool useCurrent,
                    QyDbLinetypeTableRecord* record = nullptr);
  void OnCelTypeChanged();
  void OnCbnSelchange();
  void OnDropDown();
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

  bool IsEmptyText() const { return m_blank; }
  void ClearBlank() { m_blank = false; }
  bool IsUpdating() const { return m_updating; }

 private:
  KvDocArx* m_document;
  bool m_updating = false;
  bool m_blank = false;
};

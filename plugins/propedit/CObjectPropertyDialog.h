#pragma once
// The property palette of one document: a child dialog in the control's property pane that
// shows the rows of the selected entities in a property grid, grouped in categories, with a
// list of the selected entity types on top that narrows the grid to one type. Every edit in
// the grid goes to the document as the command "Kv_MProperties", which writes it back
// through the row; the palette itself never writes to the drawing.
#include <map>
#include <set>
#include <unordered_map>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/CButtonST.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "platform/ui/CStatic.h"
#include "plugins/propedit/KvPaletteEntries.h"
#include "plugins/propedit/PaletteMessages.h"

class COcxDlg;
class QyRxClass;
struct resbuf;

namespace KvPropEdit {

class CDynamicDrawPoint;
class CKvGridVertexProperty;
class CObjectPropertyData;
class CObjectPropertyManager;

// A real as the palette shows it: three decimals, trailing zeros kept.
CString FormatReal(double value);

class CObjectPropertyDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 2010;
  static constexpr UINT kGridId = 6474;
  static constexpr UINT kTypeComboId = 2001;
  static constexpr UINT kCloseButtonId = 2004;
  static constexpr UINT kSeparatorId = 2016;
  static constexpr UINT_PTR kColorTimer = 454;
  static constexpr UINT_PTR kPickTimer = 455;

  explicit CObjectPropertyDialog(COcxDlg* control);
  ~CObjectPropertyDialog() override;
  CObjectPropertyDialog(const CObjectPropertyDialog&) = delete;
  CObjectPropertyDialog& operator=(const CObjectPropertyDialog&) = delete;

  // Registers the palette's dialog template once.
  static void RegisterTemplate();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void SetSelection(const QyArray<QyDbObjectId>& ids);
  // Rebuilds the grid for the kept selection, only the entities of the class when one is given.
  void Refresh(QyRxClass* classFilter);
  void BuildGrid();
  void AddBaseCategory();
  void AddCategory(int category);
  void FillTypeCombo();
  void ShowVertexMarker(const QyGePoint3d& point);
  void UpdateGridFont();
  void RecalcLayout(int cx, int cy);

  void OnCloseButton();
  void OnSelchangeTypeCombo();
  LRESULT OnSelectOtherColor(CMFCPropertyGridProperty* editor);
  LRESULT OnPickPoint(CMFCPropertyGridProperty* editor);
  LRESULT OnPropertyChanged(CMFCPropertyGridProperty* property);
  void OnTimer(UINT_PTR id);

  // Whether the entry is one the palette's grid shows now and the row one of the rows it
  // shows; the commands that take addresses from an argument list accept no other.
  bool OwnsEntry(const CMFCPropertyGridProperty* entry) const;
  bool OwnsRow(const CObjectPropertyData* row) const;
  // The live palette of this process that shows the entry (with the row when one is given),
  // or null.
  static CObjectPropertyDialog* FindOwner(const CMFCPropertyGridProperty* entry,
                                          const CObjectPropertyData* row = nullptr);

  COcxDlg* Control() const { return m_control; }
  CMFCPropertyGridCtrl& Grid() { return m_grid; }
  CComboBox& TypeCombo() { return m_typeCombo; }
  CButtonST& CloseButton() { return m_closeButton; }
  CStatic& Separator() { return m_separator; }
  CObjectPropertyManager* Manager() const { return m_manager; }
  const QyArray<QyDbObjectId>& Selection() const { return m_selection; }
  const std::map<QyRxClass*, int>& SavedTypes() const { return m_savedTypes; }
  bool IsRefreshing() const { return m_refreshing; }
  CMFCPropertyGridProperty* PendingColorEditor() const { return m_pendingColor; }
  CMFCPropertyGridProperty* PendingCoordEditor() const { return m_pendingCoord; }
  CDynamicDrawPoint* VertexMarker() const { return m_marker; }

 private:
  void CreateControls();
  // Whether each multi-row's values agree, all rows compared in one walk over the selection.
  void CompareRows();
  // Adds the editors of one row to the category; false when the row was passed over.
  bool AddRow(CMFCPropertyGridProperty& category, CObjectPropertyData& row);
  void AddPointRows(CMFCPropertyGridProperty& category, CObjectPropertyData& row);
  void AddVertexRows(CMFCPropertyGridProperty& category, CObjectPropertyData& row);
  // A plain entry for the row, entered in the palette's set.
  CMFCPropertyGridProperty* AddEntry(CMFCPropertyGridProperty& category,
                                     CMFCPropertyGridProperty* entry, CObjectPropertyData* row);
  void ForgetEntries();
  void ChangeVertex(CKvGridVertexProperty& selector, CObjectPropertyData& row);
  void DropVertexMarker();
  void SendToDocument(const TCHAR* command, resbuf* arguments);
  void OnColorTimer();
  void OnPickTimer();

  COcxDlg* const m_control;
  CMFCPropertyGridCtrl m_grid;
  CFont m_gridFont;
  CObjectPropertyManager* m_manager;
  bool m_refreshing = false;
  QyArray<QyDbObjectId> m_selection;
  std::map<QyRxClass*, int> m_savedTypes;
  CMFCPropertyGridProperty* m_pendingColor = nullptr;
  CMFCPropertyGridProperty* m_pendingCoord = nullptr;
  CStatic m_separator;
  CButtonST m_closeButton;
  CDynamicDrawPoint* m_marker = nullptr;
  CComboBox m_typeCombo;
  std::set<const CMFCPropertyGridProperty*> m_entries;
  std::set<const CObjectPropertyData*> m_rows;
  // The answers of CompareRows while the grid is built.
  std::unordered_map<const CObjectPropertyData*, bool> m_sameness;
  // The value entries with their rows, as the palette's commands look them up.
  KvPaletteEntries m_commandEntries;
};

}  // namespace KvPropEdit

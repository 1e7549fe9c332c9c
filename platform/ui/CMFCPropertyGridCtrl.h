#pragma once
// The property grid, headless: a list of top-level entries (groups and values) laid out in rows
// of a name column and a value column, with an optional header and description area, that
// paints itself into its window picture through the entries' drawing operations. A click in
// the value column selects the entry and starts its in-place edit; a click on the button that
// editing shows calls the entry's OnClickButton (which drops the option list of a list entry).
// Changes reach the owner (the parent window) as AFX_WM_PROPERTY_CHANGED, sent with the grid's
// id and the entry. The grid owns its entries.
#include <memory>
#include <vector>

#include "platform/ui/CMFCPropertyGridProperty.h"
#include "platform/ui/CWnd.h"

// The grid's notification to its owner: wParam the grid's id, lParam the changed entry. A
// fixed number from the registered range rather than one handed out at run time, so that every
// module of the process that carries the grid agrees on it.
constexpr UINT AFX_WM_PROPERTY_CHANGED = 0xC0F1;

class CMFCPropertyGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCPropertyGridCtrl)

 public:
  // The id of the in-place edit and of the option list.
  static constexpr UINT kInPlaceId = 3;

  enum ClickArea { ClickExpandBox, ClickName, ClickValue, ClickDescription };

  CMFCPropertyGridCtrl() = default;
  ~CMFCPropertyGridCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Appends the entry (owned from now on); its index, or -1 for a null entry or one that is
  // in the grid already.
  int AddProperty(CMFCPropertyGridProperty* property, BOOL redraw = TRUE, BOOL adjustLayout = TRUE);
  // Deletes a top-level entry or an entry of a group and nulls the pointer; FALSE for an entry
  // not in the grid.
  BOOL DeleteProperty(CMFCPropertyGridProperty*& property, BOOL redraw = TRUE,
                      BOOL adjustLayout = TRUE);
  // Ends any edit and deletes every entry.
  void RemoveAll();
  int GetPropertyCount() const { return static_cast<int>(m_props.size()); }
  CMFCPropertyGridProperty* GetProperty(int index) const;
  CMFCPropertyGridProperty* FindItemByData(DWORD_PTR data, BOOL searchSubItems = TRUE) const;
  // The shown entry at the point (client coordinates), with the part hit; null outside rows.
  CMFCPropertyGridProperty* HitTest(CPoint point, ClickArea* area = nullptr) const;

  void SetCurSel(CMFCPropertyGridProperty* property, BOOL redraw = TRUE);
  CMFCPropertyGridProperty* GetCurSel() const { return m_pSel; }
  // Selects the entry and starts its edit; FALSE when it is disabled or cannot be edited.
  BOOL EditItem(CMFCPropertyGridProperty* property, LPPOINT click = nullptr);
  // Ends the selected entry's edit: with updateData its text is taken first (FALSE, still
  // editing, when the text is no value of the entry); without, the text is dropped.
  BOOL EndEditItem(BOOL updateData = TRUE);

  void EnableHeaderCtrl(BOOL enable = TRUE, LPCTSTR leftColumn = _T("Property"),
                        LPCTSTR rightColumn = _T("Value"));
  BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
  const CString& UiHeaderText(int column) const {
    return column == 0 ? m_headerLeft : m_headerRight;
  }
  void EnableDescriptionArea(BOOL enable = TRUE);
  BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
  void SetVSDotNetLook(BOOL set = TRUE);
  BOOL IsVSDotNetLook() const { return m_bVSDotNetLook; }
  // Modified entries are shown in bold.
  void MarkModifiedProperties(BOOL mark = TRUE, BOOL redraw = TRUE);
  BOOL IsMarkModifiedProperties() const { return m_bMarkModifiedProperties; }
  // Whether buttons are filled with the bar face (else the button face).
  BOOL DrawControlBarColors() const { return m_bControlBarColors; }
  void SetControlBarColors(BOOL set) { m_bControlBarColors = set; }

  // Marks the entry modified as its value says and sends AFX_WM_PROPERTY_CHANGED to the owner.
  virtual void OnPropertyChanged(CMFCPropertyGridProperty* property) const;

  // Places the rows anew (also after the size or the font changed) and repaints.
  void AdjustLayout();
  // The rows' area: the client area less header and description area.
  CRect GetListRect() const;
  int GetPropertyColumnWidth() const { return m_nLeftColumnWidth; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetHeaderHeight() const { return m_bHeaderCtrl ? m_nRowHeight : 0; }
  int GetDescriptionHeight() const;
  // The in-place edit's distance from the value text: 1 for an entry shown in bold, else 2.
  int UiEditLeftMargin(BOOL modified) const {
    return modified && m_bMarkModifiedProperties ? 1 : 2;
  }
  // The first row shown (rows scrolled away above).
  int UiTopRow() const { return m_topRow; }
  // The shown entries from the top, groups with their open entries.
  std::vector<CMFCPropertyGridProperty*> UiShownEntries() const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Enter (or Tab) typed into the entry being edited commits it and Esc drops it, before a
  // dialog the grid lives in takes either key for itself.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Entries' bookkeeping: an entry being deleted leaves the selection; a closed in-place
  // window is kept until no message of its own can still be running.
  void UiForget(CMFCPropertyGridProperty* property);
  void UiRetire(CWnd* window);

 private:
  void Paint();
  void PaintEntry(CDC& dc, CMFCPropertyGridProperty& entry);
  void OnLeftDown(CPoint point, bool doubleClick);
  void OnKey(WPARAM key);
  void Scroll(int rows);
  CFont* BoldFont();

  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_props;
  std::vector<std::unique_ptr<CWnd>> m_retired;
  CMFCPropertyGridProperty* m_pSel = nullptr;
  CString m_headerLeft = _T("Property");
  CString m_headerRight = _T("Value");
  BOOL m_bHeaderCtrl = TRUE;
  BOOL m_bDescriptionArea = FALSE;
  BOOL m_bVSDotNetLook = FALSE;
  BOOL m_bMarkModifiedProperties = FALSE;
  BOOL m_bControlBarColors = FALSE;
  int m_nLeftColumnWidth = 0;
  int m_nRowHeight = 17;
  int m_topRow = 0;
  CFont m_fontBold;
};

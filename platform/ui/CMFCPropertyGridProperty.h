#pragma once
// One entry of a property grid: a group of entries, or a named value with a description, an
// option list (unique texts unless told otherwise), the flag for a button at its right and a
// data word of the caller's. Editing opens an in-place edit over the value column, with a
// drop-down list of the options when there are any; the edit is read-only unless the entry
// allows typing. Derived entries override the drawing and editing steps below; the grid calls
// them with a real device context and tells its owner of every change through
// CMFCPropertyGridCtrl::OnPropertyChanged.
#include <memory>
#include <vector>

#include "platform/ui/AtlTypes.h"
#include "platform/ui/COleVariant.h"

class CComboBox;
class CDC;
class CMFCPropertyGridCtrl;
class CWnd;

// The entry's flags: an option list, a button, a spin control.
constexpr DWORD AFX_PROP_HAS_LIST = 0x0001;
constexpr DWORD AFX_PROP_HAS_BUTTON = 0x0002;
constexpr DWORD AFX_PROP_HAS_SPIN = 0x0004;

class CMFCPropertyGridProperty {
  friend class CMFCPropertyGridCtrl;

 public:
  // A group (category) of entries; a value list group shows its entries' values joined.
  explicit CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR data = 0,
                                    BOOL isValueList = FALSE);
  // A value entry; its value is also its original value.
  CMFCPropertyGridProperty(const CString& name, const COleVariant& value,
                           LPCTSTR description = nullptr, DWORD_PTR data = 0,
                           LPCTSTR editMask = nullptr, LPCTSTR editTemplate = nullptr,
                           LPCTSTR validChars = nullptr);
  // Deletes the entries of a group.
  virtual ~CMFCPropertyGridProperty();
  CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
  CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

  // Groups: the entry becomes the group's (owned); FALSE for a value entry or a null one.
  BOOL AddSubItem(CMFCPropertyGridProperty* property);
  int GetSubItemsCount() const { return static_cast<int>(m_subItems.size()); }
  CMFCPropertyGridProperty* GetSubItem(int index) const;
  CMFCPropertyGridProperty* GetParent() const { return m_pParent; }
  BOOL IsGroup() const { return m_bGroup; }
  BOOL Expand(BOOL expand = TRUE);
  BOOL IsExpanded() const { return m_bExpanded; }

  const CString& GetName() const { return m_strName; }
  void SetName(LPCTSTR name, BOOL redraw = TRUE);
  const CString& GetDescription() const { return m_strDescr; }
  void SetDescription(const CString& description) { m_strDescr = description; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR data) { m_dwData = data; }

  const COleVariant& GetValue() const { return m_varValue; }
  // A value of another kind than the entry's is refused (the entry keeps its kind).
  virtual void SetValue(const COleVariant& value);
  const COleVariant& GetOriginalValue() const { return m_varValueOrig; }
  void SetOriginalValue(const COleVariant& value);
  // The value goes back to the original one; the entry is no longer modified.
  virtual void ResetOriginalValue();
  BOOL IsModified() const { return m_bIsModified; }
  // Whether the value differs from the original one.
  virtual BOOL IsValueChanged() const;

  // The option list; a unique option already in the list (the same text) is not added again.
  BOOL AddOption(LPCTSTR option, BOOL insertUnique = TRUE);
  void RemoveAllOptions();
  int GetOptionCount() const { return static_cast<int>(m_lstOptions.size()); }
  LPCTSTR GetOption(int index) const;
  void AllowEdit(BOOL allow = TRUE) { m_bAllowEdit = allow; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  BOOL Enable(BOOL enable = TRUE);
  BOOL IsEnabled() const { return m_bEnabled; }
  void Show(BOOL show = TRUE, BOOL adjustLayout = TRUE);
  BOOL IsVisible() const { return m_bIsVisible; }
  DWORD GetFlags() const { return m_dwFlags; }
  // An option list or a button.
  BOOL HasButton() const { return (m_dwFlags & (AFX_PROP_HAS_LIST | AFX_PROP_HAS_BUTTON)) != 0; }
  BOOL HasValueField() const { return !m_bGroup || m_bIsValueList; }

  // The entry's rectangle in the grid's client coordinates (empty while not shown), its
  // button's, and whether it is being edited.
  const CRect& GetRect() const { return m_Rect; }
  const CRect& GetButtonRect() const { return m_rectButton; }
  BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
  CWnd* GetInPlaceWnd() const { return m_pWndInPlace; }
  CComboBox* GetComboWnd() const { return m_pWndCombo; }
  CMFCPropertyGridCtrl* GetGrid() const { return m_pWndList; }
  // Repaints the grid around the entry.
  void Redraw();

  // The text shown for the value.
  virtual CString FormatProperty();
  virtual void OnDrawName(CDC* dc, CRect rect);
  virtual void OnDrawValue(CDC* dc, CRect rect);
  virtual void OnDrawButton(CDC* dc, CRect rectButton);
  virtual void OnDrawExpandBox(CDC* dc, CRect rect);
  virtual void OnDrawDescription(CDC* dc, CRect rect);
  // The button was clicked: a list entry drops its options; a plain button does nothing.
  virtual void OnClickButton(CPoint point);
  // Starts editing: the in-place edit (and the drop list of the options). FALSE when the entry
  // has no value field or no edit could be made.
  virtual BOOL OnEdit(LPPOINT click);
  // Editing ended: the in-place windows are gone.
  virtual BOOL OnEndEdit();
  // Takes the in-place edit's text as the value and tells the grid when it changed; FALSE
  // when the text is no value of the entry's kind.
  virtual BOOL OnUpdateValue();
  // The drop list's selection: its text goes into the in-place edit, then OnUpdateValue.
  virtual void OnSelectCombo();
  virtual void OnCloseCombo();
  virtual CComboBox* CreateCombo(CWnd* parent, CRect rect);
  virtual CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& defaultFormat);
  virtual void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin);
  virtual void AdjustButtonRect();
  virtual BOOL OnClickValue(UINT message, CPoint point);
  virtual BOOL OnDblClk(CPoint point);

 protected:
  // Called by the grid after a change was reported: modified while the value differs.
  void SetModifiedFlag();

  CString m_strName;
  CString m_strDescr;
  COleVariant m_varValue;
  COleVariant m_varValueOrig;
  DWORD_PTR m_dwData = 0;
  DWORD m_dwFlags = 0;
  BOOL m_bGroup = FALSE;
  BOOL m_bIsValueList = FALSE;
  BOOL m_bExpanded = TRUE;
  BOOL m_bEnabled = TRUE;
  BOOL m_bAllowEdit = TRUE;
  BOOL m_bIsVisible = TRUE;
  BOOL m_bIsModified = FALSE;
  BOOL m_bInPlaceEdit = FALSE;
  BOOL m_bButtonIsDown = FALSE;
  BOOL m_bButtonIsFocused = FALSE;
  CRect m_Rect;
  CRect m_rectButton;
  CMFCPropertyGridCtrl* m_pWndList = nullptr;
  CWnd* m_pWndInPlace = nullptr;
  CComboBox* m_pWndCombo = nullptr;
  CMFCPropertyGridProperty* m_pParent = nullptr;
  std::vector<CString> m_lstOptions;

 private:
  void SetOwnerList(CMFCPropertyGridCtrl* grid);
  // Closes the in-place windows without reporting anything.
  void DestroyInPlace();
  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_subItems;
};

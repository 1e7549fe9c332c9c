#pragma once
// The layer box of the property tool bar: an owner-drawn drop-down list of the document's
// layers, each drawn with its on, lock and freeze pictures and its colour. Choosing a layer
// moves the selected entities to it while no command runs, else makes it the current layer.
// The box reloads on every drop-down and whenever the tool bar says CLAYER changed.
#include "platform/ui/CComboBox.h"

class CImageList;
class KvDocArx;
class QyDbDatabase;
class QyDbLayerTableRecord;
class QyDbObjectId;

class CLayerComboBox : public CComboBox {
  DECLARE_DYNAMIC(CLayerComboBox)

 public:
  // The item data's bits above the layer's RGB (a Windows colour in bits 0 to 23).
  static constexpr DWORD_PTR kOffBit = 1u << 24;
  static constexpr DWORD_PTR kFrozenBit = 1u << 25;
  static constexpr DWORD_PTR kLockedBit = 1u << 26;
  static constexpr int kItemHeight = 16;

  CLayerComboBox() = default;

  // The given style without its type bits (0x0C), as an owner-drawn drop-down list with strings
  // and a vertical scroll bar.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The state pictures (the creator keeps them) and the document whose layers are listed.
  void SetImageList(CImageList* images) { m_pImageList = images; }
  void SetDocument(KvDocArx* document) { m_pDoc = document; }

  // Reloads the list from the layer table; a record the caller holds open is read as it is.
  void Fill(QyDbLayerTableRecord* record = nullptr);
  // Selects the layer of the name; an empty name with `useCurrent` takes the given record's
  // name, else CLAYER's. A name not listed reloads the list first; no name leaves the box
  // blank.
  void Select(const CString& name, bool useCurrent, QyDbLayerTableRecord* record = nullptr);
  // CLAYER changed: reload and select the current layer.
  void Refresh();
  bool IsBlank() const { return m_bBlank; }

  // The item data of a layer.
  static DWORD_PTR ItemData(const QyDbLayerTableRecord& layer);

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Esc gives the focus back to the view and shows the current layer again; the key goes no
  // further either way.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  virtual void OnDropDown();
  virtual void OnSelChange();

 private:
  QyDbDatabase* Database() const;
  CString CurrentLayerName() const;
  // Moves the database's selected entities to the layer under one undo step; false when
  // nothing is selected.
  bool MoveSelectionTo(QyDbDatabase* database, const QyDbObjectId& layer);
  // The item of the layer name (any case), CB_ERR for none; SelectName selects it.
  int FindName(const CString& name) const;
  int SelectName(const CString& name);
  // The item the selection field shows, CB_ERR for none.
  int FieldIndex() const;
  void DrawPictures(CDC* dc, const RECT& rect, DWORD_PTR data);

  CImageList* m_pImageList = nullptr;
  KvDocArx* m_pDoc = nullptr;
  // Set while the box itself selects or changes CLAYER, so that what follows is ignored.
  bool m_bUpdating = false;
  // No layer name could be selected: no item is drawn.
  bool m_bBlank = false;
};

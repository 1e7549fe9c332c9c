#pragma once
// The control's colour picker: an owner-drawn list of colours, each a swatch and its name, that
// follows a document's current colour (CECOLOR) and, when a colour is picked, gives it to every
// selected entity or makes it current. Without a document (a plug-in's dialog) it only tells
// its parent of the choice. The list's last item opens the system colour dialog.
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/ui/KvOwnerDrawComboBase.h"

class KvDocArx;

class KvColorComboBox : public KvOwnerDrawComboBase {
 public:
  // The colour method of the colour-choice entry; its value holds only this method byte.
  static constexpr uint8_t kSelectColorMethod = 9;
  // What a combo box without a document sends its parent after an accepted pick: wParam is its
  // control id.
  static constexpr UINT kColorPickedMessage = 0x0500;

  KvColorComboBox() = default;
  // The document is a control's; null for a box in a plug-in's dialog.
  explicit KvColorComboBox(KvDocArx* document) : m_document(document) {}
  ~KvColorComboBox() override = default;

  // ByLayer, ByBlock, the colours 1 to 7 and the colour-choice entry, ByLayer selected.
  void FillColor();
  // The same items without touching the blank state (the tool bar's first fill).
  void AppendStandardColors();
  int AddString(int colorIndex);
  int AddString(const QyCmColor& color);
  // Just before the colour-choice entry.
  int InsertColor(const QyCmColor& color);
  int FindColor(const QyCmColor& color) const;
  QyCmColor GetColor(int index) const;
  // Shows the colour; with none, the document's CECOLOR when useCurrent, else nothing (blank).
  void SelectColor(const QyCmColor* color, bool useCurrent, const QyDbObjectId& layerId);
  // CECOLOR or the current layer changed.
  void ColorSysVarChanged();
  bool IsEmptyText() const { return m_blank; }
  const QyDbObjectId& SwatchLayer() const { return m_layerId; }
  KvDocArx* Document() const { return m_document; }

  void OnCbnSelchange();
  void OnDropDown() { m_blank = false; }
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  // Selects the item named as the colour is, appending the colour when none is.
  void ShowByName(const QyCmColor& color);
  // The system colour dialog; true with the chosen true colour.
  bool AskColor(QyCmColor& chosen);
  // Gives the colour to the selected entities (true), or false when there are none to give it
  // to or a command runs.
  bool ApplyToSelection(const QyCmColor& color);
  void DrawSwatch(const DRAWITEMSTRUCT& draw, const QyCmColor& color) const;

  KvDocArx* m_document = nullptr;
  bool m_updating = false;
  bool m_blank = false;
  QyDbObjectId m_layerId;
};

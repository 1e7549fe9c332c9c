#pragma once
// The font list of the multi-line text editor: the SHX fonts the drawing control knows (shape
// fonts first, then unicode fonts, each in path order) and then the TrueType families of the
// machine in face-name order, each line with a small icon of its kind. Each item owns its font
// entry (the item data) until the list is filled anew or destroyed.
#include <map>
#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/UiResources.h"

namespace KvPropEdit {

class CFontComboBox : public CComboBox {
 public:
  // An item's font: kind 1 (shape font), 2 (unicode font), 3 (TrueType) or, for an entry the
  // editor adds for a style's text and big font, 4.
  struct FontEntry {
    int kind = 1;
    CString name;
    LOGFONT logFont{};        // TrueType only
    CString fileName;         // unicode fonts and added entries
    CString bigFontFileName;  // added entries
  };

  CFontComboBox();
  ~CFontComboBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  virtual void PreSubclassWindow();
  // Frees the entries and lists the fonts anew.
  void FillFonts();
  FontEntry* GetFontEntry(int index) const;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
  virtual int CompareItem(const void* /*compareItem*/) { return -1; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The icons of the kinds (bitmap 2002, pure green shown through): 0 TrueType, 1 shape
  // fonts, 2 unicode fonts.
  const CImageList& Icons() const { return m_icons; }

 private:
  static int OnFamily(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM param);
  // Deletes the items' entries; with clearData the items keep null instead.
  void FreeEntries(bool clearData);
  int AddEntry(FontEntry* entry);

  CImageList m_icons;
  CBitmap m_iconBitmap;
  // While the families are enumerated: the families taken, by face, and the shape fonts' texts.
  std::map<CString, FontEntry> m_families;
  std::vector<CString> m_listedShx;
};

}  // namespace KvPropEdit

#pragma once
// The multi-line text editor that host dialogs create over a placeholder: a rich edit child
// window showing the contents of a multi-line text entity with their character formatting
// (font, bold, italic, underline, height, colour) and paragraph formatting (indents, tab
// stops), which the user edits and which turns back into contents with format codes.
//
// Hosts call, in this order: construct, Create, SetZoom, SetFont and SetDefaultCharFormat (face
// and size of the text style), InitData; then the editing operations while the user works;
// GetMTextString when the user accepts; destroy.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/win/CString.h"

class CFont;
class CWnd;
class KvMTextEditImp;
class QyDbMText;

class KvMTextEdit {
 public:
  // What InitData answers.
  enum InitResult : int {
    kInitLoaded = 0,
    // Nothing was loaded: no entity, or contents of kMaxContents characters or more. After the
    // latter GetMTextString writes nothing, so that a host that writes back keeps the text.
    kInitNotLoaded = 1,
  };
  static constexpr LONG kMaxContents = 0x100000;
  // The message the parent hears after every key, left-button and right-button release, so
  // that its formatting tools follow the selection (wParam and lParam 0).
  static constexpr UINT kSelectionToolsMessage = 0x11E0;

  KvMTextEdit();
  ~KvMTextEdit();
  KvMTextEdit(const KvMTextEdit&) = delete;
  KvMTextEdit& operator=(const KvMTextEdit&) = delete;

  // The rich edit window, with no title.
  int Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Loads the entity's contents with the codes the editor understands executed; fills the map
  // from display height to drawing height for every height the contents use.
  int InitData(QyDbMText* text, std::map<int32_t, double>& heights);
  // Null sends no font.
  void SetFont(CFont* font);
  void GetSel(LONG& start, LONG& end) const;
  void SetSel(LONG start, LONG end);
  void GetSel(CHARRANGE& range) const;
  void SetSel(CHARRANGE& range);
  // The selection's format with SHX font names restored; answers the mask.
  DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
  // Copies with SHX faces shown as "Arial" (the control cannot show SHX fonts).
  int SetSelectionCharFormat(const CHARFORMAT2& format);
  int SetDefaultCharFormat(const CHARFORMAT2& format);
  // The twips a drawing height is shown at under the zoom.
  int32_t TextHeightToShowHeight(double height) const;
  int32_t GetTextLength() const;
  CWnd* SetFocus();
  // The contents as multi-line text; `height` receives the new base text height. Empty, with
  // `height` untouched, for an empty editor and after a load that was refused.
  CString GetMTextString(const CString& defaultFont, const std::map<int32_t, double>& heights,
                         double& height);
  // The selection's colour as a drawing colour, and a colour given to the selection.
  QyCmColor GetTextColor() const;
  void SetTextColor(const QyCmColor& colour);
  // The factor from drawing heights to screen sizes; zero and values that are not finite are
  // refused (heights and indents would be lost through them).
  void SetZoom(double zoom);
  // The rich edit window itself, for hosts that place, show or read it.
  CRichEditCtrl& Control();

 private:
  KvMTextEditImp* m_imp;
};

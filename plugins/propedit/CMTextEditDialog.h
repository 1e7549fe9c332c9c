#pragma once
// The modal editor of one multi-line text's contents: lists of the drawing's text styles, the
// fonts, the text heights and the colours, toggles for bold, italic and underline, and the
// rich-text editor. On OK the editor's contents become the text's contents with format codes,
// stored with the height into the entity it was given; Cancel changes nothing but a colour
// already put on the entity. The caller owns the entity and decides what follows.
#include <cstdint>
#include <map>

#include "cadapi/global/CMdUiDialog.h"
#include "drawcore/ui/KvColorComboBox.h"
#include "drawcore/ui/KvMTextEdit.h"
#include "platform/ui/CButtonST.h"
#include "platform/ui/CDC.h"
#include "plugins/propedit/CFontComboBox.h"
#include "plugins/propedit/CKvComboBox.h"

class QyDbDatabase;
class QyDbMText;

namespace KvPropEdit {

// What a text style gives the editor.
struct TextStyleInfo {
  CString name;
  CString typeface;
  CString fileName;
  CString bigFontFileName;
  bool isTrueType = false;
  double textSize = 0;
  CString fontDisplay;
};

class CMTextEditDialog : public CMdUiDialog {
 public:
  static constexpr UINT kColorChangeMessage = 0x0500;
  static constexpr UINT kCaretTimer = 11;

  CMTextEditDialog(bool setWidthOnOk, QyDbDatabase* database, QyDbMText* mtext, CWnd* parent,
                   bool colorToEntity, bool singleHeight);
  ~CMTextEditDialog() override;
  CMTextEditDialog(const CMTextEditDialog&) = delete;
  CMTextEditDialog& operator=(const CMTextEditDialog&) = delete;

  BOOL OnInitDialog() override;
  void OnOK() override;

  LRESULT OnEditSelChange(WPARAM wParam, LPARAM lParam);
  void OnBold();
  void OnItalic();
  void OnUnderline();
  void OnTimer(UINT_PTR id);
  void OnHeightSelChange();
  void OnHeightKillFocus();
  LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
  void OnFontSelChange();
  void OnStyleSelChange();
  void OnOkButton();

  CKvComboBox styleCombo;
  CFontComboBox fontCombo;
  KvColorComboBox colorCombo;
  QyDbDatabase* database = nullptr;
  QyDbMText* mtext = nullptr;
  CKvComboBox heightCombo;
  CButtonST boldButton;
  CButtonST italicButton;
  CButtonST underlineButton;
  KvMTextEdit editor;
  CFont editorFont;
  int32_t selStart = -1;
  int32_t selEnd = -1;
  bool setWidthOnOk = false;
  bool colorToEntity = false;
  bool singleHeight = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  double InitialHeight() const;
  void AddHeight(double height);
  TextStyleInfo ReadStyleInfo() const;
  void SelectStyleFont(const TextStyleInfo& info);
  bool GetFontFormat(CHARFORMAT2& format) const;
  void ApplyToggle(CButtonST& button, DWORD effect);
  void ApplyHeight(double height);
  // The height list's edit text, or the selected entry's text.
  CString HeightText(bool selectedFirst) const;
  void MakeControls();
  void FillHeights(double initial);
  void FillStyles();
  void FillColors();
  void CreateEditor();
  void SetDefaultFormat(double zoomHeight);
};

}  // namespace KvPropEdit

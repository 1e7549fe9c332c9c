#pragma once
// The application settings dialog: background colours, the coordinate icon's place, the cursor
// cross-hair and pick box, an extra SHX font folder, object grouping, the layouts' paper, the
// annotations' decimals and text height, logging and the online loading of custom entities.
// "应用" is enabled by any change that matters; a save writes every value and applies them.
#include "cadapi/global/CMdUiDialog.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/CSliderCtrl.h"

class CAppSetDialog : public CMdUiDialog {
 public:
  enum : UINT {
    IDD = 15008,
    kOk = 15002,
    kApply = 15013,
    kCancel = 15014,
    kViewColor = 15030,
    kLayoutColor = 15027,
    kIconAtOrigin = 15017,
    kIconLowerLeft = 15021,
    kCursorSize = 15020,
    kCursorSizeText = 15098,
    kPickBox = 15029,
    kPickBoxPicture = 15099,
    kPickBoxFrame = 15100,
    kShxFolder = 15015,
    kChooseFolder = 3004,
    kGrouping = 15041,
    kLayoutPaper = 15042,
    kDecimals = 15158,
    kTextHeight = 15157,
    kLogFolder = 15151,
    kEnableLog = 15171,
    kOnlineEntities = 15172,
    // Where the made controls sit: frames in the template, this far above their controls' ids.
    kFrameOffset = 10000,
  };

  explicit CAppSetDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Takes the controls' values and saves them; false when the dialog should stay open.
  bool applyChanges();

  CMFCColorButton& viewColor() { return m_viewColor; }
  CMFCColorButton& layoutColor() { return m_layoutColor; }
  CSliderCtrl& cursorSize() { return m_cursorSize; }
  CSliderCtrl& pickBox() { return m_pickBox; }
  CComboBox& decimals() { return m_decimals; }
  // The pick box's preview, the picture control's image.
  const CBitmap& pickBoxPreview() const { return m_preview; }

 private:
  void MakeControls();
  void ShowStoredValues();
  void OnChildCommand(UINT id, WORD code);
  void OnSliderDrawn(UINT id);
  void OnCursorSizeTyped();
  void OnChooseFolder();
  void OnClose();
  void Enable() { EnableApply(TRUE); }
  void EnableApply(BOOL enable);
  bool Checked(UINT id) const;
  void SetChecked(UINT id, bool checked);
  CString ItemText(UINT id) const;
  // Sets an item's text without counting it as the user's change.
  void SetItemText(UINT id, const CString& text);
  void DrawPickBoxPreview(int size);

  CMFCColorButton m_viewColor;
  CMFCColorButton m_layoutColor;
  CSliderCtrl m_cursorSize;
  CSliderCtrl m_pickBox;
  CComboBox m_decimals;
  CBitmap m_preview;
  // The last known values, so that a change can be told from a repeat.
  COLORREF m_lastViewColor = 0;
  COLORREF m_lastLayoutColor = 0;
  int m_lastIconPosition = 0;
  int m_lastCursorSize = 30;
  int m_lastPickBox = 6;
  CString m_lastShxFolder;
  // While the dialog itself sets its controls, their notices are no user's changes.
  bool m_quiet = false;
};

namespace cadtools {

// The settings command: the dialog modally over the current drawing, then the stored pick-box
// size applied to the current control however the dialog closed.
void ShowAppSettings();

}  // namespace cadtools

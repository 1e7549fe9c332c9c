#pragma once
// The attribute definition dialog: tag, default value, text height, width factor, rotation and
// insertion point (typed or picked in the drawing) of one new attribute definition, appended to
// the current space on OK. The other flags and fields are remembered settings only. Every field
// is remembered in the application profile when the dialog closes, either way.
#include <memory>

#include "cadapi/global/CMdUiDialog.h"
#include "drawcore/ui/QyUiPickButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/UiResources.h"

class QyDbAttributeDefinition;

namespace cadtools {

class CattdefDialog : public CMdUiDialog {
 public:
  enum : UINT {
    IDD = 15027,
    kInvisible = 15043,
    kConstant = 15095,
    kVerify = 15045,
    kPreset = 15047,
    kLockPosition = 15046,
    kMultiLine = 15048,
    kOnScreen = 15042,
    kX = 15075,
    kY = 15076,
    kZ = 15077,
    kTag = 15081,
    kPrompt = 15082,
    kDefault = 15083,
    kJustify = 15094,
    kTextStyle = 15096,
    kAnnotative = 15049,
    kHeight = 15067,
    kBoundaryWidth = 15089,
    kRotation = 15069,
    kAlignBelow = 15041,
    kHelp = 15125,
    kPickRotation = 4,
    kPickWidth = 5,
    kPickHeight = 6,
    // The lists are made over frames this far above their ids in the template.
    kFrameOffset = 10000,
  };

  CattdefDialog();
  ~CattdefDialog() override;
  static UiDialogTemplate Template();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL DestroyWindow() override;
  void OnOK() override;

  // A non-empty text of an optional minus, digits and at most one decimal point that is not
  // its first character.
  static bool IsValidNumber(const CString& text);

 private:
  void MakeLists();
  void LoadSettings();
  void SaveSettings();
  void FillTextStyles(const CString& remembered);
  void ApplyAlignBelow();
  void ApplyOnScreen();
  void CheckNumber(UINT id);
  void PickDistance(UINT field, const TCHAR* prompt);
  void PickRotation();
  // Places the definition at the picked point; false when the pick was cancelled.
  bool PickPosition(QyDbAttributeDefinition& definition);
  bool Checked(UINT id) const;
  void SetChecked(UINT id, bool checked);
  CString Text(UINT id) const;
  void SetText(UINT id, const CString& text);
  void Enable(UINT id, bool enable);

  CComboBox m_justify;
  CComboBox m_styles;
  std::unique_ptr<QyUiPickButton> m_pickHeight;
  std::unique_ptr<QyUiPickButton> m_pickWidth;
  std::unique_ptr<QyUiPickButton> m_pickRotation;
  bool m_quiet = false;
  bool m_saved = false;
};

// The command: the dialog over the plug-in's resources.
void AttributeDefinitionCommand();

}  // namespace cadtools

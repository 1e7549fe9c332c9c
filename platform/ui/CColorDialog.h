#pragma once
// The system's colour dialog, headless. It runs as a modal dialog of its own (caption "Color")
// that the dialog script answers: a step picks the colour a person would (UiSetColor) and ends
// the dialog; OK gives the colour the dialog shows then. It starts at the initial colour when
// CC_RGBINIT is set (the constructor sets it for any initial colour but black), else at black.
// Cancel keeps the result as it was. Without a script it is cancelled and logged. A person (under
// a presenter) picks one of its sixteen basic colours, buttons labelled with the colour's
// "#RRGGBB", then "OK"; the buttons sit in two rows of eight.
#include "platform/ui/CDialog.h"
#include "platform/ui/GdiTypes.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours the dialog's custom boxes show and keep
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCTSTR lpTemplateName;
};
using CHOOSECOLORW = CHOOSECOLOR;
using LPCHOOSECOLORW = CHOOSECOLOR*;

class CColorDialog : public CDialog {
  DECLARE_DYNAMIC(CColorDialog)

 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

  // IDOK or IDCANCEL.
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // The custom colours every colour dialog of the program shares (16).
  static COLORREF* GetSavedCustomColors();

  enum : UINT { kFirstBasicColor = 0x02D0, kBasicColorCount = 16 };
  // The basic colour of a button, 0 to 15.
  static COLORREF BasicColor(int index);
  // The template a person sees: the basic colours, "OK" and "Cancel".
  static UiDialogTemplate PersonTemplate();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // What a person does in the dialog (a dialog script step): picks the colour it shows.
  void UiSetColor(COLORREF color) { m_shown = color; }
  COLORREF UiShownColor() const { return m_shown; }

  CHOOSECOLOR m_cc{};

 private:
  COLORREF m_shown = 0;
};

// The same dialog through the plain call: TRUE on OK with the colour in rgbResult; FALSE on
// cancel, or without the custom colours the call needs.
BOOL ChooseColorW(LPCHOOSECOLORW choice);
inline BOOL ChooseColor(LPCHOOSECOLORW choice) { return ChooseColorW(choice); }

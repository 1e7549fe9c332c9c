#pragma once
// The dialog templates of the property editor's text dialogs, entered into this module's
// resource table when the library loads. The callers make this module's resources current
// (the document manager's resource stack) while a dialog runs, so the templates are found
// before the host's own.
#include "platform/win/WinTypes.h"

namespace KvPropEdit {

constexpr UINT IDD_TEXTPROPERTY_DIALOG = 2000;
constexpr UINT IDD_MTEXT_DIALOG = 2001;

// The single-line text dialog's field.
constexpr UINT IDC_TEXTPROPERTY_EDIT = 2000;

// The multi-line text dialog's controls.
constexpr UINT IDC_MTEXT_EDITOR = 2000;
constexpr UINT IDC_MTEXT_STYLE = 2001;
constexpr UINT IDC_MTEXT_FONT = 2002;
constexpr UINT IDC_MTEXT_COLOR = 2008;
constexpr UINT IDC_MTEXT_HEIGHT = 2011;
constexpr UINT IDC_MTEXT_BOLD = 2012;
constexpr UINT IDC_MTEXT_ITALIC = 2013;
constexpr UINT IDC_MTEXT_UNDERLINE = 2014;
constexpr UINT IDC_MTEXT_EDITOR_PLACE = 2015;
// Hidden marks of where the lists and picture toggles go: the window system makes only plain
// controls from a template, so the dialog makes these itself at the marks' rectangles (id +
// this offset).
constexpr UINT kListPlaceOffset = 0x100;

// The toggle pictures.
constexpr UINT IDB_MTEXT_BOLD = 2005;
constexpr UINT IDB_MTEXT_ITALIC = 2006;
constexpr UINT IDB_MTEXT_UNDERLINE = 2007;

class PropEditDialogTemplates {
 public:
  // This module's resource handle: the module that holds this code.
  static HINSTANCE Resources();
  // Enters both templates and the toggles' pictures again (a test that reset them calls it).
  static void Register();
};

}  // namespace KvPropEdit
